#pragma once
// The file export of a built print table: one line per row, each printed
// cell followed by ";", in a form a German spreadsheet reads right. The
// file is written whole or not at all. No Qt; user-interface thread only.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

class CMaskDataList;
class CPrintTable;

inline constexpr int kExportDialogId = 157;

// What the export dialog remembers per book.
struct CExportSettings {
  std::string folder;  // empty: the working folder
  std::string name;
  std::string extension = "csv";
  bool decimalComma = true;  // "Beträge mit Dezimalkomma"
};

// The settings kept in the book's MaskData row of 157: the file as
// "folder/name.extension" in LastImportFileName, the decimal comma in
// GroupBy (stored 1 for off so that a new row means on). The defaults when
// the book has none yet.
CExportSettings LoadExportSettings(CMaskDataList& masks);
void SaveExportSettings(CMaskDataList& masks, const CExportSettings& settings);

// Called every few hundred rows with the rows done and all rows; false
// cancels the export.
using CExportProgress = std::function<bool(std::size_t done, std::size_t total)>;

// The text of the file: every row in order (the column heading row that
// begins each page, group headings, subtotals and the total included). Per
// row each printed cell and ";", group heading rows only their first cell.
// Amounts with two decimals (a comma with decimalComma), dates
// "%02d.%02d.%04d", texts as they are; a field holding ";", a double quote
// or a line break is quoted with inner quotes doubled, and a text starting
// with "=", "+", "-", "@", a tab or a carriage return gets a leading "'" so
// that a spreadsheet shows it instead of running it. None when cancelled.
std::optional<std::string> ExportTableText(const CPrintTable& table, bool decimalComma,
                                           const CExportProgress& progress = {});

// "%s/%s.%s" of folder (the working folder when empty), name and extension.
std::string ExportFilePath(const CExportSettings& settings);

// Writes the table into the file of the settings through a temporary file
// beside it, created with mode 600. An empty name gives STRING 125, a name
// with "/" or a file that cannot be written a stop message naming the file
// and the reason; nothing is left behind then, nor after a cancel.
// Returns 1 when the file was written.
int ExportTable(const CPrintTable& table, const CExportSettings& settings, const CExportProgress& progress = {});
