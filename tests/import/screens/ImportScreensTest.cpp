// The import records screen (284) with its context menu (291) and the
// transfer screen (140) as real widgets over the import book: a statement
// read, corrected record by record and transferred into the book, the
// filter, the menu's commands, the main window's "Import", and the
// screenshots.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>
#include <fstream>
#include <map>

#include "import/rules/ImportRegel.h"
#include "import/screens/ImportRecordsScreen.h"
#include "import/screens/TransferScreen.h"
#include "import/transfer/MappingTestSupport.h"
#include "import/transfer/RecordStatus.h"
#include "ui/MainWindow.h"
#include "ui/RowDelegate.h"
#include "ui/ScreenTestSupport.h"
#include "ui/EditExt.h"
#include "ui/Screenshot.h"
#include "tests/import/CamtTestSupport.h"

namespace {

// One April statement of the Giro account: the rent, the salary, three card
// payments (one of which a second rule also matches), interest and a fee.
constexpr const char* kStatement =
    "01.04.2007;MIETE APRIL;-500,00\n"
    "03.04.2007;KARTE TANKSTELLE;-80,00\n"
    "05.04.2007;KARTE BAECKER;-30,00\n"
    "06.04.2007;KARTE REWE;-45,00\n"
    "30.04.2007;GEHALT APRIL;2100,00\n"
    "30.04.2007;ZINSEN;1,20\n"
    "30.04.2007;ENTGELT KONTOFUEHRUNG;-3,50\n";

class ImportScreensTest : public ImportBookFixture {
 protected:
  void SetUp() override {
    ImportBookFixture::SetUp();
    book_->Book().HauptKontoId = kGiro;
    AddCsvFormat();
    AddAccountRule(kGiro);
    CImportRegelData& rent = AddRule(2, "MIETE");
    rent.VertragId = kMiete;
    rent.UebernahmeDirekt = 1;
    CImportRegelData& card = AddRule(3, "KARTE", "Kartenzahlung");
    card.UseBetrag = card.BetragPruef = 1;
    card.OpBetrag = 5;  // kleiner gleich
    card.Betrag = 50.0;
    card.UebernahmePruefung = 1;
    rewe_ = AddRule(3, "REWE", "Einkauf").ImportRegelId;
    CImportRegelData& salary = AddRule(3, "GEHALT", "Gehalt");
    salary.UseBetrag = salary.BetragPruef = salary.BetragAbweichung = 1;
    salary.OpBetrag = 1;
    salary.Betrag = 2000.0;
    salary.BetragAbweichungEUR = 50.0;
    salary.UebernahmePruefung = 2;
    AddRule(4, "ZINSEN", "Zinsen");
    AddRule(4, "ENTGELT", "Kontoführung").UebernahmeMeldung = 1;
    packet_->Store();
    packet_.reset();
    dir_.Write("auszug_2007-04.csv", kStatement);
    SaveImportScreenSettings(*book_->MaskData(), {kApril2007, kApril2007, 1, 0, 1, 1, 0,
                                                  dir_.File("auszug_2007-04.csv"), 0});
    book_->MaskData()->Store(Database(), 1);
  }

  // The transfer screen as the user works it: for each purpose text what
  // to do on it; OK afterwards.
  using CScreenWork = std::function<void(CTransferScreen&)>;
  CImportScreenOpeners Openers() {
    CImportScreenOpeners openers;
    openers.choosePath = [](QWidget&, bool) { return std::nullopt; };
    openers.transferScreen = [this](QWidget& parent, CImportRecord& record) {
      shownOn140_.push_back(record.description);
      CTransferScreen screen(record, *CurrentImportPacket(), {}, &parent);
      screen.show();
      const auto work = work_.find(record.description);
      if (work == work_.end()) {
        screen.reject();
        return false;
      }
      work->second(screen);
      screen.accept();
      return screen.result() == QDialog::Accepted;
    };
    return openers;
  }
  static CImportRecord* Row(CImportRecordsScreen& screen, const std::string& description) {
    for (int row = 0; CImportRecord* record = screen.RowRecord(row); ++row)
      if (record->description == description) return record;
    return nullptr;
  }
  static int RowOf(CImportRecordsScreen& screen, const std::string& description) {
    const CImportRecord* record = Row(screen, description);
    return record != nullptr ? record->listRow : -1;
  }
  static std::string Status(CImportRecordsScreen& screen, const std::string& description) {
    const CImportRecord* record = Row(screen, description);
    return record != nullptr ? RecordStatusText(*record) : "(nicht in der Liste)";
  }
  static void Press(CDialogBase& screen, int id) { screen.ControlAs<QPushButton>(id)->click(); }
  int Rows(const std::string& condition) {
    return CountRows("select count(*) as n from Vorgang where " + condition + ";");
  }

