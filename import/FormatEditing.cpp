/*
 * Helpers of the format screen that work on one format and a file read as a CSV table.
 * TakeHeaderOfFile walks up from the first line the format's parser accepts as a booking, past
 * blank lines, and keeps the fingerprint of a line holding texts alone. FindFormatByHeader later
 * compares stored fingerprints with those of the file's first 22 lines. NewFormatFrom copies a
 * model into a new format, and AnalyseFileIntoFormat prepares the format's rules only after the
 * recognition succeeded.
 */
#include "import/FormatEditing.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "import/ImportFormat.h"
#include "import/reading/BankText.h"
#include "import/reading/CsvTable.h"
#include "import/reading/ImportFileParser.h"
#include "import/recognition/FormatAnalysis.h"
#include "import/recognition/FormatXML.h"
#include "import/rules/ImportRegel.h"
#include "import/rules/RulesMadeByProgram.h"
#include "storage/Format.h"

namespace {

// An empty text counts as blank too, since find_first_not_of then returns npos.
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

// Headers stand among the first lines of a file.
constexpr int kHeaderLinesLookedAt = 22;
// A header line needs at least this many non-empty cells that are neither a date nor an amount.
constexpr int kHeaderTextsNeeded = 2;

// A missing cell counts as blank, and a line without cells is blank because all_of is true on an
// empty range.
bool IsBlankLine(const CCsvLine& line) {
  return std::all_of(line.cells.begin(), line.cells.end(),
                     [](const std::optional<std::string>& cell) { return !cell || IsBlank(*cell); });
}

// Column names: no cell a date or an amount, and enough names.
bool HoldsTextsAlone(const CCsvLine& line) {
  int texts = 0;
  for (const std::optional<std::string>& cell : line.cells) {
    if (!cell) continue;
    const std::string_view text = TrimBlanks(*cell);
    if (text.empty()) continue;
    // One date or amount anywhere rejects the line at once, even after enough texts were already
    // counted.
    if (IsBankDate(text) || ParseGermanAmount(text)) return false;
    ++texts;
  }
  return texts >= kHeaderTextsNeeded;
}

// Lines count from 1; 0 means the format reads no booking line of the table.
int FirstBookingLine(const CImportFormatData& format, const CCsvTable& table) {
  const CImportFileParser parser(table, format, 1);
  for (int line = 1; line <= table.LineCount(); ++line)
    if (parser.IsBookingLine(line)) return line;
  return 0;
}

}  // namespace

bool TakeHeaderOfFile(CImportFormatData& format, const CCsvTable& table) {
  // A format that already has a fingerprint keeps it.
  if (!format.sKopfzeile.empty()) return false;
  int line = FirstBookingLine(format, table) - 1;
  while (line >= 1 && IsBlankLine(table.Line(line))) --line;
  if (line < 1 || !HoldsTextsAlone(table.Line(line))) return false;
  format.sKopfzeile = LineFingerprint(table.Line(line));
  return true;
}

CImportFormatData* FindFormatByHeader(CImportFormat& formats, const CCsvTable& table) {
  // At most the first 22 lines, fewer in a shorter file; equal fingerprints collapse in the set.
  std::unordered_set<std::string> headers;
  // The fingerprint is what the bank wrote, whatever separator the file
  // was read with.
  for (int line = 1; line <= std::min(kHeaderLinesLookedAt, table.LineCount()); ++line)
    headers.insert(LineFingerprint(table.Line(line)));
  // Among several matching formats the first in list order wins; an empty fingerprint never
  // matches.
  for (CImportFormatData& format : formats)
    if (!format.IsDeleted() && !format.sKopfzeile.empty() && headers.contains(format.sKopfzeile)) return &format;
  return nullptr;
}

bool IsStandardFormatName(std::string_view name) { return EqualIgnoringAsciiCase(name, kStandardFormatName); }

int CheckFormatName(const CImportFormat& formats, const std::string& name, std::string_view unchanged) {
  if (IsBlank(name)) return kNoNameString;
  // The current name of the renamed format is accepted before the search, so it never clashes with
  // itself; the comparison is exact.
  if (!unchanged.empty() && name == unchanged) return 0;
  return formats.FindName(name) ? kFormatNameTakenString : 0;
}

CImportFormatData& NewFormatFrom(CImportFormat& formats, const CImportFormatData& model, const std::string& name) {
  // The model may live in the same list, which grows: copy it first.
  const CImportFormatData settings = model;
  CImportFormatData& made = formats.New();
  made.CopySettingsFrom(settings);
  // A longer name is cut to kFormatNameLength by TruncateUtf8.
  made.Bezeichnung = TruncateUtf8(name, kFormatNameLength);
  return made;
}

std::vector<std::string> SignFormatTexts(const CFormatXML& names) {
  std::vector<std::string> texts;
  // Indices 0, 1, 2 and on are read until Entry reports the first missing one, so a gap ends the
  // list.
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
  // Reached only after a successful recognition, with the balance text and kind that analysis
  // found.
  PrepareRulesForFormat(rules, format.ImportFormatId, analysis.BalanceText(), analysis.BalanceKind(), mainAccountId);
  return 1;
}
