// The contract screen and the month closing screen drawn with the first
// book's contracts into <build>/screenshots, for looking at them.

#include <gtest/gtest.h>

#include <QTreeView>

#include "accounting/screens/ContractScreen.h"
#include "accounting/screens/MonthClosingScreen.h"
#include "model/MonthMath.h"
#include "ui/ScreenTestSupport.h"
#include "ui/Screenshot.h"

namespace {

TEST(ContractScreenshotsTest, TheContractAndClosingScreensAreDrawnWithSampleData) {
  CScreenBook book;
  // The current month is set to March 2009 before either screen opens, so both pictures are drawn
  // for that month.
  book.Book().Book().AktMonatId = MonthId(2009, 3);
  // Empties the contract screen's static filter, so the list does not start from a filter left by
  // an earlier screen in the same process.
  CContractScreen::KeptFilter() = {};
  {
    CContractScreen screen;
    screen.show();
    screen.SetChecked(CContractScreen::kByContractsId, true);
    screen.SelectRow(1);
    // Only a non-empty result from SaveScreenshot is checked; the saved pictures themselves are
    // for a person to look at.
    EXPECT_FALSE(SaveScreenshot(screen, "dialog104-vertraege").empty());
    screen.NewContract();
    screen.SetControlText(CContractScreen::kNameId, "Kfz-Versicherung");
    screen.SetControlText(CContractScreen::kExpenseAmountId, "360,00");
    screen.SelectIndex(CContractScreen::kPaymentsPerYearId, 3);
    EXPECT_FALSE(SaveScreenshot(screen, "dialog104-vertraege-neu").empty());
    screen.ApplyDetails();
    screen.SetChecked(CContractScreen::kDueUntilId, true);
    // The count is set through the Qt "value" property, so the test does not need the concrete
    // widget class behind this control.
    screen.ControlAs<QWidget>(CContractScreen::kDueCountId)->setProperty("value", 3);
    EXPECT_FALSE(SaveScreenshot(screen, "dialog104-faelligkeiten").empty());
    // Closing here ends the first block before the month closing screen is built.
    screen.SaveAndClose();
  }
  {
    // The edit-request handler does nothing, so no other screen opens while the picture is taken.
    CMonthClosingScreen screen([](const CClosingEditRequest&) {});
    screen.show();
    // Every branch is expanded so the nested rows appear in the picture.
    screen.List()->expandAll();
    EXPECT_FALSE(SaveScreenshot(screen, "dialog105-monatsabschluss").empty());
    screen.CloseScreen();
  }
}

}  // namespace