  int rewe_ = 0;
  std::map<std::string, CScreenWork> work_;
  std::vector<std::string> shownOn140_;
  CScriptedMessages messages_;
};

TEST_F(ImportScreensTest, StatementIsTransferredRecordByRecordAndReadAgainTransfersNothing) {
  CImportRecordsScreen screen(Openers());
  screen.show();
  ASSERT_NE(screen.Session(), nullptr);
  ASSERT_EQ(screen.Session()->Rows().size(), 7u);
  EXPECT_EQ(Status(screen, "MIETE APRIL"), "Ok");
  EXPECT_EQ(Status(screen, "KARTE TANKSTELLE"), "Warnung");
  EXPECT_EQ(Status(screen, "KARTE REWE"), "Regelkonflikt");
  EXPECT_EQ(Status(screen, "GEHALT APRIL"), "Fehler");
  EXPECT_EQ(screen.List()->model()->index(RowOf(screen, "KARTE REWE"), 5).data().toString(), "Regelkonflikt");
  EXPECT_EQ(screen.List()->model()->index(RowOf(screen, "KARTE REWE"), 0).data(kColourSlotRole).toInt(), 2);
  SaveScreenshot(screen, "dialog284-importdatensaetze");

  // The warning is accepted as it is.
  work_["KARTE TANKSTELLE"] = [](CTransferScreen& on140) {
    EXPECT_EQ(on140.ControlText(CTransferScreen::kStatusId).toStdString(),
              "Warnung:\nDer Betrag ist gößer als 50,00 EUR!\n");
    Press(on140, CTransferScreen::kAssignId);
  };
  // Both matching rules are offered; the user takes the REWE rule.
  work_["KARTE REWE"] = [this](CTransferScreen& on140) {
    auto* rules = on140.ControlAs<QComboBox>(CTransferScreen::kRuleId);
    ASSERT_EQ(rules->count(), 3);
    rules->setCurrentIndex(rules->findText(QString::fromStdString(StrFormat("%d:REWE", rewe_))));
    EXPECT_EQ(on140.ControlText(CTransferScreen::kTransferTextId), "Einkauf");
    SaveScreenshot(on140, "dialog140-import-uebernahme");
    Press(on140, CTransferScreen::kAssignId);
  };
  // The error cannot be assigned by its rule: the salary goes in without one.
  work_["GEHALT APRIL"] = [](CTransferScreen& on140) {
    EXPECT_EQ(on140.ControlText(CTransferScreen::kStatusId).toStdString(),
              "Fehler:\nDer Betrag übersteigt die maximale Abweichung von 50,00 EUR!\n"
              "Der Datensatz kann nicht importiert werden!");
    SaveScreenshot(on140, "dialog140-import-uebernahme-fehler");
    Press(on140, CTransferScreen::kAssignId);
    EXPECT_EQ(on140.Assignment().Record().assignment, kAssignmentOpen);
    on140.SelectIndex(CTransferScreen::kRuleId, 0);
    on140.SetControlText(CTransferScreen::kTransferTextId, "Gehalt April");
    on140.SetChecked(CTransferScreen::kConfirmedId, true);
    Press(on140, CTransferScreen::kAssignId);
    EXPECT_EQ(on140.ControlText(CTransferScreen::kAssignId), "Zuweisung\nzurücksetzen");
  };
  // The fee rule asks before every transfer.
  work_["ENTGELT KONTOFUEHRUNG"] = [](CTransferScreen& on140) { Press(on140, CTransferScreen::kAssignId); };

  Press(screen, CImportRecordsScreen::kTransferId);
  EXPECT_EQ(shownOn140_, (std::vector<std::string>{"KARTE TANKSTELLE", "KARTE REWE", "GEHALT APRIL",
                                                  "ENTGELT KONTOFUEHRUNG"}));
  EXPECT_EQ(messages_.Texts(), (std::vector<std::string>{"Sie müssen erst den benutzerdefinierten Fehler beseitigen."}));

  EXPECT_EQ(Rows("PostenId = 176 and MonatId = 76 and Datum = '20070401' and Betrag = 500 and Bestaetigt = 1"), 1);
  EXPECT_EQ(Rows("Bezeichnung = 'Kartenzahlung' and Typ = 2 and MonatId = 76 and BetrKontoId = 1"), 2);
  EXPECT_EQ(Rows("Bezeichnung = 'Einkauf' and Betrag = 45 and BetrKontoId = 1"), 1);
  EXPECT_EQ(Rows("Bezeichnung = 'Gehalt April' and Typ = 1 and Betrag = 2100 and Bestaetigt = 1"), 1);
  // Interest and the fee of the month as one entry of the account.
  EXPECT_EQ(Rows("MonatId = 76 and RefVertragPostenId = -3 and Typ = 2 and abs(Betrag - 2.3) < 0.001"), 1);
  EXPECT_EQ(CountRows("select count(*) as n from UserImport where UserImportStatus = 2;"), 7);
  for (int row = 0; CImportRecord* record = screen.RowRecord(row); ++row)
    ADD_FAILURE() << record->description << " is still shown with imported records hidden";
  EXPECT_EQ(screen.StatusLine(), "7 Buchungen übernommen, 0 offen") << "the emptied list is explained";
  SaveScreenshot(screen, "dialog284-importdatensaetze-nach-import");

  // The same statement once more: everything is known as imported.
  const std::string before = BookRows();
  shownOn140_.clear();
  screen.SetChecked(CImportRecordsScreen::kShowImportedId, true);
  ASSERT_EQ(screen.Session()->Rows().size(), 7u);
  EXPECT_EQ(Status(screen, "GEHALT APRIL"), "importiert");
  Press(screen, CImportRecordsScreen::kTransferId);
  EXPECT_TRUE(shownOn140_.empty());
  EXPECT_EQ(BookRows(), before);
  EXPECT_EQ(screen.StatusLine(), "0 Buchungen übernommen, 0 offen");
  screen.reject();
}

// A booking no rule knows: 140 starts it under the other side's name as
// confirmed, so one "OK" takes it; a booking left alone is counted open.
TEST_F(ImportScreensTest, ABookingWithoutRuleIsTakenWithOneOk) {
  dir_.Write("auszug_2007-04.csv",
             "07.04.2007;LASTSCHRIFT 4711 BLUMEN MEYER 07.04.;-12,00\n"
             "08.04.2007;DAUERAUFTRAG 0815 ZEITUNGSVERLAG NORD;-20,00\n");
  CImportRecordsScreen screen(Openers());
  screen.show();
  work_["LASTSCHRIFT 4711 BLUMEN MEYER 07.04."] = [](CTransferScreen& on140) {
    EXPECT_EQ(on140.ControlText(CTransferScreen::kTransferTextId), "BLUMEN MEYER");
    EXPECT_TRUE(on140.IsChecked(CTransferScreen::kConfirmedId));
    for (const auto& [id, name] : {std::pair{CTransferScreen::kConfirmedId, "bestätigt"},
                                   std::pair{CTransferScreen::kUnconfirmedId, "nicht bestätigt"}}) {
      EXPECT_EQ(on140.Control(id)->toolTip(), QString::fromUtf8(name));
      EXPECT_EQ(on140.Control(id)->accessibleName(), QString::fromUtf8(name));
    }
    SaveScreenshot(on140, "dialog140-import-uebernahme-ohne-regel");
    // Tab follows the form and passes the fields that only show the record;
    // the two picture buttons are one stop, the arrow keys choose.
    EXPECT_EQ(TabOrder(on140, *on140.Control(CTransferScreen::kRuleId)),
              (std::vector<std::string>{"Regel", "Datum", "Beschreibung", "Kategorie", "von Konto", "nach Konto",
                                        "bestätigt", "OK", "Abbrechen", "Prüfung und Zuweisung",
                                        "nicht importieren", "Hilfe"}));
  };
  Press(screen, CImportRecordsScreen::kTransferId);
  EXPECT_EQ(Rows("Bezeichnung = 'BLUMEN MEYER' and Betrag = 12 and Bestaetigt = 1"), 1);
  EXPECT_EQ(screen.StatusLine(), "1 Buchungen übernommen, 1 offen");
  EXPECT_TRUE(messages_.Texts().empty());
  screen.reject();
}

// Without a file there is nothing to read: the button says so until a path
// is given.
TEST_F(ImportScreensTest, ReadingAgainWaitsForAFileAndSaysWhy) {
  SaveImportScreenSettings(*book_->MaskData(), {kApril2007, kApril2007, 1, 0, 1, 1, 0, "", 0});
  book_->MaskData()->Store(Database(), 1);
  CImportRecordsScreen screen(Openers());
  screen.show();
  QWidget* readAgain = screen.Control(CImportRecordsScreen::kReadAgainId);
  EXPECT_FALSE(readAgain->isEnabled());
  EXPECT_EQ(readAgain->toolTip(), "Erst eine Importdatei oder ein Verzeichnis auswählen.");
  screen.SetControlText(CImportRecordsScreen::kPathId, QString::fromStdString(dir_.File("auszug_2007-04.csv")));
  EXPECT_TRUE(readAgain->isEnabled());
  EXPECT_TRUE(readAgain->toolTip().isEmpty());
  // The month lists show their longest month whole.
  for (int id : {CImportRecordsScreen::kFromId, CImportRecordsScreen::kToId}) {
    auto* months = screen.ControlAs<QComboBox>(id);
    months->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    EXPECT_GE(months->width(), months->sizeHint().width()) << id;
  }
  screen.reject();
}

// A line without an amount shows its reason on the list and on the
// transfer screen, and goes into the book with the amount typed there.
TEST_F(ImportScreensTest, ADamagedLineIsTransferredWithTheAmountTyped) {
  dir_.Write("auszug_2007-04.csv", "08.04.2007;KIOSK AM PARK;\n");
  CImportRecordsScreen screen(Openers());
  screen.show();
  ASSERT_NE(screen.Session(), nullptr);
  ASSERT_EQ(screen.Session()->Rows().size(), 1u);
  const int row = RowOf(screen, "KIOSK AM PARK");
  EXPECT_EQ(screen.List()->model()->index(row, 5).data().toString().toStdString(),
            "Fehler: In der Zeile steht kein Betrag.");
  // The column is narrower than the reason: its tool tip reads it whole.
  EXPECT_EQ(screen.List()->model()->index(row, 5).data(Qt::ToolTipRole).toString().toStdString(),
            "Fehler: In der Zeile steht kein Betrag.");
  EXPECT_EQ(screen.List()->model()->index(row, 4).data().toString(), "");
  SaveScreenshot(screen, "dialog284-importdatensaetze-beschaedigt");

  work_["KIOSK AM PARK"] = [](CTransferScreen& on140) {
    EXPECT_EQ(on140.ControlText(CTransferScreen::kStatusId).toStdString(),
              "Fehler in Zeile 1:\nIn der Zeile steht kein Betrag.\n"
              "Der Datensatz wird erst übernommen, wenn Betrag und Datum eingegeben sind.");
    EXPECT_FALSE(on140.ControlAs<CEditExt>(CTransferScreen::kAmountId)->isReadOnly());
    on140.SetControlText(CTransferScreen::kTransferTextId, "Zeitung");
    on140.SetControlText(CTransferScreen::kAmountId, "-2,50");
    SaveScreenshot(on140, "dialog140-import-uebernahme-beschaedigt");
    Press(on140, CTransferScreen::kAssignId);
    EXPECT_EQ(on140.Assignment().Record().assignment, kAssignmentAssigned);
  };
  Press(screen, CImportRecordsScreen::kTransferId);
  EXPECT_EQ(Rows("Bezeichnung = 'Zeitung' and Typ = 2 and Betrag = 2.5 and Datum = '20070408'"), 1);
  screen.reject();
}

// The filter, the context menu and its commands with their log lines, and
// the settings kept for the next opening.
TEST_F(ImportScreensTest, FilterAndContextMenuWorkOnTheRecordsAndClosingKeepsTheSettings) {
  {
    CImportScreenOpeners openers = Openers();
    std::string newRuleText;
    openers.ruleScreen = [&newRuleText](QWidget&, CImportRegelData& rule, CImportRecord&, CImportRecord*) {
      newRuleText = rule.Kennstring;
      return false;
    };
    CImportRecordsScreen screen(openers);
    screen.show();
    ASSERT_EQ(screen.Session()->Rows().size(), 7u);

    // A record no rule matches: undetermined, hidden without "nicht
    // zugeordnete"; problems stay visible.
    const std::string unknown = "UEBERWEISUNG OMA";
    std::ofstream(dir_.File("auszug_2007-04.csv"), std::ios::app) << "07.04.2007;" << unknown << ";25,00\n";
    Press(screen, CImportRecordsScreen::kReadAgainId);
    ASSERT_EQ(Status(screen, unknown), "undefiniert");
    screen.SetChecked(CImportRecordsScreen::kShowUnassignedId, false);
    EXPECT_EQ(Row(screen, unknown), nullptr);
    EXPECT_NE(Row(screen, "KARTE REWE"), nullptr);
    EXPECT_NE(Row(screen, "GEHALT APRIL"), nullptr);
    screen.SetChecked(CImportRecordsScreen::kShowUnassignedId, true);

    // Menu 291: without a rule "NEU", "Nicht importieren" only while open.
    std::unique_ptr<QMenu> menu = screen.ContextMenu(RowOf(screen, unknown));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), "Menu Regel NEU");
    std::map<int, bool> enabled;
    for (QAction* action : menu->actions())
      if (!action->isSeparator()) enabled[action->data().toInt()] = action->isEnabled();
    EXPECT_EQ(enabled, (std::map<int, bool>{{32781, true}, {32782, true}, {32788, true}, {32789, false}}));
    menu->popup(screen.mapToGlobal(QPoint(200, 260)));
    SaveScreenshot(*menu, "menu291-kontextmenue");
    menu->hide();
    EXPECT_EQ(screen.ContextMenu(RowOf(screen, "MIETE APRIL"))->title(), "Menu Regel BEARBEITEN");

