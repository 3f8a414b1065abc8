#include "import/recognition/FormatAnalysisAutoFormat.h"

#include "import/reading/CsvTable.h"
#include "import/recognition/FormatAnalysis.h"
#include "import/recognition/FormatXML.h"
#include "import/ImportFormat.h"
#include "import/ImportPacket.h"
#include "import/rules/RulesMadeByProgram.h"
#include "storage/Format.h"
#include "storage/StrFormat.h"

namespace {

constexpr std::size_t kMaxName = 51;

// A format the recognition made for this very file: its name is the one it
// gives and it is bound to the file's whole name. Any other format that
// fits the file (one for every ".csv", "Standard", a format the user
// renamed) is the user's and keeps its columns and its binding.
CImportFormatData* FormatMadeForFile(CImportFormat& formats, const std::string& fileName) {
  const std::string madeName = std::string(kAutoFormatText) + " ";
  for (CImportFormatData& format : formats) {
    if (format.Bezeichnung.starts_with(madeName) &&
        format.BindingTo(fileName) == CImportFormatData::EFileBinding::kWholeName)
      return &format;
  }
  return nullptr;
}

}  // namespace

std::string AutoFormatName(const CImportFormat& formats, const std::string& fileName) {
  const std::string base = TruncateUtf8(std::string(kAutoFormatText) + " " + fileName, kMaxName);
  std::string name = base;
  for (int number = 2; formats.FindName(name) != nullptr; ++number) {
    const std::string suffix = StrFormat(" (%d)", number);
    name = TruncateUtf8(base, kMaxName - suffix.size()) + suffix;
  }
  return name;
}

int RecogniseIntoFormat(CImportFormatData& format, CImportRegel& rules, const CCsvTable& table,
                        CFormatAnalysis& analysis, int mainAccountId) {
  if (analysis.Recognise(table, format) == 0) return 0;
  PrepareRulesForFormat(rules, format.ImportFormatId, analysis.BalanceText(), analysis.BalanceKind(), mainAccountId);
  return 1;
}

CImportFormatData* RecogniseAutoFormat(CImportFormat& formats, CImportRegel& rules, const CCsvTable& table,
                                       CFormatAnalysis& analysis, int mainAccountId) {
  CImportFormatData recognised;
  if (CImportFormatData* own = FormatMadeForFile(formats, table.FileName())) recognised.CopySettingsFrom(*own);
  if (analysis.Recognise(table, recognised) == 0) return nullptr;

  CImportFormatData* format = FormatMadeForFile(formats, table.FileName());
  if (format == nullptr) {
    format = &formats.New();
    format->Bezeichnung = AutoFormatName(formats, table.FileName());
  }
  format->CopySettingsFrom(recognised);
  format->Seperator = table.Separator();
  format->BindToFileName(table.FileName());
  PrepareRulesForFormat(rules, format->ImportFormatId, analysis.BalanceText(), analysis.BalanceKind(), mainAccountId);
  return format;
}

const CFormatXML* HeaderNamesOf(CImportPacket& packet) { return dynamic_cast<const CFormatXML*>(packet.FormatXML()); }
