/*
 * Tests the forecast's special items: creating one on an account, and pairing a transaction with a
 * partner on the other account that follows every edit and is deleted with it. They also cover
 * losing that partner when the item is filed as income, storing and reloading special items, and
 * copying a contract or transfer edit to its twin. Each test starts from a forecast opened in
 * SetUp. StoreAndReopen writes the items to the database, rebuilds the book's collections, reloads
 * the book and opens the forecast again, so later lookups find the reloaded items.
 */
#include <gtest/gtest.h>

#include <string>

#include "forecast/ForecastFixture.h"

namespace {

class ForecastSpecialItemsTest : public ForecastFixture {
 protected:
  void SetUp() override {
    ForecastFixture::SetUp();
    Open();
  }
  CAusblick* Special(int account, int postenId, int direction) {
    // Finds a special item by account, number and direction, giving null when there is none.
    return Forecast().Find(ItemKey(kItemSpecial, account, postenId, direction));
  }
  // Stores the forecast and opens it again from the stored rows.
  void StoreAndReopen() {
    Forecast().Store(Database(), 1);
    // The collections are recreated before the book is loaded, so the reopened forecast sees only
    // what was stored.
    book_->RecreateCollections();
    book_->LoadCurrentBook();
    Open();
  }
};

TEST_F(ForecastSpecialItemsTest, ANewSpecialItemIsADatedExpenseOfItsOwnNumber) {
  const CAusblick& item = Forecast().NewSpecialItem(kGiro);
  EXPECT_EQ(item.Bezeichnung, "Neuer Sondervorgang");
  // A new special item takes its own AusblickId as its number.
  EXPECT_EQ(item.PostenId, item.AusblickId);
  EXPECT_EQ(item.AusblickExtTyp, kOutgoing);
  EXPECT_EQ(item.Verteilt, 0);
  EXPECT_DOUBLE_EQ(item.percent, 100.0);
  EXPECT_EQ(item.Datum, CDate::FromYmd(2008, 3, 20));
  EXPECT_EQ(Special(kGiro, item.PostenId, kOutgoing), &item);
  EXPECT_EQ(item.VaterScore, 1'200'000);
}

TEST_F(ForecastSpecialItemsTest, ATransactionPairFollowsEveryEditAndGoesAsAWhole) {
  CAusblick& item = Forecast().NewSpecialItem(kGiro);
  const int id = item.PostenId;
  item.Betrag = 100.0;
  item.Haeufigkeit = 4;
  // A name of 60 characters is cut to 51 when the edit is applied, and the partner gets the cut
  // name.
  item.Bezeichnung = std::string(60, 'x');
  Forecast().ApplySpecialEdit(item, ESpecialKind::Transaction, kGiro, kSavings);
  EXPECT_EQ(item.Bezeichnung, std::string(51, 'x'));
  CAusblick* partner = Special(kSavings, id, kIncoming);
  ASSERT_NE(partner, nullptr);
  EXPECT_EQ(Special(kGiro, id, kOutgoing), &item);  // the edited item keeps its direction
  EXPECT_EQ(item.TarKontoId, kSavings);
  EXPECT_EQ(partner->TarKontoId, kGiro);
  EXPECT_DOUBLE_EQ(partner->Betrag, 100.0);
  EXPECT_EQ(partner->Haeufigkeit, 4);
  EXPECT_EQ(partner->Bezeichnung, item.Bezeichnung);
  // The partner is a separate item with its own id, found under the receiving account with the
  // incoming direction.
  EXPECT_NE(partner->AusblickId, item.AusblickId);

  // The paying account changes: the same partner moves along.
  Forecast().ApplySpecialEdit(item, ESpecialKind::Transaction, kSavings, kGiro);
  EXPECT_EQ(Special(kSavings, id, kOutgoing), &item);
  EXPECT_EQ(Special(kGiro, id, kIncoming), partner);

  // Deleting one side deletes both.
  EXPECT_TRUE(Forecast().DeleteItem(*partner));
  EXPECT_TRUE(item.IsDeleted());
  EXPECT_EQ(Special(kSavings, id, kOutgoing), nullptr);
  EXPECT_FALSE(Forecast().DeleteItem(Item(kItemCategory, kGiro, kFood, kOutgoing)));
}

TEST_F(ForecastSpecialItemsTest, ATransactionFiledAsIncomeLosesItsPartner) {
  CAusblick& item = Forecast().NewSpecialItem(kGiro);
  Forecast().ApplySpecialEdit(item, ESpecialKind::Transaction, kGiro, kSavings);
  CAusblick* partner = Special(kSavings, item.PostenId, kIncoming);
  // Filing the pair as income deletes the partner and moves the item to the receiving account as
  // incoming, with no target account.
  Forecast().ApplySpecialEdit(item, ESpecialKind::Income, kGiro, kSavings);
  EXPECT_TRUE(partner->IsDeleted());
  EXPECT_EQ(item.TarKontoId, 0);
  EXPECT_EQ(Special(kSavings, item.PostenId, kIncoming), &item);
  EXPECT_EQ(item.VaterScore, 2'100'000);
}

TEST_F(ForecastSpecialItemsTest, StoredSpecialItemsComeBackAsTheyWereAndDeletedOnesDoNot) {
  CAusblick& income = Forecast().NewSpecialItem(kGiro);
  income.Verteilt = 1;
  // The limit counts characters, not bytes: 50 "a" plus three two-byte characters is cut to 51
  // characters, keeping "ä".
  income.Bezeichnung = std::string(50, 'a') + "äöü";  // two-byte characters
  Forecast().ApplySpecialEdit(income, ESpecialKind::Income, kGiro, kSavings);
  EXPECT_EQ(income.Bezeichnung, std::string(50, 'a') + "ä");
  CAusblick& transaction = Forecast().NewSpecialItem(kGiro);
  // Starting as incoming on the Girokonto with the Sparbuch paying, the item stays the Girokonto's
  // incoming side, and its partner is the Sparbuch's outgoing side.
  transaction.AusblickExtTyp = kIncoming;
  Forecast().ApplySpecialEdit(transaction, ESpecialKind::Transaction, kSavings, kGiro);
  CAusblick& gone = Forecast().NewSpecialItem(kGiro);
  const int incomeId = income.PostenId;
  const int transactionId = transaction.PostenId;
  const int goneId = gone.PostenId;
  // "gone" is first stored and then deleted, so the second store in StoreAndReopen must remove a
  // stored item.
  Forecast().Store(Database(), 1);
  Forecast().DeleteItem(gone);
  StoreAndReopen();

  const CAusblick* restored = Special(kSavings, incomeId, kIncoming);
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->TarKontoId, 0);
  EXPECT_EQ(restored->Verteilt, 1);
  EXPECT_EQ(restored->VaterScore, 2'100'000);
  const CAusblick* receiving = Special(kGiro, transactionId, kIncoming);
  ASSERT_NE(receiving, nullptr);
  EXPECT_EQ(receiving->TarKontoId, kSavings);
  EXPECT_NE(Special(kSavings, transactionId, kOutgoing), nullptr);
  EXPECT_EQ(Special(kGiro, goneId, kOutgoing), nullptr);
}

TEST_F(ForecastSpecialItemsTest, AnEditOfOneTransferSideReachesTheOther) {
  // Runs once for the contract paid into the savings plan and once for the transfer from the
  // savings account, each with its twin on the Sparbuch.
  for (auto [kind, source] : {std::pair{kItemContract, kSavingsPlan}, std::pair{kItemTransfer, kSavings}}) {
    CAusblick& outgoing = Item(kind, kGiro, source, kOutgoing);
    outgoing.Betrag = 77.0;
    outgoing.percent = 40.0;
    outgoing.Verteilt = 0;
    outgoing.Ignorieren = 1;
    // Amount, percentage, spread flag and ignored flag are all copied to the twin.
    Forecast().ApplyItemEdit(outgoing);
    const CAusblick* twin = Forecast().TwinOf(outgoing);
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->KontoId, kSavings);
    EXPECT_DOUBLE_EQ(twin->Betrag, 77.0);
    EXPECT_DOUBLE_EQ(twin->percent, 40.0);
    EXPECT_EQ(twin->Verteilt, 0);
    EXPECT_EQ(twin->Ignorieren, 1);
  }
}

}  // namespace
