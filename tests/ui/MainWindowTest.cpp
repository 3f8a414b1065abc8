// The main window on a book of 15 March 2009: grouping, collapsing, Escape,
// "Programm beenden" and what follows the bookkeeping screens.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include "monitoring/screens/MonitoringListModel.h"
#include "ui/MainWindow.h"
#include "ui/ScreenTestSupport.h"

namespace {

// Members are built in declaration order, so window_ comes after preselection_ and the pointer it
// takes already refers to a constructed object. The constructor shows the window so that the
// visibility checks below mean something.
class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() { window_.show(); }
  ~MainWindowTest() override { window_.hide(); }

  // Reads the display text of each row, top to bottom, so tests can look for headings as plain
  // strings.
  std::vector<std::string> RowTexts() {
    std::vector<std::string> texts;
    for (int row = 0; row < window_.Monitoring().rowCount(); ++row)
      texts.push_back(window_.Monitoring().index(row).data().toString().toStdString());
    return texts;
  }

  CScreenBook book_;
  CFixedPreselection preselection_;
  CMainWindow window_{&preselection_};
};

TEST_F(MainWindowTest, GroupsByMonthWithOneHeadingPerMonthAndByKind) {
  // The book's current month is September 2008; the period runs to December.
  const std::vector<std::string> byMonth = RowTexts();
  // September to December is four months, so grouping by month with one heading each yields at
  // least four rows.
  ASSERT_GE(byMonth.size(), 4u);
  EXPECT_EQ(byMonth.front(), "September 2008");
  EXPECT_NE(std::find(byMonth.begin(), byMonth.end(), "Dezember 2008"), byMonth.end());

  // Checking the radio button by itself must regroup the list; no refresh call is made.
  window_.ControlAs<QRadioButton>(CMainWindow::kByKindId)->setChecked(true);
  const std::vector<std::string> byKind = RowTexts();
  EXPECT_EQ(std::find(byKind.begin(), byKind.end(), "September 2008"), byKind.end());
  EXPECT_NE(std::find(byKind.begin(), byKind.end(), "Überwachte Konten"), byKind.end());
}

// Row 0 is the September heading and row 1 one of its findings. A click hides the findings, so row
// 1 becomes the next heading; a second click must restore exactly the earlier row count.
TEST_F(MainWindowTest, ClickingAHeadingCollapsesAndReopensItsGroup) {
  CMonitoringListModel& list = window_.Monitoring();
  const int before = list.rowCount();
  ASSERT_TRUE(list.Line(0)->IsHeading());
  ASSERT_FALSE(list.Line(1)->IsHeading()) << "September 2008 has findings (unconfirmed accounts)";
  list.ClickRow(0);
  EXPECT_LT(list.rowCount(), before);
  EXPECT_TRUE(list.Line(1)->IsHeading());
  list.ClickRow(0);
  EXPECT_EQ(list.rowCount(), before);
}

// With only the current month shown, both period lists are disabled and the list holds a single
// heading.
TEST_F(MainWindowTest, CurrentMonthOnlyDisablesThePeriodLists) {
  window_.ControlAs<QCheckBox>(CMainWindow::kCurrentMonthId)->setChecked(true);
  EXPECT_FALSE(window_.Control(CMainWindow::kFromId)->isEnabled());
  EXPECT_FALSE(window_.Control(CMainWindow::kToId)->isEnabled());
  int headings = 0;
  // IsHeading adds 1 for a heading and 0 otherwise, so the sum counts headings.
  for (int row = 0; row < window_.Monitoring().rowCount(); ++row) headings += window_.Monitoring().Line(row)->IsHeading();
  EXPECT_EQ(headings, 1);
}

// Neither the Escape key nor a direct reject() may close the window; it stays visible and
// unclosed.
TEST_F(MainWindowTest, EscapeLeavesItOpen) {
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&window_, &escape);
  window_.reject();
  EXPECT_TRUE(window_.isVisible());
  EXPECT_FALSE(window_.IsClosed());
}

