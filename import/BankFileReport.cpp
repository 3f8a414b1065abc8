/*
 * Reads one bank file outside the program's own bookkeeping and reports what an import would see:
 * the column roles or statement format in one text, the bookings as "date;amount;text" lines in
 * another. Files that StatementReaderFor accepts go to their statement reader; everything else
 * becomes a CCsvTable read with a named stored import format or with a format recognised from the
 * file. RunBankFileCommand joins this for a command line: it fetches the named format from the
 * located database, writes roles and problems to err and bookings to out, and returns 0 or 1.
 */
#include "import/BankFileReport.h"

#include <filesystem>
#include <ostream>
#include <vector>

#include "import/ImportFormat.h"
#include "import/ImportPacket.h"
#include "import/ImportTexts.h"
#include "import/reading/BankText.h"
#include "import/reading/CsvTable.h"
#include "import/reading/ImportFileParser.h"
#include "import/reading/StatementFiles.h"
#include "import/recognition/FormatAnalysis.h"
#include "import/recognition/FormatXML.h"
#include "model/DatabaseLocation.h"
#include "model/Messages.h"
#include "storage/Database.h"
#include "storage/Format.h"
#include "storage/StrFormat.h"

namespace {

// Separator used when no format is given or the format's separator is not positive.
constexpr int kSemicolon = ';';

// The recognition's message lands in the report instead of a message box.
class CCollectedMessages final : public IMessageSink {
 public:
  // Messages are joined line by line, and every question gets kAnswerOther.
  int Show(MessageKind, const std::string& text, MessageButtons) override {
    if (!texts_.empty()) texts_ += '\n';
    texts_ += text;
    return kAnswerOther;
  }
  const std::string& Texts() const { return texts_; }

