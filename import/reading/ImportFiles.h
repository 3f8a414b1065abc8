#pragma once
// CImportFiles: the bank files chosen for the import (one file, or the
// files of a folder), each read into a table of cells, and their parse into
// import records with the formats chosen by their names.
//
// Reading tells the user what went wrong through the message sink
// (model/Messages.h): STRING 137 for a file that cannot be opened, and the
// texts of import/ImportTexts.h for an empty file, a file that is no text
// and a file in which a format finds no bookings. Callers show nothing more.
// User-interface thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "import/reading/CsvTable.h"
#include "import/reading/StatementRead.h"

class CDebugLog;
class CImportFormat;
class CImportFormatData;
class CTmpFileImport;
struct CStatementReader;

class CImportFile {
 public:
  explicit CImportFile(int number) : number_(number) {}

  // 1-based within the set.
  int Number() const { return number_; }
  // The file's name with extension.
  const std::string& FileName() const { return reader_ != nullptr ? statementFileName_ : table_.FileName(); }
  // The cells of a CSV file; empty for a structured statement.
  CCsvTable& Table() { return table_; }
  const CCsvTable& Table() const { return table_; }
  // The reader of a structured statement (CAMT …) and what it read; null
  // for a CSV file.
  const CStatementReader* StatementReader() const { return reader_; }
  const CStatementRead& Statement() const { return statement_; }
  void SetStatement(const CStatementReader& reader, CStatementRead read, std::string fileName);
  // The format chosen for the file (in the format list of the import
  // screen, or on the format screen); null: chosen by the file's name.
  // Non-owning: the format belongs to the format collection.
  const CImportFormatData* format = nullptr;

 private:
  int number_;
  CCsvTable table_;
  const CStatementReader* reader_ = nullptr;
  CStatementRead statement_;
  std::string statementFileName_;
};

class CImportFiles {
 public:
  // Reads the file and appends it with number count + 1: a structured
  // statement (recognised by its content) with its reader, whatever the
  // separator, else a CSV file with the separator (a character code). Null,
  // with the reason shown, when the file cannot be read, is empty or is no
  // text; an empty path reads nothing and shows nothing. What a statement
  // reader could not read is shown, and its lines for the debug log go there.
  CImportFile* Add(const std::string& path, int separator);
  // Adds every plain file of the folder, sorted by name, that is a
  // structured statement or for which a format chooses itself by the file's
  // name (read with that format's separator). Returns how many were added.
  int AddFolder(const std::string& folder, const CImportFormat& formats);
  // The debug log the statement readers' lines go to (none: not logged).
  void SetLog(CDebugLog* log) { log_ = log; }

  // Discards all files; numbering starts again.
  void Clear() { files_.clear(); }
  int Count() const { return static_cast<int>(files_.size()); }
  // The file with the number, or null.
  CImportFile* Find(int number);

  // Parses every file with its chosen format (CImportFile::format), else
  // the format its name chooses, and appends the
  // records to `records` (a structured statement's records, under the
  // format of its reader's name when the collection has it); `afterFile` (when given) runs after each parsed
  // file, with the file and the position of its first record, so that the
  // records of that file can be assigned before the next one is read. A
  // file no format chooses gives no records. A file without bookings is
  // reported.
  using CAfterFile = std::function<void(const CImportFile& file, int firstRecord)>;
  void ApplyFormats(const CImportFormat& formats, CTmpFileImport& records, const CAfterFile& afterFile = {});

  // Parses one file with one format, appends its records and returns how
  // many; a file without bookings is reported.
  static int ParseFile(const CImportFile& file, const CImportFormatData& format, CTmpFileImport& records);

  std::vector<std::unique_ptr<CImportFile>>::const_iterator begin() const { return files_.begin(); }
  std::vector<std::unique_ptr<CImportFile>>::const_iterator end() const { return files_.end(); }

 private:
  CImportFile* AddBytes(const std::string& path, ECsvRead read, std::string_view bytes, int separator);
  CImportFile* AddStatement(const std::string& path, std::string_view bytes, const CStatementReader& reader);

  std::vector<std::unique_ptr<CImportFile>> files_;
  CDebugLog* log_ = nullptr;
};
