/*
 * Checks BuildAccountOverview and its helpers on six account-month records built in memory. It
 * covers how rows are grouped or limited to the current month, which records the filter flags
 * keep, and what result sums they give. It also checks which rows get the unconfirmed style, and
 * how AccountMonthResult, the saved filter and the caption come out. Labels turns rows into short
 * strings so that whole row lists compare at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/AccountOverview.h"
#include "storage/StrFormat.h"

namespace {

constexpr int kJanuary = 97;
constexpr int kFebruary = 98;

// typ and active default to an active asset account, so only Sparbuch and Keller spell them out.
struct CAccountSpec {
  int posten;
  int month;
  const char* name;
  int confirmed;
  double income;  // confirmed
  double unconfirmedOut;
  int typ = kAccountAssets;
  int active = 1;
};

// Giro (confirmed in January, unconfirmed in February), Bargeld
// (unconfirmed, needs no confirmation in January), an inactive Sparbuch and
// a stock Keller.
class AccountOverviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const CAccountSpec specs[] = {
        {1, kJanuary, "Giro", 1, 100.0, 5.0},      {1, kFebruary, "Giro", 0, 50.0, 0.0},
        {2, kJanuary, "Bargeld", 0, 10.0, 2.0},    {2, kFebruary, "Bargeld", 0, 0.0, 1.0},
        {3, kFebruary, "Sparbuch", 1, 7.0, 0.0, kAccountAssets, 0}, {4, kFebruary, "Keller", 1, 3.0, 0.0, kAccountStock},
    };
    for (const CAccountSpec& spec : specs) {
      CBestandsdaten& record = accounts_.AppendNew();
      record.PostenId = spec.posten;
      record.MonatId = spec.month;
      record.Bezeichnung = spec.name;
      record.Bestaetigt = spec.confirmed;
      // Only Bargeld in January needs no confirmation, which keeps that unconfirmed record out of
      // the marking.
      record.CheckErforderlich = spec.posten == 2 && spec.month == kJanuary ? 0 : 1;
      record.confirmedIncome = spec.income;
      record.unconfirmedOutgoings = spec.unconfirmedOut;
      record.Typ = spec.typ;
      record.KontoAktiv = spec.active;
      // Betrag differs by account, yet none of the expected sums below moves with it.
      record.Betrag = spec.posten == 1 ? -20.0 : 40.0;
    }
  }

  std::vector<std::string> Labels(const CAccountOverview& overview) {
    std::vector<std::string> labels;
    for (const CAccountRow& row : overview.rows)
      labels.push_back(row.heading ? StrFormat("# %s", row.label) : StrFormat("%s %d", row.label, row.monthId));
    return labels;
  }

  CBestandsdatenList accounts_;
};

TEST_F(AccountOverviewTest, GroupsByAccountsByMonthsOrShowsOnlyTheCurrentMonth) {
  CAccountFilter filter = DefaultAccountFilter(kJanuary, kFebruary);
  filter.stocks = false;
  // Without stocks, Keller drops out. Headings come in name order, so Bargeld comes before Giro
  // although Giro has posten 1.
  EXPECT_EQ(Labels(BuildAccountOverview(accounts_, filter, kFebruary)),
            (std::vector<std::string>{"# Bargeld", "Bargeld 97", "Bargeld 98", "# Giro", "Giro 97", "Giro 98",
                                      "# Sparbuch", "Sparbuch 98"}));
  filter.groupBy = kGroupByMonths;
  EXPECT_EQ(Labels(BuildAccountOverview(accounts_, filter, kFebruary)),
            (std::vector<std::string>{"# Januar 2009", "Bargeld 97", "Giro 97", "# Februar 2009", "Bargeld 98",
                                      "Giro 98", "Sparbuch 98"}));
  filter.groupBy = kOnlyCurrentMonth;
  // Only the month passed as current is shown, without headings, and Sparbuch has no January
  // record.
  EXPECT_EQ(Labels(BuildAccountOverview(accounts_, filter, kJanuary)),
            (std::vector<std::string>{"Bargeld 97", "Giro 97"}));
}

struct CFilterCase {
  const char* name;
  CAccountFilter filter;
  int rows;
  double resultSum;
  double unconfirmedSum;
};

// Each case changes one flag of the default filter, so each expected count and sum differs from
// "everything" only by the records that flag removes.
TEST_F(AccountOverviewTest, FiltersAndSumsOnlyTheListedRecords) {
  const CAccountFilter all = DefaultAccountFilter(kJanuary, kFebruary);
  CAccountFilter onlyUnconfirmed = all;
  onlyUnconfirmed.confirmed = false;
  CAccountFilter onlyConfirmed = all;
  onlyConfirmed.unconfirmed = false;
  CAccountFilter onlyActive = all;
  onlyActive.onlyActive = true;
  CAccountFilter january = all;
  january.lastMonthId = kJanuary;
  CAccountFilter noStocks = all;
  noStocks.stocks = false;
  // Everything gives 100+50+10+0+7+3 = 170 confirmed and -(5+2+1) = -8 unconfirmed. Only
  // unconfirmed keeps Giro February and both Bargeld months: 50+10+0 = 60 and -3. Only active
  // drops Sparbuch: 170-7 = 163. January keeps Giro and Bargeld: 110 and -(5+2) = -7.
  const CFilterCase cases[] = {
      {"everything", all, 6, 170.0, -8.0},
      {"only unconfirmed", onlyUnconfirmed, 3, 60.0, -3.0},
      {"only confirmed", onlyConfirmed, 3, 110.0, -5.0},
      {"only active", onlyActive, 5, 163.0, -8.0},
      {"January", january, 2, 110.0, -7.0},
      {"no stocks", noStocks, 5, 167.0, -8.0},
  };
  for (const CFilterCase& c : cases) {
    const CAccountOverview overview = BuildAccountOverview(accounts_, c.filter, kFebruary);
    int records = 0;
    // Headings are not counted as records.
    for (const CAccountRow& row : overview.rows) records += row.heading ? 0 : 1;
    EXPECT_EQ(records, c.rows) << c.name;
    EXPECT_DOUBLE_EQ(overview.resultSum, c.resultSum) << c.name;
    EXPECT_DOUBLE_EQ(overview.unconfirmedResultSum, c.unconfirmedSum) << c.name;
  }
}

TEST_F(AccountOverviewTest, MarksUnconfirmedRecordsThatNeedConfirmationAndTheExpectedResult) {
  std::vector<std::string> marked;
  // Giro January, Sparbuch and Keller are confirmed, so only unconfirmed February rows can be
  // marked.
  for (const CAccountRow& row : BuildAccountOverview(accounts_, DefaultAccountFilter(kJanuary, kFebruary), 0).rows)
    if (row.unconfirmedStyle) marked.push_back(row.label + " " + std::to_string(row.monthId));
  // Bargeld needs no confirmation in January.
  EXPECT_EQ(marked, (std::vector<std::string>{"Bargeld 98", "Giro 98"}));
  const CBestandsdaten& giroJanuary = *accounts_.FindAccount(1, kJanuary);
  // With false, the month result is the confirmed income alone.
  EXPECT_EQ(AccountMonthResult(giroJanuary, false), 100.0);
  EXPECT_EQ(AccountMonthResult(giroJanuary, true), 95.0);  // "voraussichtl." adds the unconfirmed moves
}

TEST(AccountFilterTest, TheSavedFilterReadsBackAndTheDefaultsShowEverything) {
  const CAccountFilter defaults = DefaultAccountFilter(90, 110);
  EXPECT_EQ(defaults.groupBy, kGroupByAccounts);
  EXPECT_TRUE(defaults.stocks && defaults.confirmed && defaults.unconfirmed && !defaults.onlyActive);
  // Aggregate order: first and last month, grouping, then stocks, confirmed, unconfirmed and
  // onlyActive.
  CAccountFilter changed{95, 99, kGroupByMonths, false, true, false, true};
  CMaskDataRow record;
  WriteAccountFilter(changed, record);
  const CAccountFilter read = ReadAccountFilter(record);
  EXPECT_EQ(read.firstMonthId, 95);
  EXPECT_EQ(read.lastMonthId, 99);
  EXPECT_EQ(read.groupBy, kGroupByMonths);
  EXPECT_FALSE(read.stocks);
  EXPECT_FALSE(read.unconfirmed);
  EXPECT_TRUE(read.onlyActive);
}

TEST(AccountCaptionTest, TheCaptionNamesTheMonthsAndWhatIsHidden) {
  // Month 75 is March 2007, just as 97 is January 2009.
  EXPECT_EQ(AccountCaption({.firstMonthId = 75, .lastMonthId = 77}), "von März 2007 bis Mai 2007");
  EXPECT_EQ(AccountCaption({.firstMonthId = 75, .lastMonthId = 75, .confirmed = false, .onlyActive = true}),
            "März 2007, nur unbestätigte Kontostände, nur aktive Konten");
  EXPECT_EQ(AccountCaption({.firstMonthId = 75, .lastMonthId = 75, .unconfirmed = false}),
            "März 2007, nur bestätigte Kontostände");
}

}  // namespace
