// The contract screen (104) and the month closing screen (105) on the first
// book of 15 March 2009 (months September 2008 to June 2009, the Girokonto
// as main account, the preselected salary of 1200 and rent of 400).

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeView>

#include "accounting/ContractChecks.h"
#include "accounting/screens/AccountListModel.h"
#include "accounting/screens/AccountScreen.h"
#include "accounting/screens/ClosingListModel.h"
#include "accounting/screens/ContractListModel.h"
#include "accounting/screens/ContractScreen.h"
#include "accounting/screens/EntryScreen.h"
#include "accounting/screens/MonthClosingScreen.h"
#include "model/MonthMath.h"
#include "model/StringTable.h"
#include "storage/Result.h"
#include "ui/MainWindow.h"
#include "ui/EditExt.h"
#include "ui/HelpTexts.h"
#include "ui/ScreenTestSupport.h"

namespace {

// Month ids of adjacent months differ by one: the test choosing "April 2009" expects kMarch + 1.
const int kMarch = MonthId(2009, 3);

class ContractScreenTest : public ::testing::Test {
 protected:
  // KeptFilter is static and survives closing the screen (see the first test). It is reset here so
  // a filter left by an earlier test does not shrink this test's list.
  ContractScreenTest() {
    book_.Book().Book().AktMonatId = kMarch;
    CContractScreen::KeptFilter() = {};
  }

  // Reads column "n" from every row the query returns, so checks look at what reached the
  // database, not at the contracts in memory.
  std::vector<double> Stored(const std::string& sql) {
    std::vector<double> values;
    for (CResult r = book_.Book().Database()->Query(sql); !r.AtEnd(); r.MoveNext()) values.push_back(r.Double("n"));
    return values;
  }
  // A new expense contract with the name and amount, not yet applied.
  static void StartContract(CContractScreen& screen, const char* name, const char* amount) {
    ASSERT_EQ(screen.NewContract(), 1);
    screen.SetControlText(CContractScreen::kNameId, name);
    screen.SetControlText(CContractScreen::kExpenseAmountId, amount);
  }
  // Uses indexes with no parent, so only top-level rows are read: month headings and the contracts
  // under them as the model lays them out.
  static QStringList Column(const CContractScreen& screen, int column) {
    QStringList texts;
    const CContractListModel& model = screen.Model();
    for (int row = 0; row < model.rowCount(); ++row) texts << model.index(row, column).data().toString();
    return texts;
  }

