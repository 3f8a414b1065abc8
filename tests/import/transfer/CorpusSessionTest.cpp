// Every statement of the bank corpus through the import as the records
// screen works it, on a real book database in a temporary folder: the
// first part of a statement is read, transferred and stored; the program
// starts again and the same file brings nothing; the next statement of the
// bank, overlapping the first, brings only its new bookings with the same
// format and no new rules; the whole statement with its stated balances
// brings no booking again and confirms the account; a damaged line waits.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "import/ImportFormat.h"
#include "import/ImportPacket.h"
#include "import/ImportRecordsSession.h"
#include "import/reading/ImportFileParser.h"
#include "import/recognition/FormatAnalysis.h"
#include "import/rules/ImportRegel.h"
#include "import/transfer/RecordStatus.h"
#include "model/BookData.h"
#include "model/BookDataTestSupport.h"
#include "storage/Result.h"
#include "support/ScriptedMessages.h"
#include "tests/import/CorpusText.h"
#include "tests/import/recognition/RecognitionTestSupport.h"

namespace {

const std::string kCorpus = std::string(PELLWICK_IMPORT_DATA) + "/banks";
constexpr int kGiro = 1;
constexpr int kFirstMonth = 278;  // February 2024
constexpr int kLastMonth = 298;   // October 2025, around every statement
constexpr const char* kRuleText = "Bankbuchung";

// The user leaves every record that asks on the transfer screen as it is;
// once the whole statement is read, he takes its stated balances over.
class CBalanceConfirmation final : public ITransferConfirmation {
 public:
  bool Confirm(CImportRecord& record, int) override {
    if (!takesBalances || record.kind != kImportKindBalance) return false;
    record.assignment = kAssignmentAssigned;
    return true;
  }
  bool takesBalances = false;
};

void SeedBookOfTheCorpus(CDatabase& database) {
  const CSeedBook seed{.isCurrent = 1, .firstExist = kFirstMonth, .lastExist = kLastMonth, .firstLoad = kFirstMonth,
                       .lastLoad = kLastMonth, .aktMonat = kLastMonth - 5};
  BookRow(seed).Store(database, 1);
  database.Execute(StrFormat("update Haushaltsbuch set HauptKontoId = %d;", kGiro));
  for (int month = kFirstMonth; month <= kLastMonth; ++month) {
    CMonatRow row;
    row.BuchId = 1;
    row.MonatId = month;
    row.Bezeichnung = MonthKey(month);
    row.Insert(database, 1);
    CBestandsdatenRow account;
    account.PostenId = kGiro;
    account.MonatId = month;
    account.Bezeichnung = "Giro";
    account.Typ = 1;
    account.KontoAktiv = 1;
    account.FirstMonatId = kFirstMonth;
    account.CheckErforderlich = 1;
    account.Insert(database, 1);
  }
}

// A booking read whole that may go into the book.
bool IsSoundBooking(const CImportRecord& record) {
  return record.kind == kImportKindEntry && record.readProblem.empty() && record.Transferable();
}

class CorpusSessionTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    {
      auto database = CreateDatabase(dir_.File("Pellwick.db"));
      SeedBookOfTheCorpus(*database);
    }
    StartProgram();
    // One rule takes every booking into the book as the bank wrote it.
    CImportPacket packet(*book_->Database(), book_->DebugLog());
    packet.Load(dir_.Path().string());
    CImportRegelData& rule = packet.Rules().New();
    rule.RegelTypId = 3;
    rule.UebernahmeText = kRuleText;
    rule.UebernahmeDirekt = 1;
    packet.Store();
    FindBookingLines();
  }

  // The booking lines of the whole statement, and which of them are sound.
  void FindBookingLines() {
    const std::string text = DecodedText(kCorpus + "/" + GetParam() + ".csv");
    lines_ = StatementRecords(text);
    CCsvTable table;
    table.ReadText(text, ';');
    ASSERT_EQ(static_cast<int>(lines_.size()), table.LineCount());
    CImportFormatData format;
    CFormatAnalysis analysis(ShippedHeaderNames(), nullptr);
    ASSERT_EQ(analysis.Recognise(table, format), 1);
    hasBalance_ = format.HasBalanceColumn();
    for (const auto& record : CImportFileParser(table, format, 1).Parse()) {
      if (record->kind != kImportKindEntry) continue;
      bookingLines_.push_back(record->lineNumber);
      if (IsSoundBooking(*record)) soundLines_.insert(record->lineNumber);
    }
    ASSERT_GE(bookingLines_.size(), 3u);
  }

  void StartProgram() {
    session_.reset();
    book_ = std::make_unique<CBookData>(dir_.Path().string());
    ASSERT_EQ(book_->StartUp(), 1);
  }
  CImportRecordsSession& Session() {
    if (!session_) session_ = std::make_unique<CImportRecordsSession>(*book_, dir_.Path().string());
    return *session_;
  }
  // The statement with the lines around the bookings and the booking lines
  // first to last (1-based positions among the bookings), as file `name`.
  std::string WriteStatement(const std::string& name, std::size_t first, std::size_t last) {
    std::string text;
    for (int line = 1; line < bookingLines_.front(); ++line) text += lines_[line - 1] + "\n";
    for (std::size_t at = first; at <= last; ++at) text += lines_[bookingLines_[at - 1] - 1] + "\n";
    for (int line = bookingLines_.back() + 1; line <= static_cast<int>(lines_.size()); ++line)
      text += lines_[line - 1] + "\n";
    dir_.Write(name, text);
    return dir_.File(name);
  }
  int SoundLinesAmong(std::size_t first, std::size_t last) const {
    int count = 0;
    for (std::size_t at = first; at <= last; ++at) count += soundLines_.contains(bookingLines_[at - 1]) ? 1 : 0;
    return count;
  }
  CTransferResult ReadAndTransfer(const std::string& path) {
    Session().Settings().path = path;
    Session().ReadFiles();
    return Session().Transfer(confirmation_);
  }

  int Count(const std::string& sql) { return book_->Database()->Query(sql).Int("n"); }
  int Entries() { return Count(StrFormat("select count(*) as n from Vorgang where Bezeichnung = '%s';", kRuleText)); }
  int Formats() { return Count("select count(*) as n from ImportFormat;"); }
  int Rules() { return Count("select count(*) as n from ImportRegel;"); }
  std::string StoredRows() {
    std::string rows;
    for (const char* sql : {"select * from Vorgang order by PostenId, MonatId;",
                            "select * from Bestandsdaten order by PostenId, MonatId;",
                            "select * from UserImport order by UserImportId;",
                            "select * from ImportFormat order by ImportFormatId;",
                            "select * from ImportRegel order by ImportRegelId;"}) {
      for (CResult row = book_->Database()->Query(sql); !row.AtEnd(); row.MoveNext()) {
        for (int column = 0; column < row.ColumnCount(); ++column)
          rows += (row.IsNullAt(column) ? std::string() : row.TextAt(column)) + ';';
        rows += '\n';
      }
    }
    return rows;
  }

  CTemporaryDirectory dir_;
  CFixedClock clock_{CDate::FromYmd(2025, 6, 15)};
  CScopedClock installedClock_{clock_};
  CScriptedMessages messages_;
  CBalanceConfirmation confirmation_;
  std::unique_ptr<CBookData> book_;
  std::unique_ptr<CImportRecordsSession> session_;
  std::vector<std::string> lines_;
  std::vector<int> bookingLines_;
  std::set<int> soundLines_;
  bool hasBalance_ = false;
};

