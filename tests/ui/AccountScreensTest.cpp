// The account screen (129) and the interest screen (113) on the first book
// made on 15 March 2009 (its "Girokonto" is the main account; the month
// with its preset salary of 1200 and rent of 400, both unconfirmed, is the
// book's current month).

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTreeView>
#include <algorithm>
#include <set>
#include <tuple>

#include "accounting/AccountChecks.h"
#include "accounting/AccountComputation.h"
#include "accounting/screens/AccountListModel.h"
#include "accounting/screens/AccountScreen.h"
#include "accounting/screens/InterestScreen.h"
#include "forecast/screens/ChartPainter.h"
#include "forecast/screens/ChartWidget.h"
#include "model/ColorTable.h"
#include "model/MonthMath.h"
#include "model/StringTable.h"
#include "storage/Result.h"
#include "ui/EditExt.h"
#include "ui/MainWindow.h"
#include "ui/ScreenTestSupport.h"
#include "ui/Screenshot.h"

namespace {

// Fixture over a CScreenBook. Its helpers reach the book data, add entries to the current month
// and open the account screen, whose model is watched by a Qt model tester that aborts the test on
// any inconsistent model signal.
class AccountScreenTest : public ::testing::Test {
 protected:
  CBookData& Data() { return book_.Book(); }
  // The book's current month, where the entries of these tests go.
  int Month() { return Data().Book().AktMonatId; }
  int Giro() { return Data().Book().HauptKontoId; }
  // Dereferences FindLiveAccount's result unchecked, so call it only for a posten and month known
  // to have a live record.
  CBestandsdaten& Record(int postenId, int monthId) { return *Data().Accounts()->FindLiveAccount(postenId, monthId); }

  // Adds an entry to the current month dated on the given day, the 10th by default. A transfer
  // books from account to target, and other types use only BetrKontoId. The entry's keys change
  // after NewEntry made it, so InvalidateIndex is needed, or the index check linked into the tests
  // fails the next lookup.
  CVorgang& AddEntry(int typ, double amount, int confirmed, int account, int target = 0, int day = 10) {
    CVorgang& entry = Data().Entries()->NewEntry(*Data().Database(), Data().CurrentBookId(), Month());
    entry.Typ = typ;
    entry.Betrag = amount;
    entry.Bestaetigt = confirmed;
    const CDate::CYmd first = FirstDayOfMonth(Month());
    entry.Datum = CDate::FromYmd(first.year, first.month, day);
    if (typ == kEntryTransfer) {
      entry.SrcKontoId = account;
      entry.TarKontoId = target;
    } else {
      entry.BetrKontoId = account;
    }
    Data().Entries()->InvalidateIndex();
    return entry;
  }

  // The opener is what the Konditionen button calls, empty by default. Each Open replaces tester_,
  // so only the newest screen's model is watched.
  std::unique_ptr<CAccountScreen> Open(CInterestOpener opener = {}) {
    auto screen = std::make_unique<CAccountScreen>(nullptr, std::move(opener));
    screen->show();
    tester_ = std::make_unique<QAbstractItemModelTester>(screen->Model(),
                                                         QAbstractItemModelTester::FailureReportingMode::Fatal);
    return screen;
  }

  int RowOf(CAccountScreen& screen, int postenId, int monthId) { return screen.Model()->RowOf(postenId, monthId); }
  std::string Shown(CAccountScreen& screen, int id) { return screen.ControlText(id).toStdString(); }
  void Click(CAccountScreen& screen, int id) { screen.ControlAs<QAbstractButton>(id)->click(); }

  // Gives column n of the query's first row, or -1 when the query returns no row.
  int StoredCount(const std::string& sql) {
    CResult rows = Data().Database()->Query(sql);
    return rows.AtEnd() ? -1 : rows.Int("n");
  }

  // A new account "Sparbuch" made through the screen, from the first loaded month on.
  int MakeSavingsAccount(CAccountScreen& screen) {
    screen.New();
    screen.ControlAs<CEditExt>(CAccountScreen::kNameId)->setText("Sparbuch");
    screen.ControlAs<CEditExt>(CAccountScreen::kBalanceId)->setText("500,00");
    // After a successful Apply, the new account's PostenId is found by its name in the current
    // month.
    EXPECT_TRUE(screen.Apply());
    return Data().Accounts()->FindAccountByName("Sparbuch", Month())->PostenId;
  }