  CScreenBook book_;
};

TEST_F(ContractScreenTest, TheListIsAModelGroupedByMonthsWithItsTotals) {
  CContractScreen screen;
  screen.show();
  // Fatal mode makes any inconsistency the model reports, such as a wrong row count or parent,
  // stop the test immediately.
  QAbstractItemModelTester tester(&screen.Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);

  // Ten months of two contracts, each month under its heading.
  EXPECT_EQ(screen.Model().rowCount(), 30);
  EXPECT_EQ(Column(screen, 0).mid(0, 3), (QStringList{"September 2008", "Lohn/Gehalt", "Miete"}));
  // The totals cover every listed month: 10 × 1200 = 12.000,00 income and 10 × 400 = 4.000,00
  // expenses.
  EXPECT_EQ(screen.ControlText(CContractScreen::kIncomeTotalId), "12.000,00");
  EXPECT_EQ(screen.ControlText(CContractScreen::kExpenseTotalId), "4.000,00");

  screen.SetChecked(CContractScreen::kCurrentOnlyId, true);
  EXPECT_EQ(Column(screen, 0), (QStringList{"März 2009", "Lohn/Gehalt", "Miete"}));
  EXPECT_EQ(Column(screen, 4), (QStringList{"", "monatlich", "monatlich"}));
  // Row 0 is the "März 2009" heading, so row 1 is the salary.
  screen.SelectRow(1);
  EXPECT_EQ(screen.ControlText(CContractScreen::kNameId), "Lohn/Gehalt");
  EXPECT_EQ(screen.ControlText(CContractScreen::kLastMonthId), "unbegrenzt");
  EXPECT_EQ(screen.ControlText(CContractScreen::kShareId), "");
  // Grouped by contract, each name heads its group and its single March row repeats the name,
  // which gives two rows per contract.
  screen.SetChecked(CContractScreen::kByContractsId, true);
  EXPECT_EQ(Column(screen, 0), (QStringList{"Lohn/Gehalt", "Lohn/Gehalt", "Miete", "Miete"}));
  screen.reject();
  EXPECT_TRUE(CContractScreen::KeptFilter().currentMonthOnly) << "the filter is kept for the next opening";
}

// Four payments a year set the reserve and show a third; a term of 0
// months reads "unbegrenzt" and is switched off when applied.
TEST_F(ContractScreenTest, TheCycleAndTheTermShowWhatFollowsFromThem) {
  CContractScreen screen;
  screen.show();
  screen.SetChecked(CContractScreen::kCurrentOnlyId, true);
  StartContract(screen, "Versicherung", "300");
  // With 300 paid four times a year, the monthly share shown is 300 × 4 / 12 = 100,00.
  screen.SelectIndex(CContractScreen::kPaymentsPerYearId, 3);  // "4"
  EXPECT_EQ(screen.ControlText(CContractScreen::kShareId), "100,00");
  screen.SetChecked(CContractScreen::kTermId, true);
  screen.SetControlText(CContractScreen::kTermMonthsId, "0");
  EXPECT_EQ(screen.ControlText(CContractScreen::kLastMonthId), "unbegrenzt");

  ASSERT_EQ(screen.ApplyDetails(), 1);

  const CVertrag* march = book_.Book().Contracts()->FindContractByName("Versicherung", kMarch);
  ASSERT_NE(march, nullptr);
  // Applying stores the reserve flag and the payment count. The term of 0 months leaves both
  // LaufZeit and LastMonat at 0.
  EXPECT_EQ(march->Rueckstellung, 1);
  EXPECT_EQ(march->AnzZahlungen, 4);
  EXPECT_EQ(march->LaufZeit, 0);
  EXPECT_EQ(march->LastMonat, 0);
  // Selecting the stored row fills the form again from the record. The term box comes back
  // unchecked because the stored term is 0.
  screen.SelectRow(screen.Model().RowOf(march->PostenId, kMarch));
  EXPECT_FALSE(screen.IsChecked(CContractScreen::kTermId));
  EXPECT_EQ(screen.ControlText(CContractScreen::kLastMonthId), "unbegrenzt");
  EXPECT_EQ(screen.ControlText(CContractScreen::kShareId), "100,00");
  EXPECT_NE(book_.Book().Contracts()->FindContractByName("Versicherung", MonthId(2009, 6)), nullptr)
      << "a new contract reaches the following months without a question";
  // No question or warning may be shown while the contract is applied and carried forward.
  EXPECT_TRUE(book_.Messages().Texts().empty());
  screen.reject();
}

TEST_F(ContractScreenTest, OnTheLastOfJanuaryOneMonthOfDueDatesEndsOnTheLastOfFebruary) {
  // 2009 is not a leap year, so one month after 31 January ends on 28 February rather than an
  // invalid 31 February.
  book_.Clock().SetToday(CDate::FromYmd(2009, 1, 31));
  book_.Book().Book().AktMonatId = MonthId(2009, 1);
  // The salary becomes yearly from 1 September 2008, so its next due date falls outside the
  // window. The rent stays monthly from the 15th, and the 15 January payment is already behind
  // "today".
  for (CVertrag& contract : *book_.Book().Contracts())
    if (contract.Bezeichnung == "Lohn/Gehalt") {
      contract.ErsteFaelligkeit = CDate::FromYmd(2008, 9, 1);
      contract.AnzZahlungen = 1;
    } else {
      contract.ErsteFaelligkeit = CDate::FromYmd(2008, 9, 15);
    }
  CContractScreen screen;
  screen.show();

  screen.SetChecked(CContractScreen::kDueUntilId, true);

  // While "due until" is on, the "from" control is disabled and the list shows due dates in column
  // 0, with the amount in column 4 written with a decimal point.
  EXPECT_EQ(screen.ControlText(CContractScreen::kDueEndId), "28.02.2009");
  EXPECT_EQ(screen.ControlAs<QSpinBox>(CContractScreen::kDueCountId)->value(), 1);
  EXPECT_FALSE(screen.Control(CContractScreen::kFromId)->isEnabled());
  EXPECT_EQ(Column(screen, 0), (QStringList{"15.02.2009"})) << "the yearly salary is next due in September";
  EXPECT_EQ(Column(screen, 4), (QStringList{"400.00"}));
  // One week from 31 January ends on 07.02.2009, before the rent's 15th, so nothing is due.
  screen.SelectIndex(CContractScreen::kDueUnitId, 1);  // "Wochen"
  EXPECT_EQ(screen.ControlText(CContractScreen::kDueEndId), "07.02.2009");
  EXPECT_TRUE(Column(screen, 0).isEmpty());

  screen.SetChecked(CContractScreen::kDueUntilId, false);
  EXPECT_EQ(screen.ControlText(CContractScreen::kDueEndId), "");
  // Switching the due filter off clears the end date and returns the list to its six columns.
  EXPECT_EQ(screen.Model().columnCount(), 6);
  screen.reject();
}

TEST_F(ContractScreenTest, ClosingStoresTheContractsAndAnEditAsTheAnswerToTheQuestionSays) {
  {
    // No changes: request 2 finds nothing, the contracts are stored directly.
    CContractScreen screen;
    screen.show();
    book_.Book().Contracts()->FindContractByName("Miete", kMarch)->Bezeichnung = "Wohnung";
    EXPECT_TRUE(screen.SaveAndClose());
  }
  EXPECT_EQ(Stored("select count(*) as n from Vertrag where Bezeichnung = 'Wohnung';"), std::vector<double>{1});

  // Here the contract is only typed, not applied, so closing first asks STRING 119 about it.
  CContractScreen screen;
  screen.show();
  StartContract(screen, "Strom", "55");
  // Answers are queued before the call that asks. kAnswerOther makes SaveAndClose refuse, and the
  // screen keeps Creating mode and the typed name.
  book_.Messages().Answer(kAnswerOther);  // STRING 119: Cancel stays
  EXPECT_FALSE(screen.SaveAndClose());
  EXPECT_EQ(screen.CurrentMode(), CContractScreen::Mode::Creating);
  EXPECT_EQ(screen.ControlText(CContractScreen::kNameId), "Strom");

  book_.Messages().Answer(kAnswerYes);
  EXPECT_TRUE(screen.SaveAndClose());
  EXPECT_EQ(book_.Messages().Texts().back(), StringTableMessage(119, std::string("Strom")));
  // Saving with the "yes" answer applies the contract first, so it reaches March to June. Its
  // booking entries add up to 4 × 55 = 220.
  EXPECT_EQ(Stored("select count(*) as n from Vertrag where Bezeichnung = 'Strom';"), std::vector<double>{4})
      << "March to June";
  EXPECT_EQ(Stored("select sum(Betrag) as n from Vorgang where Bezeichnung = 'Strom';"), std::vector<double>{220});
}

// The category screen opened from a new contract refills the lists; the
// contract keeps its account and is stored with it.
TEST_F(ContractScreenTest, ANewContractKeepsItsAccountAcrossTheCategoryScreen) {
  bool opened = false;
  // The second constructor argument is called when the category screen would open. Here it only
  // records the call, and the test then checks the account choice was not reset by refilling the
  // lists.
  CContractScreen screen({}, [&opened] { opened = true; });
  screen.show();
  StartContract(screen, "Strom", "55");
  const int mainAccount = book_.Book().Book().HauptKontoId;
  ASSERT_NE(mainAccount, 0);
  auto* fromAccount = screen.ControlAs<QComboBox>(CContractScreen::kFromAccountId);
  ASSERT_EQ(fromAccount->currentData().toInt(), mainAccount);
  screen.ControlAs<QPushButton>(CContractScreen::kCategoryButtonId)->click();
  ASSERT_TRUE(opened);
  EXPECT_EQ(fromAccount->currentData().toInt(), mainAccount);
  ASSERT_EQ(screen.ApplyDetails(), 1);
  EXPECT_EQ(book_.Book().Contracts()->FindContractByName("Strom", kMarch)->KontoId, mainAccount);

  // Without an account the contract is refused, and the screen stays.
  StartContract(screen, "Wasser", "20");
  // findData(0) selects the entry whose data is 0, meaning no account. Applying is then refused
  // with kContractWithoutAccountText.
  fromAccount->setCurrentIndex(fromAccount->findData(0));
  EXPECT_EQ(screen.ApplyDetails(), 0);
  EXPECT_EQ(book_.Messages().Texts().back(), kContractWithoutAccountText);
  EXPECT_EQ(screen.CurrentMode(), CContractScreen::Mode::Creating);
  // CancelEdit leaves Creating mode before reject, so closing does not hit the unsaved-contract
  // question.
  screen.CancelEdit();
  screen.reject();
}

// An edited contract is named in STRING 119 as the form has it.
TEST_F(ContractScreenTest, ClosingWhileEditingNamesTheContractAsTyped) {
  const CVertrag& rent = *book_.Book().Contracts()->FindContractByName("Miete", kMarch);
  // Passing a posten id and a month opens that record in Editing mode.
  CContractScreen screen({.postenId = rent.PostenId, .monthId = kMarch});
  screen.show();
  ASSERT_EQ(screen.CurrentMode(), CContractScreen::Mode::Editing);
  screen.SetControlText(CContractScreen::kNameId, "Wohnung");
  // The message uses "Wohnung", the name typed in the form, although the stored record is still
  // named "Miete".
  book_.Messages().Answer(kAnswerOther);
  EXPECT_FALSE(screen.SaveAndClose());
  EXPECT_EQ(book_.Messages().Texts().back(), StringTableMessage(119, std::string("Wohnung")));
  screen.CancelEdit();
  screen.reject();
}

// "akt. Monat" beside the month filter: a new contract starts in the month
// chosen there.
TEST_F(ContractScreenTest, TheCurrentMonthIsChosenFromTheScreenAndNewContractsStartThere) {
  CContractScreen screen;
  screen.show();
  // Queues the choice of "April 2009" for the modal dialog that the button opens next.
  ChooseCurrentMonthOnNextModal("April 2009");
  screen.findChild<QPushButton*>("currentMonthButton")->click();
  EXPECT_EQ(book_.Book().Book().AktMonatId, kMarch + 1);
  ASSERT_EQ(screen.NewContract(), 1);
  // The new record takes the current month the button set, here April.
  EXPECT_EQ(screen.Record()->MonatId, kMarch + 1);
  screen.CancelEdit();
  screen.reject();
}

TEST_F(ContractScreenTest, ReloadBringsBackTheStoredContractsAfterStringOneHundredThree) {
  // The book is stored first, so the stored state has no "Strom". The contract applied next exists
  // only in memory.
  book_.Book().SaveCurrentBook(book_.Book().CurrentBookId());
  CContractScreen screen;
  screen.show();
  StartContract(screen, "Strom", "55");
  ASSERT_EQ(screen.ApplyDetails(), 1);
  book_.Messages().Answer(kAnswerOk);

  // Reload asks STRING 103 and, with OK, replaces the contracts in memory with the stored ones.
  // "Strom" is then gone from every loaded month and from the list.
  screen.Reload();

  EXPECT_EQ(book_.Messages().Texts().back(), StringTableMessage(103));
  EXPECT_EQ(book_.Book().Contracts()->FindContractByName("Strom", kAllLoadedMonths), nullptr);
  EXPECT_FALSE(Column(screen, 0).contains("Strom"));
  EXPECT_TRUE(Column(screen, 0).contains("Miete"));
  screen.reject();
}

// A new contract starts at its type, top left; Tab then goes on through the
// form and passes the fields that only show a value.
TEST_F(ContractScreenTest, TabStartsAtTheTypeAndFollowsTheForm) {
  CContractScreen screen;
  screen.show();
  ASSERT_EQ(screen.NewContract(), 1);
  // NewContract puts the focus on the type field, so the focus widget is where the tab chain is
  // followed from.
  QWidget* start = screen.focusWidget();
  ASSERT_NE(start, nullptr);
  // TabOrder returns the chain as field names. Only the first four are fixed here, and "Monat"
  // must not appear anywhere in it.
  const std::vector<std::string> order = TabOrder(screen, *start);
  ASSERT_GE(order.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 4),
            (std::vector<std::string>{"regelm. Ausgaben", "Betrag Ausgaben", "Bezeichnung", "Kategorie"}));
  EXPECT_EQ(std::count(order.begin(), order.end(), "Monat"), 0) << "the record's month only shows a value";
  screen.CancelEdit();
  screen.reject();
}