TEST_P(CorpusSessionTest, EveryBookingComesIntoTheBookOnce) {
  const std::size_t count = bookingLines_.size();
  const std::size_t cut = (count * 2 + 2) / 3;

  // The first statement: read, transferred, stored on closing.
  const std::string first = WriteStatement("Umsaetze_1.csv", 1, cut);
  ReadAndTransfer(first);
  Session().Close();
  EXPECT_EQ(Entries(), SoundLinesAmong(1, cut));
  const int formats = Formats();
  const int rules = Rules();

  // The program starts again: the same file brings nothing and changes
  // nothing in the database.
  const std::string stored = StoredRows();
  StartProgram();
  EXPECT_EQ(ReadAndTransfer(first).imported, 0);
  for (const CImportRecord* record : Session().Rows())
    if (IsSoundBooking(*record)) {
      EXPECT_EQ(record->checkState, kCheckImported) << record->description;
    }
  Session().Close();
  EXPECT_EQ(StoredRows(), stored);

  // The next statement of the bank overlaps the first: only its new
  // bookings come in, read with the same format, and no rule is made.
  StartProgram();
  const std::string next = WriteStatement("Umsaetze_2.csv", count - cut + 1, count);
  ReadAndTransfer(next);
  const int formatId = Session().Packet().Formats().FindForFileName(first)->ImportFormatId;
  for (const CImportRecord* record : Session().Rows())
    if (record->kind == kImportKindEntry) {
      EXPECT_EQ(record->formatId, formatId) << record->description;
    }
  Session().Close();
  EXPECT_EQ(Entries(), SoundLinesAmong(1, count));
  EXPECT_EQ(Formats(), formats);
  EXPECT_EQ(Rules(), rules);

  // The whole statement with its stated balances: no booking comes twice,
  // the balances belong to the account imported into and confirm its
  // balance at the start of each month the statement runs over.
  StartProgram();
  confirmation_.takesBalances = true;
  ReadAndTransfer(WriteStatement("Umsaetze_gesamt.csv", 1, count));
  std::set<int> months;
  int balances = 0;
  for (const auto& record : Session().Packet().Records()) {
    if (record->kind == kImportKindEntry && record->monthId != 0) months.insert(record->monthId);
    if (record->kind != kImportKindBalance || record->skip != 0) continue;
    ++balances;
    EXPECT_EQ(record->accountId, kGiro) << record->description;
  }
  Session().Close();
  EXPECT_EQ(Entries(), SoundLinesAmong(1, count));
  if (hasBalance_) {
    EXPECT_GT(balances, 0);
  }
  // A month's start balance is certain where the statement runs over it.
  if (hasBalance_ && months.size() > 1) {
    EXPECT_GT(Count(StrFormat("select count(*) as n from Bestandsdaten where PostenId = %d and Bestaetigt = 1;", kGiro)),
              0);
  }

  // A line of the whole statement with a field too many is a damaged
  // record with its reason, and is not transferred.
  StartProgram();
  const int damaged = *soundLines_.begin();
  lines_[damaged - 1] += ";zu viel";
  ReadAndTransfer(WriteStatement("Umsaetze_3.csv", 1, count));
  bool seen = false;
  for (const CImportRecord* record : Session().Rows()) {
    if (record->lineNumber != damaged || record->kind != kImportKindEntry) continue;
    seen = true;
    EXPECT_FALSE(record->readProblem.empty());
    EXPECT_NE(record->checkState, kCheckImported);
  }
  EXPECT_TRUE(seen);
  Session().Close();
  EXPECT_EQ(Entries(), SoundLinesAmong(1, count));
  EXPECT_EQ(Formats(), formats);
}

INSTANTIATE_TEST_SUITE_P(Statements, CorpusSessionTest, ::testing::ValuesIn(CorpusStatementNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
