// The entry screen with its categories, units and unit calculator on the
// first book of 15 March 2009 (main account "Girokonto").

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>

#include "accounting/screens/CategoryScreen.h"
#include "accounting/screens/EntryScreen.h"
#include "accounting/screens/UnitCalculatorScreen.h"
#include "accounting/screens/UnitScreen.h"
#include "model/MonthMath.h"
#include "model/StringTable.h"
#include "storage/StrFormat.h"
#include "ui/EditExt.h"
#include "ui/MainWindow.h"
#include "ui/ScreenRowsModel.h"
#include "ui/ScreenTestSupport.h"

namespace {

// The month id of March15(), the fixture's date, which makes March 2009 the current month.
int March2009() { return MonthIdOfDate(March15()); }

// What the stored book holds, read from the database file.
class CStoredRows {
 public:
  explicit CStoredRows(CDatabase& database) : database_(database) {}
  // The condition is pasted into the SQL as it stands, so callers quote their own strings.
  int Count(const std::string& table, const std::string& condition) {
    return database_.Query(StrFormat("select count(*) as n from [%s] where %s;", table, condition)).Int("n");
  }
  double Amount(const std::string& name) {
    CResult row = database_.Query(StrFormat("select Betrag from [Vorgang] where Bezeichnung = '%s';", name));
    // -1 stands for "no row with that name"; when several match, the first one is read.
    return row.AtEnd() ? -1.0 : row.Double("Betrag");
  }

 private:
  CDatabase& database_;
};

// March is the current month; the contract entries of the preselection are
// taken out, so each test sees its own entries only.
class EntryScreenTest : public ::testing::Test {
 protected:
  EntryScreenTest() {
    CBookData& book = book_.Book();
    book.Book().AktMonatId = March2009();
    // Every entry is only marked deleted; storing all loaded months right after removes them from
    // the database too, so Stored() counts only what a test made.
    for (CVorgang& entry : *book.Entries()) entry.MarkDeleted();
    book.StoreMonths(book.CurrentBookId(), kAllLoadedMonths);
  }
  std::unique_ptr<CEntryScreen> Open(CEntryScreen::COpeners openers = {}) {
    auto screen = std::make_unique<CEntryScreen>(nullptr, std::move(openers));
    screen->show();
    return screen;
  }
  // Reads the screen's Listing, so the names come in the order shown and with its filters applied.
  static std::vector<std::string> Names(const CEntryScreen& screen) {
    std::vector<std::string> names;
    for (const CVorgang* entry : screen.Listing().rows) names.push_back(entry->Bezeichnung);
    return names;
  }
  static CEditExt& Field(CEntryScreen& screen, int id) { return *screen.ControlAs<CEditExt>(id); }
  // A new expense through the edit area, not yet applied.
  static void EnterExpense(CEntryScreen& screen, const QString& name, const QString& amount, bool confirmed = true) {
    // NewEntry must return 1 first; the fields are then filled, but nothing is applied until the
    // caller runs ApplyEdit.
    ASSERT_EQ(screen.NewEntry(), 1);
    Field(screen, CEntryScreen::kNameId).setText(name);
    Field(screen, CEntryScreen::kExpenseAmountId).setText(amount);
    // The two confirmation pictures are separate controls; the one chosen is ticked.
    screen.SetChecked(confirmed ? CEntryScreen::kConfirmedId : CEntryScreen::kUnconfirmedEntryId, true);
  }
  CStoredRows Stored() { return CStoredRows(*book_.Book().Database()); }