    // "neue Regel erstellen" starts from the record's purpose; left without
    // saving, no rule is added.
    screen.RunCommand(CImportRecordsScreen::kCommandNewRule, RowOf(screen, unknown));
    EXPECT_EQ(newRuleText, unknown);
    EXPECT_EQ(Status(screen, unknown), "undefiniert");
    screen.RunCommand(CImportRecordsScreen::kCommandNotToImport, RowOf(screen, unknown));
    EXPECT_EQ(Status(screen, unknown), "Ok");
    EXPECT_EQ(Row(screen, unknown)->transferText, "keine Übernahme");
    std::unique_ptr<QMenu> assigned = screen.ContextMenu(RowOf(screen, unknown));
    for (QAction* action : assigned->actions()) {
      if (action->data().toInt() == CImportRecordsScreen::kCommandNotToImport) {
        EXPECT_FALSE(action->isEnabled());
      }
      if (action->data().toInt() == CImportRecordsScreen::kCommandResetStatus) {
        EXPECT_TRUE(action->isEnabled());
      }
    }
    screen.RunCommand(CImportRecordsScreen::kCommandResetStatus, RowOf(screen, unknown));
    EXPECT_EQ(Status(screen, unknown), "undefiniert");

    // A double-click on the record opens 140; cancelled, nothing changes.
    screen.OpenTransferScreen(RowOf(screen, unknown));
    EXPECT_EQ(shownOn140_, (std::vector<std::string>{unknown}));
    EXPECT_EQ(Status(screen, unknown), "undefiniert");

