// Two monthly statements of one bank, imported from the main window as a
// user would: the first file is unknown and its layout recognised, two
// rules are made on the way through the context menu, the records no rule
// knows are marked on the transfer screen as not to be imported; the next
// month's statement is read with the same format and the same rules.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "import/ImportPacket.h"
#include "import/rules/ImportRegel.h"
#include "import/screens/ImportRecordsScreen.h"
#include "import/screens/FormatScreen.h"
#include "import/screens/RuleListScreen.h"
#include "import/screens/RuleScreen.h"
#include "import/screens/TransferScreen.h"
#include "import/transfer/ImportRecord.h"
#include "model/BookData.h"
#include "model/Clock.h"
#include "model/FirstBook.h"
#include "model/MonthMath.h"
#include "storage/Result.h"
#include "ui/MainWindow.h"
#include "ui/ScreenRowsModel.h"
#include "ui/ScreenTestSupport.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

class ImportScenarioTest : public ::testing::Test {
 protected:
  ImportScenarioTest() {
    book_ = std::make_unique<CBookData>(folder_.Path().string());
    book_->StartUp();
    CFixedPreselection preset;
    CreateFirstBook(*book_, preset);
    // The March statement of the bank, and April's made from it.
    const std::string march =
        ReadFile(std::filesystem::path(PELLWICK_IMPORT_DATA) / "banks" / "direktbank_kontoblock.csv");
    std::string april = Replaced(Replaced(march, ".03.2024", ".04.2024"), "03/2024", "04/2024");
    april = Replaced(Replaced(april, "März", "April"), "Kartenzahlung 21.03.", "Kartenzahlung 21.04.");
    folder_.Write("umsatz_2024_03.csv", march);
    folder_.Write("umsatz_2024_04.csv", april);
  }

  int Count(const std::string& sql) { return book_->Database()->Query(sql).Int("n"); }

  // The rule screen of "neue Regel erstellen": a single entry of the
  // records whose purpose holds the text.
  static void MakeEntryRule(QWidget& modal, const std::string& text, const std::string& transferText, int kind) {
    auto* screen = qobject_cast<CRuleScreen*>(&modal);
    ASSERT_NE(screen, nullptr);
    CRuleScreenValues values = screen->Values();
    values.regelTyp = 3;
    values.useKennstring = values.kennstringPflicht = values.kennstringEnthalten = true;
    values.kennstring = text;
    values.uebernahmeText = transferText;
    values.vorgangsTyp = kind;
    screen->ShowValues(values);
    screen->Save();
  }

  // Every transfer screen that comes up: "nicht importieren", then OK.
  void AnswerEveryTransferScreen() {
    watcher_.setInterval(5);
    QObject::connect(&watcher_, &QTimer::timeout, [this] {
      auto* screen = qobject_cast<CTransferScreen*>(QApplication::activeModalWidget());
      if (screen == nullptr || !screen->isVisible()) return;
      notImported_.push_back(screen->Assignment().Record().description);
      screen->ControlAs<QPushButton>(CTransferScreen::kNotToImportId)->click();
      screen->ControlAs<QPushButton>(CTransferScreen::kOkId)->click();
    });
    watcher_.start();
  }