TEST_F(ContractScreenTest, TheOpenerAsksForANewContractOrOneToEdit) {
  const CVertrag& rent = *book_.Book().Contracts()->FindContractByName("Miete", kMarch);
  {
    CContractScreen screen({.postenId = rent.PostenId, .monthId = kMarch});
    screen.show();
    EXPECT_EQ(screen.CurrentMode(), CContractScreen::Mode::Editing);
    // Record() is compared by address, so the screen edits the book's own record rather than a
    // copy.
    EXPECT_EQ(screen.Record(), &rent);
    EXPECT_EQ(screen.ControlText(CContractScreen::kEditId), "Eintrag\nOK");
    screen.CancelEdit();
    // After CancelEdit the button reads "Eintrag löschen", while during editing the edit button
    // read "Eintrag OK".
    EXPECT_EQ(screen.ControlText(CContractScreen::kDeleteId), QString::fromUtf8("Eintrag\nlöschen"));
    screen.reject();
  }
  // The imported values open a new contract in Creating mode. The negative amount -61.5 appears as
  // 61,50 in the expense field, and the date becomes the first due date.
  const CContractImportValues imported{.name = "Stadtwerke", .amount = -61.5, .date = CDate::FromYmd(2009, 3, 4),
                                       .kontoId = rent.KontoId};
  CContractScreen screen({.postenId = -1, .importRecord = &imported});
  screen.show();
  ASSERT_EQ(screen.CurrentMode(), CContractScreen::Mode::Creating);
  EXPECT_EQ(screen.ControlText(CContractScreen::kNameId), "Stadtwerke");
  EXPECT_EQ(screen.ControlText(CContractScreen::kExpenseAmountId), "61,50");
  EXPECT_EQ(screen.ControlText(CContractScreen::kFirstDueId), "04.03.2009");
  ASSERT_EQ(screen.ApplyDetails(), 1);
  const CVertrag* made = book_.Book().Contracts()->FindContractByName("Stadtwerke", kMarch);
  ASSERT_NE(made, nullptr);
  // NewPostenId reports the id of the record that ApplyDetails created.
  EXPECT_EQ(screen.NewPostenId(), made->PostenId);
  screen.reject();
}