    screen.SetChecked(CImportRecordsScreen::kWholeRangeId, false);
    screen.SelectIndex(CImportRecordsScreen::kFormatId, 2);  // "Testbank": read again with it
    EXPECT_NE(Row(screen, "MIETE APRIL"), nullptr);
    screen.reject();
    EXPECT_EQ(CurrentImportPacket(), nullptr);
  }
  const std::vector<std::string> log = LogLines();
  for (const char* line : {"Init Importmaske", "Vor New CImportPacket", "Import laden erfolgreich",
                           "Neue Regel durchgeführt", "No Import durchgeführt", "Status zurücksetzen durchgeführt",
                           "Kontext-Menubearbeitung abgeschlosen.", "Maskenneuinitialisierung abgeschlossen.",
                           "open Dialog 284.", "close Dialog 284."})
    EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line;
  EXPECT_EQ(CountRows("select count(*) as n from MaskData where MaskId = 284 and GroupBy = 0 and Vertragstyp = 2;"),
            1);

  CImportRecordsScreen again(Openers());
  again.show();
  EXPECT_FALSE(again.IsChecked(CImportRecordsScreen::kWholeRangeId));
  EXPECT_EQ(again.SelectedIndex(CImportRecordsScreen::kFormatId), 2);
  EXPECT_EQ(again.ControlText(CImportRecordsScreen::kPathId).toStdString(), dir_.File("auszug_2007-04.csv"));
  again.SetChecked(CImportRecordsScreen::kFolderId, true);
  EXPECT_EQ(again.SelectedIndex(CImportRecordsScreen::kFormatId), 0);
  EXPECT_FALSE(again.Control(CImportRecordsScreen::kFormatId)->isEnabled());
  again.reject();
}