  // Reads the statement on the records screen, makes the rules asked for
  // and transfers; the records screen is closed.
  void ImportStatement(CMainWindow& window, const std::string& file, bool makeRules) {
    OnNextModal([&, file, makeRules](QWidget& modal) {
      auto* screen = qobject_cast<CImportRecordsScreen*>(&modal);
      ASSERT_NE(screen, nullptr);
      screen->SetControlText(CImportRecordsScreen::kPathId, QString::fromStdString(folder_.File(file)));
      screen->ControlAs<QPushButton>(CImportRecordsScreen::kReadAgainId)->click();
      listed_.push_back(static_cast<int>(screen->Session()->Rows().size()));
      if (makeRules) {
        OnNextModal([](QWidget& rule) { MakeEntryRule(rule, "Miete", "Miete", 2); });
        screen->RunCommand(CImportRecordsScreen::kCommandNewRule, RowContaining(*screen, "Miete"));
        OnNextModal([](QWidget& rule) { MakeEntryRule(rule, "Gehalt", "Gehalt", 1); });
        screen->RunCommand(CImportRecordsScreen::kCommandNewRule, RowContaining(*screen, "Gehalt"));
      } else {
        // The rule list shows the rules made last month.
        OnNextModal([this](QWidget& list) {
          auto* rules = qobject_cast<CRuleListScreen*>(&list);
          ASSERT_NE(rules, nullptr);
          ruleRows_ = rules->Model().rowCount();
          rules->ControlAs<QPushButton>(CRuleListScreen::kSaveId)->click();
        });
        screen->ControlAs<QPushButton>(CImportRecordsScreen::kRulesId)->click();
        // The format screen shows the format recognised for last month's file.
        OnNextModal([this](QWidget& formats) {
          auto* formatScreen = qobject_cast<CFormatScreen*>(&formats);
          ASSERT_NE(formatScreen, nullptr);
          formatShown_ = formatScreen->ControlText(CFormatScreen::kFormatListId).toStdString();
          QMetaObject::invokeMethod(&formats, "reject");
        });
        screen->ControlAs<QPushButton>(CImportRecordsScreen::kEditFormatsId)->click();
      }
      screen->ControlAs<QPushButton>(CImportRecordsScreen::kTransferId)->click();
      screen->ControlAs<QPushButton>(CImportRecordsScreen::kCloseId)->click();
    });
    window.ControlAs<QPushButton>(CMainWindow::kImportId)->click();
  }

  static int RowContaining(CImportRecordsScreen& screen, const std::string& text) {
    for (int row = 0; const CImportRecord* record = screen.RowRecord(row); ++row)
      if (record->description.find(text) != std::string::npos) return row;
    ADD_FAILURE() << "no record holds " << text;
    return -1;
  }

  CTemporaryDirectory folder_;
  CFixedClock clock_{CDate::FromYmd(2024, 4, 15)};
  CScopedClock installedClock_{clock_};
  CScriptedMessages messages_;
  std::unique_ptr<CBookData> book_;
  std::vector<std::string> notImported_;
  std::vector<int> listed_;
  int ruleRows_ = 0;
  std::string formatShown_;
  QTimer watcher_;
};

TEST_F(ImportScenarioTest, TwoMonthlyStatementsOfOneBankGoIntoTheBook) {
  CFixedPreselection preselection;
  CMainWindow window(&preselection);
  window.show();
  AnswerEveryTransferScreen();
  ImportStatement(window, "umsatz_2024_03.csv", true);
  ImportStatement(window, "umsatz_2024_04.csv", false);
  window.hide();

  // The six bookings and the balance line of each file.
  EXPECT_EQ(listed_, (std::vector<int>{7, 7}));
  EXPECT_EQ(notImported_.size(), 8u);
  EXPECT_EQ(Count("select count(*) as n from ImportFormat where Bezeichnung like 'Auto-Format%';"), 1);
  EXPECT_EQ(Count("select count(*) as n from ImportRegel where RegelTypId = 3;"), 2);
  EXPECT_GE(ruleRows_, 2);
  EXPECT_EQ(formatShown_, "Auto-Format umsatz_2024_03.csv");
  const int march = MonthId(2024, 3);
  const int april = MonthId(2024, 4);
  for (int month : {march, april}) {
    EXPECT_EQ(Count(StrFormat("select count(*) as n from Vorgang where Bezeichnung = 'Miete' and Typ = 2 and "
                              "Betrag = 750 and MonatId = %d;",
                              month)),
              1)
        << month;
    EXPECT_EQ(Count(StrFormat("select count(*) as n from Vorgang where Bezeichnung = 'Gehalt' and Typ = 1 and "
                              "abs(Betrag - 2480.15) < 0.001 and MonatId = %d;",
                              month)),
              1)
        << month;
  }
  EXPECT_EQ(Count("select count(*) as n from UserImport where UserImportStatus = 2 and ImportType = 1;"), 8);
}

}  // namespace