TEST_F(ContractScreenTest, AChangeARuleRefusesStaysInEditingAndDeletingAsksItsQuestions) {
  CContractScreen screen;
  screen.show();
  // An empty name with an amount is refused, and STRING 125 is the only message shown.
  StartContract(screen, "", "10");
  EXPECT_EQ(screen.ApplyDetails(), 0);
  EXPECT_EQ(book_.Messages().Texts(), std::vector<std::string>{StringTableMessage(125)});
  EXPECT_EQ(screen.CurrentMode(), CContractScreen::Mode::Creating);
  screen.CancelEdit();

  // Every month of the rent is loaded: STRING 113. The rent needs its
  // payments confirmed and none is, so no entry depends on it: STRING 109
  // is not asked and its expected payments go with it.
  const int rentId = book_.Book().Contracts()->FindContractByName("Miete", kMarch)->PostenId;
  screen.SetChecked(CContractScreen::kCurrentOnlyId, true);
  screen.SelectRow(screen.Model().RowOf(rentId, kMarch));
  book_.Messages().Answer({kAnswerYes});
  EXPECT_EQ(screen.DeleteContract(), 1);
  EXPECT_EQ(book_.Messages().Texts().back(), StringTableMessage(113));
  EXPECT_EQ(screen.Model().RowOf(rentId, kMarch), -1);
  EXPECT_TRUE(screen.SaveAndClose());
  EXPECT_EQ(Stored("select count(*) as n from Vertrag where Bezeichnung = 'Miete';"), std::vector<double>{0});
  // Deleting the rent removes both its contract records and its booking entries from storage.
  EXPECT_EQ(Stored("select count(*) as n from Vorgang where Bezeichnung = 'Miete';"), std::vector<double>{0});
}