  CScreenBook book_;
  std::unique_ptr<QAbstractItemModelTester> tester_;
};

TEST_F(AccountScreenTest, OpensGroupedByAccountsAndSavesItsDefaultFilter) {
  auto screen = Open();
  const CAccountFilter& filter = screen->Filter();
  EXPECT_EQ(filter.groupBy, kGroupByAccounts);
  EXPECT_EQ(filter.firstMonthId, Data().Book().FirstExistMonatId);
  EXPECT_EQ(filter.lastMonthId, Data().Book().LastExistMonatId);
  const CAccountRow* heading = screen->Model()->Row(0);
  ASSERT_NE(heading, nullptr);
  EXPECT_TRUE(heading->heading);
  EXPECT_EQ(heading->label, "Girokonto");
  // Grouped by accounts, the current month's Giro row follows its heading, so its row is at least
  // 1.
  EXPECT_GE(RowOf(*screen, Giro(), Month()), 1);
  EXPECT_TRUE(screen->Control(CAccountScreen::kGraphId)->isEnabled());

  Click(*screen, CAccountScreen::kByMonthsId);
  EXPECT_EQ(screen->Model()->Row(0)->label, MonthLabel(Data().Book().FirstLoadMonatId));
  // Closing writes the filter to MaskData under screen 129. After the switch to months it is
  // stored with GroupBy 1.
  screen->SaveAndClose();
  EXPECT_EQ(StoredCount("select count(*) as n from MaskData where MaskId = 129 and GroupBy = 1 and InclChecked = 1 "
                        "and InclUnchecked = 1 and VoraeteVerbrauch = 1 and OnlyAktiv = 0;"),
            1);
}

// While a record is edited Tab reaches what can be typed into, never a
// field that only shows a value.
TEST_F(AccountScreenTest, TabPassesTheFieldsThatOnlyShowAValue) {
  auto screen = Open();
  screen->SelectRow(RowOf(*screen, Giro(), Month()));
  screen->Edit();
  QWidget* name = screen->Control(CAccountScreen::kNameId);
  // TabOrder walks focus from the name field. Each read-only CEditExt must take focus only on a
  // click and be absent from that walk, found by its accessible name.
  const std::vector<std::string> order = TabOrder(*screen, *name);
  int readOnly = 0;
  for (CEditExt* field : screen->findChildren<CEditExt*>()) {
    if (!field->isReadOnly()) continue;
    ++readOnly;
    EXPECT_EQ(field->focusPolicy(), Qt::ClickFocus) << AccessibleFieldName(*field).toStdString();
    EXPECT_EQ(std::count(order.begin(), order.end(), AccessibleFieldName(*field).toStdString()), 0)
        << AccessibleFieldName(*field).toStdString();
  }
  // Without a read-only field, the loop above would have checked nothing.
  EXPECT_GT(readOnly, 0);
  EXPECT_EQ(order.front(), "Bezeichnung") << ::testing::PrintToString(order);
  screen->Cancel();
  screen->SaveAndClose();
}

TEST_F(AccountScreenTest, FiltersChangeTheListAndBothSums) {
  AddEntry(kEntryIncome, 100.0, 1, Giro());
  AddEntry(kEntryExpense, 30.0, 0, Giro());
  // The confirmed Giro record drops out once the filter below keeps only unconfirmed accounts.
  Record(Giro(), Month()).Bestaetigt = 1;
  Record(Giro(), Month()).CheckErforderlich = 1;
  auto screen = Open();
  Click(*screen, CAccountScreen::kOnlyCurrentId);
  // Only the current month leaves one row, Giro's. Its result sum holds just the confirmed 100,
  // while the unconfirmed 30 expense counts in the other sum.
  ASSERT_EQ(screen->Model()->rowCount(), 1);
  EXPECT_EQ(Shown(*screen, CAccountScreen::kResultSumId), "100,00");
  EXPECT_EQ(Shown(*screen, CAccountScreen::kUnconfirmedSumId), "770,00");  // 1200 - 400 - 30

  Click(*screen, CAccountScreen::kConfirmedId);  // only unconfirmed accounts
  EXPECT_EQ(screen->Model()->rowCount(), 0);
  EXPECT_EQ(Shown(*screen, CAccountScreen::kResultSumId), "0,00");
  EXPECT_EQ(Shown(*screen, CAccountScreen::kUnconfirmedSumId), "0,00");
  screen->SaveAndClose();
}

TEST_F(AccountScreenTest, VoraussichtlAddsTheUnconfirmedMovesToTheMonthEnd) {
  AddEntry(kEntryIncome, 100.0, 1, Giro());
  auto screen = Open();
  screen->SelectRow(RowOf(*screen, Giro(), Month()));
  // The record's Betrag is the start balance. The end balance adds the month's result: 100
  // confirmed, then 900 once the unconfirmed moves count.
  const double start = Record(Giro(), Month()).Betrag;
  EXPECT_EQ(Shown(*screen, CAccountScreen::kResultId), "100,00");
  EXPECT_EQ(screen->Number(CAccountScreen::kEndBalanceId), start + 100.0);
  Click(*screen, CAccountScreen::kExpectedResultId);
  EXPECT_EQ(Shown(*screen, CAccountScreen::kResultId), "900,00");  // + 1200 - 400 unconfirmed
  EXPECT_EQ(screen->Number(CAccountScreen::kEndBalanceId), start + 900.0);
  Click(*screen, CAccountScreen::kCurrentResultId);
  EXPECT_EQ(Shown(*screen, CAccountScreen::kResultId), "100,00");
  screen->SaveAndClose();
}

TEST_F(AccountScreenTest, DeletingAMonthlyRowAsksTheChecksAndTakesTheAccountsEntriesWithIt) {
  auto screen = Open();
  const int savings = MakeSavingsAccount(*screen);
  AddEntry(kEntryTransfer, 50.0, 1, Giro(), savings);
  // A confirmed 50 transfer from Giro and a 20 expense touch the savings account. Recompute brings
  // every balance up to date from the first loaded month, so giroEnd already holds the -50.
  AddEntry(kEntryExpense, 20.0, 1, savings);
  Recompute(AccountContextOf(Data()), kAllAccounts, kFromFirstLoadedMonth);
  const double giroEnd = Record(Giro(), Month()).ComputedEndBalance();

  screen->SelectRow(RowOf(*screen, savings, Month()));
  // A No to the first question refuses the delete, and the record stays.
  book_.Messages().Answer(kAnswerNo);  // STRING 112
  EXPECT_FALSE(screen->Delete());
  EXPECT_NE(Data().Accounts()->FindLiveAccount(savings, Month()), nullptr);

  screen->SelectRow(RowOf(*screen, savings, Month()));
  book_.Messages().Answer({kAnswerYes, kAnswerYes});  // STRING 112, STRING 107
  EXPECT_TRUE(screen->Delete());
  const std::vector<std::string> asked = book_.Messages().Texts();
  // The refused attempt asked first, so at least three texts exist. The last two must be text 112
  // and message 107 with argument 2.
  ASSERT_GE(asked.size(), 3u);
  EXPECT_EQ(asked[asked.size() - 2], StringTableText(112));
  EXPECT_EQ(asked.back(), StringTableMessage(107, 2));
  EXPECT_EQ(RowOf(*screen, savings, Month()), -1);
  // The transfer went with the account: the main account is 50 richer again.
  EXPECT_DOUBLE_EQ(Record(Giro(), Month()).ComputedEndBalance(), giroEnd + 50.0);

  screen->SaveAndClose();
  const std::string naming = std::to_string(savings);
  // After saving, no record of the savings account and no entry naming it as booked, source or
  // target account may remain stored.
  EXPECT_EQ(StoredCount("select count(*) as n from Bestandsdaten where PostenId = " + naming + ";"), 0);
  EXPECT_EQ(StoredCount("select count(*) as n from Vorgang where BetrKontoId = " + naming + " or SrcKontoId = " +
                        naming + " or TarKontoId = " + naming + ";"),
            0);
}

TEST_F(AccountScreenTest, AnAccountValidBeforeTheLoadedMonthsIsNotDeleted) {
  // Today's month becomes the current one and the first month leaves the window.
  Data().Book().AktMonatId = TodayMonthId();
  // Unloading the first month and applying the window moves FirstLoadMonatId past
  // FirstExistMonatId, so Giro now has a month before the loaded ones.
  Data().UnloadMonthFromWindow(Data().Book().FirstExistMonatId);
  Data().ApplyWindow(Data().CurrentBookId());
  ASSERT_GT(Data().Book().FirstLoadMonatId, Data().Book().FirstExistMonatId);
  auto screen = Open();
  screen->SelectRow(RowOf(*screen, Giro(), Month()));
  EXPECT_FALSE(screen->Delete());
  // The delete is refused with message 111 alone, and no question is asked.
  EXPECT_EQ(book_.Messages().Texts(), (std::vector<std::string>{std::string(StringTableText(111))}));
  EXPECT_NE(Data().Accounts()->FindLiveAccount(Giro(), Month()), nullptr);
}

TEST_F(AccountScreenTest, ClosingWhileEditingAsksAndCancelKeepsTheEdit) {
  auto screen = Open();
  screen->SelectRow(RowOf(*screen, Giro(), Month()));
  // While editing, the edit and delete buttons change their captions, and New is disabled until
  // the edit ends.
  EXPECT_EQ(Shown(*screen, CAccountScreen::kEditId), "Eintrag\nbearbeiten");
  screen->Edit();
  EXPECT_EQ(Shown(*screen, CAccountScreen::kEditId), "Eintrag\nOK");
  EXPECT_EQ(Shown(*screen, CAccountScreen::kDeleteId), "Eintrag\nabbrechen");
  EXPECT_FALSE(screen->Control(CAccountScreen::kNewId)->isEnabled());
  screen->ControlAs<CEditExt>(CAccountScreen::kNameId)->setText("Hausbank");
  book_.Messages().Answer(kAnswerOther);  // Cancel on STRING 119
  screen->SaveAndClose();
  // Cancel keeps the screen open and in editing mode with the typed name.
  EXPECT_TRUE(screen->isVisible());
  EXPECT_EQ(screen->CurrentMode(), CAccountScreen::Mode::Editing);
  EXPECT_EQ(Shown(*screen, CAccountScreen::kNameId), "Hausbank");

  // Yes on the second close applies the edit and closes. The question naming Hausbank was asked
  // twice, and one Hausbank record is stored for the current month.
  book_.Messages().Answer(kAnswerYes);
  screen->SaveAndClose();
  EXPECT_FALSE(screen->isVisible());
  const std::vector<std::string> asked = book_.Messages().Texts();
  EXPECT_EQ(std::count(asked.begin(), asked.end(), StringTableMessage(119, std::string("Hausbank"))), 2);
  EXPECT_EQ(StoredCount("select count(*) as n from Bestandsdaten where Bezeichnung = 'Hausbank' and MonatId = " +
                        std::to_string(Month()) + ";"),
            1);
}

TEST_F(AccountScreenTest, KonditionenHandsTheEditedRecordToTheInterestScreenAndAppliesItsBands) {
  std::vector<int> opened;
  // The opener records the PostenId of the record handed to it. It then sets one 12 % band with no
  // lower limit and turns interest calculation on.
  auto screen = Open([&](CBestandsdatenRow& edited, QWidget*) {
    opened.push_back(edited.PostenId);
    edited.Zins_Grenze_0 = kNoLowerLimit;
    edited.Zins_Proz_0 = 12.0;
    edited.CalcZins = 1;
    edited.BerechnungAm = 1;
    return true;
  });
  screen->SelectRow(RowOf(*screen, Giro(), Month()));
  screen->Edit();
  // The balance is typed before Konditionen, so the month interest is computed on 1000.
  screen->ControlAs<CEditExt>(CAccountScreen::kBalanceId)->setText("1.000,00");
  Click(*screen, CAccountScreen::kConditionsId);
  EXPECT_EQ(opened, std::vector<int>{Giro()});
  EXPECT_TRUE(screen->IsChecked(CAccountScreen::kCalcInterestId));
  // 31 days of 1000 at 12 % on a 360-day year.
  EXPECT_EQ(Shown(*screen, CAccountScreen::kMonthInterestId), "10,33");
  book_.Messages().Answer(kAnswerYes);  // carry the change into the following months
  ASSERT_TRUE(screen->Apply());
  const CBestandsdaten& record = Record(Giro(), Month());
  EXPECT_EQ(record.CalcZins, 1);
  EXPECT_EQ(record.Zins_Proz_0, 12.0);
  EXPECT_NEAR(record.ZinsenMonat, 31 * 0.12 * 1000.0 / 360.0, 1e-9);
  screen->SaveAndClose();
}

TEST_F(AccountScreenTest, KonditionenOpensTheInterestScreenOnTheEditedRecord) {
  auto screen = Open();
  screen->SelectRow(RowOf(*screen, Giro(), Month()));
  screen->Edit();
  screen->ControlAs<CEditExt>(CAccountScreen::kBalanceId)->setText("-1.000,00");
  std::string title;
  // Runs when the interest dialog comes up. It adds one 12 % band whose lower limit is typed as
  // the unlimited text, then closes the dialog, writing the band back to the edited record.
  OnNextModal([&](QWidget& modal) {
    title = modal.windowTitle().toStdString();
    auto& interest = static_cast<CInterestScreen&>(modal);
    interest.NewBand();
    interest.ControlAs<CEditExt>(CInterestScreen::kRateId)->setText("12");
    interest.ControlAs<CEditExt>(CInterestScreen::kLowerId)->setText("unten unbegr.");
    interest.ApplyBand();
    interest.SaveAndClose();
  });
  Click(*screen, CAccountScreen::kConditionsId);
  EXPECT_EQ(title, "Zinsen");
  EXPECT_TRUE(screen->IsChecked(CAccountScreen::kCalcInterestId));
  // One band for every balance: -1000 at 12 % for 31 days costs 10,33.
  EXPECT_EQ(Shown(*screen, CAccountScreen::kMonthInterestId), "-10,33");
  // Cancel drops the whole edit, so the stored record keeps CalcZins 0 although the screen showed
  // interest on.
  screen->Cancel();
  EXPECT_EQ(Record(Giro(), Month()).CalcZins, 0) << "nothing applied before Eintrag OK";
  screen->SaveAndClose();
}

TEST_F(AccountScreenTest, KorrekturBooksTheDifferenceToTheConfirmedBalanceInTheMonthBefore) {
  const int next = Month() + 1;
  auto screen = Open();
  // The next month's Betrag is the computed carried balance. Confirming 5 less must book a 5
  // correction entry in the month before, the current one.
  const double computed = Record(Giro(), next).Betrag;
  screen->SelectRow(RowOf(*screen, Giro(), next));
  screen->Edit();
  Click(*screen, CAccountScreen::kCorrectionId);
  // Korrektur turns the balance-confirmed button on.
  EXPECT_TRUE(screen->ControlAs<QPushButton>(CAccountScreen::kBalanceConfirmedId)->isChecked());
  screen->SetNumber(CAccountScreen::kBalanceId, computed - 5.0, 2);
  book_.Messages().Answer(kAnswerYes);  // STRING 128
  ASSERT_TRUE(screen->Apply());
  EXPECT_EQ(book_.Messages().Texts().front(), StringTableText(128));
  const CVorgang* correction = FindCorrectionEntry(*Data().Entries(), Giro(), Month());
  ASSERT_NE(correction, nullptr);
  EXPECT_EQ(correction->Bezeichnung, "Nicht erfasste Ausgaben");
  EXPECT_NEAR(correction->Betrag, 5.0, 1e-9);
  EXPECT_EQ(Record(Giro(), next).Bestaetigt, 1);
  EXPECT_NEAR(Record(Giro(), next).Betrag, computed - 5.0, 1e-9);
  screen->SaveAndClose();
  EXPECT_EQ(StoredCount("select count(*) as n from Vorgang where Bezeichnung = 'Nicht erfasste Ausgaben' and "
                        "MonatId = " + std::to_string(Month()) + ";"),
            1);
}

TEST_F(AccountScreenTest, ANewAccountNeedsANameAndBecomesTheMainAccountOnYes) {
  auto screen = Open();
  screen->New();
  // New fills in a default name. Clearing it makes Apply fail with text 125 and stay in creating
  // mode.
  EXPECT_EQ(Shown(*screen, CAccountScreen::kNameId), "Neues Vermögen");
  screen->ControlAs<CEditExt>(CAccountScreen::kNameId)->clear();
  EXPECT_FALSE(screen->Apply());
  EXPECT_EQ(book_.Messages().Texts(), (std::vector<std::string>{std::string(StringTableText(125))}));
  EXPECT_EQ(screen->CurrentMode(), CAccountScreen::Mode::Creating);

  screen->ControlAs<CEditExt>(CAccountScreen::kNameId)->setText("Sparbuch");
  book_.Messages().Answer(kAnswerNo);  // STRING 126
  // Checking the main account box asks first: No leaves it unchecked, Yes checks it. After Apply
  // the book's HauptKontoId points to the new account, in memory and in Haushaltsbuch.
  Click(*screen, CAccountScreen::kMainAccountId);
  EXPECT_FALSE(screen->IsChecked(CAccountScreen::kMainAccountId));
  book_.Messages().Answer(kAnswerYes);
  Click(*screen, CAccountScreen::kMainAccountId);
  EXPECT_TRUE(screen->IsChecked(CAccountScreen::kMainAccountId));
  ASSERT_TRUE(screen->Apply());
  const int savings = Data().Accounts()->FindAccountByName("Sparbuch", Month())->PostenId;
  EXPECT_EQ(Giro(), savings);
  EXPECT_EQ(StoredCount("select count(*) as n from Haushaltsbuch where HauptKontoId = " + std::to_string(savings) +
                        ";"),
            1);
  screen->SaveAndClose();
}

TEST_F(AccountScreenTest, ReloadDropsTheChangesSinceOpening) {
  auto screen = Open();
  screen->SelectRow(RowOf(*screen, Giro(), Month()));
  screen->Edit();
  screen->ControlAs<CEditExt>(CAccountScreen::kNameId)->setText("Hausbank");
  ASSERT_TRUE(screen->Apply());
  EXPECT_EQ(Record(Giro(), Month()).Bezeichnung, "Hausbank");
  book_.Messages().Answer(kAnswerOk);  // STRING 103
  // Reload asks once, answered OK, then restores the data as opened. The applied name change is
  // gone from the record, the list and the fields.
  screen->Reload();
  EXPECT_EQ(Record(Giro(), Month()).Bezeichnung, "Girokonto");
  EXPECT_EQ(screen->Model()->Row(0)->label, "Girokonto");
  screen->SelectRow(RowOf(*screen, Giro(), Month()));
  EXPECT_EQ(Shown(*screen, CAccountScreen::kNameId), "Girokonto");
  screen->SaveAndClose();
}

TEST_F(AccountScreenTest, TheLastMonthSpinEndsTheAccountEarlier) {
  auto screen = Open();
  const int last = Data().Book().LastExistMonatId;
  screen->SelectRow(RowOf(*screen, Giro(), Month()));
  screen->Edit();
  auto* spin = screen->ControlAs<CMonthSpinBox>(CAccountScreen::kLastMonthId);
  // Without an end month the spin shows unbegrenzt. Checking it starts from the book's last
  // existing month, and one step down ends the account a month earlier.
  EXPECT_EQ(spin->text().toStdString(), "unbegrenzt");
  Click(*screen, CAccountScreen::kLastMonthCheckId);
  EXPECT_EQ(spin->text().toStdString(), MonthLabel(last));
  spin->stepDown();
  EXPECT_EQ(spin->text().toStdString(), MonthLabel(last - 1));
  ASSERT_TRUE(screen->Apply());
  // After Apply the record ends one month earlier, the last month's live record and row are gone,
  // and saving removes its stored row.
  EXPECT_EQ(Record(Giro(), Month()).LastMonatId, last - 1);
  EXPECT_EQ(Data().Accounts()->FindLiveAccount(Giro(), last), nullptr);
  EXPECT_EQ(RowOf(*screen, Giro(), last), -1);
  screen->SaveAndClose();
  EXPECT_EQ(StoredCount("select count(*) as n from Bestandsdaten where PostenId = " + std::to_string(Giro()) +
                        " and MonatId = " + std::to_string(last) + ";"),
            0);
}

// Fixture for the interest screen working on account_ itself. The tests read the bands back from
// that row after SaveAndClose.
class InterestScreenTest : public ::testing::Test {
 protected:
  std::unique_ptr<CInterestScreen> Open() {
    auto screen = std::make_unique<CInterestScreen>(account_);
    screen->show();
    tester_ = std::make_unique<QAbstractItemModelTester>(screen->Model(),
                                                         QAbstractItemModelTester::FailureReportingMode::Fatal);
    return screen;
  }
  std::string Cell(CInterestScreen& screen, int row, int column) {
    return screen.Model()->index(row, column).data().toString().toStdString();
  }
  void Type(CInterestScreen& screen, int id, const char* text) {
    screen.ControlAs<CEditExt>(id)->setText(QString::fromUtf8(text));
  }

