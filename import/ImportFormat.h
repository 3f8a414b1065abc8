#pragma once
// CImportFormat: the bank file formats (table ImportFormat, shared by all
// books), and the choice of a format by file name. A format marked deleted
// is skipped by every search and list and deleted from the database by the
// next store.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "import/ImportRowList.h"
#include "storage/ImportTables.h"

// The name of the format that fits every file.
inline constexpr std::string_view kStandardFormatName = "Standard";

// One format: which column holds what, which cells a line needs, the sign
// formats, the line rules and the file names it is chosen for.
class CImportFormatData : public CImportFormatRow {
 public:
  static constexpr const char* kLoadSql = "select * from [ImportFormat];";

  // Copies every setting of `other` except the id and the name.
  void CopySettingsFrom(const CImportFormatData& other);
  // Whether `other` reads files the same way: where both were recognised
  // from a header line, the same column names and separator; else every
  // setting but the id, the name, the file-name binding and the ranking of
  // the purpose columns is equal.
  bool SameLayoutAs(const CImportFormatData& other) const;

  // The further text columns the purpose text joins (sWeitereTextspalten),
  // as column numbers from 1 in the order kept; what is no column number is
  // left out, so a text typed by hand never stops the reading.
  std::vector<int> FurtherTextColumns() const;

  // How closely the format is bound to a file name: not at all, by its
  // extension (or by nothing: every file), by a part of the name, by the
  // whole name.
  enum class EFileBinding { kNone, kAnyName, kPartOfName, kWholeName };

  // How the format chooses itself for the file: kNone unless it takes part
  // in the choice by name (AutoReadInPath) and its extension test and its
  // name test pass. The whole name is compared in the form the database
  // keeps (kTextColumnLength characters), so a format bound to a long name
  // still fits that file once stored. `fileName` may carry a folder.
  EFileBinding BindingTo(std::string_view fileName) const;
  bool FitsFileName(std::string_view fileName) const { return BindingTo(fileName) != EFileBinding::kNone; }

  // Binds the format to the file's whole name and extension, in the form
  // the database keeps.
  void BindToFileName(std::string_view fileName);

  // Whether the format names a column for the amount of a booking, or for
  // the amount of a balance; a format without one reads no such records.
  bool HasAmountColumn() const;
  bool HasBalanceColumn() const;
};

// Column numbers as sWeitereTextspalten keeps them: "3 8".
std::string TextColumnList(const std::vector<int>& columns);

// The entry of the format lists that lets the program choose the format.
inline constexpr std::string_view kAutoFormatText = "Auto-Format";

class CImportFormat : public CImportRowList<CImportFormatData, &CImportFormatRow::ImportFormatId> {
 public:
  // A new format with every field 0 or empty.
  CImportFormatData& New() { return AppendWithNewId(); }
  // A new format "Standard" with the semicolon as separator.
  CImportFormatData& NewDefault();

  // The format the records of a structured statement are read under (see
  // import/reading/StatementFiles.h), made when there is none: bound to no
  // file name, so that it is never chosen for a CSV file.
  CImportFormatData& StatementFormat(std::string_view name);

  // The first format of that exact name, not marked deleted; null if none.
  const CImportFormatData* FindName(std::string_view name) const;
  CImportFormatData* FindName(std::string_view name) {
    return const_cast<CImportFormatData*>(std::as_const(*this).FindName(name));
  }
  // The format that chooses itself for the file name, the most closely
  // bound first (whole name, part of the name, any name), in list order
  // among equals: a format made for one file is found before a format for
  // every file such as "Standard". Null if none.
  const CImportFormatData* FindForFileName(std::string_view fileName) const;

  // The names of the formats not marked deleted, in list order, after
  // "Auto-Format" when asked for.
  std::vector<std::string> ListNames(bool withAutoFormat) const;
  // The id of the entry chosen in such a list: -1 when nothing is chosen,
  // 0 when the text names no format (as "Auto-Format").
  int IdOfChoice(std::optional<std::string_view> chosenText) const;
};
