/*
 * Writes a built CPrintTable as semicolon-separated text to a file, and keeps the file path and
 * decimal mark in the export dialog's mask record. ExportTable checks the name, builds the path
 * with ExportFilePath, renders the rows with ExportTableText, which the progress callback can
 * cancel, and then replaces the file as a whole. Each failure shows a message and returns 0. Every
 * field, the last one included, ends in ';', and every row ends in '\n'.
 */
#include "print/TableExport.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "model/Messages.h"
#include "print/PrintTable.h"
#include "storage/Format.h"
#include "storage/MaskData.h"
#include "storage/PrivateFiles.h"
#include "storage/StrFormat.h"

namespace {

// How many rows pass between two progress calls.
constexpr std::size_t kProgressStep = 256;

// A field is quoted when it holds the separator, a double quote or a line break.
bool NeedsQuotes(const std::string& text) { return text.find_first_of(";\"\r\n") != std::string::npos; }

// A spreadsheet runs a cell starting with one of these as a formula; a
// payee from a bank file can read "=HYPERLINK(...)".
bool StartsLikeFormula(const std::string& text) {
  return !text.empty() && std::strchr("=+-@\t\r", text.front()) != nullptr;
}

std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    // Each double quote is doubled: a"b becomes "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string FieldText(const CPrintTable& table, const CPrintCell& cell, bool decimalComma) {
  std::string text;
  if (cell.kind == kCellAmount) {
    // Amounts are never quoted or prefixed; with decimalComma every '.' becomes ',', so "12.50" is
    // written as "12,50".
    text = FormatAmount(cell.number);
    if (decimalComma) std::replace(text.begin(), text.end(), '.', ',');
    return text;
  }
  text = table.CellText(cell);
  // Only text cells get the apostrophe, and quoting comes after it, so =a;b is written as "'=a;b".
  if ((cell.kind == kCellText || cell.kind == kCellStoredText) && StartsLikeFormula(text)) text = "'" + text;
  return NeedsQuotes(text) ? Quoted(text) : text;
}

// Maps the errno that ReplaceFileWhole reports to a message; any other code shows its number and
// the strerror text.
std::string ReasonText(int reason) {
  switch (reason) {
    case ENOENT: return "Den Ordner gibt es nicht.";
    case ENOTDIR: return "Ein Teil des Pfades ist kein Ordner.";
    case EACCES:
    case EPERM: return "Sie haben keine Berechtigung, in diesen Ordner zu schreiben.";
    case ENOSPC:
    case EDQUOT: return "Der Datenträger ist voll.";
    case EROFS: return "Der Datenträger ist schreibgeschützt.";
    case EISDIR: return "Unter diesem Namen gibt es schon einen Ordner.";
    case ENAMETOOLONG: return "Der Dateiname ist zu lang.";
    default: return StrFormat("Fehler %d (%s).", reason, std::strerror(reason));
  }
}

// Returns 0 so that ExportTable can return the call directly.
int CannotWrite(const std::string& path, const std::string& reason) {
  ErrorText(StrFormat("Die Datei %s konnte nicht geschrieben werden: %s", path, reason));
  return 0;
}

}  // namespace

CExportSettings LoadExportSettings(CMaskDataList& masks) {
  CExportSettings settings;
  const CMaskData* row = masks.FindMask(kExportDialogId);
  if (row == nullptr) return settings;
  const std::filesystem::path file = row->LastImportFileName;
  settings.folder = file.parent_path().string();
  const std::string name = file.filename().string();
  // The extension is what follows the last dot: "a.b.csv" gives the name "a.b" and the extension
  // "csv"; a name with no dot is kept whole, with an empty extension.
  const std::size_t dot = name.rfind('.');
  settings.name = name.substr(0, dot);
  settings.extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
  // GroupBy 0 means decimal comma; without a stored record the defaults of CExportSettings apply.
  settings.decimalComma = row->GroupBy == 0;
  return settings;
}

void SaveExportSettings(CMaskDataList& masks, const CExportSettings& settings) {
  CMaskData* row = masks.FindMask(kExportDialogId);
  if (row == nullptr) row = &masks.NewMask(kExportDialogId);
  row->LastImportFileName = StrFormat("%s/%s.%s", settings.folder, settings.name, settings.extension);
  row->GroupBy = settings.decimalComma ? 0 : 1;
}

std::optional<std::string> ExportTableText(const CPrintTable& table, bool decimalComma,
                                           const CExportProgress& progress) {
  const std::size_t columns = table.Columns().size();
  const std::size_t total = table.Rows().size();
  std::string text;
  text.reserve(total * (columns * 12 + 1));
  for (std::size_t i = 0; i < total; ++i) {
    // Progress is reported at rows 0, 256, 512 and so on, and once more at the end; a false return
    // cancels the export with nothing written.
    if (progress && i % kProgressStep == 0 && !progress(i, total)) return std::nullopt;
    const CPrintTableRow& row = table.Rows()[i];
    const bool heading = row.kind == kRowHeading1 || row.kind == kRowHeading2;
    // Heading rows export only their first cell; other rows export at most one cell per column,
    // and never more than the row holds.
    const std::size_t cells = std::min(heading ? std::size_t{1} : columns, row.cells.size());
    for (std::size_t j = 0; j < cells; ++j) {
      text += FieldText(table, row.cells[j], decimalComma);
      text += ';';
    }
    text += '\n';
  }
  if (progress && !progress(total, total)) return std::nullopt;
  return text;
}

std::string ExportFilePath(const CExportSettings& settings) {
  std::string folder = settings.folder;
  if (folder.empty()) {
    std::error_code error;
    folder = std::filesystem::current_path(error).string();
  }
  // A folder chosen as "/" or typed with a final "/" gets no second one.
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return StrFormat(folder == "/" ? "%s%s.%s" : "%s/%s.%s", folder, settings.name, settings.extension);
}

int ExportTable(const CPrintTable& table, const CExportSettings& settings, const CExportProgress& progress) {
  if (settings.name.empty()) {
    WarningString(125);
    return 0;
  }
  const std::string path = ExportFilePath(settings);
  // The path is built first so that the message can name it.
  if (settings.name.find('/') != std::string::npos || settings.extension.find('/') != std::string::npos)
    return CannotWrite(path, "Der Dateiname darf kein \"/\" enthalten.");
  const std::optional<std::string> text = ExportTableText(table, settings.decimalComma, progress);
  if (!text) return 0;
  int reason = 0;
  if (!ReplaceFileWhole(path, *text, reason)) return CannotWrite(path, ReasonText(reason));
  return 1;
}