  CScreenBook book_{false};
  CBestandsdatenRow account_;
  std::unique_ptr<QAbstractItemModelTester> tester_;
};

TEST_F(InterestScreenTest, OpeningAndClosingWithoutAnEditChangesNothing) {
  account_.CalcZins = 1;
  account_.Zins_Grenze_0 = 0.0;
  account_.Zins_Proz_0 = 0.5;
  account_.BetragFixKosten = 2.5;
  account_.BerechnungAm = 3;
  const CBestandsdatenRow before = account_;
  auto screen = Open();
  // A zero lower limit on the only band shows as unlimited below, and closing without an edit
  // leaves every field of the account unchanged.
  EXPECT_EQ(screen->Model()->rowCount(), 1);
  EXPECT_EQ(Cell(*screen, 0, 1), "unten unbegr.");
  EXPECT_EQ(screen->ControlText(CInterestScreen::kFixedCostsId).toStdString(), "2,50");
  screen->SaveAndClose();
  EXPECT_FALSE(screen->Changed());
  EXPECT_EQ(account_.Zins_Grenze_0, before.Zins_Grenze_0);
  EXPECT_EQ(account_.BetragFixKosten, before.BetragFixKosten);
  EXPECT_EQ(account_.BerechnungAm, before.BerechnungAm);

  // Taking the one band over stores it reaching down without limit.
  auto again = Open();
  // Rate, fixed costs and BerechnungAm come back as they were.
  again->SelectRow(0);
  again->EditBand();
  ASSERT_TRUE(again->ApplyBand());
  again->SaveAndClose();
  EXPECT_EQ(account_.Zins_Grenze_0, kNoLowerLimit);
  EXPECT_EQ(account_.Zins_Proz_0, 0.5);
  EXPECT_EQ(account_.BetragFixKosten, 2.5);
  EXPECT_EQ(account_.BerechnungAm, 3);
}

TEST_F(InterestScreenTest, ThreeBandsTypedInAreWrittenBack) {
  auto screen = Open();
  ASSERT_EQ(screen->Model()->rowCount(), 0);
  // The first new band is a Guthabenzins from 0,00 with no upper limit. The next new band defaults
  // to 0,00 as its upper limit.
  screen->NewBand();
  EXPECT_EQ(screen->ControlText(CInterestScreen::kKindId).toStdString(), "Guthabenzins");
  EXPECT_EQ(screen->ControlText(CInterestScreen::kLowerId).toStdString(), "0,00");
  EXPECT_EQ(screen->ControlText(CInterestScreen::kUpperId).toStdString(), "oben unbegr.");
  Type(*screen, CInterestScreen::kRateId, "0,5");
  Type(*screen, CInterestScreen::kFixedCostsId, "3,00");
  ASSERT_TRUE(screen->ApplyBand());

  screen->NewBand();
  EXPECT_EQ(screen->ControlText(CInterestScreen::kKindId).toStdString(), "DipsoZins");
  EXPECT_EQ(screen->ControlText(CInterestScreen::kUpperId).toStdString(), "0,00");
  Type(*screen, CInterestScreen::kLowerId, "-2000");
  Type(*screen, CInterestScreen::kRateId, "12");
  ASSERT_TRUE(screen->ApplyBand());
  // Applying the second band with lower limit -2000 gives three rows. The list adds a third,
  // Überziehungzins, band below -2000.
  ASSERT_EQ(screen->Model()->rowCount(), 3);
  EXPECT_EQ(Cell(*screen, 2, 0), "Überziehungzins");
  EXPECT_EQ(Cell(*screen, 2, 2), "-2000.00");

  screen->SelectRow(2);
  screen->EditBand();
  EXPECT_EQ(screen->ControlText(CInterestScreen::kFixedCostsId).toStdString(), "3,00") << "fixed costs on every band";
  Type(*screen, CInterestScreen::kRateId, "16");
  ASSERT_TRUE(screen->ApplyBand());
  screen->SaveAndClose();

  // Bands are written back top to bottom: limits 0, -2000 and kNoLowerLimit, rates 0.5, 12 and the
  // edited 16. Bands made new here give BerechnungAm 1.
  EXPECT_EQ((std::vector<double>{account_.Zins_Grenze_0, account_.Zins_Grenze_1, account_.Zins_Grenze_2}),
            (std::vector<double>{0, -2000, kNoLowerLimit}));
  EXPECT_EQ((std::vector<double>{account_.Zins_Proz_0, account_.Zins_Proz_1, account_.Zins_Proz_2}),
            (std::vector<double>{0.5, 12, 16}));
  EXPECT_EQ(account_.CalcZins, 1);
  EXPECT_EQ(account_.BetragFixKosten, 3.0) << "writing back from the last band keeps the costs";
  EXPECT_EQ(account_.BerechnungAm, 1);
}

// The picture's bars as (name, lower, upper), and the series the drawn
// scene has faces of.
std::vector<std::tuple<std::string, double, double>> PictureBars(CInterestScreen& screen) {
  std::vector<std::tuple<std::string, double, double>> bars;
  const CGrafik& chart = screen.Picture()->Chart();
  // Each shown series gives its name and its values at points 0 and 1 as the bar's lower and upper
  // end.
  for (const int number : chart.ShownSeries())
    bars.emplace_back(chart.Series(number).name, chart.Value(number, 0), chart.Value(number, 1));
  return bars;
}

std::set<int> DrawnSeries(CInterestScreen& screen) {
  std::set<int> drawn;
  for (const CChartFace& face : screen.Picture()->Scene().faces) drawn.insert(face.series);
  return drawn;
}

TEST_F(InterestScreenTest, ThePictureIsDrawnAnewWithEveryChangeOfTheBandList) {
  using CBars = std::vector<std::tuple<std::string, double, double>>;
  auto screen = Open();
  EXPECT_EQ(PictureBars(*screen), CBars{});
  EXPECT_EQ(DrawnSeries(*screen), std::set<int>{});

  screen->NewBand();
  Type(*screen, CInterestScreen::kRateId, "0,5");
  ASSERT_TRUE(screen->ApplyBand());
  // Open ends reach 1999 past the largest finite limit in size. One band at 0 runs to 1999, and
  // with -2000 added the ends become 3999 and -3999.
  EXPECT_EQ(PictureBars(*screen), (CBars{{"Guthabenzins", 0.0, 1999.0}}));
  EXPECT_EQ(DrawnSeries(*screen), std::set<int>{1});

  screen->NewBand();
  Type(*screen, CInterestScreen::kLowerId, "-2000");
  Type(*screen, CInterestScreen::kRateId, "12");
  ASSERT_TRUE(screen->ApplyBand());
  EXPECT_EQ(PictureBars(*screen), (CBars{{"Guthabenzins", 0.0, 3999.0},
                                         {"DipsoZins", -2000.0, 0.0},
                                         {"Überziehungzins", -3999.0, -2000.0}}));
  EXPECT_EQ(DrawnSeries(*screen), (std::set<int>{1, 2, 3}));

  screen->SelectRow(0);
  // Deleting the top band leaves two bars, and the drawn series are numbered 1 and 2 again.
  screen->DeleteBand();
  EXPECT_EQ(PictureBars(*screen), (CBars{{"DipsoZins", -2000.0, 0.0}, {"Überziehungzins", -3999.0, -2000.0}}));
  EXPECT_EQ(DrawnSeries(*screen), (std::set<int>{1, 2}));
  screen->SaveAndClose();
}

TEST_F(InterestScreenTest, TheBandsOfTheAccountArePicturedAsSoonAsTheScreenOpens) {
  using CBars = std::vector<std::tuple<std::string, double, double>>;
  account_.CalcZins = 1;
  account_.Zins_Grenze_0 = 0.0;
  account_.Zins_Proz_0 = 0.5;
  auto screen = Open();
  // A stored lower limit of 0 on the only band reads as no lower limit, so the bar spans -1999 to
  // 1999.
  EXPECT_EQ(PictureBars(*screen), (CBars{{"Guthabenzins", -1999.0, 1999.0}}));
  EXPECT_EQ(DrawnSeries(*screen), std::set<int>{1});
  // Drawn where it sits in the dialog, not only when painted on its own.
  const QImage dialog = screen->grab().toImage();
  const QRect frame = screen->Picture()->geometry();
  const CChartFace& front = screen->Picture()->Scene().faces.front();
  // The grabbed dialog's pixels inside the picture frame are counted in the first face's colour.
  // More than 100 shows the bars are drawn in place.
  const QColor bar = ToQColor(ProcessColorTable().Color(front.color, front.shade));
  int barPixels = 0;
  for (int y = frame.top(); y <= frame.bottom(); ++y)
    for (int x = frame.left(); x <= frame.right(); ++x) barPixels += dialog.pixelColor(x, y) == bar ? 1 : 0;
  EXPECT_GT(barPixels, 100);
  screen->SaveAndClose();
}

TEST_F(InterestScreenTest, ClosingWhileEditingAsksAndCancelKeepsTheBand) {
  auto screen = Open();
  screen->NewBand();
  Type(*screen, CInterestScreen::kRateId, "1");
  // Cancel keeps the band being edited. No on the second close drops it and closes, so account_
  // keeps CalcZins 0.
  book_.Messages().Answer(kAnswerOther);
  screen->SaveAndClose();
  EXPECT_TRUE(screen->IsEditing());
  book_.Messages().Answer(kAnswerNo);
  screen->SaveAndClose();
  EXPECT_FALSE(screen->isVisible());
  EXPECT_EQ(account_.CalcZins, 0) << "the dropped band changed nothing";
  EXPECT_EQ(book_.Messages().Texts().back(), StringTableMessage(119, std::string("Guthabenzins")));
}

TEST(AccountScreensMainWindowTest, ButtonThousandOpensTheAccountScreen) {
  CScreenBook book;
  CFixedPreselection preselection;
  CMainWindow window(&preselection);
  window.show();
  auto* button = window.ControlAs<QPushButton>(CMainWindow::kAccountsId);
  ASSERT_TRUE(button->isEnabled());
  std::string title;
  // The account screen opens modally. The hook records its title and closes it so that click()
  // returns.
  OnNextModal([&](QWidget& modal) {
    title = modal.windowTitle().toStdString();
    static_cast<CAccountScreen&>(modal).SaveAndClose();
  });
  button->click();
  EXPECT_EQ(title, "Bestandsdaten");
  window.hide();
}

TEST(AccountScreensScreenshotTest, BothScreensAreDrawnWithSampleData) {
  CScreenBook book;
  CBookData& data = book.Book();
  {
    // The account screen lives in its own block, so it is destroyed before the interest screen is
    // made. Each screenshot call must return a non-empty result.
    CAccountScreen screen;
    screen.show();
    screen.New();
    screen.ControlAs<CEditExt>(CAccountScreen::kNameId)->setText("Sparbuch");
    screen.ControlAs<CEditExt>(CAccountScreen::kBalanceId)->setText("2.500,00");
    ASSERT_TRUE(screen.Apply());
    screen.ControlAs<QAbstractButton>(CAccountScreen::kByMonthsId)->click();
    screen.SelectRow(screen.Model()->RowOf(data.Book().HauptKontoId, data.Book().AktMonatId));
    EXPECT_FALSE(SaveScreenshot(screen, "dialog129-bestandsdaten").empty());
    screen.SaveAndClose();
  }
  // Three bands, limits 0, -2000 and none below with rates 0.5, 12 and 16, fill the interest
  // screen's list. Row 1 is selected for the picture.
  CBestandsdatenRow account;
  account.CalcZins = 1;
  account.Zins_Grenze_0 = 0.0;
  account.Zins_Grenze_1 = -2000.0;
  account.Zins_Grenze_2 = kNoLowerLimit;
  account.Zins_Proz_0 = 0.5;
  account.Zins_Proz_1 = 12.0;
  account.Zins_Proz_2 = 16.0;
  account.BetragFixKosten = 3.0;
  account.BerechnungAm = 2;
  CInterestScreen screen(account);
  screen.show();
  screen.SelectRow(1);
  EXPECT_FALSE(SaveScreenshot(screen, "dialog113-zinsen").empty());
  screen.SaveAndClose();
}

}  // namespace