TEST(ContractButtonTest, AfterTheContractScreenEveryContractEntryIsLinkedToItsRecordAgain) {
  CScreenBook book;
  CFixedPreselection preselection;
  CMainWindow window(&preselection);
  window.show();
  int linked = 0;
  // Unlinks every entry from its contract and counts how many had a link, so the test can tell the
  // links were rebuilt after the screen.
  for (CVorgang& entry : *book.Book().Entries()) {
    linked += entry.contract != nullptr;
    entry.contract = nullptr;
  }
  ASSERT_GT(linked, 0);
  // The handler checks the dialog id of the screen the button opens modally and closes it without
  // changes.
  OnNextModal([](QWidget& modal) {
    auto& screen = dynamic_cast<CContractScreen&>(modal);
    EXPECT_EQ(screen.DialogId(), kContractScreenId);
    screen.reject();
  });
  window.ControlAs<QPushButton>(CMainWindow::kContractsId)->click();

  int relinked = 0;
  for (const CVorgang& entry : *book.Book().Entries()) relinked += entry.contract != nullptr;
  // Only the number of links is compared, not which contract each entry points to.
  EXPECT_EQ(relinked, linked);
  window.hide();
}

class MonthClosingScreenTest : public ::testing::Test {
 protected:
  MonthClosingScreenTest() { book_.Book().Book().AktMonatId = kMarch; }

