// The graph screens on the offscreen platform with the forecast's small book
// of January to March 2008: what their lists show, the charts the filters
// choose, the "Grafik" buttons that open them, their settings after closing,
// "Ausdruck" into a PDF file, and a screenshot of each.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTreeView>
#include <cmath>
#include <filesystem>
#include <set>

#include "ForecastFixture.h"
#include "accounting/screens/AccountScreen.h"
#include "accounting/screens/ContractScreen.h"
#include "accounting/screens/EntryScreen.h"
#include "accounting/screens/MonthClosingScreen.h"
#include "forecast/screens/ClosingChartScreen.h"
#include "forecast/screens/ContractAnalysisScreen.h"
#include "forecast/screens/ChartWidget.h"
#include "forecast/screens/EntryAnalysisScreen.h"
#include "forecast/screens/ForecastScreen.h"
#include "forecast/screens/ForecastTreeModel.h"
#include "model/ColorTable.h"
#include "print/PrintJob.h"
#include "print/screens/PrintPainter.h"
#include "print/screens/QtPrintMetrics.h"
#include "support/ScriptedMessages.h"
#include "ui/HelpTexts.h"
#include "ui/Screenshot.h"
#include "ui/ScreenRowsModel.h"
#include "ui/ScreenTestSupport.h"

