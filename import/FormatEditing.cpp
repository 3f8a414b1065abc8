#include "import/FormatEditing.h"

#include "import/ImportFormat.h"
#include "import/recognition/FormatAnalysis.h"
#include "import/recognition/FormatXML.h"
#include "import/rules/ImportRegel.h"
#include "import/rules/RulesMadeByProgram.h"
#include "storage/Format.h"

namespace {

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

}  // namespace

bool IsStandardFormatName(std::string_view name) { return EqualIgnoringAsciiCase(name, kStandardFormatName); }

int CheckFormatName(const CImportFormat& formats, const std::string& name, std::string_view unchanged) {
  if (IsBlank(name)) return kNoNameString;
  if (!unchanged.empty() && name == unchanged) return 0;
  return formats.FindName(name) ? kFormatNameTakenString : 0;
}

CImportFormatData& NewFormatFrom(CImportFormat& formats, const CImportFormatData& model, const std::string& name) {
  // The model may live in the same list, which grows: copy it first.
  const CImportFormatData settings = model;
  CImportFormatData& made = formats.New();
  made.CopySettingsFrom(settings);
  made.Bezeichnung = TruncateUtf8(name, kFormatNameLength);
  return made;
}

std::vector<std::string> SignFormatTexts(const CFormatXML& names) {
  std::vector<std::string> texts;
  for (int k = 0;; ++k) {
    std::string text;
    if (!names.Entry(header_key::kVorzeichen, k, text)) break;
    texts.push_back(text);
  }
  return texts;
}

int AnalyseFileIntoFormat(const CCsvTable& table, const CFormatXML& names, CImportFormatData& format,
                          CImportRegel& rules, int mainAccountId) {
  CFormatAnalysis analysis(names);
  if (analysis.Recognise(table, format) == 0) return 0;
  PrepareRulesForFormat(rules, format.ImportFormatId, analysis.BalanceText(), analysis.BalanceKind(), mainAccountId);
  return 1;
}