TEST_F(MainWindowTest, ProgrammBeendenStoresTheSettingsAndTheBook) {
  window_.ControlAs<QRadioButton>(CMainWindow::kNoGroupingId)->setChecked(true);
  book_.Book().Book().Bezeichnung = "Haushalt";
  window_.ControlAs<QPushButton>(CMainWindow::kQuitId)->click();
  EXPECT_TRUE(window_.IsClosed());
  // The path is taken before End so the reopening below reads the same folder the window wrote to.
  const std::string folder = book_.Folder().Path().string();
  // Ending the book closes the debug log, so its last two lines must be the window's close and the
  // log's closing line.
  book_.End();
  EXPECT_TRUE(book_.Folder().Read("debug.log").ends_with("close Dialog 122.\nDebugdatei geschlossen.\n"));

  CBookData reopened(folder);
  ASSERT_EQ(reopened.StartUp(), 1);
  EXPECT_EQ(reopened.Book().Bezeichnung, "Haushalt");
  // The reopened book's mask data is loaded explicitly before FindMask looks for the main window's
  // settings.
  reopened.MaskData()->Load(*reopened.Database(), reopened.CurrentBookId());
  ASSERT_NE(reopened.MaskData()->FindMask(kMainWindowId), nullptr);
  const CMainWindowSettings stored = ReadMainWindowSettings(*reopened.MaskData()->FindMask(kMainWindowId));
  // 0 is what the "no grouping" radio button was stored as; the months are the September to
  // December period in effect.
  EXPECT_EQ(stored.grouping, 0);
  EXPECT_EQ(stored.firstMonthId, MonthId(2008, 9));
  EXPECT_EQ(stored.lastMonthId, MonthId(2008, 12));
}

TEST_F(MainWindowTest, AFailingStoreIsShownAndTheWindowStaysOpen) {
  // Dropping the book table makes storing fail. Exactly one message naming the table must appear,
  // and the window must stay open.
  book_.Book().Database()->Execute("drop table [Haushaltsbuch];");
  window_.ControlAs<QPushButton>(CMainWindow::kQuitId)->click();
  ASSERT_EQ(book_.Messages().Texts().size(), 1u);
  EXPECT_NE(book_.Messages().Texts().front().find("Haushaltsbuch"), std::string::npos) << book_.Messages().Texts().front();
  EXPECT_FALSE(window_.IsClosed()) << "closing now would lose what the store could not write";
  EXPECT_TRUE(window_.isVisible());
}

// Stands in for the bookkeeping screens: records which button opened it
// over which window, and runs what the test lets the screen do.
struct CRecordingOpeners {
  // Builds one opener per button id. Each opener records the id and its parent, then runs
  // screenAction if one is set. The openers capture this, so they must not outlive the recorder.
  CScreenOpeners For(const std::vector<int>& buttonIds) {
    CScreenOpeners openers;
    for (int id : buttonIds)
      openers[id] = [this, id](QWidget& parent) {
        opened.emplace_back(id, &parent);
        if (screenAction) screenAction();
      };
    return openers;
  }
  // One (button id, parent widget) pair per opening, in click order.
  std::vector<std::pair<int, QWidget*>> opened;
  // Optional; runs inside the opener, so its changes land while the screen counts as open.
  std::function<void()> screenAction;
};

// The four buttons that open bookkeeping screens. The import button is not among them, although it
// shows the same "later" tooltip.
constexpr int kBookkeepingButtons[] = {CMainWindow::kAccountsId, CMainWindow::kEntriesId, CMainWindow::kContractsId,
                                       CMainWindow::kClosingId};