 private:
  std::string texts_;
};

// A report with ok 0, empty texts and only the message.
CBankFileReport Failure(std::string message) { return {0, {}, {}, std::move(message)}; }

std::string ReadFailure(ECsvRead read, const std::string& path) {
  switch (read) {
    case ECsvRead::Empty: return StrFormat(kTextFileEmpty, path);
    case ECsvRead::NotText: return StrFormat(kTextFileNotText, path);
    default: return StringTableMessage(137, path);
  }
}

void AddRole(std::string& roles, const char* name, int column) {
  // Columns of 0 or below are unused and left out.
  if (column > 0) roles += StrFormat("%s: Spalte %d\n", name, column);
}

std::string RolesOf(const CImportFormatData& format) {
  std::string roles;
  AddRole(roles, "Datum", format.SpaltenNrDatum);
  AddRole(roles, "Beschreibung", format.SpaltenNrBeschreibung);
  AddRole(roles, "Beschreibung 2", format.SpaltenNrBeschreibung2);
  AddRole(roles, "Beschreibung 3", format.SpaltenNrBeschreibung3);
  // Example: VorzeichenBetrag 0 with debit column 7 labels the amount column "Haben" and column 7
  // "Soll"; with VorzeichenBetrag 1 they become "Betrag" and "Vorzeichen".
  const bool creditDebit = format.VorzeichenBetrag == 0 && format.SpaltenNrBetragSoll > 0;
  AddRole(roles, creditDebit ? "Haben" : "Betrag", format.SpaltenNrBetragHaben);
  AddRole(roles, format.VorzeichenBetrag != 0 ? "Vorzeichen" : "Soll", format.SpaltenNrBetragSoll);
  AddRole(roles, "Kontostand", format.SpaltenNrKontostandHaben);
  return roles;
}

bool NeedsQuotes(std::string_view text) { return text.find_first_of(";\"") != std::string_view::npos; }

// Quotes only texts holding ";" or a quote, doubling inner quotes: a;b"c becomes "a;b""c".
std::string QuotedField(std::string_view text) {
  if (!NeedsQuotes(text)) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string Lines(const std::vector<std::string>& texts) {
  std::string lines;
  for (const std::string& text : texts) lines += text + '\n';
  return lines;
}

// A structured statement needs no layout: what it names is what it is.
CBankFileReport StatementReport(const CStatementReader& reader, std::string_view bytes, const std::string& path) {
  const std::string fileName = std::filesystem::path(path).filename().string();
  // The reader gets only the file name, not the directory.
  const CStatementRead read = reader.read(bytes, fileName, 1);
  CBankFileReport report;
  report.roles = "Format: " + read.formatName + '\n' + Lines(read.problems);
  for (const std::unique_ptr<CImportRecord>& record : read.records) {
    // Only entry records become booking lines.
    if (record->kind != kImportKindEntry) continue;
    report.bookings += BankReportLine(record->HasDate() ? record->date.ToScreenText() : std::string(),
                                      record->amount, record->description);
  }
  if (report.bookings.empty()) {
    const std::string message = Lines(read.problems);
    // The problems, without their last newline, stand as the failure; with none, the no-records
    // text names file and format.
    return Failure(message.empty() ? StrFormat(kTextNoRecords, fileName, read.formatName)
                                   : message.substr(0, message.size() - 1));
  }
  report.ok = 1;
  return report;
}

bool IsStatementFile(const std::string& path) {
  std::string bytes;
  // A file that cannot be read counts as no statement.
  return ReadFileBytes(path, bytes) == ECsvRead::Ok && StatementReaderFor(bytes) != nullptr;
}

}  // namespace

std::string BankReportLine(const std::string& date, double amount, const std::string& text) {
  return date + ";" + FormatAmount(amount) + ";" + QuotedField(TrimBlanks(text)) + "\n";
}

CBankFileReport ReadBankFileReport(const std::string& path, const CFormatXML& names,
                                   const CImportFormatData* format) {
  std::string bytes;
  const ECsvRead fileRead = ReadFileBytes(path, bytes);
  // Statements are detected only when the bytes could be read.
  if (fileRead == ECsvRead::Ok)
    if (const CStatementReader* reader = StatementReaderFor(bytes)) return StatementReport(*reader, bytes, path);
  CCsvTable table;
  const int separator = format != nullptr && format->Seperator > 0 ? format->Seperator : kSemicolon;
  // A missing path stays a failure; otherwise the table gets the bytes already read when that read
  // succeeded, and none otherwise.
  const ECsvRead read =
      fileRead == ECsvRead::NoPath
          ? fileRead
          : table.ReadBytes(path, fileRead == ECsvRead::Ok ? std::optional<std::string_view>(bytes) : std::nullopt,
                            separator);
  if (read != ECsvRead::Ok) return Failure(ReadFailure(read, path));

  CImportFormatData used;
  if (format != nullptr) {
    used = *format;
  } else {
    // The sink is installed only for the recognition, so its messages become the failure text when
    // nothing is recognised.
    CCollectedMessages messages;
    CScopedMessageSink installed(messages);
    CFormatAnalysis analysis(names, nullptr);
    if (analysis.Recognise(table, used) == 0) return Failure(messages.Texts());
  }

  CBankFileReport report;
  report.roles = RolesOf(used);
  for (const std::unique_ptr<CImportRecord>& record : CImportFileParser(table, used, 1).Parse()) {
    if (record->kind != kImportKindEntry) continue;
    report.bookings += BankReportLine(record->HasDate() ? record->date.ToScreenText() : std::string(),
                                      record->amount, record->description);
    // Read problems join the roles text with their line number, so they reach err rather than the
    // booking lines.
    if (!record->readProblem.empty())
      report.roles += StrFormat("Zeile %d: %s\n", record->lineNumber, record->readProblem);
  }
  if (report.bookings.empty())
    return Failure(StrFormat(kTextNoRecords, table.FileName(), format != nullptr ? used.Bezeichnung : kAutoFormatText));
  report.ok = 1;
  return report;
}

std::optional<CImportFormatData> StoredImportFormat(const std::string& programDirectory, const std::string& name,
                                                    std::string& message) {
  const CLocationRead location = CProgramDirectory(programDirectory).LocateDatabase();
  if (!location.ok) {
    message = location.message;
    return std::nullopt;
  }
  std::error_code error;
  // Checked before opening, so a missing file gets its own message.
  if (!std::filesystem::is_regular_file(location.location.fullPath, error)) {
    message = StrFormat("Die Datenbank \"%s\" gibt es nicht.", location.location.fullPath);
    return std::nullopt;
  }
  // Errors while opening or loading become the message instead of propagating.
  try {
    const std::unique_ptr<CDatabase> database = CDatabase::Open(location.location.fullPath);
    if (!database->TableExists("ImportFormat")) {
      message = StrFormat("Die Datenbank \"%s\" enthält keine Importformate.", location.location.fullPath);
      return std::nullopt;
    }
    CImportFormat formats;
    formats.LoadAll(*database);
    if (const CImportFormatData* found = formats.FindName(name)) return *found;
  } catch (const std::exception& failure) {
    message = failure.what();
    return std::nullopt;
  }
  // Reached when the database holds formats but none by this name.
  message = StrFormat("Das Importformat \"%s\" gibt es in der Datenbank nicht.", name);
  return std::nullopt;
}

int RunBankFileCommand(const std::string& programDirectory, const std::string& file, const std::string& formatName,
                       std::ostream& out, std::ostream& err) {
  std::optional<CImportFormatData> format;
  // A structured statement is read by its reader whatever format is named.
  if (!formatName.empty() && !IsStatementFile(file)) {
    std::string message;
    format = StoredImportFormat(programDirectory, formatName, message);
    if (!format) {
      err << message << '\n';
      return 1;
    }
  }
  CFormatXML names;
  names.SetNoticeStream(nullptr);
  // The header names are loaded only when the layout must be recognised.
  if (!format) names.Load((std::filesystem::path(programDirectory) / kFormatXmlFileName).string());
  const CBankFileReport report = ReadBankFileReport(file, names, format ? &*format : nullptr);
  if (report.ok == 0) {
    err << report.message << '\n';
    return 1;
  }
  // Roles go to err, so out carries only booking lines.
  err << report.roles;
  out << report.bookings;
  return 0;
}
