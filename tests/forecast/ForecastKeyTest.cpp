/*
 * Checks the forecast helpers that need no book. ItemKey packs kind, account, source and direction
 * into one ordered key and rejects places it cannot hold. The key maps to the narrower stored
 * score, and a stored row maps back to its key. RowTexts, TypeText and RowIcon turn an item's
 * kind, direction, spread flag and frequency into the screen's texts and icon. MakeItem builds the
 * one sample item that the text tests vary.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <tuple>
#include <vector>

#include "forecast/Ausblick.h"
#include "forecast/ForecastKey.h"
#include "forecast/ForecastTexts.h"

namespace {

// Each key must compare below the next, so sorting by key alone gives the tree: an account, its
// Zugänge group and items, its Abgänge group and items, then the next account. Source INT_MAX and
// account kMaxKeyAccountId are the widest fields; they show that neither spills into a
// neighbouring field or collides with it.
TEST(ForecastKeyTest, KeysFollowTheTreeOrderWithoutCollisionOrOverflow) {
  // Ascending: account, Zugänge with its items, Abgänge with its items, next
  // account; source ids of any size stay apart.
  const std::vector<std::optional<CForecastKey>> ordered = {
      ItemKey(kItemAccount, 7, 0, 0),
      ItemKey(kItemIncomingGroup, 7, 0, 0),
      ItemKey(kItemCategory, 7, 0, kIncoming),
      ItemKey(kItemCategory, 7, 1000, kIncoming),
      ItemKey(kItemCategory, 7, INT_MAX, kIncoming),
      ItemKey(kItemContract, 7, 0, kIncoming),
      ItemKey(kItemTransfer, 7, 3, kIncoming),
      ItemKey(kItemSpecial, 7, 1001, kIncoming),
      ItemKey(kItemUncaptured, 7, -1, kIncoming),
      ItemKey(kItemOutgoingGroup, 7, 0, 0),
      ItemKey(kItemCategory, 7, 2, kOutgoing),
      ItemKey(kItemSpecial, 7, INT_MAX, kOutgoing),
      ItemKey(kItemAccount, 8, 0, 0),
      ItemKey(kItemAccount, kMaxKeyAccountId, 0, 0),
      ItemKey(kItemSpecial, kMaxKeyAccountId, INT_MAX, kOutgoing),
  };
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    ASSERT_TRUE(ordered[i].has_value()) << i;
    if (i > 0) {
      EXPECT_LT(*ordered[i - 1], *ordered[i]) << i;
    }
  }
  // A leaf's parent is the group of its direction (ordered[3] to ordered[1], ordered[10] to
  // ordered[9]), a group's parent is its account, and an account has no parent.
  EXPECT_EQ(ParentKey(*ordered[3]), ordered[1]);
  EXPECT_EQ(ParentKey(*ordered[10]), ordered[9]);
  EXPECT_EQ(ParentKey(*ordered[1]), ordered[0]);
  EXPECT_EQ(ParentKey(*ordered[0]), std::nullopt);
  EXPECT_TRUE(IsGroupKey(*ordered[9]));
  EXPECT_FALSE(IsGroupKey(*ordered[8]));

  // Each tuple breaks one rule and gives nullopt rather than a key: account 0, an account one
  // above the maximum, a negative category source, a category without direction, and kind 5. The
  // uncaptured item above shows that source -1 is allowed for that kind.
  for (auto [kind, account, source, direction] : {std::tuple{kItemCategory, 0, 1, kIncoming},
                                                  std::tuple{kItemCategory, kMaxKeyAccountId + 1, 1, kIncoming},
                                                  std::tuple{kItemCategory, 1, -1, kIncoming},
                                                  std::tuple{kItemCategory, 1, 1, 0}, std::tuple{5, 1, 1, kIncoming}})
    EXPECT_EQ(ItemKey(kind, account, source, direction), std::nullopt) << kind << "/" << account << "/" << source;
}

// The expected scores read as account x 1,000,000, plus 100,000 for Zugänge or 200,000 for
// Abgänge, plus a per-kind thousands part (3,000 for a contract, 7,000 for a special item), plus
// the source: 3,000,000 + 100,000 + 3,000 + 12 = 3,103,012. Source 1000 no longer fits in three
// digits, and account 2148 would give 2,148,000,000, above INT_MAX 2,147,483,647, so both give 0.
TEST(ForecastKeyTest, TheStoredScoreKeepsItsNarrowFormWhereItFits) {
  struct CCase {
    std::optional<CForecastKey> key;
    int score;
  };
  for (const CCase& c : {CCase{ItemKey(kItemAccount, 3, 0, 0), 3'000'000},
                         CCase{ItemKey(kItemOutgoingGroup, 3, 0, 0), 3'200'000},
                         CCase{ItemKey(kItemContract, 3, 12, kIncoming), 3'103'012},
                         CCase{ItemKey(kItemUncaptured, 3, -1, kIncoming), 3'110'000},
                         CCase{ItemKey(kItemSpecial, 2147, 999, kOutgoing), 2'147'207'999},
                         CCase{ItemKey(kItemCategory, 3, 1000, kIncoming), 0},
                         CCase{ItemKey(kItemAccount, 2148, 0, 0), 0}})
    EXPECT_EQ(StoredScore(*c.key), c.score);
}

// KeyOfRow rebuilds the key from the row's own columns. An account row takes its account from
// PostenId and ignores KontoId; a special row takes KontoId as account and PostenId as source.
// Score is not consulted, so a stale score cannot misplace a row.
TEST(ForecastKeyTest, AStoredRowIsKeyedByItsOwnColumns) {
  CAusblickRow row;
  row.AusblickTyp = kItemAccount;
  row.PostenId = 4;
  row.KontoId = 9;  // an account row is keyed by PostenId
  EXPECT_EQ(KeyOfRow(row), ItemKey(kItemAccount, 4, 0, 0));
  row.AusblickTyp = kItemSpecial;
  row.AusblickExtTyp = kOutgoing;
  row.Score = 12345;  // never read
  EXPECT_EQ(KeyOfRow(row), ItemKey(kItemSpecial, 9, 4, kOutgoing));
}

// Fixes account 1, source 5, a date, maximum 150 and amount 80.5, so the text tests vary only
// kind, direction, spread flag and frequency; a place that ItemKey rejects leaves the key at 0.
CAusblick MakeItem(int kind, int direction, int verteilt, int haeufigkeit) {
  CAusblick item;
  item.AusblickTyp = kind;
  item.AusblickExtTyp = direction;
  item.Verteilt = verteilt;
  item.Haeufigkeit = haeufigkeit;
  item.key = ItemKey(kind, 1, 5, direction).value_or(0);
  item.Bezeichnung = "Posten";
  item.Datum = CDate::FromYmd(2008, 3, 7);
  item.MaxBetrag = 150.0;
  item.Betrag = 80.5;
  return item;
}

// A dated item shows its frequency, except frequency 0 (once), which shows the date. A spread item
// shows verteilt. Both amounts are formatted with two decimals. Account and group rows carry only
// their name.
TEST(ForecastTextsTest, RowsShowTheScheduleAndBothAmounts) {
  // By Haeufigkeit 0 ... 9; once only shows the date.
  const char* frequencies[] = {"07.03.2008", "jede Wo.", "a.2 Wo.",  "a.3 Wo.",  "monatl.",
                               "a.2 Mon.",   "a.3 Mon.", "a.4 Mon.", "a.6 Mon.", "jährlich"};
  for (int haeufigkeit = 0; haeufigkeit < 10; ++haeufigkeit)
    EXPECT_EQ(RowTexts(MakeItem(kItemSpecial, kOutgoing, 0, haeufigkeit)).termin, frequencies[haeufigkeit]);
  const CForecastRowTexts spread = RowTexts(MakeItem(kItemCategory, kIncoming, 1, 4));
  EXPECT_EQ(spread.termin, "verteilt");
  EXPECT_EQ(spread.maxAmount, "150.00");
  EXPECT_EQ(spread.amount, "80.50");
  for (int kind : {kItemAccount, kItemIncomingGroup}) {
    const CForecastRowTexts group = RowTexts(MakeItem(kind, kIncoming, 0, 4));
    EXPECT_EQ(group.name, "Posten");
    EXPECT_TRUE(group.termin.empty() && group.maxAmount.empty() && group.amount.empty());
  }
}

// A contract item's cycle text comes from its contract, overriding the item's own Haeufigkeit of
// 9. With ZahlungInTagen 0, the payments per year pick the text (12 monthly, 4 quarterly, 2
// half-yearly), and a count such as 5 that matches no cycle falls back to the date. With
// ZahlungInTagen 1, 14 gives every two weeks and 12 again falls back to the date.
TEST(ForecastTextsTest, AContractItemShowsItsContractsCycle) {
  struct CCase {
    int inDays;
    int payments;
    const char* termin;
  };
  for (const CCase& c : {CCase{0, 1, "jährlich"}, CCase{0, 2, "a.6 Mon."}, CCase{0, 3, "a.4 Mon."},
                         CCase{0, 4, "a.3 Mon."}, CCase{0, 6, "a.2 Mon."}, CCase{0, 12, "monatl."},
                         CCase{0, 5, "07.03.2008"}, CCase{1, 14, "a.2 Wo."}, CCase{1, 12, "07.03.2008"}}) {
    CAusblick item = MakeItem(kItemContract, kOutgoing, 0, 9);
    item.contract.emplace();
    item.contract->ZahlungInTagen = c.inDays;
    item.contract->AnzZahlungen = c.payments;
    EXPECT_EQ(RowTexts(item).termin, c.termin) << c.inDays << "/" << c.payments;
  }
}

// TypeText depends on kind and direction; a category names itself as a monthly sum and a special
// item gets no text. RowIcon picks the account icon, otherwise the spread or dated icon of the
// item's direction, alike for category, special, transfer and contract items.
TEST(ForecastTextsTest, TheEditFormNamesTheTypeAndRowsTakeTheirIcon) {
  EXPECT_EQ(TypeText(MakeItem(kItemAccount, 0, 0, 0)), "Bestandkonto");
  EXPECT_EQ(TypeText(MakeItem(kItemCategory, kIncoming, 1, 0)), "Summe monatl. Einahmen der Kategorie");
  EXPECT_EQ(TypeText(MakeItem(kItemContract, kOutgoing, 0, 0)), "regelmäßige Ausgaben");
  EXPECT_EQ(TypeText(MakeItem(kItemContract, kIncoming, 0, 0)), "regelmäßige Einahmen");
  EXPECT_EQ(TypeText(MakeItem(kItemSpecial, kIncoming, 0, 0)), "");

  EXPECT_EQ(RowIcon(MakeItem(kItemAccount, 0, 0, 0)), EForecastIcon::Account);
  EXPECT_EQ(RowIcon(MakeItem(kItemCategory, kIncoming, 1, 0)), EForecastIcon::IncomingSpread);
  EXPECT_EQ(RowIcon(MakeItem(kItemSpecial, kIncoming, 0, 0)), EForecastIcon::IncomingDated);
  EXPECT_EQ(RowIcon(MakeItem(kItemTransfer, kOutgoing, 1, 0)), EForecastIcon::OutgoingSpread);
  EXPECT_EQ(RowIcon(MakeItem(kItemContract, kOutgoing, 0, 0)), EForecastIcon::OutgoingDated);
}

}  // namespace