  CScreenBook book_;
};

TEST_F(EntryScreenTest, NewEntryThroughEintragenIsListedCountedAndStoredOnClosing) {
  auto screen = Open();
  EXPECT_EQ(screen->windowTitle(), "Einahmen / Ausgaben");
  // Fatal mode stops the test as soon as the model breaks the QAbstractItemModel rules while rows
  // are added or changed.
  QAbstractItemModelTester tester(&screen->Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  EnterExpense(*screen, "Bäcker", "12,5");
  // While a new entry is open, the edit button reads "Eintragen" and the delete button reads
  // "Abbruch".
  EXPECT_EQ(screen->ControlText(CEntryScreen::kEditId), "Eintragen");
  EXPECT_EQ(screen->ControlText(CEntryScreen::kDeleteId), "Abbruch");
  EXPECT_FALSE(screen->Control(CEntryScreen::kNewId)->isEnabled());
  EXPECT_FALSE(screen->Control(CEntryScreen::kIncomeAmountId)->isEnabled()) << "an expense has no income amount";
  // The new entry's date defaults to the fixture's 15 March 2009, and its account to the main
  // account.
  EXPECT_EQ(screen->ControlText(CEntryScreen::kDateId), "15.03.2009");
  EXPECT_EQ(screen->ControlText(CEntryScreen::kFromAccountId), "Girokonto");
  ASSERT_EQ(screen->ApplyEdit(), 1);
  EXPECT_EQ(screen->CurrentMode(), CEntryScreen::Mode::Browsing);
  EXPECT_EQ(Names(*screen), std::vector<std::string>{"Bäcker"});
  EXPECT_EQ(screen->ControlText(CEntryScreen::kExpenseTotalId), "12,50");
  EXPECT_EQ(screen->ControlText(CEntryScreen::kProfitId), "-12,50");
  // The model shows a dot as the decimal sign and two decimals ("12.50"), unlike the form's
  // "12,50".
  EXPECT_EQ(screen->Model().data(screen->Model().index(0, 5)).toString(), "12.50");
  EXPECT_EQ(Stored().Count("Vorgang", "Bezeichnung = 'Bäcker'"), 0) << "nothing is stored before closing";
  ASSERT_TRUE(screen->SaveAndClose());
  EXPECT_DOUBLE_EQ(Stored().Amount("Bäcker"), 12.5);
  EXPECT_EQ(Stored().Count("Vorgang", StrFormat("Bezeichnung = 'Bäcker' and Typ = 2 and Bestaetigt = 1 and MonatId = %d "
                                                "and BetrKontoId = %d",
                                                March2009(), book_.Book().Book().HauptKontoId)),
            1);
  // Closing also stores the screen's filter in MaskData, here with unconfirmed entries included.
  EXPECT_EQ(Stored().Count("MaskData", "MaskId = 103 and InclUnchecked = 1"), 1);
}

TEST_F(EntryScreenTest, UnconfirmedExpenseIsNeitherListedNorCountedWithoutUnbestaetigteVorgaenge) {
  auto screen = Open();
  EnterExpense(*screen, "Kino", "30");
  ASSERT_EQ(screen->ApplyEdit(), 1);
  EnterExpense(*screen, "Tanken", "50", false);
  ASSERT_EQ(screen->ApplyEdit(), 1);
  // Worked example: while unconfirmed entries are shown, the total is 30 + 50 = 80.
  EXPECT_EQ(screen->ControlText(CEntryScreen::kExpenseTotalId), "80,00");
  const auto colourOf = [&screen](const char* name) {
    // Finds the row by name and returns its foreground colour from column 1, or an empty QVariant.
    for (int row = 0; row < screen->Model().rowCount(); ++row)
      if (screen->EntryAt(row)->Bezeichnung == name) return screen->Model().index(row, 1).data(Qt::ForegroundRole);
    return QVariant();
  };
  EXPECT_EQ(colourOf("Tanken"), QVariant(QColor(kUnconfirmedTextColour))) << "an unconfirmed entry is marked";
  EXPECT_EQ(colourOf("Kino"), QVariant());
  screen->SetChecked(CEntryScreen::kUnconfirmedId, false);
  EXPECT_EQ(Names(*screen), std::vector<std::string>{"Kino"});
  // With unconfirmed entries hidden, Tanken leaves both the list and the total, leaving 30.
  EXPECT_EQ(screen->ControlText(CEntryScreen::kExpenseTotalId), "30,00");
  ASSERT_TRUE(screen->SaveAndClose());
  EXPECT_EQ(Stored().Count("MaskData", "MaskId = 103 and InclUnchecked = 0"), 1) << "the filter is saved";
  // Hiding unconfirmed entries does not drop Tanken; it is still stored, as unconfirmed.
  EXPECT_EQ(Stored().Count("Vorgang", "Bezeichnung = 'Tanken' and Bestaetigt = 0"), 1);
}

// A new entry starts at its type; Tab follows the form top left to bottom
// right and passes the fields that only show a value. The two confirmation
// pictures are one stop (the arrow keys choose), as the type buttons are.
TEST_F(EntryScreenTest, TabFollowsTheFormAndPassesReadOnlyFields) {
  auto screen = Open();
  ASSERT_EQ(screen->NewEntry(), 1);
  QWidget* start = screen->focusWidget();
  ASSERT_NE(start, nullptr);
  // The Tab order is read from the focus the new entry started with.
  const std::vector<std::string> order = TabOrder(*screen, *start);
  const std::vector<std::string> form = {"Ausgabe", "Betrag Ausgabe", "Einheitenrechner", "Bezeichnung", "Kategorie",
                                         "Kategorien bearbeiten", "von Konto", "Sonderausgabe", "Datum",
                                         "Datum verschieben", "bestätigt", "Speichern und Schließen", "Eintragen",
                                         "Abbruch"};
  ASSERT_GE(order.size(), form.size());
  // Only the first stops must match the form; more stops may follow. The cast is needed because
  // begin() + size_t mixes the iterator's difference type with an unsigned value.
  EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + static_cast<long>(form.size())), form);
  for (int id : {CEntryScreen::kDueDateId, CEntryScreen::kIncomeTotalId, CEntryScreen::kProfitId})
    EXPECT_EQ(screen->Control(id)->focusPolicy(), Qt::ClickFocus) << id;
  // Drops the open new entry before the screen is destroyed.
  screen->CancelEdit();
}