namespace {

class GraphScreensTest : public ForecastFixture {
 protected:
  void SetUp() override {
    ForecastFixture::SetUp();
    DropPassedOverEntries();
    // Standard colours are filled before any screen is built, so an account's row can take its
    // chart colour.
    ProcessColorTable().FillStandard();
  }
  static QString Cell(const CGraphScreen& screen, int row, int column) {
    // The display text of one cell of the screen's list model.
    return screen.Model().data(screen.Model().index(row, column)).toString();
  }
  static void Click(CDialogBase& screen, int id) {
    auto* button = screen.ControlAs<QAbstractButton>(id);
    // A fatal assertion in this void helper returns only from the helper, and the test then goes
    // on as failed.
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    button->click();
  }
  CScriptedMessages messages_;
};

TEST_F(GraphScreensTest, EntryAnalysisListsTheChosenCategoriesAndKeepsItsFilter) {
  {
    CEntryAnalysisScreen screen;
    screen.show();
    // With no stored filter, the screen starts at the current month.
    EXPECT_EQ(screen.FirstMonth(), kMarch);  // a new row starts at the current month
    screen.SetMonths(kJanuary, kMarch);
    screen.SetChecked(CEntryAnalysisScreen::kContractsId, false);
    screen.Refresh();
    // Only "Lebensmittel": "Gehalt" has income and the contract's 7 EUR.
    ASSERT_EQ(screen.Model().rowCount(), 1);
    EXPECT_EQ(Cell(screen, 0, 0), "Lebensmittel");
    EXPECT_EQ(Cell(screen, 0, 1), "80.00");
    EXPECT_EQ(Cell(screen, 0, 2), "150.00");
    EXPECT_EQ(Cell(screen, 0, 3), "230.00");
    // Column 3 is 80 + 150 = 230, and column 4 is 230 / 3 rounded to two decimals.
    EXPECT_EQ(Cell(screen, 0, 4), "76.67");
    EXPECT_EQ(screen.PrintFilterText(), "von Januar 2008 bis März 2008 Monatsansicht, Ausgaben, ohne Verträge");
    // The view radios switch the chart; the row's check box hides its series.
    screen.ControlAs<QRadioButton>(CEntryAnalysisScreen::kShareViewId)->setChecked(true);
    EXPECT_EQ(screen.ShownChart().Kind(), kChartPie);
    // Unchecking the row through the model hides its series from the pie.
    screen.Model().setData(screen.Model().index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_TRUE(screen.ShownChart().ShownSeries().empty());
    Click(screen, CEntryAnalysisScreen::kSelectAllId);
    EXPECT_EQ(screen.ShownChart().ShownSeries().size(), 1u);
    // Income lists the salary.
    screen.ControlAs<QRadioButton>(CEntryAnalysisScreen::kIncomeId)->setChecked(true);
    EXPECT_EQ(Cell(screen, 0, 0), "Gehalt");
    EXPECT_EQ(Cell(screen, 0, 3), "4100.00");
    SaveScreenshot(screen, "analysis_116");
    // Closing stores the filter, which is read back below.
    Click(screen, CGraphScreen::kCloseId);
    EXPECT_TRUE(screen.IsClosed());
  }
  CMaskDataList stored;
  stored.Load(Database(), 1);
  // The stored filter is the state at closing: pie view, income, no contracts.
  const CEntryAnalysisFilter filter = ReadEntryAnalysisFilter(stored, kMarch);
  EXPECT_EQ(filter.firstMonth, kJanuary);
  EXPECT_EQ(filter.view, kChartPie);
  EXPECT_EQ(filter.direction, kAnalysisIncome);
  EXPECT_FALSE(filter.contracts);
  EXPECT_TRUE(filter.stocks);  // the hidden "Vorratsverbrauch"
  CEntryAnalysisScreen reopened;
  reopened.show();
  EXPECT_EQ(reopened.FirstMonth(), kJanuary);
  EXPECT_TRUE(reopened.IsChecked(CEntryAnalysisScreen::kShareViewId));
  EXPECT_EQ(reopened.ShownChart().Kind(), kChartPie);
}

// The inputs of a screen that have no name for screen readers: no
// accessible name, no label naming them, no text of their own.
std::vector<std::string> UnnamedInputs(QWidget& screen) {
  // Buddies are collected in a first pass, so the second pass can test each input against them.
  std::set<const QWidget*> labelled;
  for (const QLabel* label : screen.findChildren<QLabel*>())
    if (label->buddy()) labelled.insert(label->buddy());
  std::vector<std::string> unnamed;
  for (QWidget* widget : screen.findChildren<QWidget*>()) {
    const auto* button = qobject_cast<QAbstractButton*>(widget);
    // Only buttons, combo boxes and tree views count as inputs here.
    const bool input = button || qobject_cast<QComboBox*>(widget) || qobject_cast<QTreeView*>(widget);
    if (!input || labelled.contains(widget) || !widget->accessibleName().isEmpty()) continue;
    // A button's own text names it; combo boxes and trees need a label or an accessible name.
    if (button && !button->text().isEmpty()) continue;
    // Class names are returned, so a failure shows which kinds of input lack a name.
    unnamed.push_back(widget->metaObject()->className());
  }
  return unnamed;
}

TEST_F(GraphScreensTest, EveryInputIsNamedAndExplainedWithAHelpPage) {
  CEntryAnalysisScreen entries;
  CContractAnalysisScreen contracts;
  CClosingChartScreen closing;
  CForecastScreen forecast;
  for (CGraphScreen* screen : std::initializer_list<CGraphScreen*>{&entries, &contracts, &closing, &forecast}) {
    screen->show();
    const std::string title = screen->windowTitle().toStdString();
    // Each screen is shown before it is checked, and the window title tells which screen failed.
    EXPECT_EQ(UnnamedInputs(*screen), std::vector<std::string>{}) << title;
    for (const CControlDescriptor& entry : screen->Controls())
      if (entry.helpTopic != 0) {
        EXPECT_FALSE(ProcessHelp().Texts().Text(entry.helpTopic).empty()) << title << " " << entry.helpTopic;
      }
    // Each screen must also have a help page file in the help folder.
    EXPECT_TRUE(std::filesystem::exists(ProcessHelp().Folder() / ProcessHelp().PageOfScreen(screen->DialogId())))
        << title;
  }
}

// Which screen the "Grafik" button of a screen opens.
template <class Opened>
bool Opens(CDialogBase& screen, int buttonId) {
  screen.show();
  bool opened = false;
  // The handler is set up before the click that opens the screen. It records the type of the modal
  // and closes it, so the click returns.
  OnNextModal([&](QWidget& modal) {
    opened = dynamic_cast<Opened*>(&modal) != nullptr;
    modal.close();
  });
  auto* button = screen.ControlAs<QAbstractButton>(buttonId);
  // A missing or disabled button counts as not opening anything, and it is not clicked.
  if (!button || !button->isEnabled()) return false;
  button->click();
  return opened;
}

// A month outside the loading window is loaded before it is counted.
TEST_F(GraphScreensTest, AMonthNotInMemoryIsLoadedBeforeItCounts) {
  // March is dropped and taken out of the loading window, so counting it needs a reload.
  book_->DropMonth(kMarch);
  book_->UnloadMonthFromWindow(kMarch);
  CEntryAnalysisScreen screen;
  screen.show();
  screen.SetMonths(kJanuary, kMarch);
  screen.Refresh();
  EXPECT_TRUE(book_->Months()->FindMonth(kMarch)->loaded);
  EXPECT_DOUBLE_EQ(screen.Analysis().Rows().ValueOf(kAnalysisExpenses, kFood, kMarch), 520.0);
  // The load happens without any message to the user.
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});
}