  static QStringList TopTexts(const CMonthClosingScreen& screen) {
    QStringList texts;
    for (int row = 0; row < screen.Model().rowCount(); ++row) texts << screen.Model().index(row, 0).data().toString();
    return texts;
  }
  // Selects by the displayed text, so MonthLabel must produce exactly the text the month list
  // shows.
  void ChooseMonth(CMonthClosingScreen& screen, int monthId) {
    screen.SelectText(CMonthClosingScreen::kMonthId, QString::fromStdString(MonthLabel(monthId)));
  }

  CScreenBook book_;
};

TEST_F(MonthClosingScreenTest, AMonthShowsItsGroupsAndFiguresAndAMonthWithoutEntriesOnlyItsAccounts) {
  CVertrag& salary = *book_.Book().Contracts()->FindContractByName("Lohn/Gehalt", kMarch);
  (void)salary;
  CMonthClosingScreen screen;
  screen.show();
  QAbstractItemModelTester tester(&screen.Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  EXPECT_EQ(screen.ControlText(CMonthClosingScreen::kMonthId), "März 2009");
  // Profit for March is the salary minus the rent: 1200 − 400 = 800,00.
  EXPECT_EQ(screen.ControlText(CMonthClosingScreen::kProfitId), "800,00");
  EXPECT_TRUE(TopTexts(screen).contains(QString::fromUtf8("Summe aller unbestätigten Einahmen")));

  // With every April entry marked deleted, April has no entries. Only the asset groups, the totals
  // and the separator rows are left.
  for (CVorgang* entry : book_.Book().Entries()->EntriesOfMonth(MonthId(2009, 4))) entry->MarkDeleted();
  ChooseMonth(screen, MonthId(2009, 4));

  EXPECT_EQ(TopTexts(screen),
            (QStringList{QString::fromUtf8("Summe aller unbestätigten Vermögen"), "", QString::fromUtf8("Vermögen gesamt"),
                         "", "", "Gewinn", "", "Nicht erfasste Einahmen/Ausgaben"}));
  EXPECT_EQ(screen.ControlText(CMonthClosingScreen::kProfitId), "0,00");
  // Row 5 is "Gewinn", with 0.00 in column 1, and row 1 is a separator of ten dashes.
  EXPECT_EQ(screen.Model().index(5, 1).data().toString(), "0.00");
  EXPECT_EQ(screen.Model().index(1, 1).data().toString(), "----------");
  // The separator rows are shown whole (the row is drawn inset by 6 on
  // each side).
  const QFontMetrics metrics(screen.List()->font());
  // Both separators, 8 '=' and 10 '-', are checked in both value columns.
  for (int column : {1, 2})
    for (const QString& separator : {QString(8, QChar('=')), QString(10, QChar('-'))})
      EXPECT_GE(screen.List()->header()->sectionSize(column), metrics.horizontalAdvance(separator) + 12) << column;
  screen.reject();
}

TEST_F(MonthClosingScreenTest, TheAccountFilterListsOnlyThatAccountAndItsEntries) {
  CMonthClosingScreen screen;
  screen.show();
  const auto* accounts = screen.ControlAs<QComboBox>(CMonthClosingScreen::kAccountId);
  // Two items: "Alle aktiven Konten" first, then one account.
  ASSERT_EQ(accounts->count(), 2);
  EXPECT_EQ(accounts->itemText(0), "Alle aktiven Konten");
  for (CVorgang* entry : book_.Book().Entries()->EntriesOfMonth(kMarch))
    if (entry->Bezeichnung == "Lohn/Gehalt") entry->BetrKontoId = 0;  // the salary without account

  screen.SelectIndex(CMonthClosingScreen::kAccountId, 1);

  EXPECT_EQ(screen.ControlText(CMonthClosingScreen::kProfitId), "-400,00");
  EXPECT_FALSE(TopTexts(screen).contains(QString::fromUtf8("Summe aller unbestätigten Einahmen")));
  EXPECT_TRUE(TopTexts(screen).contains(QString::fromUtf8("Summe aller unbestätigten Ausgaben")));
  screen.SelectIndex(CMonthClosingScreen::kAccountId, 0);
  EXPECT_EQ(screen.ControlText(CMonthClosingScreen::kProfitId), "800,00");
  screen.reject();
}

TEST_F(MonthClosingScreenTest, AnUnloadedMonthIsLoadedAndEvaluatedAndTheChoiceIsSaved) {
  CBookData& data = book_.Book();
  // Moving the current month to December and unloading October from the window leaves September
  // unloaded after ApplyWindow, which the assertion confirms.
  data.Book().AktMonatId = MonthId(2008, 12);
  data.UnloadMonthFromWindow(MonthId(2008, 10));
  data.ApplyWindow(data.CurrentBookId());
  ASSERT_FALSE(data.Months()->FindMonth(MonthId(2008, 9))->loaded);
  {
    CMonthClosingScreen screen;
    screen.show();
    EXPECT_EQ(screen.ItemCount(CMonthClosingScreen::kMonthId), 10) << "every month of the book is offered";
    // Choosing an unloaded month loads it before the evaluation, so its income sum of 1200 is
    // filled in.
    ChooseMonth(screen, MonthId(2008, 9));
    EXPECT_TRUE(data.Months()->FindMonth(MonthId(2008, 9))->loaded);
    EXPECT_EQ(screen.ControlText(CMonthClosingScreen::kProfitId), "800,00");
    EXPECT_DOUBLE_EQ(data.Months()->FindMonth(MonthId(2008, 9))->SumEinahmen, 1200.0);
    screen.SetChecked(CMonthClosingScreen::kYearAverageId, true);
    screen.CloseScreen();
  }
  // A fresh list loaded from the database shows that CloseScreen stored the chosen first month and
  // the year-average flag, not just kept them in memory.
  CMaskDataList stored;
  stored.Load(*data.Database(), data.CurrentBookId());
  ASSERT_NE(stored.FindMask(kMonthClosingScreenId), nullptr);
  EXPECT_EQ(stored.FindMask(kMonthClosingScreenId)->FirstFilterMonatId, MonthId(2008, 9));
  EXPECT_EQ(stored.FindMask(kMonthClosingScreenId)->Jahresdurschnitt, 1);
}

TEST_F(MonthClosingScreenTest, EditOpensTheAccountOrEntryScreenAndEvaluatesAgain) {
  std::vector<CClosingEditRequest> opened;
  // The callback stands in for the screen that would open. For an entry request it adds 100 to the
  // first March entry, so the evaluation done afterwards must show the change.
  CMonthClosingScreen screen([&](const CClosingEditRequest& request) {
    opened.push_back(request);
    if (request.screenId == kEntryScreenId) book_.Book().Entries()->EntriesOfMonth(kMarch)[0]->Betrag += 100;
  });
  screen.show();
  const CClosingListModel& model = screen.Model();
  // Returns the first child of the top-level group with the given text, or an invalid index when
  // no such group exists.
  const auto firstMember = [&](const QString& group) {
    for (int row = 0; row < model.rowCount(); ++row)
      if (model.index(row, 0).data().toString() == group) return model.index(0, 0, model.index(row, 0));
    return QModelIndex();
  };
  screen.List()->setCurrentIndex(firstMember(QString::fromUtf8("Summe aller unbestätigten Vermögen")));
  EXPECT_EQ(screen.EditSelected(), 1);
  screen.List()->setCurrentIndex(firstMember(QString::fromUtf8("Summe aller unbestätigten Einahmen")));
  EXPECT_EQ(screen.EditSelected(), 1);
  screen.List()->setCurrentIndex(model.index(0, 0));
  // A group row produces no request, so only the two requests above are recorded.
  EXPECT_EQ(screen.EditSelected(), 0) << "a group row opens nothing";

  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].screenId, kAccountScreenId);
  EXPECT_EQ(opened[0].postenId, book_.Book().Book().HauptKontoId);
  EXPECT_EQ(opened[1].screenId, kEntryScreenId);
  EXPECT_EQ(opened[1].monthId, kMarch);
  // After the entry edit, evaluating again raises the profit from 800,00 to 900,00.
  EXPECT_EQ(screen.ControlText(CMonthClosingScreen::kProfitId), "900,00");
  screen.reject();
}