TEST_F(EntryScreenTest, JahresdurchschnittShowsTheMonthlyShareInsteadOfThePayment) {
  CBookData& book = book_.Book();
  CVertrag& insurance = book.Contracts()->AppendNew();
  insurance.PostenId = 7000;
  insurance.MonatId = March2009();
  insurance.Bezeichnung = "Versicherung";
  // The contract has its Rueckstellung flag set, and both entries point to it through PostenId
  // 7000.
  insurance.Rueckstellung = 1;
  insurance.CheckErforderlich = 1;
  const auto addEntry = [&](const char* name, int typ, double amount) {
    CVorgang& entry = book.Entries()->NewEntry(*book.Database(), book.CurrentBookId(), March2009());
    entry.Bezeichnung = name;
    entry.Typ = typ;
    entry.Betrag = amount;
    entry.Datum = CDate::FromYmd(2009, 3, 1);
    entry.Bestaetigt = 1;
    entry.BetrKontoId = book.Book().HauptKontoId;
    entry.RefVertragPostenId = 7000;
  };
  addEntry("Versicherung", kEntryExpense, 240.0);
  addEntry("Versicherung Anteil", kEntryReserveShare, -20.0);
  // Called after adding the entries straight to the list and before the screen opens.
  book.Entries()->InvalidateIndex();
  auto screen = Open();
  EXPECT_EQ(Names(*screen), std::vector<std::string>{"Versicherung"});
  screen->SetChecked(CEntryScreen::kYearAverageId, true);
  // With the year average on, the payment of 240 gives way to its share; the share is -20, and the
  // total shows it as "20,00".
  EXPECT_EQ(Names(*screen), std::vector<std::string>{"Versicherung Anteil"});
  EXPECT_EQ(screen->ControlText(CEntryScreen::kExpenseTotalId), "20,00");
  screen->SelectRow(0);
  EXPECT_FALSE(screen->Control(CEntryScreen::kDeleteId)->isEnabled()) << "a share cannot be deleted here";
  EXPECT_TRUE(screen->Control(CEntryScreen::kEditId)->isEnabled());
  ASSERT_TRUE(screen->SaveAndClose());
}

TEST_F(EntryScreenTest, DateOutsideTheLoadedMonthsIsRefusedWithString116AndTheEditStays) {
  auto screen = Open();
  EnterExpense(*screen, "Altlast", "5");
  Field(*screen, CEntryScreen::kDateId).setText("01.01.2001");
  // ApplyEdit returns 0, shows string 116 and leaves the edit open in Creating mode with the typed
  // name kept.
  EXPECT_EQ(screen->ApplyEdit(), 0);
  EXPECT_EQ(book_.Messages().Texts(), std::vector<std::string>{std::string(StringTableText(116))});
  EXPECT_EQ(screen->CurrentMode(), CEntryScreen::Mode::Creating);
  EXPECT_EQ(screen->ControlText(CEntryScreen::kNameId), "Altlast");
  screen->CancelEdit();
  EXPECT_TRUE(Names(*screen).empty()) << "Abbruch drops the new entry";
  ASSERT_TRUE(screen->SaveAndClose());
  // Both the typed name and "Neuer Vorgang" are checked, so neither name may reach the database.
  EXPECT_EQ(Stored().Count("Vorgang", "Bezeichnung = 'Altlast' or Bezeichnung = 'Neuer Vorgang'"), 0);
}