// A CAMT statement needs no format: its records are listed, the one in a
// foreign currency as damaged, the pending one as such, and the format list
// names the format the program keeps for CAMT.
TEST_F(ImportScreensTest, CamtStatementIsListedWithoutAFormat) {
  const CTestCamtEntry salary{"2007-04-02", "2000.00", "CRDT", "C1", "Muster AG", "Gehalt April"};
  const CTestCamtEntry bread{"2007-04-03", "3.20", "DBIT", "C2", "Baeckerei Korn", "Brot und Broetchen"};
  CTestCamtEntry fuel{"2007-04-05", "80.00", "DBIT", "", "Tankstelle Nord", "Tanken"};
  fuel.status = "PDNG";
  std::string xml = TestCamtDocument("camt.053.001.08", "DE44500105175407324931",
                                     {{"OPBD", "2007-04-01", "1000.00"}, {"CLBD", "2007-04-30", "2996.80"}},
                                     {salary, bread, fuel});
  // The bread was paid in dollars.
  const std::string euro = "<Amt Ccy=\"EUR\">3.20";
  xml.replace(xml.find(euro), euro.size(), "<Amt Ccy=\"USD\">3.20");
  dir_.Write("april.xml", xml);
  SaveImportScreenSettings(*book_->MaskData(), {kApril2007, kApril2007, 1, 0, 1, 1, 0, dir_.File("april.xml"), 0});
  book_->MaskData()->Store(Database(), 1);
  CImportRecordsScreen screen(Openers());
  screen.show();
  ASSERT_NE(screen.Session(), nullptr);
  ASSERT_EQ(screen.Session()->Rows().size(), 5u);
  EXPECT_NE(screen.ControlAs<QComboBox>(CImportRecordsScreen::kFormatId)->findText("CAMT (ISO 20022)"), -1);
  const int dollars = RowOf(screen, "Baeckerei Korn Brot und Broetchen");
  EXPECT_EQ(screen.List()->model()->index(dollars, 5).data().toString().toStdString(),
            "Fehler: Der Betrag ist in USD angegeben, nicht in Euro.");
  const CImportRecord* fuelRow = Row(screen, "Tankstelle Nord Tanken");
  ASSERT_NE(fuelRow, nullptr);
  EXPECT_TRUE(fuelRow->pending);
  ASSERT_EQ(messages_.Texts().size(), 1u);
  EXPECT_NE(messages_.Texts()[0].find("april.xml, Eintrag 4: Der Betrag ist in USD"), std::string::npos);
  SaveScreenshot(screen, "dialog284-importdatensaetze-camt");
  screen.reject();
}

TEST_F(ImportScreensTest, MainWindowsImportOpensTheRecordsScreen) {
  CFixedPreselection preselection;
  CMainWindow window(&preselection);
  window.show();
  ASSERT_TRUE(window.Control(CMainWindow::kImportId)->isEnabled());
  std::size_t rows = 0;
  OnNextModal([&rows](QWidget& modal) {
    auto* screen = qobject_cast<CImportRecordsScreen*>(&modal);
    ASSERT_NE(screen, nullptr);
    rows = screen->Session()->Rows().size();
    screen->reject();
  });
  window.ControlAs<QPushButton>(CMainWindow::kImportId)->click();
  EXPECT_EQ(rows, 7u);
  const std::vector<std::string> log = LogLines();
  EXPECT_NE(std::find(log.begin(), log.end(), "Init Importmaske"), log.end());
  window.hide();
}

}  // namespace
