/*
 * Tests the contract listings: ContractRows with filters and groupings, the date arithmetic of
 * DueViewEnd, and DueDateRows, which expands contracts into due dates between two days. The
 * fixture builds contracts in memory with defaults of 12 payments, a first due date of 15 January
 * 2009 and account 1. The listing functions read them together with empty category and account
 * lists. Names flattens a listing into row names, marking group headings with "# ".
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/Bestandsdaten.h"
#include "accounting/ContractListing.h"
#include "accounting/Kategorie.h"
#include "model/MonthMath.h"

namespace {

CDate D(int year, int month, int day) { return CDate::FromYmd(year, month, day); }

class ContractListingTest : public ::testing::Test {
 protected:
  // The defaults give a monthly contract due on the 15th. Callers change further fields through
  // the returned reference to the record held in contracts_.
  CVertrag& Add(int postenId, int monthId, int typ, double amount, const std::string& name) {
    auto contract = std::make_unique<CVertrag>();
    contract->PostenId = postenId;
    contract->MonatId = monthId;
    contract->Typ = typ;
    contract->Betrag = amount;
    contract->Bezeichnung = name;
    contract->AnzZahlungen = 12;
    contract->ErsteFaelligkeit = D(2009, 1, 15);
    contract->KontoId = 1;
    return contracts_.Append(std::move(contract));
  }
  CContractListing Rows(const CContractFilter& filter, ContractGrouping grouping) {
    return ContractRows(contracts_, {categories_, accounts_}, filter, grouping);
  }
  static std::vector<std::string> Names(const CContractListing& listing) {
    std::vector<std::string> names;
    for (const CContractListRow& row : listing.rows) names.push_back((row.isGroup ? "# " : "") + row.name);
    return names;
  }

  CVertragList contracts_;
  CKategorieList categories_;
  CBestandsdatenList accounts_;
};

// Ids of a thousand and more must not run into the next month's rows.
TEST_F(ContractListingTest, RowsSortByMonthAndContractPairsWithTheirGroupHeadings) {
  // Rows sort by month, then by id, so February lists A-Feb (2) before B-Feb (1500), and the
  // deleted A-Jan appears in no listing. ByContracts orders groups by id and names each heading
  // after its first listed record. The firstMonthId filter drops January.
  const int jan = MonthId(2009, 1);
  Add(1500, jan + 1, kContractExpense, 10, "B-Feb");
  Add(2, jan + 1, kContractExpense, 10, "A-Feb");
  Add(1500, jan, kContractExpense, 10, "B-Jan");
  Add(2, jan, kContractExpense, 10, "A-Jan").MarkDeleted();

  EXPECT_EQ(Names(Rows({}, ContractGrouping::ByMonths)),
            (std::vector<std::string>{"# " + MonthLabel(jan), "B-Jan", "# " + MonthLabel(jan + 1), "A-Feb", "B-Feb"}));
  EXPECT_EQ(Names(Rows({}, ContractGrouping::ByContracts)),
            (std::vector<std::string>{"# A-Feb", "A-Feb", "# B-Jan", "B-Jan", "B-Feb"}));
  EXPECT_EQ(Names(Rows({.firstMonthId = jan + 1}, ContractGrouping::None)), (std::vector<std::string>{"A-Feb", "B-Feb"}));
}

// Unfiltered (kontoId 0), the transfer of 50 counts on both sides: income 1000+50=1050 and expense
// 300+50=350. On source account 1 it counts as an expense only, giving income 1000 and expense
// 350. On target account 2 only the transfer is listed, as an income of 50.
TEST_F(ContractListingTest, ATransferCountsToTheSideOfTheFilteredAccount) {
  const int jan = MonthId(2009, 1);
  Add(1, jan, kContractIncome, 1000, "Gehalt");
  Add(2, jan, kContractExpense, 300, "Miete").KategorieId = 7;
  CVertrag& saving = Add(3, jan, kContractTransfer, 50, "Sparen");
  saving.TarKontoId = 2;

  struct Case {
    int kontoId;
    double income, expense;
    std::vector<std::string> listed;
  };
  const Case cases[] = {
      {0, 1050, 350, {"Gehalt", "Miete", "Sparen"}},
      {1, 1000, 350, {"Gehalt", "Miete", "Sparen"}},
      {2, 50, 0, {"Sparen"}},
  };
  for (const Case& c : cases) {
    const CContractListing listing = Rows({.kontoId = c.kontoId}, ContractGrouping::None);
    EXPECT_EQ(Names(listing), c.listed) << c.kontoId;
    EXPECT_DOUBLE_EQ(listing.incomeTotal, c.income) << c.kontoId;
    EXPECT_DOUBLE_EQ(listing.expenseTotal, c.expense) << c.kontoId;
  }
  const CContractListing onTarget = Rows({.kontoId = 2}, ContractGrouping::None);
  // For the target account the amount text goes in the income column with two decimals, and the
  // expense column stays empty.
  EXPECT_EQ(onTarget.rows[0].income, "50.00");
  EXPECT_EQ(onTarget.rows[0].expense, "");
  EXPECT_EQ(Names(Rows({.kategorieId = 7}, ContractGrouping::None)), std::vector<std::string>{"Miete"});
}

TEST(DueViewEndTest, MonthsKeepTheDayReducedToTheTargetMonthAndWeeksCountSevenDays) {
  // Jan 31 plus one month reduces to Feb 28, or to Feb 29 in the leap year 2008. Nov 30 plus three
  // months crosses into Feb 28 2010. Two weeks add 14 days, so Jan 31 becomes Feb 14.
  EXPECT_EQ(DueViewEnd(D(2009, 1, 31), 1, DueViewUnit::Months), D(2009, 2, 28));
  EXPECT_EQ(DueViewEnd(D(2008, 1, 31), 1, DueViewUnit::Months), D(2008, 2, 29));
  EXPECT_EQ(DueViewEnd(D(2009, 11, 30), 3, DueViewUnit::Months), D(2010, 2, 28));
  EXPECT_EQ(DueViewEnd(D(2009, 1, 31), 2, DueViewUnit::Weeks), D(2009, 2, 14));
}

TEST_F(ContractListingTest, TheDueViewListsEveryDueDateUpToTheEndAndStopsWhereNoneFollows) {
  const int jan = MonthId(2009, 1);
  Add(1, jan, kContractExpense, 500, "Miete");  // monthly on the 15th
  CVertrag& weekly = Add(2, jan, kContractExpense, 20, "Putzen");
  weekly.ZahlungInTagen = 1;
  weekly.AnzZahlungen = 14;
  weekly.ErsteFaelligkeit = D(2009, 1, 20);
  CVertrag& broken = Add(3, jan, kContractExpense, 9, "ohne Zyklus");
  broken.ZahlungInTagen = 1;
  broken.AnzZahlungen = 0;
  CVertrag& never = Add(4, jan, kContractIncome, 9, "keinmal");
  never.AnzZahlungen = 0;  // counts as once a year
  Add(5, jan + 1, kContractExpense, 9, "anderer Monat");

  // The window runs from Jan 31 to Feb 28 for January's records. Putzen falls every 14 days from
  // Jan 20, giving Feb 3 and Feb 17, and Miete falls on Feb 15. "ohne Zyklus" yields no date,
  // "keinmal" next falls in 2010, and "anderer Monat" belongs to February's records. The expense
  // total is 20+500+20=540.
  const CContractListing listing =
      DueDateRows(contracts_, {categories_, accounts_}, {}, jan, D(2009, 1, 31), D(2009, 2, 28));

  std::vector<std::pair<std::string, CDate>> rows;
  for (const CContractListRow& row : listing.rows) rows.emplace_back(row.name, row.due);
  const std::vector<std::pair<std::string, CDate>> expected{
      {"Putzen", D(2009, 2, 3)}, {"Miete", D(2009, 2, 15)}, {"Putzen", D(2009, 2, 17)}};
  EXPECT_EQ(rows, expected);
  EXPECT_DOUBLE_EQ(listing.expenseTotal, 540);
}

}  // namespace
