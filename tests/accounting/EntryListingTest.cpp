// The entry screen's filter, order and totals on the entries of a loaded
// book (March to June 2007 loaded, April current).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/EntriesTestSupport.h"
#include "accounting/EntryListing.h"

namespace {

constexpr int kInsurance = 900;  // a yearly contract with a reserve

class EntryListingTest : public EntriesFixture {
 protected:
  // Marks every seeded entry deleted so only the entries below are listed. It then adds contract
  // 900 with a reserve in April and one entry per rule under test: an income, an unconfirmed
  // expense, a categorised expense, a transfer from 1 to 2, the contract's payment and its reserve
  // share of -20.0, a consumption entry and an expense in May.
  void SetUp() override {
    EntriesFixture::SetUp();
    for (CVorgang& seeded : Entries()) seeded.MarkDeleted();  // only this test's entries
    CVertrag& insurance = Contracts().AppendNew();
    insurance.PostenId = kInsurance;
    insurance.MonatId = kApril;
    insurance.Rueckstellung = 1;
    Named(AddEntry(kApril, kEntryIncome, 1000.0, Day(1)), "Gehalt");
    Named(AddEntry(kApril, kEntryExpense, 30.0, Day(3)), "Kino").Bestaetigt = 0;
    Named(AddEntry(kApril, kEntryExpense, 50.0, Day(2)), "Tanken").KategorieId = 4;
    CVorgang& transfer = Named(AddEntry(kApril, kEntryTransfer, 200.0, Day(5)), "Umbuchung");
    transfer.SrcKontoId = 1;
    transfer.TarKontoId = 2;
    Named(AddContractEntry(kInsurance, kApril, kEntryExpense, Day(10)), "Versicherung").Betrag = 240.0;
    Named(AddContractEntry(kInsurance, kApril, kEntryReserveShare, Day(10)), "Versicherung Anteil").Betrag = -20.0;
    Named(AddEntry(kApril, kEntryConsumption, 7.0, Day(6)), "Heizöl");
    Named(AddEntry(kMay, kEntryExpense, 80.0, Day(4)), "Mai-Ausgabe").Datum = CDate::FromYmd(2007, 5, 4);
    // The entries were added and changed after creation, so the list's index is rebuilt before any
    // listing.
    Entries().InvalidateIndex();
  }
  // Dates in April 2007, the fixture's current month.
  static CDate Day(int day) { return CDate::FromYmd(2007, 4, day); }
  static CVorgang& Named(CVorgang& entry, const std::string& name) {
    entry.Bezeichnung = name;
    return entry;
  }
  // A filter for April alone, with the other filter fields left at their defaults.
  CEntryFilter April() const {
    CEntryFilter filter;
    filter.firstMonthId = filter.lastMonthId = kApril;
    return filter;
  }
  // April is passed to ListEntries as the current month.
  CEntryListing List(const CEntryFilter& filter, EEntryOrder order = EEntryOrder::Date) {
    return ListEntries(Entries(), Contracts(), filter, kApril, order);
  }
  static std::vector<std::string> Names(const CEntryListing& listing) {
    std::vector<std::string> names;
    for (const CVorgang* entry : listing.rows) names.push_back(entry->Bezeichnung);
    return names;
  }
};

TEST_F(EntryListingTest, FilterRulesDecideWhatIsListedAndCounted) {
  struct Case {
    const char* what;
    CEntryFilter filter;
    std::vector<std::string> names;
    double income;
    double expense;
  };
  CEntryFilter confirmedOnly = April();
  confirmedOnly.withUnconfirmed = false;
  CEntryFilter category = April();
  category.kategorieId = 4;
  CEntryFilter targetAccount = April();
  // Account 2 is the transfer's target, so the transfer shows as income only.
  targetAccount.kontoId = 2;
  CEntryFilter average = April();
  average.yearAverage = true;
  CEntryFilter stocks = April();
  stocks.consumption = true;
  CEntryFilter open;  // both months open
  open.withUnconfirmed = false;
  const Case cases[] = {
      {"all of April", April(), {"Gehalt", "Tanken", "Kino", "Umbuchung", "Versicherung"}, 1200.0, 520.0},
      {"unconfirmed expense neither listed nor counted", confirmedOnly,
       {"Gehalt", "Tanken", "Umbuchung", "Versicherung"}, 1200.0, 490.0},
      {"one category", category, {"Tanken"}, 0.0, 50.0},
      {"transfer on the side of the filtered account", targetAccount, {"Umbuchung"}, 200.0, 0.0},
      {"year average: the share instead of the payment", average,
       {"Gehalt", "Tanken", "Kino", "Umbuchung", "Versicherung Anteil"}, 1200.0, 300.0},
      {"consumption shown", stocks, {"Gehalt", "Tanken", "Kino", "Umbuchung", "Heizöl", "Versicherung"}, 1200.0, 527.0},
      {"open months", open, {"Gehalt", "Tanken", "Umbuchung", "Versicherung", "Mai-Ausgabe"}, 1200.0, 570.0},
  };
  for (const Case& c : cases) {
    const CEntryListing listing = List(c.filter);
    EXPECT_EQ(Names(listing), c.names) << c.what;
    EXPECT_DOUBLE_EQ(listing.income, c.income) << c.what;
    EXPECT_DOUBLE_EQ(listing.expense, c.expense) << c.what;
  }
}

TEST_F(EntryListingTest, PaymentInAnotherMonthIsListedOnceByTheDueDateRule) {
  // April's due entry of the contract is linked to a payment in May, and the payment carries the
  // due month negated.
  CVorgang& due = *Entries().FindContractEntry(kInsurance, kApril, false);
  CVorgang& paid = AddContractEntry(kInsurance, kMay, kEntryExpense, Day(10));
  paid.Bezeichnung = "Versicherung bezahlt";
  due.TerminMonatId = kMay;
  paid.TerminMonatId = -kApril;
  CEntryFilter filter;
  filter.firstMonthId = kApril;
  filter.lastMonthId = kMay;
  const auto listed = [&](const CVorgang& entry) { return EntryListed(entry, filter, Contracts()); };
  EXPECT_FALSE(listed(due));
  EXPECT_TRUE(listed(paid));
  // With onDueDates the due entry is listed in place of the payment, so either rule lists the
  // payment once.
  filter.onDueDates = true;
  EXPECT_TRUE(listed(due));
  EXPECT_FALSE(listed(paid));
}

TEST_F(EntryListingTest, ClickedColumnIsTheFirstKeyAndTheCaptureDateTheSecond) {
  // A second 50.0 expense dated a day earlier than Tanken, so the capture date has to break the
  // tie.
  Named(AddEntry(kApril, kEntryExpense, 50.0, Day(1)), "Tanken früh");
  // The two 50.0 expenses follow their dates, "Tanken früh" on the 1st before "Tanken" on the 2nd;
  // ordered by name, "Tanken" comes first.
  EXPECT_EQ(Names(List(April(), EEntryOrder::Expense)),
            (std::vector<std::string>{"Gehalt", "Versicherung", "Umbuchung", "Tanken früh", "Tanken", "Kino"}));
  EXPECT_EQ(Names(List(April(), EEntryOrder::Name)),
            (std::vector<std::string>{"Gehalt", "Kino", "Tanken", "Tanken früh", "Umbuchung", "Versicherung"}));
  CEntryFilter current;
  current.currentMonthOnly = true;
  // Six April entries: Heizöl is left out because consumption is off.
  EXPECT_EQ(List(current).rows.size(), 6u) << "nur aktueller Monat lists April, whatever the months say";
}

TEST_F(EntryListingTest, MissingScreenRecordIsMadeForTheCurrentMonthWithUnconfirmedEntries) {
  CMaskDataList masks;
  // With no record yet, one is made for the given month.
  CMaskData& record = EntryScreenRecord(masks, kApril);
  const CEntryFilter filter = ReadEntryFilter(record);
  EXPECT_EQ(record.MaskId, kEntryScreenId);
  EXPECT_EQ(filter.firstMonthId, kApril);
  EXPECT_EQ(filter.lastMonthId, kApril);
  EXPECT_TRUE(filter.withUnconfirmed);
  EXPECT_FALSE(filter.yearAverage || filter.consumption || filter.onDueDates || filter.currentMonthOnly);
  // A second call with May returns the same record, so the month argument only matters when a
  // record is made.
  EXPECT_EQ(&EntryScreenRecord(masks, kMay), &record) << "an existing record is kept";
}

TEST(EntryCaptionTest, TheCaptionNamesTheMonthsAndEveryFilterSet) {
  // The designated initialisers leave the other fields at their defaults, so only the month and
  // the default inclusion of unconfirmed entries appear.
  EXPECT_EQ(EntryCaption({.firstMonthId = kMay, .lastMonthId = kMay}, "", ""), "Mai 2007, mit unbestätigten Vorgängen");
  const CEntryFilter every{.firstMonthId = kMarch, .lastMonthId = kMay, .kategorieId = 3, .kontoId = 1,
                           .withUnconfirmed = false, .onDueDates = true, .yearAverage = true};
  // The category and account names come from the two string arguments, not from the ids in the
  // filter.
  EXPECT_EQ(EntryCaption(every, "Auto", "Girokonto"),
            "von März 2007 bis Mai 2007, nur Kategorie Auto, nur Girokonto, Jahresdurchschnitt, "
            "ohne unbestätigten Vorgängen, Verträge termingenau");
}

}  // namespace
