// The forecast screen without its widgets: its saved settings, the tree the
// list shows, the forecast months, the edit form with its coupling, editing,
// "Nachladen", closing with STRING 119, and its printed rows.

#include <gtest/gtest.h>

#include "forecast/AnalysisPrint.h"
#include "forecast/ForecastFixture.h"
#include "forecast/ForecastProjection.h"
#include "forecast/ForecastSession.h"
#include "forecast/chart/Grafik.h"
#include "storage/MaskData.h"
#include "support/ScriptedMessages.h"

namespace {

class ForecastSessionTest : public ForecastFixture {
 protected:
  void SetUp() override {
    ForecastFixture::SetUp();
    // The tests below that call Open use this window of January to March unless they change these
    // fields first.
    settings_.firstMonth = kJanuary;
    settings_.lastMonth = kMarch;
    // The session is emplaced here, not at its declaration, so that it is built only after the
    // base SetUp has created book_.
    made_.emplace(*book_, projection_);
  }
  // The names of the tree's rows, indented by depth.
  CForecastSession& Session() { return *made_; }
  // Walks depth-first from each root, pushing a row's name before its children. Each level adds
  // one leading space, so a root reads "Girokonto", its child " Zugänge" and a grandchild "
  // Lebensmittel".
  std::vector<std::string> TreeNames() {
    std::vector<std::string> names;
    const CForecastTree& tree = Session().Tree();
    // A std::function is needed here because the lambda calls itself through walk.
    std::function<void(int, const std::string&)> walk = [&](int row, const std::string& indent) {
      names.push_back(indent + tree.rows[static_cast<std::size_t>(row)].item->Bezeichnung);
      for (int child : tree.rows[static_cast<std::size_t>(row)].children) walk(child, indent + " ");
    };
    for (int root : tree.roots) walk(root, "");
    return names;
  }
  // An item counts as listed when RowOf finds a row for it; a negative index means it has no row.
  bool Listed(const CAusblick& item) { return Session().Tree().RowOf(&item) >= 0; }