TEST_F(GraphScreensTest, TheGrafikButtonsOpenTheirScreens) {
  CEntryScreen entries;
  EXPECT_TRUE(Opens<CEntryAnalysisScreen>(entries, CEntryScreen::kGraphId));
  CMonthClosingScreen closing;
  EXPECT_TRUE(Opens<CClosingChartScreen>(closing, CMonthClosingScreen::kChartId));
  CContractScreen contracts;
  EXPECT_TRUE(Opens<CContractAnalysisScreen>(contracts, CContractScreen::kChartId));
  CAccountScreen accounts;
  EXPECT_TRUE(Opens<CForecastScreen>(accounts, CAccountScreen::kGraphId));
}

void Type(CDialogBase& screen, int id, const QString& text) {
  auto* field = screen.ControlAs<QLineEdit>(id);
  ASSERT_NE(field, nullptr);
  ASSERT_TRUE(field->isEnabled());
  // The content is selected first so the typed text replaces it. keyClicks sends key events, so
  // the field reacts as it would to a user.
  field->selectAll();
  QTest::keyClicks(field, text);
}

TEST_F(GraphScreensTest, ForecastShowsItsItemsAndForecastMonthsAndKeepsAnEdit) {
  // Declared outside the block so the reopened screen can check the amount stored by the first
  // one.
  double half = 0.0;
  {
    CForecastScreen screen;
    screen.show();
    screen.SetMonths(kJanuary, kMarch);
    screen.Refresh();
    EXPECT_EQ(screen.ControlText(CForecastScreen::kLastForecastId), "");
    EXPECT_EQ(screen.ShownChart().Kind(), kChartMonthBars);
    // Typing 2 extends the chart to May and shows that month as the last forecast.
    Type(screen, CForecastScreen::kForecastMonthsId, "2");
    EXPECT_EQ(screen.ControlText(CForecastScreen::kLastForecastId), "Mai 2008");
    EXPECT_EQ(screen.ShownChart().LastMonth(), kMarch + 2);
    screen.ControlAs<QSpinBox>(CForecastScreen::kForecastMonthsUpDownId)->stepDown();
    EXPECT_EQ(screen.Session().Settings().forecastMonths, 1);  // a wide chart steps by one month
    // The first step goes from 1 to 0, and the second leaves it at 0.
    screen.ControlAs<QSpinBox>(CForecastScreen::kForecastMonthsUpDownId)->stepDown();
    screen.ControlAs<QSpinBox>(CForecastScreen::kForecastMonthsUpDownId)->stepDown();
    EXPECT_EQ(screen.Session().Settings().forecastMonths, 0);
    EXPECT_EQ(screen.ControlText(CForecastScreen::kLastForecastId), "");
    // Three months and the day view are set here, then checked after reopening.
    Type(screen, CForecastScreen::kForecastMonthsId, "3");
    screen.ControlAs<QRadioButton>(CForecastScreen::kDayViewId)->setChecked(true);
    EXPECT_EQ(screen.ShownChart().Kind(), kChartDayLines);

    // The accounts with their items; an account in its chart colour.
    CForecastTreeModel& tree = screen.Tree();
    ASSERT_EQ(tree.rowCount(), 2);
    const QModelIndex giro = tree.index(0, 0);
    EXPECT_EQ(tree.data(giro).toString(), "Girokonto");
    EXPECT_EQ(tree.data(giro, Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_TRUE(tree.data(giro, Qt::ForegroundRole).isValid());
    EXPECT_EQ(tree.rowCount(giro), 2);  // "Zugänge", "Abgänge"
    // Toggled to ignored without "ignorierte Einträge anzeigen": gone at once.
    screen.ControlAs<QCheckBox>(CForecastScreen::kShowIgnoredId)->setChecked(false);
    CAusblick* food = Forecast().Find(ItemKey(kItemCategory, kGiro, kFood, kOutgoing));
    ASSERT_NE(food, nullptr);
    // Unchecking the row marks the item ignored, and with ignored rows hidden the row disappears
    // at once.
    tree.setData(tree.IndexOf(food), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_FALSE(tree.IndexOf(food).isValid());
    EXPECT_TRUE(food->Ignorieren);

    // A contract's amount: percentage coupled, "Termin"/"verteilt" left alone.
    CAusblick* rent = Forecast().Find(ItemKey(kItemContract, kGiro, kRent, kOutgoing));
    ASSERT_NE(rent, nullptr);
    screen.Select(rent);
    Click(screen, CForecastScreen::kEditId);
    // While editing, the edit button turns into the one that confirms the form.
    EXPECT_EQ(screen.ControlText(CForecastScreen::kEditId), "Eintrag\nOK");
    EXPECT_FALSE(screen.Control(CForecastScreen::kSpreadId)->isEnabled());
    EXPECT_FALSE(screen.Control(CForecastScreen::kNameId)->isEnabled());
    // 50 percent fills the amount with half of MaxBetrag. The daily field shows that amount over
    // 30, rounded to two decimals.
    Type(screen, CForecastScreen::kPercentId, "50");
    half = rent->MaxBetrag * 0.5;
    EXPECT_DOUBLE_EQ(screen.Number(CForecastScreen::kAmountId), half);
    EXPECT_DOUBLE_EQ(screen.Number(CForecastScreen::kDailyId), std::round(half / 30.0 * 100.0) / 100.0);
    SaveScreenshot(screen, "forecast_114");
    // Closing while editing: Cancel keeps the screen, Yes takes the form.
    messages_.Answer(kAnswerOther);
    Click(screen, CGraphScreen::kCloseId);
    EXPECT_FALSE(screen.IsClosed());
    EXPECT_TRUE(screen.Session().IsEditing());
    messages_.Answer(kAnswerYes);
    Click(screen, CGraphScreen::kCloseId);
    EXPECT_TRUE(screen.IsClosed());
    EXPECT_EQ(messages_.Texts().back(), "Wollen Sie die Änderungen von Miete übernehmen ?");
  }
  CForecastScreen reopened;
  reopened.show();
  EXPECT_EQ(reopened.Session().Settings().forecastMonths, 3);
  EXPECT_EQ(reopened.ShownChart().Kind(), kChartDayLines);
  EXPECT_FALSE(reopened.IsChecked(CForecastScreen::kShowIgnoredId));
  const CAusblick* rent = Forecast().Find(ItemKey(kItemContract, kGiro, kRent, kOutgoing));
  ASSERT_NE(rent, nullptr);
  EXPECT_DOUBLE_EQ(rent->Betrag, half);
  // A new special item is dropped on "Eintrag\nabbrechen"; "No" on closing drops the form.
  Click(reopened, CForecastScreen::kNewId);
  ASSERT_TRUE(reopened.Session().IsEditing());
  EXPECT_TRUE(reopened.Control(CForecastScreen::kSpecialKindId)->isEnabled());
  EXPECT_FALSE(reopened.Control(CForecastScreen::kPercentId)->isEnabled());
  // Delete while editing a new item drops it and ends the edit.
  Click(reopened, CForecastScreen::kDeleteId);
  EXPECT_FALSE(reopened.Session().IsEditing());
  reopened.Select(rent);
  Click(reopened, CForecastScreen::kEditId);
  // No on closing drops the open form and still closes.
  messages_.Answer(kAnswerNo);
  Click(reopened, CGraphScreen::kCloseId);
  EXPECT_TRUE(reopened.IsClosed());
}

TEST_F(GraphScreensTest, ContractAnalysisComparesPaymentsWithWhatTheContractsExpect) {
  CContractAnalysisScreen screen;
  screen.show();
  screen.SetMonths(kJanuary, kMarch);
  screen.Refresh();
  ASSERT_EQ(screen.Model().rowCount(), 1);
  EXPECT_EQ(Cell(screen, 0, 0), "Miete");
  EXPECT_EQ(Cell(screen, 0, 1), "500.00");
  EXPECT_EQ(Cell(screen, 0, 2), "520.00");
  EXPECT_EQ(Cell(screen, 0, 3), "1020.00");  // February's rent paid in March counts once
  EXPECT_EQ(Cell(screen, 0, 4), "500.00");
  EXPECT_EQ(screen.ShownChart().Kind(), kChartMonthBars);
  // Stacking is an option of the month view only.
  EXPECT_TRUE(screen.Control(CContractAnalysisScreen::kMonthStackedId)->isEnabled());
  EXPECT_FALSE(screen.Control(CContractAnalysisScreen::kDayStackedId)->isEnabled());
  // The deviation view draws pair bars, and stacking is then turned off for both views.
  screen.ControlAs<QRadioButton>(CContractAnalysisScreen::kDeviationViewId)->setChecked(true);
  EXPECT_EQ(screen.ShownChart().Kind(), kChartPairBars);
  EXPECT_FALSE(screen.Control(CContractAnalysisScreen::kMonthStackedId)->isEnabled());
  EXPECT_EQ(screen.PrintFilterText(),
            "von Januar 2008 bis März 2008, Ausgaben, Abweichungsgrafik vom Vorgabewert mit unbestätigten Vorgängen");
  // Switching to transfers lists the savings transfer instead of the rent.
  screen.ControlAs<QRadioButton>(CContractAnalysisScreen::kTransfersId)->setChecked(true);
  ASSERT_EQ(screen.Model().rowCount(), 1);
  EXPECT_EQ(Cell(screen, 0, 0), "Sparrate");
  SaveScreenshot(screen, "analysis_117");
  Click(screen, CGraphScreen::kCloseId);
  CMaskDataList stored;
  stored.Load(Database(), 1);
  const CContractAnalysisFilter filter = ReadContractAnalysisFilter(stored, kMarch);
  // The stored filter keeps the deviation view and the transfer choice.
  EXPECT_EQ(filter.view, kChartPairBars);
  EXPECT_EQ(filter.contractType, kAnalysisContractTransfers);
}

TEST_F(GraphScreensTest, ClosingChartShowsEveryMonthAndOneSeriesPerAccount) {
  for (CBestandsdaten& account : *book_->Accounts()) {
    // Each account's month amount is 100 × PostenId × month number, from 1 for January to 3 for
    // March. The end-of-month amount adds 40 × PostenId.
    account.Betrag = 100.0 * account.PostenId * (account.MonatId - kJanuary + 1);
    account.BetragEndMonat = account.Betrag + 40.0 * account.PostenId;
  }
  CClosingChartScreen screen;
  screen.show();
  screen.SetMonths(kJanuary, kMarch);
  screen.Refresh();
  ASSERT_EQ(screen.Model().rowCount(), 3);
  EXPECT_EQ(Cell(screen, 0, 0), "Januar 2008");
  // As the month closing counts them: Girokonto 100, Sparbuch 200 and the
  // inactive account's 400, the stock left out; growing to February's 1400.
  EXPECT_EQ(Cell(screen, 0, 2), "700.00");
  // Column 3 also shows 700.
  EXPECT_EQ(Cell(screen, 0, 3), "700.00");
  // The account choice stays disabled until the uncaptured statistic is chosen, which then shows
  // two series with the Girokonto second.
  EXPECT_FALSE(screen.Control(CClosingChartScreen::kAccountId)->isEnabled());
  EXPECT_EQ(screen.ShownChart().ShownSeries().size(), 1u);
  screen.ControlAs<QRadioButton>(CClosingChartScreen::kUncapturedId)->setChecked(true);
  EXPECT_TRUE(screen.Control(CClosingChartScreen::kAccountId)->isEnabled());
  ASSERT_EQ(screen.ShownChart().ShownSeries().size(), 2u);
  EXPECT_EQ(screen.ShownChart().Series(1).name, "Girokonto");
  EXPECT_EQ(screen.PrintFilterText(), "von Januar 2008 bis März 2008 Nicht erfaßte Einahmen/Ausgaben");
  SaveScreenshot(screen, "analysis_192");
  Click(screen, CGraphScreen::kCloseId);
  CMaskDataList stored;
  stored.Load(Database(), 1);
  // The stored statistic is the one chosen before closing.
  EXPECT_EQ(ReadClosingChartFilter(stored, kMarch).statistic, kStatUncaptured);
}

// Prints into a PDF file on the real path of the program's printing, and
// makes PNG pages of it.
class CPdfPresenter final : public IPrintPresenter {
 public:
  // The PDF is A4 at 300 dots per inch.
  explicit CPdfPresenter(const std::string& file) : writer_(QString::fromStdString(file)) {
    writer_.setPageSize(QPageSize(QPageSize::A4));
    writer_.setResolution(300);
  }
  const IPrintMetrics& Metrics(bool landscape) override {
    // The orientation is set before the metrics are made, so they measure the page as it will
    // print. New metrics are made on each call.
    SetPrintOrientation(writer_, landscape);
    metrics_ = std::make_unique<CQtPrintMetrics>(writer_);
    return *metrics_;
  }
  void Present(CPrintJob& job) override {
    // The page count comes from the job's table. printed is what PrintTableDocument returns, which
    // the tests expect to be 1.
    pages = job.Table().PageCount();
    printed = PrintTableDocument(writer_, job.Table());
  }
  int pages = 0;
  int printed = 0;

 private:
  QPdfWriter writer_;
  std::unique_ptr<CQtPrintMetrics> metrics_;
};

std::string RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  // After 30 seconds without finishing, or with a non-zero exit code, the result is a "failed:"
  // text instead of the output, so the text searches that follow do not match.
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return "failed: " + program.toStdString();
  return process.readAllStandardOutput().toStdString();
}

TEST_F(GraphScreensTest, EntryAnalysisPrintsItsChartWithLegendAndRows) {
  const std::string pdf = dir_.File("Analyse.pdf");
  CPdfPresenter presenter(pdf);
  CScopedInstall<IPrintPresenter> installed(presenter);
  CEntryAnalysisScreen screen;
  screen.show();
  screen.SetMonths(kJanuary, kMarch);
  screen.Refresh();
  // The print goes through the presenter installed above, so it lands in the PDF file.
  Click(screen, CGraphScreen::kPrintId);
  ASSERT_EQ(presenter.printed, 1);
  // pdftotext writes the page text with its layout to standard output, named by "-".
  const std::string text = RunTool("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
  EXPECT_NE(text.find("Lebensmittel"), std::string::npos);
  EXPECT_NE(text.find("Februar 2008"), std::string::npos);
  EXPECT_NE(text.find("Kategrie"), std::string::npos);
  const std::filesystem::path folder = PELLWICK_SCREENSHOT_DIR;
  std::filesystem::create_directories(folder);
  const QString prefix = QString::fromStdString((folder / "print_analysis_116").string());
  // pdftoppm renders only page 1, at 60 dots per inch, as a PNG named by the prefix plus the page
  // number.
  RunTool("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", QString::fromStdString(pdf), prefix});
  EXPECT_TRUE(std::filesystem::exists(folder / "print_analysis_116-1.png"));
}

}  // namespace

namespace {

TEST_F(GraphScreensTest, ForecastPrintsItsChartWithARowPerAccountAndMonth) {
  const std::string pdf = dir_.File("Prognose.pdf");
  CPdfPresenter presenter(pdf);
  CScopedInstall<IPrintPresenter> installed(presenter);
  CForecastScreen screen;
  screen.show();
  screen.SetMonths(kJanuary, kMarch);
  screen.Refresh();
  // One forecast month adds "Prognose bis April 2008" to the printed filter text.
  Type(screen, CForecastScreen::kForecastMonthsId, "1");
  EXPECT_EQ(screen.PrintFilterText(), "von Januar 2008 bis März 2008 Monatsansicht, Prognose bis April 2008");
  Click(screen, CGraphScreen::kPrintId);
  ASSERT_EQ(presenter.printed, 1);
  const std::string text = RunTool("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
  EXPECT_NE(text.find("Girokonto"), std::string::npos);
  EXPECT_NE(text.find("Sparbuch"), std::string::npos);
  // April is the forecast month, so its rows must reach the printed table.
  EXPECT_NE(text.find("April 2008"), std::string::npos);
  const std::filesystem::path folder = PELLWICK_SCREENSHOT_DIR;
  std::filesystem::create_directories(folder);
  const QString prefix = QString::fromStdString((folder / "print_forecast_114").string());
  RunTool("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", QString::fromStdString(pdf), prefix});
  EXPECT_TRUE(std::filesystem::exists(folder / "print_forecast_114-1.png"));
}

}  // namespace