// "akt. Monat" beside the month filter opens "Aktueller Monat"; after "OK"
// the list shows the chosen month.
TEST_F(EntryScreenTest, TheCurrentMonthIsChosenFromTheScreenAndTheListFollows) {
  auto screen = Open();
  EnterExpense(*screen, "Miete", "500");
  ASSERT_EQ(screen->ApplyEdit(), 1);
  // With the current-month filter on, the list shows only the current month's entries.
  screen->SetChecked(CEntryScreen::kCurrentMonthId, true);
  ASSERT_EQ(Names(*screen), std::vector<std::string>{"Miete"});

  // The answer is arranged before the click, because the modal screen blocks click() until it
  // closes.
  ChooseCurrentMonthOnNextModal("April 2009");
  screen->findChild<QPushButton*>("currentMonthButton")->click();

  EXPECT_EQ(book_.Book().Book().AktMonatId, March2009() + 1);
  EXPECT_EQ(book_.Book().Book().AktMonatUser, 2);
  // March is no longer the current month, so the March entry leaves the filtered list.
  EXPECT_TRUE(Names(*screen).empty());
}

TEST_F(EntryScreenTest, ClosingWhileEditingAsksString119AndCancelKeepsTheEdit) {
  auto screen = Open();
  EnterExpense(*screen, "Miete", "500");
  ASSERT_EQ(screen->ApplyEdit(), 1);
  screen->SelectRow(0);
  ASSERT_EQ(screen->EditEntry(), 1);
  // While an existing entry is edited, the button reads "Eintrag\nOK" instead of "Eintragen".
  EXPECT_EQ(screen->ControlText(CEntryScreen::kEditId), "Eintrag\nOK");
  EXPECT_EQ(screen->ControlText(CEntryScreen::kExpenseAmountId), "500,00");
  Field(*screen, CEntryScreen::kExpenseAmountId).setText("550");
  // The question names the entry as the form has it now.
  Field(*screen, CEntryScreen::kNameId).setText("Wohnung");
  // Queues the reply to the next question; kAnswerOther stands for Cancel here.
  book_.Messages().Answer(kAnswerOther);
  EXPECT_FALSE(screen->SaveAndClose());
  EXPECT_EQ(book_.Messages().Texts().back(), StringTableMessage(119, std::string("Wohnung")));
  EXPECT_EQ(screen->CurrentMode(), CEntryScreen::Mode::Editing);
  // After Cancel the amount stays as typed ("550"), not reformatted to "550,00".
  EXPECT_EQ(screen->ControlText(CEntryScreen::kExpenseAmountId), "550");
  EXPECT_EQ(Stored().Count("Vorgang", "Bezeichnung = 'Miete'"), 0);
  book_.Messages().Answer(kAnswerYes);
  ASSERT_TRUE(screen->SaveAndClose());
  EXPECT_DOUBLE_EQ(Stored().Amount("Wohnung"), 550.0);
}

TEST_F(EntryScreenTest, ChangedMonthIsAskedWithString117AndDeletingTakesTheRowAway) {
  auto screen = Open();
  // The current-month filter is turned off, so the list follows the month range in the filter
  // combos.
  screen->SetChecked(CEntryScreen::kCurrentMonthId, false);
  EnterExpense(*screen, "Strom", "40");
  ASSERT_EQ(screen->ApplyEdit(), 1);
  screen->SelectRow(0);
  ASSERT_EQ(screen->EditEntry(), 1);
  Field(*screen, CEntryScreen::kDateId).setText("02.04.2009");
  // Moving the entry into another month asks string 117 with April's label; with No, ApplyEdit
  // returns 0 and the entry stays in its month.
  book_.Messages().Answer(kAnswerNo);
  EXPECT_EQ(screen->ApplyEdit(), 0);
  EXPECT_EQ(book_.Messages().Texts().back(), StringTableMessage(117, MonthLabel(March2009() + 1)));
  book_.Messages().Answer(kAnswerYes);
  ASSERT_EQ(screen->ApplyEdit(), 1);
  EXPECT_EQ(screen->Edited(), nullptr);
  // The entry is now in April, beyond the range that kToId still ends in March.
  EXPECT_TRUE(Names(*screen).empty()) << "April is not shown";
  auto* to = screen->ControlAs<QComboBox>(CEntryScreen::kToId);
  to->setCurrentIndex(to->findText(QString::fromStdString(MonthLabel(March2009() + 1))));
  ASSERT_EQ(Names(*screen), std::vector<std::string>{"Strom"});
  EXPECT_EQ(screen->Listing().rows.front()->MonatId, March2009() + 1);
  screen->SelectRow(0);
  ASSERT_EQ(screen->DeleteEntry(), 1);
  EXPECT_TRUE(Names(*screen).empty());
  ASSERT_TRUE(screen->SaveAndClose());
  // Strom was made and deleted before any store, so it never reaches the database.
  EXPECT_EQ(Stored().Count("Vorgang", "Bezeichnung = 'Strom'"), 0);
}