// What "Bearbeiten" asks for is the row chosen on the screen it opens.
TEST_F(MonthClosingScreenTest, TheScreensOpenedForEditingSelectTheRowAskedFor) {
  const CVorgang& rent = *book_.Book().Entries()->EntriesOfMonth(kMarch).back();
  CEntryScreen entries;
  // SelectOnOpening is called before show so the row is chosen when the screen first fills its
  // list.
  entries.SelectOnOpening(rent.PostenId);
  entries.show();
  ASSERT_NE(entries.EntryAt(entries.SelectedRow()), nullptr);
  EXPECT_EQ(entries.EntryAt(entries.SelectedRow())->PostenId, rent.PostenId);
  entries.SaveAndClose();

  const int giro = book_.Book().Book().HauptKontoId;
  CAccountScreen accounts;
  accounts.SelectOnOpening(giro, kMarch);
  accounts.show();
  const CAccountRow* row = accounts.Model()->Row(accounts.SelectedRow());
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->postenId, giro);
  EXPECT_EQ(row->monthId, kMarch);
  accounts.reject();
}

// Each screen has its page, linked from the start page, and every control
// with a help topic its pop-up text.
TEST(ContractScreensHelpTest, PagesAndPopUpTextsExist) {
  // The screens need the book, so CScreenBook is set up first even though no data is checked.
  CScreenBook book;
  const std::filesystem::path folder = PELLWICK_SOURCE_HELP_DIR;
  const CHelpTexts texts = CHelpTexts::FromFile(folder / std::string(kHelpTextFileName));
  QFile index(QString::fromStdString((folder / "index.html").string()));
  ASSERT_TRUE(index.open(QIODevice::ReadOnly));
  const QByteArray start = index.readAll();
  CContractScreen contracts;
  CMonthClosingScreen closing;
  for (CDialogBase* screen : std::initializer_list<CDialogBase*>{&contracts, &closing}) {
    screen->show();
    // Each screen's page is named "dialog" + its id + ".html", and the start page must contain
    // that name.
    const std::string page = "dialog" + std::to_string(screen->DialogId()) + ".html";
    EXPECT_TRUE(std::filesystem::exists(folder / page)) << page;
    EXPECT_TRUE(start.contains(page.c_str())) << page;
    for (const CControlDescriptor& entry : screen->Controls()) {
      // A help topic of 0 means the control has no pop-up text to check.
      if (entry.helpTopic != 0) {
        EXPECT_FALSE(texts.Text(entry.helpTopic).empty()) << entry.helpTopic;
      }
    }
  }
  contracts.reject();
  closing.reject();
}

// A button that is there but comes later says so in the same words on every
// screen.
TEST(ContractScreensHelpTest, ButtonsThatComeLaterAllSayItInOneText) {
  CScreenBook book;
  CMainWindow window;
  CContractScreen contracts;
  CMonthClosingScreen closing;
  for (CDialogBase* screen : std::initializer_list<CDialogBase*>{&window, &contracts, &closing}) {
    for (const QPushButton* button : screen->findChildren<QPushButton*>()) {
      // Every button whose tooltip mentions a later version must carry exactly
      // kComingLaterToolTip. The screens are not shown, since the buttons exist once they are
      // constructed.
      if (button->toolTip().contains(QString::fromUtf8("späteren Version"))) {
        EXPECT_EQ(button->toolTip().toStdString(), kComingLaterToolTip) << button->text().toStdString();
      }
    }
  }
}

}  // namespace