TEST_F(MainWindowTest, BookkeepingButtonsWaitForTheirScreens) {
  // With no openers, every bookkeeping button is disabled and carries the "later" tooltip.
  // Installing a single opener enables only that button and clears its tooltip.
  window_.SetScreenOpeners({});
  for (int id : kBookkeepingButtons) {
    EXPECT_FALSE(window_.Control(id)->isEnabled()) << id;
    EXPECT_EQ(window_.Control(id)->toolTip().toStdString(), kComingLaterToolTip) << id;
  }
  EXPECT_EQ(window_.Control(CMainWindow::kImportId)->toolTip().toStdString(), kComingLaterToolTip);

  CRecordingOpeners openers;
  window_.SetScreenOpeners(openers.For({CMainWindow::kEntriesId}));
  EXPECT_TRUE(window_.Control(CMainWindow::kEntriesId)->isEnabled());
  EXPECT_TRUE(window_.Control(CMainWindow::kEntriesId)->toolTip().isEmpty());
  EXPECT_FALSE(window_.Control(CMainWindow::kAccountsId)->isEnabled());
  window_.ControlAs<QPushButton>(CMainWindow::kEntriesId)->click();
  ASSERT_EQ(openers.opened.size(), 1u);
  // The screen must be opened over the main window itself, not over some other widget.
  EXPECT_EQ(openers.opened.front(), std::make_pair(int(CMainWindow::kEntriesId), static_cast<QWidget*>(&window_)));
}

TEST_F(MainWindowTest, EveryBookkeepingScreenRebuildsTheListOnlyWithAlwaysRefresh) {
  CRecordingOpeners openers;
  window_.SetScreenOpeners(openers.For({std::begin(kBookkeepingButtons), std::end(kBookkeepingButtons)}));
  // modelReset on the monitoring model marks one rebuild of the list.
  QSignalSpy rebuilt(&window_.Monitoring(), &QAbstractItemModel::modelReset);
  for (bool always : {true, false}) {
    window_.SetChecked(CMainWindow::kAlwaysRefreshId, always);
    for (int id : kBookkeepingButtons) {
      // Cleared before each click so every count belongs to a single button.
      rebuilt.clear();
      window_.ControlAs<QPushButton>(id)->click();
      EXPECT_EQ(rebuilt.count(), always ? 1 : 0) << "button " << id << ", immer aktualisieren " << always;
    }
  }
  // Four buttons times two settings gives eight openings, whether or not the list was rebuilt.
  EXPECT_EQ(openers.opened.size(), 8u);
}

TEST_F(MainWindowTest, AfterTheContractScreenEntriesAreLinkedToTheContractsLeft) {
  CBookData& book = book_.Book();
  CVorgang* rentEntry = nullptr;
  for (CVorgang& entry : *book.Entries())
    if (entry.IsLive() && entry.contract && entry.contract->Bezeichnung == "Miete") rentEntry = &entry;
  ASSERT_NE(rentEntry, nullptr) << "the preselection's rent has due entries";
  const int rentId = rentEntry->RefVertragPostenId;

  // The contract screen deletes the rent completely.
  CRecordingOpeners openers;
  // Marks every contract with the rent's PostenId as deleted while the contract screen is open.
  // The main window then has to drop the references when the screen returns.
  openers.screenAction = [&] {
    for (CVertrag& contract : *book.Contracts())
      if (contract.PostenId == rentId) contract.MarkDeleted();
  };
  window_.SetScreenOpeners(openers.For({CMainWindow::kContractsId}));
  window_.ControlAs<QPushButton>(CMainWindow::kContractsId)->click();
  for (const CVorgang& entry : *book.Entries()) {
    if (!entry.IsLive()) continue;
    EXPECT_NE(entry.RefVertragPostenId, rentId) << "entry " << entry.PostenId << " still names the deleted rent";
    // Entries still referring to some contract must keep a resolved contract pointer, not a
    // dangling null.
    if (entry.RefersToContract()) {
      EXPECT_NE(entry.contract, nullptr) << entry.PostenId;
    }
  }
}

}  // namespace