TEST_F(EntryScreenTest, ClickedOrderLastsWhileTheProgramRunsAndTheOpenersAreUsed) {
  int categoriesOpened = 0;
  CEntryScreen::COpeners openers;
  // This opener adds "Urlaub" to the book's categories; the test expects both category combos to
  // list it once the opener returns.
  openers.categories = [&](QWidget*) {
    ++categoriesOpened;
    book_.Book().Categories()->New("Urlaub");
  };
  // The calculator opener returns 52, which TakeCalculatorResult puts into the expense amount as
  // "52,00".
  openers.calculator = [](QWidget*) { return 52.0; };
  auto screen = Open(openers);
  EnterExpense(*screen, "B", "1");
  ASSERT_EQ(screen->ApplyEdit(), 1);
  EnterExpense(*screen, "A", "");
  screen->TakeCalculatorResult();
  EXPECT_EQ(screen->ControlText(CEntryScreen::kExpenseAmountId), "52,00");
  screen->OpenCategories();
  EXPECT_EQ(categoriesOpened, 1);
  EXPECT_GE(screen->ControlAs<QComboBox>(CEntryScreen::kCategoryId)->findText("Urlaub"), 0);
  EXPECT_GE(screen->ControlAs<QComboBox>(CEntryScreen::kFilterCategoryId)->findText("Urlaub"), 0);
  ASSERT_EQ(screen->ApplyEdit(), 1);
  // Both entries have the same date, so they are listed in the order they were entered.
  EXPECT_EQ(Names(*screen), (std::vector<std::string>{"B", "A"})) << "same date: in order of entering";
  // The header signal is emitted directly, as a click on column 0 would emit it.
  screen->List()->header()->sectionClicked(0);
  EXPECT_EQ(Names(*screen), (std::vector<std::string>{"A", "B"}));
  ASSERT_TRUE(screen->SaveAndClose());
  auto again = Open();
  EXPECT_EQ(Names(*again), (std::vector<std::string>{"A", "B"})) << "the order outlives the screen";
  again->SortByColumn(5);
  // Sorting by column 5, the amount, puts A (52) before B (1).
  EXPECT_EQ(Names(*again), (std::vector<std::string>{"A", "B"})) << "52 before 1";
  // The chosen order lasts while the program runs, so it carries over to screens opened later in
  // the same process.
  again->SortByColumn(1);
  ASSERT_TRUE(again->SaveAndClose());
}

TEST_F(EntryScreenTest, ReloadAsksString103AndOkDropsWhatWasNotStored) {
  auto screen = Open();
  EnterExpense(*screen, "Verworfen", "9");
  ASSERT_EQ(screen->ApplyEdit(), 1);
  // Queues two answers: Cancel for the first reload and OK for the second.
  book_.Messages().Answer({kAnswerOther, kAnswerOk});
  screen->Reload();
  EXPECT_EQ(book_.Messages().Texts().back(), StringTableText(103));
  EXPECT_EQ(Names(*screen), std::vector<std::string>{"Verworfen"}) << "Cancel keeps the changes";
  screen->Reload();
  // Reloading with OK drops Verworfen, which had been applied but not stored.
  EXPECT_TRUE(Names(*screen).empty());
  EXPECT_EQ(screen->CurrentMode(), CEntryScreen::Mode::Browsing);
  ASSERT_TRUE(screen->SaveAndClose());
  EXPECT_EQ(Stored().Count("Vorgang", "Bezeichnung = 'Verworfen'"), 0);
}

