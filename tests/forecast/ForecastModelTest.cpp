/*
 * Exercises CAusblickList over the fixture's book. It checks which items opening derives and in
 * what order, and how month statistics are gathered. It checks how each kind of change chooses
 * between projecting again, moving the forecast months and deriving items again. It checks how
 * storing, reopening and a failing store treat the saved rows and ids. CRecordingProjection is
 * passed to each change and logs the watched item's amount on every projection pass, so a test can
 * count the passes and see which amounts a change kept or reset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "forecast/ForecastFixture.h"
#include "storage/DatabaseError.h"
#include "storage/Result.h"
#include "storage/StrFormat.h"

namespace {

// Remembers what the projection saw of one item.
class CRecordingProjection final : public IForecastProjection {
 public:
  explicit CRecordingProjection(CForecastKey watched) : watched_(watched) {}
  // Runs once per projection pass and records the watched item's Betrag, or -1 when the item is
  // absent, so the vector shows both how many passes ran and what each one saw.
  void Project(const CAusblickList& forecast, CForecastSources&) override {
    const CAusblick* item = forecast.Find(watched_);
    amounts.push_back(item ? item->Betrag : -1.0);
  }
  std::vector<double> amounts;

 private:
  CForecastKey watched_;
};

class ForecastModelTest : public ForecastFixture {};

// Dereferences without a check, so it is meant only for places that ItemKey accepts.
CForecastKey KeyOf(int kind, int account, int source, int direction) {
  return *ItemKey(kind, account, source, direction);
}

// An item's place in the tree.
struct CPlace {
  int kind;
  int account;
  int source;
  int direction;
  CForecastKey Key() const { return KeyOf(kind, account, source, direction); }
};

// The list is the whole tree in key order. No items appear for the stock account, the inactive
// account or the passed-over entries, and the savings account's Abgänge group stays empty. The
// entry of contract 99, which has no record, lands under an outgoing Gehalt category item.
// Contract and transfer items carry the other account in TarKontoId.
TEST_F(ForecastModelTest, TheTreeHoldsOneItemPerAccountCategoryContractAndTransferInTreeOrder) {
  Open();
  struct CExpected {
    CPlace place;
    std::string name;
    int partner;
    int verteilt;
  };
  const std::vector<CExpected> expected = {
      {{kItemAccount, kGiro, 0, 0}, "Girokonto", 0, 0},
      {{kItemIncomingGroup, kGiro, 0, kIncoming}, "Zugänge", 0, 0},
      {{kItemCategory, kGiro, kSalary, kIncoming}, "Gehalt", 0, 1},
      {{kItemUncaptured, kGiro, 0, kIncoming}, "Nicht erfa.Ein/Ausg", 0, 1},
      {{kItemOutgoingGroup, kGiro, 0, kOutgoing}, "Abgänge", 0, 0},
      {{kItemCategory, kGiro, kFood, kOutgoing}, "Lebensmittel", 0, 1},
      {{kItemCategory, kGiro, kSalary, kOutgoing}, "Gehalt", 0, 1},  // the entry of the missing contract 99
      {{kItemContract, kGiro, kRent, kOutgoing}, "Miete", 0, 0},
      {{kItemContract, kGiro, kSavingsPlan, kOutgoing}, "Sparrate", kSavings, 0},
      {{kItemTransfer, kGiro, kSavings, kOutgoing}, "Abgang nach Sparbuch", kSavings, 1},
      {{kItemAccount, kSavings, 0, 0}, "Sparbuch", 0, 0},
      {{kItemIncomingGroup, kSavings, 0, kIncoming}, "Zugänge", 0, 0},
      {{kItemContract, kSavings, kSavingsPlan, kIncoming}, "Sparrate", kGiro, 0},
      {{kItemTransfer, kSavings, kGiro, kIncoming}, "Eingang von Girokonto", kGiro, 1},
      {{kItemOutgoingGroup, kSavings, 0, kOutgoing}, "Abgänge", 0, 0},
  };
  // Matching by position checks both the number of items and their order.
  ASSERT_EQ(Forecast().Items().Count(), static_cast<int>(expected.size()));
  for (int i = 0; i < Forecast().Items().Count(); ++i) {
    const CAusblick& item = *Forecast().Items().Find(i);
    const CExpected& want = expected[i];
    SCOPED_TRACE(want.name);
    EXPECT_EQ(item.key, want.place.Key());
    EXPECT_EQ(item.AusblickTyp, want.place.kind);
    EXPECT_EQ(item.KontoId, want.place.account);
    EXPECT_EQ(item.Bezeichnung, want.name);
    EXPECT_EQ(item.TarKontoId, want.partner);
    EXPECT_EQ(item.Verteilt, want.verteilt);
    const int kind = want.place.kind;
    // Groups and the uncaptured item are never saved; every other item is.
    EXPECT_EQ(item.IsSavable(), kind != kItemIncomingGroup && kind != kItemOutgoingGroup && kind != kItemUncaptured);
  }
  // A contract item takes its date from the contract's first due date.
  EXPECT_EQ(Item(kItemContract, kGiro, kRent, kOutgoing).Datum, CDate::FromYmd(2007, 12, 3));
  EXPECT_EQ(Item(kItemContract, kGiro, kRent, kOutgoing).contract->Bezeichnung, "Miete");
}

// Worked values. Food is 100 + 50 in January and 80 in February: max 150, min 80, total 230. The
// rent counts January's 500 and March's 520 paid for February; February's own record, due in
// March, is left out, so the total is 1020, not 1540. Transfers count on both accounts, and the
// correction entry feeds the uncaptured item.
TEST_F(ForecastModelTest, StatisticsTakeTheMonthSumsAndCountAPaymentInAnotherMonthOnce) {
  Open();
  struct CExpected {
    CPlace place;
    double max;
    double min;
    double total;
  };
  for (const CExpected& want : {
           CExpected{{kItemCategory, kGiro, kFood, kOutgoing}, 150.0, 80.0, 230.0},
           CExpected{{kItemCategory, kGiro, kSalary, kIncoming}, 2100.0, 2000.0, 4100.0},
           CExpected{{kItemContract, kGiro, kRent, kOutgoing}, 520.0, 500.0, 1020.0},  // February's due record left out
           CExpected{{kItemContract, kSavings, kSavingsPlan, kIncoming}, 100.0, 100.0, 200.0},
           CExpected{{kItemContract, kGiro, kSavingsPlan, kOutgoing}, 100.0, 100.0, 200.0},  // from its twin
           CExpected{{kItemTransfer, kSavings, kGiro, kIncoming}, 45.0, 30.0, 75.0},
           CExpected{{kItemTransfer, kGiro, kSavings, kOutgoing}, 45.0, 30.0, 75.0},
           CExpected{{kItemUncaptured, kGiro, 0, kIncoming}, 20.0, 20.0, 20.0},
       }) {
    const CAusblick* found = Forecast().Find(want.place.Key());
    ASSERT_NE(found, nullptr);
    const CAusblick& item = *found;
    SCOPED_TRACE(item.Bezeichnung);
    EXPECT_DOUBLE_EQ(item.MaxBetrag, want.max);
    EXPECT_DOUBLE_EQ(item.MinBetrag, want.min);
    EXPECT_DOUBLE_EQ(item.statistics.total, want.total);
    EXPECT_DOUBLE_EQ(item.Betrag, want.max);  // opening resets the amounts to the maximum
  }
}

// Start already summed February; food keeps 80 as both maximum and minimum, so the recompute did
// not add February a second time.
TEST_F(ForecastModelTest, ARecomputationOverTheSameBasisDoesNotCountTheLastMonthAgain) {
  Forecast().Start({kFebruary, kFebruary, 0}, Sources(), nullptr);
  Forecast().Recompute(EForecastChange::IgnoreMark, Sources(), nullptr);
  EXPECT_DOUBLE_EQ(Item(kItemCategory, kGiro, kFood, kOutgoing).MaxBetrag, 80.0);
  EXPECT_DOUBLE_EQ(Item(kItemCategory, kGiro, kFood, kOutgoing).MinBetrag, 80.0);

  // A wider basis later: minimum and maximum cover both.
  Forecast().ChangeMonths({kJanuary, kFebruary, 0}, Sources(), nullptr);
  // January's 150 now joins February's 80, and because the basis changed, the amount is reset to
  // the new maximum.
  EXPECT_DOUBLE_EQ(Item(kItemCategory, kGiro, kFood, kOutgoing).MaxBetrag, 150.0);
  EXPECT_DOUBLE_EQ(Item(kItemCategory, kGiro, kFood, kOutgoing).Betrag, 150.0);
}

// Traced log. Start records 150, the amount reset to the maximum. The ItemEdit recompute and the
// forecast-month change only project again: both record the hand-set 99, and category 7 stays
// unknown. IgnoreMark derives items again, creating category 7 and keeping 99. The change to a
// February-only basis resets to the maximum 550, which is January's 100 + 50 + 400, so the January
// sums stay in the statistics after the basis narrows.
TEST_F(ForecastModelTest, EachChangeRecomputesWithItsStrengthAndItemsOnlyGrow) {
  CRecordingProjection projection(KeyOf(kItemCategory, kGiro, kFood, kOutgoing));
  Forecast().Start({kJanuary, kFebruary, 3}, Sources(), &projection);
  CAusblick& food = Item(kItemCategory, kGiro, kFood, kOutgoing);
  food.Betrag = 99.0;
  AddEntry({.month = kJanuary, .amount = 400.0, .category = kFood});
  AddEntry({.month = kJanuary, .amount = 5.0, .category = 7});

  Forecast().Recompute(EForecastChange::ItemEdit, Sources(), &projection);  // projection only
  EXPECT_EQ(Forecast().Find(KeyOf(kItemCategory, kGiro, 7, kOutgoing)), nullptr);
  Forecast().ChangeMonths({kJanuary, kFebruary, 6}, Sources(), &projection);  // forecast months only
  // Forecast months count on from the last data month: February + 6.
  EXPECT_EQ(Forecast().LastForecastMonth(), kFebruary + 6);
  EXPECT_EQ(Forecast().Find(KeyOf(kItemCategory, kGiro, 7, kOutgoing)), nullptr);
  Forecast().Recompute(EForecastChange::IgnoreMark, Sources(), &projection);  // derived, amounts kept
  EXPECT_NE(Forecast().Find(KeyOf(kItemCategory, kGiro, 7, kOutgoing)), nullptr);
  Forecast().ChangeMonths({kFebruary, kFebruary, 6}, Sources(), &projection);  // new basis: back to the maximum
  EXPECT_EQ(projection.amounts, (std::vector<double>{150.0, 99.0, 99.0, 99.0, 550.0}));
  EXPECT_NE(Forecast().Find(KeyOf(kItemTransfer, kGiro, kSavings, kOutgoing)), nullptr);  // January's items stay
}

// Forecast months begin after the last data month. Zero or a negative count leaves none, reported
// as first = kMarch and last = -1, and a huge count is cut to kMaxForecastMonths.
TEST_F(ForecastModelTest, TheMonthsFollowTheDataBasisAndAreCut) {
  struct CCase {
    CForecastMonths months;
    int firstForecast;
    int lastForecast;
  };
  for (const CCase& c : {CCase{{kJanuary, kMarch, 2}, kMarch + 1, kMarch + 2}, CCase{{kJanuary, kMarch, 0}, kMarch, -1},
                         CCase{{kJanuary, kMarch, -4}, kMarch, -1},
                         CCase{{kJanuary, kMarch, 100000}, kMarch + 1, kMarch + kMaxForecastMonths}}) {
    Forecast().SetMonths(c.months);
    EXPECT_EQ(Forecast().FirstForecastMonth(), c.firstForecast);
    EXPECT_EQ(Forecast().LastForecastMonth(), c.lastForecast);
  }
}

// Store writes only savable items: 15 items minus four groups and the uncaptured item leaves 10
// rows. The March-only session derives no food item, yet its store must keep the stored food row.
// The third session therefore finds the edited amount, both ignore flags and the same AusblickId
// again, while the unedited salary item returns to its maximum of 2100.
TEST_F(ForecastModelTest, SettingsSurviveStoringAndReopeningAlsoOutsideTheBasis) {
  Open();
  Item(kItemCategory, kGiro, kFood, kOutgoing).Betrag = 123.0;
  Item(kItemContract, kGiro, kRent, kOutgoing).Ignorieren = 1;
  Item(kItemAccount, kSavings, 0, 0).Ignorieren = 1;
  const int foodId = Item(kItemCategory, kGiro, kFood, kOutgoing).AusblickId;
  Forecast().Store(Database(), 1);
  EXPECT_EQ(Database().Query("select count(*) as n from [Ausblick];").Int("n"), 10);

  // A session over March alone derives no food item; the stored one stays.
  book_->RecreateCollections();
  book_->LoadCurrentBook();
  Forecast().Open(Database(), 1, {kMarch, kMarch, 0}, Sources(), nullptr);
  EXPECT_EQ(Forecast().Find(KeyOf(kItemCategory, kGiro, kFood, kOutgoing)), nullptr);
  Forecast().Store(Database(), 1);

  book_->RecreateCollections();
  book_->LoadCurrentBook();
  Open();
  EXPECT_DOUBLE_EQ(Item(kItemCategory, kGiro, kFood, kOutgoing).Betrag, 123.0);
  EXPECT_EQ(Item(kItemCategory, kGiro, kFood, kOutgoing).AusblickId, foodId);
  EXPECT_EQ(Item(kItemContract, kGiro, kRent, kOutgoing).Ignorieren, 1);
  EXPECT_EQ(Item(kItemAccount, kSavings, 0, 0).Ignorieren, 1);
  EXPECT_DOUBLE_EQ(Item(kItemCategory, kGiro, kSalary, kIncoming).Betrag, 2100.0);
  CResult row = Database().Query(
      StrFormat("select * from [Ausblick] where Ausblick.BuchId = 1 and Ausblick.AusblickId = %d;", foodId));
  // Food's score is account 1 x 1,000,000 + 200,000 for Abgänge + 2,000 for a category + kFood;
  // its parent score is that of account 1's Abgänge group.
  EXPECT_EQ(row.Int("Score"), 1'000'000 + 200'000 + 2'000 + kFood);
  EXPECT_EQ(row.Int("VaterScore"), 1'200'000);
}

// The edited row is the savings account item, since account rows are keyed by PostenId; it now has
// id 500. A new special item must still get an id above 500, and no two savable items may share an
// id.
TEST_F(ForecastModelTest, NewItemsTakeIdsAboveEveryIdLoadedOrGivenOut) {
  Open();
  Forecast().Store(Database(), 1);
  Database().Execute("update [Ausblick] set AusblickId = 500 where AusblickTyp = 1 and PostenId = 2;");
  book_->RecreateCollections();
  book_->LoadCurrentBook();
  Open();
  EXPECT_EQ(Item(kItemAccount, kSavings, 0, 0).AusblickId, 500);
  EXPECT_GT(Forecast().NewSpecialItem(kGiro).AusblickId, 500);
  std::vector<int> ids;
  for (const CAusblick& item : Forecast().Items())
    if (item.IsSavable()) ids.push_back(item.AusblickId);
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
}

// After the first store the table holds the 10 derived rows plus the special one. The trigger
// makes every insert fail, so the next store throws, the table still holds 11 rows, and the
// deleted special item stays in the list. Once the trigger is dropped, the same store succeeds and
// removes its row.
TEST_F(ForecastModelTest, AFailedStoreLeavesRowsAndListsAsTheyWere) {
  Open();
  CAusblick& special = Forecast().NewSpecialItem(kGiro);
  Forecast().Store(Database(), 1);
  Forecast().DeleteItem(special);
  Database().Execute(
      "create trigger NoForecast before insert on Ausblick begin select raise(abort, 'kein Ausblick'); end;");

  EXPECT_THROW(Forecast().Store(Database(), 1), CDatabaseError);
  EXPECT_EQ(Database().Query("select count(*) as n from [Ausblick];").Int("n"), 11);
  EXPECT_TRUE(special.IsDeleted());  // still in the list, for the next try
  Database().Execute("drop trigger NoForecast;");
  Forecast().Store(Database(), 1);
  EXPECT_EQ(Database().Query("select count(*) as n from [Ausblick];").Int("n"), 10);
}

}  // namespace