  // Records the texts of the messages shown and hands out the answers queued with Answer.
  CScriptedMessages messages_;
  CGrafik days_;
  CGrafik months_;
  // Declared after both charts because members are built in declaration order, so days_ and
  // months_ exist when the projection takes them.
  CForecastProjection projection_{days_, months_};
  std::optional<CForecastSession> made_;
  CForecastSettings settings_;
};

TEST_F(ForecastSessionTest, SettingsStartAtTheCurrentMonthAndKeepTheirValues) {
  CMaskDataList masks;
  // With no stored mask, both the first and last month start at the month passed in, and the other
  // fields take the defaults shown.
  const CForecastSettings fresh = ReadForecastSettings(masks, kMarch);
  EXPECT_EQ(fresh, (CForecastSettings{kMarch, kMarch, 2, true, false, 0}));
  const CForecastSettings chosen{kJanuary, kFebruary, 1, false, true, 24};
  WriteForecastSettings(masks, chosen);
  EXPECT_EQ(ReadForecastSettings(masks, kMarch), chosen);
  // A stored count above the limit is clamped when read, so 500 comes back as kMaxForecastMonths.
  masks.FindMask(kForecastScreenId)->AnzProgMonate = 500;
  EXPECT_EQ(ReadForecastSettings(masks, kMarch).forecastMonths, kMaxForecastMonths);
}

TEST_F(ForecastSessionTest, ForecastMonthsStepByTheLabelStepAndShowTheirLastMonth) {
  // No forecast months gives no label; two months after March ends in May.
  EXPECT_EQ(LastForecastLabel(kMarch, 0), "");
  EXPECT_EQ(LastForecastLabel(kMarch, 2), "Mai 2008");
  // 300 pixels over 24 months leaves 12.5 pixels a month, so the spin box steps by 4. Over 3
  // months it steps by 1.
  EXPECT_EQ(ForecastMonthStep(300.0, 24), 4);  // 12.5 pixels a month
  EXPECT_EQ(ForecastMonthStep(300.0, 3), 1);
  struct Case {
    int count, step, clicks, expected;
  };
  // Each case is count, step, clicks and the expected result. A click down from 0 stays at 0, 2
  // less one step of 4 gives 0, 12 plus 4 gives 16, and 238 plus 6 gives 240.
  for (const Case& c : {Case{0, 3, -1, 0}, Case{2, 4, -1, 0}, Case{12, 4, 1, 16}, Case{238, 6, 1, 240}})
    EXPECT_EQ(SteppedForecastMonths(c.count, c.step, c.clicks), c.expected) << c.count << "+" << c.step;

  Session().Open(settings_);
  Session().SetForecastMonths(2);
  // The day chart is extended to March plus the forecast months.
  EXPECT_EQ(days_.LastMonth(), kMarch + 2);
  Session().SetForecastMonths(0);
  EXPECT_EQ(days_.LastMonth(), kMarch);  // the chart ends with the data basis
  // With no forecast months, the forecast reports -1 as its last forecast month.
  EXPECT_EQ(Forecast().LastForecastMonth(), -1);
  Session().SetForecastMonths(1000);
  EXPECT_EQ(Session().Settings().forecastMonths, kMaxForecastMonths);
}

TEST_F(ForecastSessionTest, TheTreeNestsItemsUnderTheirAccountsAndDropsIgnoredOnes) {
  Session().Open(settings_);
  const std::vector<std::string> names = TreeNames();
  ASSERT_GE(names.size(), 4u);
  EXPECT_EQ(names[0], "Girokonto");
  EXPECT_EQ(names[1], " Zugänge");
  EXPECT_NE(std::find(names.begin(), names.end(), "  Lebensmittel"), names.end());
  // The stock and the inactive account have no rows.
  EXPECT_EQ(std::find(names.begin(), names.end(), "Heizöl"), names.end());

  CAusblick& food = Item(kItemCategory, kGiro, kFood, kOutgoing);
  // With ignored rows hidden, toggling an item removes its row in the same call, without a reload.
  Session().SetShowIgnored(false);
  Session().ToggleIgnored(food);
  EXPECT_TRUE(food.Ignorieren);
  EXPECT_FALSE(Listed(food));  // at once
  Session().SetShowIgnored(true);
  EXPECT_TRUE(Listed(food));
  // The food row has no children once it is shown again.
  EXPECT_FALSE(Session().Tree().rows[static_cast<std::size_t>(Session().Tree().RowOf(&food))].children.size());

  // An ignored account takes its rows with it: they have no parent shown.
  CAusblick& giro = *Forecast().FindAccount(kGiro);
  // Ignoring the account first and then toggling food back leaves both unlisted, because the
  // item's parent row is gone.
  Session().SetShowIgnored(false);
  Session().ToggleIgnored(giro);
  Session().ToggleIgnored(food);
  EXPECT_FALSE(Listed(giro));
  EXPECT_FALSE(Listed(food));
  EXPECT_EQ(TreeNames().front(), "Sparbuch");
  EXPECT_EQ(days_.ShownSeries().size(), 1u);  // registered, not shown
}

TEST_F(ForecastSessionTest, TheFormOffersWhatTheItemsProjectionUses) {
  Session().Open(settings_);
  CAusblick& special = Forecast().NewSpecialItem(kGiro);
  // Two copies of the special item's form are switched to other kinds without touching the item,
  // so FieldsOf is driven by the form's kind and spread flag.
  CForecastForm transaction = FormOf(special);
  transaction.special = ESpecialKind::Transaction;
  CForecastForm spreadIncome = FormOf(special);
  spreadIncome.special = ESpecialKind::Income;
  spreadIncome.spread = true;
  struct Case {
    const char* what;
    CAusblick* item;
    CForecastForm form;
    CForecastFormFields expected;
  };
  const CForecastFormFields none;
  // An account offers only the edit switch and the toggles, while a group further down offers
  // nothing.
  const CForecastFormFields accountOnly{.editable = true, .toggles = true};
  const CForecastFormFields amounts{.editable = true, .amount = true, .percent = true, .toggles = true};
  CAusblick* giro = Forecast().FindAccount(kGiro);
  CAusblick* group = Forecast().Find(GroupKey(kGiro, kIncoming));
  CAusblick* food = &Item(kItemCategory, kGiro, kFood, kOutgoing);
  CAusblick* rent = &Item(kItemContract, kGiro, kRent, kOutgoing);
  CAusblick* transfer = &Item(kItemTransfer, kSavings, kGiro, kIncoming);
  // Category, contract and transfer items share amount and percent. The special kinds differ by
  // account fields: an expense has a paying account, a transaction has both, and a spread income
  // has only a receiving account and loses date and frequency.
  for (const Case& c : {
           Case{"account", giro, FormOf(*giro), accountOnly},
           Case{"group", group, FormOf(*group), none},
           Case{"category", food, FormOf(*food), amounts},
           Case{"contract", rent, FormOf(*rent), amounts},
           Case{"transfer", transfer, FormOf(*transfer), amounts},
           Case{"special expense", &special, FormOf(special),
                {.editable = true, .special = true, .name = true, .payingAccount = true, .amount = true,
                 .schedule = true, .dateAndFrequency = true, .toggles = true}},
           Case{"transaction", &special, transaction,
                {.editable = true, .special = true, .name = true, .payingAccount = true, .receivingAccount = true,
                 .amount = true, .schedule = true, .dateAndFrequency = true, .toggles = true}},
           Case{"spread income", &special, spreadIncome,
                {.editable = true, .special = true, .name = true, .receivingAccount = true, .amount = true,
                 .schedule = true, .toggles = true}},
       }) {
    const CForecastFormFields fields = FieldsOf(*c.item, c.form);
    // The flags are compared as one vector, so a mismatch prints all ten at once, and c.what names
    // the failing case.
    const auto flags = [](const CForecastFormFields& f) {
      return std::vector<bool>{f.editable, f.special, f.name, f.payingAccount, f.receivingAccount, f.amount,
                               f.percent, f.schedule, f.dateAndFrequency, f.toggles};
    };
    EXPECT_EQ(flags(fields), flags(c.expected)) << c.what;
  }
}

TEST_F(ForecastSessionTest, AmountAndPercentageAreCoupled) {
  CForecastForm form;
  // 50 of a maximum of 200 is 25 percent, with a daily share of 50/30.
  SetFormAmount(form, 50.0, 200.0);
  EXPECT_DOUBLE_EQ(form.percent, 25.0);
  EXPECT_DOUBLE_EQ(form.daily, 50.0 / 30.0);
  // 30 percent of 200 gives an amount of 60, and 60/30 gives a daily share of 2.
  SetFormPercent(form, 30, 200.0);
  EXPECT_DOUBLE_EQ(form.amount, 60.0);
  EXPECT_DOUBLE_EQ(form.daily, 2.0);
  SetFormAmount(form, 70.0, 0.0);  // no maximum: the percentage stays
  EXPECT_DOUBLE_EQ(form.percent, 30.0);
  // Stepping 5 down once reaches 0, and two steps up reach 25. A percentage of 1 does not go
  // lower, and 40 steps up to 41.
  EXPECT_DOUBLE_EQ(SteppedAmount(5.0, -1), 0.0);
  EXPECT_DOUBLE_EQ(SteppedAmount(5.0, 2), 25.0);
  EXPECT_EQ(SteppedPercent(1, -1), 1);
  EXPECT_EQ(SteppedPercent(40, 1), 41);
}

TEST_F(ForecastSessionTest, ANewSpecialItemIsFiledByItsFormOrDroppedOnCancel) {
  settings_.forecastMonths = 2;
  Session().Open(settings_);
  // BeginNew with account 0 still files the new item on the Girokonto.
  CAusblick* made = Session().BeginNew(0);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(Session().EditedIsNew());
  EXPECT_EQ(made->KontoId, kGiro);
  // Cancelling a new item deletes it, not just its form.
  Session().CancelEdit();
  EXPECT_FALSE(Listed(*made));
  EXPECT_TRUE(made->IsDeleted());

  made = Session().BeginNew(kGiro);
  CForecastForm form = FormOf(*made);
  form.special = ESpecialKind::Transaction;
  form.payingAccount = kGiro;
  form.receivingAccount = kGiro;
  form.amount = 300.0;
  form.date = CDate::FromYmd(2008, 4, 15);
  // The same paying and receiving account is refused with a message, and the edit stays open so
  // the form can be corrected.
  EXPECT_FALSE(Session().ApplyEdit(form));
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Eine Sondertransaktion braucht zwei verschiedene Konten."});
  EXPECT_TRUE(Session().IsEditing());
  form.receivingAccount = kSavings;
  // Booked on both accounts on 15 April, on top of what the day moves already.
  const int point = DayChartPoint(kJanuary, CDate::FromYmd(2008, 4, 15));
  const auto dayMove = [&](int account) { return days_.GetValue(account, point) - days_.GetValue(account, point - 1); };
  // Taking the moves before the edit isolates the 300 booked by this transaction from anything
  // else on that day.
  const double giroBefore = dayMove(kGiro);
  const double savingsBefore = dayMove(kSavings);
  ASSERT_TRUE(Session().ApplyEdit(form));
  EXPECT_FALSE(Session().IsEditing());
  EXPECT_DOUBLE_EQ(dayMove(kGiro) - giroBefore, -300.0);
  EXPECT_DOUBLE_EQ(dayMove(kSavings) - savingsBefore, 300.0);
  ASSERT_NE(Forecast().TwinOf(*made), nullptr);
  // Deleting the special item removes it; a category item from the book cannot be deleted.
  EXPECT_TRUE(Session().Delete(*made));
  EXPECT_FALSE(Listed(*made));
  EXPECT_FALSE(Session().Delete(Item(kItemCategory, kGiro, kFood, kOutgoing)));
}

TEST_F(ForecastSessionTest, AnEditAppliedAtOnceIsPutBackOnCancel) {
  Session().Open(settings_);
  CAusblick& food = Item(kItemCategory, kGiro, kFood, kOutgoing);
  const double before = food.Betrag;
  ASSERT_TRUE(Session().BeginEdit(food));
  CForecastForm form = FormOf(food);
  SetFormPercent(form, 50, food.MaxBetrag);
  // ApplyLive writes the form into the item while the edit stays open, so Betrag already shows
  // half of MaxBetrag.
  Session().ApplyLive(form);
  EXPECT_DOUBLE_EQ(food.Betrag, food.MaxBetrag * 0.5);
  EXPECT_TRUE(Session().IsEditing());
  // Cancelling restores the amount the item had when the edit began.
  Session().CancelEdit();
  EXPECT_DOUBLE_EQ(food.Betrag, before);
  // A group has no edit.
  EXPECT_FALSE(Session().BeginEdit(*Forecast().Find(GroupKey(kGiro, kOutgoing))));
}

TEST_F(ForecastSessionTest, ClosingWhileEditingAsksAndStoresTheForecast) {
  Session().Open(settings_);
  CAusblick& food = Item(kItemCategory, kGiro, kFood, kOutgoing);
  ASSERT_TRUE(Session().BeginEdit(food));
  CForecastForm form = FormOf(food);
  form.amount = 123.0;
  // The lambda captures form by reference, so each Close reads the form's current fields,
  // including the later change to 5.0.
  const auto formNow = [&] { return form; };
  // Two answers are queued: the first cancels the close and keeps the edit, the second accepts it
  // with Yes.
  messages_.Answer({kAnswerOther, kAnswerYes});
  EXPECT_FALSE(Session().Close(formNow));  // keeps editing
  EXPECT_TRUE(Session().IsEditing());
  ASSERT_TRUE(Session().Close(formNow));
  EXPECT_EQ(messages_.Texts().front(), "Wollen Sie die Änderungen von Lebensmittel übernehmen ?");
  // A successful close stores the items and then empties the forecast.
  EXPECT_EQ(Forecast().Items().Count(), 0);  // emptied on closing

  settings_.forecastMonths = 3;
  // A second session on the same book, with settings read back from the database, finds the
  // January start written by the first.
  CForecastSession reopened(*book_, projection_);
  CMaskDataList stored;
  stored.Load(Database(), 1);
  reopened.Open(ReadForecastSettings(stored, kMarch));
  EXPECT_EQ(reopened.Settings().firstMonth, kJanuary);
  CAusblick& kept = Item(kItemCategory, kGiro, kFood, kOutgoing);
  EXPECT_DOUBLE_EQ(kept.Betrag, 123.0);
  ASSERT_TRUE(reopened.BeginEdit(kept));
  form = FormOf(kept);
  form.amount = 5.0;
  // Answering No drops the form of 5.0, so a third session still finds the stored 123.
  messages_.Answer(kAnswerNo);
  ASSERT_TRUE(reopened.Close(formNow));  // dropped
  CForecastSession third(*book_, projection_);
  third.Open(settings_);
  EXPECT_DOUBLE_EQ(Item(kItemCategory, kGiro, kFood, kOutgoing).Betrag, 123.0);
}

TEST_F(ForecastSessionTest, ReloadGoesBackToTheStoredItems) {
  Session().Open(settings_);
  CAusblick& food = Item(kItemCategory, kGiro, kFood, kOutgoing);
  ASSERT_TRUE(Session().BeginEdit(food));
  CForecastForm form = FormOf(food);
  form.amount = 1.0;
  // The edit is applied to the item but not stored, so Reload goes back to what the database
  // holds.
  ASSERT_TRUE(Session().ApplyEdit(form));
  // Any answer other than Ok cancels the reload and keeps the applied 1.0.
  messages_.Answer(kAnswerOther);
  EXPECT_FALSE(Session().Reload());
  EXPECT_DOUBLE_EQ(Item(kItemCategory, kGiro, kFood, kOutgoing).Betrag, 1.0);
  messages_.Answer(kAnswerOk);
  ASSERT_TRUE(Session().Reload());
  EXPECT_DOUBLE_EQ(Item(kItemCategory, kGiro, kFood, kOutgoing).Betrag, 150.0);  // the maximum again
  EXPECT_FALSE(Session().Tree().rows.empty());
}

TEST_F(ForecastSessionTest, PrintedRowsFollowTheShownSeriesDayByDay) {
  settings_.forecastMonths = 1;
  Session().Open(settings_);
  const std::vector<CForecastPrintRow> months = ForecastPrintRows(months_, kMarch);
  ASSERT_EQ(months.size(), 8u);  // two accounts, four months
  EXPECT_EQ(months[0].Figures().account, "Girokonto");
  // Rows 0 to 2 are January to March of the first account and are not forecast. Row 3 is April,
  // the one forecast month.
  EXPECT_FALSE(months[2].Figures().forecast);
  EXPECT_TRUE(months[3].Figures().forecast);
  // A row's rise is its value less the previous row's value.
  EXPECT_DOUBLE_EQ(months[1].Figures().rise, months[1].Figures().value - months[0].Figures().value);
  CPrintCell cell;
  // Column 5 of a forecast row prints "Prognose".
  months[3].GetPrintValue(5, cell);
  EXPECT_EQ(cell.text, "Prognose");
  const std::vector<CForecastPrintRow> days = ForecastPrintRows(days_, kMarch);
  // Per account, January to April have 31, 29, 31 and 30 days, 121 in all, so two accounts give
  // 242 rows.
  EXPECT_EQ(days.size(), 2u * (31 + 29 + 31 + 30));  // the real days, February 2008 with its 29th
  // Row 31 is 1 February, so row 31+28 is the 29th.
  EXPECT_EQ(days[31 + 28].Figures().date, CDate::FromYmd(2008, 2, 29));
  // Row 40 is the Girokonto's 10 February (31 January days plus 9). It is read from day chart
  // point 41, one past the row index.
  EXPECT_DOUBLE_EQ(days[40].Figures().value, days_.GetValue(kGiro, 32 + 9));
}

}  // namespace
