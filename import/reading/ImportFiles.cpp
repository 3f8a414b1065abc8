/*
 * CImportFiles gathers the bank files of one import, each as a CImportFile numbered at creation,
 * and later turns them into import records. Adding a file reads its bytes and tries the structured
 * statement readers first (StatementReaderFor); only bytes no reader takes are read as a CSV
 * table. ApplyFormats then walks the files in the order added: a statement file hands over copies
 * of the records its reader made, and a table file is parsed with CImportFileParser under the
 * format chosen for it or found by its name. The optional afterFile callback learns, per file,
 * where that file's records begin.
 */
#include "import/reading/ImportFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "import/reading/ImportFileParser.h"
#include "import/reading/StatementFiles.h"
#include "import/ImportFormat.h"
#include "import/transfer/ImportRecord.h"
#include "import/ImportTexts.h"
#include "model/DebugLog.h"
#include "model/Messages.h"

namespace {

// Ok and NoPath show nothing; NotFound goes out as message 137 with the path, the other failures
// as formatted texts.
void ShowReadFailure(ECsvRead result, const std::string& path) {
  switch (result) {
    case ECsvRead::Ok:
    case ECsvRead::NoPath: return;
    case ECsvRead::NotFound: ErrorString(137, path); return;
    case ECsvRead::Empty: ErrorText(StrFormat(kTextFileEmpty, path)); return;
    case ECsvRead::NotText: ErrorText(StrFormat(kTextFileNotText, path)); return;
  }
}

// A folder that cannot be listed gives no files instead of an exception; sorting by file name
// makes the order and so the file numbers the same from run to run.
std::vector<std::filesystem::path> PlainFilesByName(const std::string& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.is_regular_file(error)) files.push_back(entry.path());
  std::sort(files.begin(), files.end(),
            [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
  return files;
}

// No bank statement comes near this size; a CAMT month of 10,000 bookings
// has 5 MB.
constexpr std::uintmax_t kLargestStatementFile = 256ULL * 1024 * 1024;

// The places a statement reader could not read, shown at once; a long list
// is cut.
constexpr std::size_t kProblemsShown = 12;
constexpr std::string_view kTextMoreProblems = "… und %d weitere Stellen.";

// At most kProblemsShown lines go into one warning: with 15 problems, the first 12 are shown and
// then "… und 3 weitere Stellen.".
void ShowStatementProblems(const std::vector<std::string>& problems) {
  if (problems.empty()) return;
  std::string text;
  for (std::size_t i = 0; i < problems.size() && i < kProblemsShown; ++i) {
    if (!text.empty()) text += '\n';
    text += problems[i];
  }
  if (problems.size() > kProblemsShown)
    text += '\n' + StrFormat(kTextMoreProblems, static_cast<int>(problems.size() - kProblemsShown));
  WarningText(text);
}

// The records of a structured statement for the list, under the format
// kept for its reader.
void AppendStatementRecords(const CImportFile& file, const CImportFormat& formats, CTmpFileImport& records) {
  // The format may be missing (null), and then the copies carry format id 0; the file keeps its
  // own records, so formats can be applied again.
  const CImportFormatData* format = formats.FindName(file.StatementReader()->formatName);
  CTmpFileImport::COwned copies;
  copies.reserve(file.Statement().records.size());
  for (const std::unique_ptr<CImportRecord>& record : file.Statement().records) {
    auto copy = std::make_unique<CImportRecord>(*record);
    copy->format = format;
    copy->formatId = format != nullptr ? format->ImportFormatId : 0;
    copies.push_back(std::move(copy));
  }
  const bool anyBooking = std::any_of(copies.begin(), copies.end(),
                                      [](const auto& record) { return record->kind == kImportKindEntry; });
  // A statement with problems has already shown them when it was added, so it gets no second
  // warning for having no bookings.
  if (!anyBooking && file.Statement().problems.empty())
    WarningText(StrFormat(kTextNoRecords, file.FileName(), file.Statement().formatName));
  records.Append(std::move(copies));
}

}  // namespace

void CImportFile::SetStatement(const CStatementReader& reader, CStatementRead read, std::string fileName) {
  reader_ = &reader;
  statement_ = std::move(read);
  statementFileName_ = std::move(fileName);
}

CImportFile* CImportFiles::Add(const std::string& path, int separator) {
  std::string bytes;
  const ECsvRead read = ReadFileBytes(path, bytes);
  return AddBytes(path, read, bytes, separator);
}

// Only bytes read completely are offered to the statement readers; on failure the error of reading
// the bytes is shown before the table's own result.
CImportFile* CImportFiles::AddBytes(const std::string& path, ECsvRead read, std::string_view bytes, int separator) {
  if (read == ECsvRead::Ok) {
    if (const CStatementReader* reader = StatementReaderFor(bytes)) return AddStatement(path, bytes, *reader);
  }
  // On failure this file is dropped and nothing is added.
  auto file = std::make_unique<CImportFile>(Count() + 1);
  const ECsvRead result =
      file->Table().ReadBytes(path, read == ECsvRead::Ok ? std::optional<std::string_view>(bytes) : std::nullopt,
                              separator);
  if (result != ECsvRead::Ok) {
    ShowReadFailure(read != ECsvRead::Ok ? read : result, path);
    return nullptr;
  }
  return files_.emplace_back(std::move(file)).get();
}

CImportFile* CImportFiles::AddStatement(const std::string& path, std::string_view bytes,
                                        const CStatementReader& reader) {
  auto file = std::make_unique<CImportFile>(Count() + 1);
  const std::string fileName = std::filesystem::path(path).filename().string();
  // The reader numbers its records with the file's number before the file is in the list.
  CStatementRead read = reader.read(bytes, fileName, file->Number());
  if (log_ != nullptr)
    for (const std::string& line : read.logLines) log_->Write(line);
  ShowStatementProblems(read.problems);
  file->SetStatement(reader, std::move(read), fileName);
  return files_.emplace_back(std::move(file)).get();
}

int CImportFiles::AddFolder(const std::string& folder, const CImportFormat& formats) {
  int added = 0;
  for (const std::filesystem::path& path : PlainFilesByName(folder)) {
    const CImportFormatData* format = formats.FindForFileName(path.filename().string());
    // A file no format names is only looked into when it could be a bank
    // statement at all: a film in the folder is not read into memory.
    std::error_code error;
    // With an error code, file_size gives the largest value when the size cannot be had, so such
    // an unnamed file is skipped as well.
    if (format == nullptr && std::filesystem::file_size(path, error) > kLargestStatementFile) continue;
    std::string bytes;
    const ECsvRead read = ReadFileBytes(path.string(), bytes);
    // A statement reader wins even over a format that names the file.
    const CStatementReader* reader = read == ECsvRead::Ok ? StatementReaderFor(bytes) : nullptr;
    if (reader != nullptr) {
      if (AddStatement(path.string(), bytes, *reader)) ++added;
    } else if (format != nullptr && AddBytes(path.string(), read, bytes, format->Seperator)) {
      ++added;
    }
  }
  return added;
}

CImportFile* CImportFiles::Find(int number) {
  for (const auto& file : files_)
    if (file->Number() == number) return file.get();
  return nullptr;
}

void CImportFiles::ApplyFormats(const CImportFormat& formats, CTmpFileImport& records, const CAfterFile& afterFile) {
  for (const auto& file : files_) {
    if (file->StatementReader() != nullptr) {
      // The records from firstRecord up to the new count are this file's.
      const int firstRecord = records.Count();
      AppendStatementRecords(*file, formats, records);
      if (afterFile) afterFile(*file, firstRecord);
      continue;
    }
    // A format the user chose for the file goes before the choice by name.
    const CImportFormatData* format =
        file->format != nullptr ? file->format : formats.FindForFileName(file->Table().FileName());
    if (!format) continue;
    const int firstRecord = records.Count();
    ParseFile(*file, *format, records);
    if (afterFile) afterFile(*file, firstRecord);
  }
}

// Returns every record made, balances and account lines included; the warning is about bookings
// alone, so a file with only balances still gets it.
int CImportFiles::ParseFile(const CImportFile& file, const CImportFormatData& format, CTmpFileImport& records) {
  CTmpFileImport::COwned parsed = CImportFileParser(file.Table(), format, file.Number()).Parse();
  const int count = static_cast<int>(parsed.size());
  const bool anyBooking = std::any_of(parsed.begin(), parsed.end(),
                                      [](const auto& record) { return record->kind == kImportKindEntry; });
  if (!anyBooking) WarningText(StrFormat(kTextNoRecords, file.Table().FileName(), format.Bezeichnung));
  records.Append(std::move(parsed));
  return count;
}
