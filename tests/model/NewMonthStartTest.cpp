// A book started in a later month than its last one: the start creates the
// missing months with their accounts, contracts and due entries. The stored
// book after the start must stay exactly the one the program has always made
// (the files in data/ hold that book, every row of the changed tables in
// key order), however the creation is made faster.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "bench/support/GeneratedBook.h"
#include "model/BookData.h"
#include "model/Clock.h"
#include "model/MonthMath.h"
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

// Starts the book as the program does (book data, then the current month)
// with today in the month `missing - 1` after the book's last month: the
// book keeps one month ahead, so `missing` months are created.
std::string StartedBook(int missing) {
  const CGeneratedBook book(SmallBook());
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

}  // namespace
