// A book started in a later month than its last one: the start creates the
// missing months with their accounts, contracts and due entries. The stored
// book after the start must stay exactly the one the program has always made
// by loading every month and carrying every change through it (the files in
// data/ hold that book, every row of the changed tables in key order), while
// the start now leaves the months before the loading window unloaded.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "bench/support/GeneratedBook.h"
#include "model/BookData.h"
#include "model/Clock.h"
#include "model/MonthMath.h"
#include "model/planner/ActionPlanner.h"
#include "storage/Database.h"
#include "support/ScriptedMessages.h"

namespace {

// The benchmark book's shape, small: two years, a loading window of the
// last seven months.
constexpr int kLastMonth = 97 + 23;  // December 2010

CGeneratedBookShape SmallBook() {
  return {.firstMonth = 97, .months = 24, .windowFirst = kLastMonth - 6, .windowLast = kLastMonth,
          .accounts = 3, .entries = 4, .contracts = 4};
}

// Every row of the table in the order given, as "column=value" pairs; the
// row ids (which follow the order of the inserts) and empty values (NULL,
// zero, empty text) are left out.
void DumpTable(CDatabase& database, const std::string& table, const std::string& order, std::ostream& out) {
  out << "# " << table << '\n';
  for (CResult row = database.Query("select * from [" + table + "] order by " + order); !row.AtEnd(); row.MoveNext()) {
    for (int column = 0; column < row.ColumnCount(); ++column) {
      const std::string value = row.IsNullAt(column) ? std::string() : row.TextAt(column);
      if (row.ColumnName(column) == "Id" || value.empty() || value == "0" || value == "0.0") continue;
      out << row.ColumnName(column) << '=' << value << ' ';
    }
    out << '\n';
  }
}

std::string DumpBook(const std::string& path) {
  auto database = CDatabase::Open(path);
  std::ostringstream out;
  DumpTable(*database, "Haushaltsbuch", "BuchId", out);
  DumpTable(*database, "Monat", "MonatId", out);
  DumpTable(*database, "Bestandsdaten", "MonatId, PostenId", out);
  DumpTable(*database, "Vertrag", "MonatId, PostenId", out);
  DumpTable(*database, "Vorgang", "MonatId, PostenId", out);
  return out.str();
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The generated rows carry none of the figures the program computes. A book
// the program has kept has them in every month: each account's balances
// walked from its first month, each contract's due entries made, each
// month closed. The whole book is loaded once to carry every account and
// contract through all months and stored; the loading window is then put
// back.
void KeepAsTheProgramDoes(const CGeneratedBook& book) {
  const std::string path = book.Directory() + "/Pellwick.db";
  const CGeneratedBookShape& shape = book.Shape();
  const auto setWindow = [&](int first) {
    CDatabase::Open(path)->Execute("update [Haushaltsbuch] set FirstLoadMonatId = " + std::to_string(first) + ";");
  };
  setWindow(shape.firstMonth);
  {
    CScriptedMessages messages;
    CBookData bookData(book.Directory());
    ASSERT_EQ(bookData.StartUp(), 1);
    for (CBestandsdaten& account : *bookData.Accounts()) account.changeFlags |= kAccountChangeRange;
    for (CVertrag& contract : *bookData.Contracts())
      contract.changeFlags |= kContractChangeRange | kContractChangePayment;
    bookData.Planner()->SetNoQuestions(1);
    bookData.Planner()->Run(CActionPlanner::kCarryAccounts);
    bookData.Planner()->Run(CActionPlanner::kCarryContracts);
    bookData.SaveCurrentBook(bookData.CurrentBookId());
  }
  setWindow(shape.windowFirst);
}

// Starts the book as the program does (book data, then the current month)
// with today in the month `missing - 1` after the book's last month: the
// book keeps one month ahead, so `missing` months are created.
std::string StartedBook(int missing) {
  const CGeneratedBook book(SmallBook());
  KeepAsTheProgramDoes(book);
  const CYearMonth today = YearMonthOfId(kLastMonth + missing - 1);
  CFixedClock clock(CDate::FromYmd(today.year, today.month, 15));
  CScopedClock installed(clock);
  {
    CScriptedMessages messages;
    CBookData bookData(book.Directory());
    EXPECT_EQ(bookData.StartUp(), 1);
    EXPECT_EQ(bookData.CurrentMonthAtStart(), 1);
    EXPECT_EQ(static_cast<int>(messages.Texts().size()), missing);  // STRING 122 once per month
    EXPECT_EQ(bookData.Months()->Count(), 24 + missing);
    EXPECT_TRUE(bookData.Entries()->IndexMatchesRebuild());
  }
  return DumpBook(book.Directory() + "/Pellwick.db");
}

TEST(NewMonthStart, CreatesTheMissingMonthsAsTheProgramAlwaysHas) {
  for (int missing : {1, 12}) {
    SCOPED_TRACE(missing);
    const std::string expected =
        ReadFile(std::string(PELLWICK_MODEL_DATA) + "/NewMonths-" + std::to_string(missing) + ".txt");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(StartedBook(missing), expected);
  }
}

// A change that a request could only park on the loading window's first
// month must still reach the months before it when months are appended.
TEST(NewMonthStart, AParkedChangeStillReachesTheMonthsBeforeTheWindow) {
  const CGeneratedBook book(SmallBook());
  KeepAsTheProgramDoes(book);
  CFixedClock clock(CDate::FromYmd(2010, 12, 15));
  CScopedClock installed(clock);
  {
    CScriptedMessages messages;
    CBookData bookData(book.Directory());
    ASSERT_EQ(bookData.StartUp(), 1);
    CBestandsdaten* account = bookData.Accounts()->FindAccount(1, kLastMonth);
    ASSERT_NE(account, nullptr);
    account->Bezeichnung = "Girokonto";
    account->changeFlags |= kAccountChangeMasterData;
    bookData.Planner()->SetNoQuestions(1);
    bookData.Planner()->Run(CActionPlanner::kCarryAccount, *account);
    ASSERT_EQ(bookData.SetRange(97, kLastMonth + 1), 1);
  }
  auto database = CDatabase::Open(book.Directory() + "/Pellwick.db");
  CResult renamed = database->Query(
      "select count(*) as n from [Bestandsdaten] where PostenId = 1 and Bezeichnung = 'Girokonto' and MonatId < 114");
  EXPECT_EQ(renamed.IntAt(0), 114 - 97);
}

}  // namespace