TEST(EntryScreenMainWindowTest, Button1001OpensTheEntryScreen) {
  CScreenBook book;
  CFixedPreselection preselection;
  // The main window is built with a fixed preselection.
  CMainWindow window(&preselection);
  window.show();
  ASSERT_TRUE(window.Control(CMainWindow::kEntriesId)->isEnabled());
  QString title;
  // Records the modal's title and rejects it, so click() returns once the entry screen has opened.
  OnNextModal([&](QWidget& modal) {
    title = modal.windowTitle();
    static_cast<QDialog&>(modal).reject();
  });
  window.ControlAs<QPushButton>(CMainWindow::kEntriesId)->click();
  EXPECT_EQ(title, "Einahmen / Ausgaben");
  window.hide();
}

// --- Categories, units and the unit calculator

class CategoryScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CKategorieList& categories = *book_.Book().Categories();
    categories.DeleteAll();
    // Ids 1, 2 and 7 leave gaps; NoteId records each one, so new ids continue after the highest.
    for (int id : {1, 2, 7}) {
      CKategorie& kategorie = categories.AppendNew();
      kategorie.KategorieId = id;
      kategorie.Beschreibung = StrFormat("K%d", id);
      categories.NoteId(id);
    }
  }
  CScreenBook book_;
};

TEST_F(CategoryScreenTest, NewCategoriesContinueTheIdsAndDeletionAsksString120) {
  CCategoryScreen screen;
  screen.show();
  EXPECT_EQ(screen.windowTitle(), "Kategorien");
  QAbstractItemModelTester tester(&screen.Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  ASSERT_EQ(screen.New(), 1);
  // A new category starts with the name "Kategorie", and New is disabled while it is open.
  EXPECT_EQ(screen.ControlText(CCategoryScreen::kNameId), "Kategorie");
  EXPECT_FALSE(screen.Control(CRecordListScreen::kNewId)->isEnabled());
  screen.SetControlText(CCategoryScreen::kNameId, "");
  EXPECT_FALSE(screen.Control(CRecordListScreen::kEditId)->isEnabled()) << "Eintragen needs a description";
  screen.SetControlText(CCategoryScreen::kNameId, "Urlaub");
  ASSERT_EQ(screen.Apply(), 1);
  ASSERT_EQ(screen.New(), 1);
  screen.Cancel();
  ASSERT_EQ(screen.New(), 1);
  ASSERT_EQ(screen.Apply(), 1);
  CKategorieList& categories = *book_.Book().Categories();
  EXPECT_EQ(categories.FindAtListPosition(3)->KategorieId, 8);
  // Worked ids: the first new category gets 8 (after 7), the cancelled one takes 9, and the last
  // gets 10.
  EXPECT_EQ(categories.FindAtListPosition(4)->KategorieId, 10) << "an id given out is never given again";
  screen.SelectRow(0);
  book_.Messages().Answer(kAnswerNo);
  // Answering No to string 120 keeps K1 and returns 0.
  EXPECT_EQ(screen.Delete(), 0);
  book_.Messages().Answer(kAnswerYes);
  ASSERT_EQ(screen.Delete(), 1);
  EXPECT_EQ(book_.Messages().Texts().back(), StringTableMessage(120, std::string("K1")));
  // Five rows (K1, K2, K7, Urlaub and the category named "Kategorie") less K1 leaves 4.
  EXPECT_EQ(screen.Model().rowCount(), 4);
  ASSERT_TRUE(screen.SaveAndClose());
  CStoredRows stored(*book_.Book().Database());
  EXPECT_EQ(stored.Count("Kategorie", "KategorieId = 1"), 0);
  EXPECT_EQ(stored.Count("Kategorie", "KategorieId = 8 and Beschreibung = 'Urlaub'"), 1);
}

TEST_F(CategoryScreenTest, ClosingWhileEditingAsksString119) {
  CCategoryScreen screen;
  screen.show();
  screen.SelectRow(1);
  ASSERT_EQ(screen.Edit(), 1);
  screen.SetControlText(CCategoryScreen::kNameId, "Zwei");
  // Cancel answers the first closing question; Yes answers the second and stores the edit.
  book_.Messages().Answer({kAnswerOther, kAnswerYes});
  EXPECT_FALSE(screen.SaveAndClose());
  EXPECT_EQ(screen.CurrentMode(), CRecordListScreen::Mode::Editing);
  EXPECT_EQ(book_.Messages().Texts().back(), StringTableMessage(119, std::string("Zwei")));
  ASSERT_TRUE(screen.SaveAndClose());
  EXPECT_EQ(CStoredRows(*book_.Book().Database()).Count("Kategorie", "KategorieId = 2 and Beschreibung = 'Zwei'"), 1);
}

class UnitScreensTest : public ::testing::Test {
 protected:
  CScreenBook book_;
};

TEST_F(UnitScreensTest, DieselMadeOnTheUnitsScreenIsCalculatedAndStored) {
  {
    CUnitScreen units;
    units.show();
    QAbstractItemModelTester tester(&units.Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Each unit gets a name, a value and a count; Stunde's count is 0.
    for (const auto& [name, value, count] : {std::tuple{"Diesel", "65", "50"}, std::tuple{"Stunde", "2", "0"}}) {
      ASSERT_EQ(units.New(), 1);
      units.SetControlText(CUnitScreen::kNameId, name);
      units.SetControlText(CUnitScreen::kValueId, value);
      units.SetControlText(CUnitScreen::kCountId, count);
      ASSERT_EQ(units.Apply(), 1);
    }
    // Column 1 shows the count and column 2 the value, both with a dot and two decimals.
    EXPECT_EQ(units.Model().data(units.Model().index(0, 1)).toString(), "50.00");
    EXPECT_EQ(units.Model().data(units.Model().index(0, 2)).toString(), "65.00");
    ASSERT_EQ(units.New(), 1);
    // The pending new unit is dropped, so only Diesel and Stunde are stored, as the count of 2
    // below checks.
    ASSERT_TRUE(units.SaveAndClose()) << "a unit still being created is dropped";
  }
  CStoredRows stored(*book_.Book().Database());
  EXPECT_EQ(stored.Count("Einheit", "Bezeichnung = 'Diesel' and WertEinheit = 65 and AnzEinheit = 50"), 1);
  EXPECT_EQ(stored.Count("Einheit", "1 = 1"), 2);

  struct Case {
    int unit;
    const char* count;
    const char* total;
    double result;
  };
  // Worked examples: unit 1 (Diesel, 65 per 50) at count 40 gives 65 / 50 × 40 = 52. Unit 2
  // (Stunde, value 2, count 0) at count 3 gives 2 × 3 = 6. A count of 0 gives 0.
  for (const Case& c : {Case{1, "40", "52,00", 52.0}, Case{2, "3", "6,00", 6.0}, Case{1, "0", "0,00", 0.0}}) {
    CUnitCalculatorScreen calculator;
    calculator.show();
    calculator.ChooseUnit(c.unit);
    calculator.SetControlText(CUnitCalculatorScreen::kCountId, c.count);
    calculator.Compute();
    EXPECT_EQ(calculator.ControlText(CUnitCalculatorScreen::kTotalId), c.total) << c.count;
    calculator.Take();
    EXPECT_DOUBLE_EQ(calculator.Result(), c.result);
  }
  CUnitCalculatorScreen cancelled;
  cancelled.show();
  cancelled.ChooseUnit(1);
  cancelled.SetControlText(CUnitCalculatorScreen::kCountId, "40");
  cancelled.Compute();
  cancelled.reject();
  // A total was computed, but reject makes Result() return 0.
  EXPECT_DOUBLE_EQ(cancelled.Result(), 0.0) << "Abbruch hands back 0";
}

TEST_F(UnitScreensTest, DeletingAUnitNeedsNoQuestion) {
  // The unit is added straight to the book's list before the screen opens, so it is the screen's
  // only row.
  CEinheit& unit = book_.Book().Units()->New();
  unit.Bezeichnung = "Liter";
  CUnitScreen units;
  units.show();
  units.SelectRow(0);
  ASSERT_EQ(units.Delete(), 1);
  EXPECT_EQ(units.Model().rowCount(), 0);
  // Deleting a unit shows no message at all, so the message list stays empty.
  EXPECT_TRUE(book_.Messages().Texts().empty());
  ASSERT_TRUE(units.SaveAndClose());
}

}  // namespace
