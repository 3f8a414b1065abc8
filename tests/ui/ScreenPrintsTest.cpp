// "Ausdruck" on the bookkeeping screens of the first book of 15 March 2009:
// the rows each screen hands to the print table, read from the built table.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QPushButton>
#include <functional>
#include <memory>

#include "accounting/screens/AccountScreen.h"
#include "accounting/screens/ContractScreen.h"
#include "accounting/screens/EntryScreen.h"
#include "accounting/screens/MonthClosingScreen.h"
#include "model/MonthMath.h"
#include "print/PrintJob.h"
#include "print/PrintTableSupport.h"
#include "storage/StrFormat.h"
#include "ui/EditExt.h"
#include "ui/ScreenTestSupport.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Keeps the dump of the pages it is shown.
class CDumpingPresenter : public IPrintPresenter {
 public:
  // The flag is ignored, and every call gets the same fixed metrics.
  const IPrintMetrics& Metrics(bool) override { return metrics_; }
  // Counts each call and keeps the dump of the whole table along with the page texts of the first
  // page. Each job shown must have at least one page.
  void Present(CPrintJob& job) override {
    ++shown;
    dump = DumpTable(job.Table());
    texts = job.Table().Pages()[0].texts;
  }

  int shown = 0;
  std::vector<std::string> dump;
  std::array<std::string, kPageTextSlots> texts;

 private:
  CFixedPrintMetrics metrics_{1000, 100000};
};

class ScreenPrintsTest : public ::testing::Test {
 protected:
  ScreenPrintsTest() {
    CBookData& book = book_.Book();
    // All entries are marked deleted and the months are stored, so screens print only what a test
    // adds in March 2009.
    book.Book().AktMonatId = MonthIdOfDate(March15());
    for (CVorgang& entry : *book.Entries()) entry.MarkDeleted();
    book.StoreMonths(book.CurrentBookId(), kAllLoadedMonths);
  }

  // The button must exist and be usable, or the helper fails before clicking.
  void Press(CDialogBase& screen, int buttonId) {
    auto* button = screen.ControlAs<QPushButton>(buttonId);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    button->click();
  }

  // Counts the rows of the [Vorlage] table that match the given condition.
  int Stored(const std::string& where) {
    return book_.Book().Database()->Query("select count(*) as n from [Vorlage] where " + where + ";").Int("n");
  }

  CScreenBook book_;
  CDumpingPresenter presenter_;
  // Declared after the presenter, so the presenter exists before it is installed and is
  // uninstalled before it is destroyed.
  CScopedInstall<IPrintPresenter> installed_{presenter_};
};

TEST_F(ScreenPrintsTest, TheEntryScreenPrintsItsListedEntriesSignedAndStoresTheTemplate) {
  CEntryScreen screen;
  screen.show();
  // Typed expense amounts print negative with two places: "12,5" becomes -12.50, and with "500"
  // the total row is -512.50.
  for (const auto& [name, amount] : {std::pair{"Bäcker", "12,5"}, std::pair{"Miete", "500"}}) {
    ASSERT_EQ(screen.NewEntry(), 1);
    screen.ControlAs<CEditExt>(CEntryScreen::kNameId)->setText(QString::fromUtf8(name));
    screen.ControlAs<CEditExt>(CEntryScreen::kExpenseAmountId)->setText(amount);
    ASSERT_EQ(screen.ApplyEdit(), 1);
  }
  Press(screen, CEntryScreen::kPrintId);
  ASSERT_EQ(presenter_.shown, 1);
  EXPECT_THAT(presenter_.dump, ElementsAre("0 1.1: Beschreibung* | Datum* | Betrag*",  //
                                           "0 1.2: Bäcker | 15.03.2009 | -12.50",      //
                                           "0 1.3: Miete | 15.03.2009 | -500.00",      //
                                           "5 1.4: Gesamtsumme* |  | -512.50*"));
  // Printing stores template 1 under print id 103, marked as last used.
  EXPECT_EQ(Stored("DruckId = 103 and VorlageId = 1 and LastUsed = 1"), 1);
  EXPECT_EQ(screen.PrintFilterText(), "März 2009, mit unbestätigten Vorgängen");
}

struct CScreenCase {
  std::function<std::unique_ptr<CDialogBase>()> open;
  int printButton;
  std::string headings;  // the column heading row of the default template
  std::string filterText;
  // When false, no row of the dump may mention "Gesamtsumme".
  bool grandTotal = true;  // the default template sums the columns
};

TEST_F(ScreenPrintsTest, TheAccountContractAndClosingScreensPrintTheirRowsUnderTheirPrintIds) {
  const CScreenCase cases[] = {
      {[] { return std::make_unique<CAccountScreen>(); }, CAccountScreen::kPrintId,
       "0 1.1: Konto* | Betrag Anfang Monat* | Monat*", "von September 2008 bis Juni 2009"},
      {[] { return std::make_unique<CContractScreen>(); }, CContractScreen::kPrintId,
       "0 1.1: Bezeichnung* | Betrag abs* | Monat* | Kategorie*", ""},
      {[] { return std::make_unique<CMonthClosingScreen>(); }, CMonthClosingScreen::kPrintId,
       "0 1.1: Gruppe* | Beschreibung* | Vorgangstyp* | Betrag abs*", "für März 2009", false},
  };
  for (const CScreenCase& c : cases) {
    SCOPED_TRACE(c.headings);
    // Reset so each screen must call the presenter exactly once.
    presenter_.shown = 0;
    std::unique_ptr<CDialogBase> screen = c.open();
    screen->show();
    Press(*screen, c.printButton);
    ASSERT_EQ(presenter_.shown, 1);
    // At least the heading row, one row and a last row are expected.
    ASSERT_GE(presenter_.dump.size(), 3u);
    EXPECT_EQ(presenter_.dump[0], c.headings);
    if (c.grandTotal) {
      EXPECT_THAT(presenter_.dump.back(), ::testing::StartsWith("5 1."));
      EXPECT_THAT(presenter_.dump.back(), HasSubstr(": Gesamtsumme*"));
    } else {
      EXPECT_THAT(presenter_.dump, ::testing::Not(::testing::Contains(HasSubstr("Gesamtsumme"))));
    }
    EXPECT_EQ(screen->PrintFilterText(), c.filterText);
    // Each screen's template is stored under its own dialog id, marked as last used.
    EXPECT_EQ(Stored(StrFormat("DruckId = %d and LastUsed = 1", screen->DialogId())), 1);
  }
}

}  // namespace
