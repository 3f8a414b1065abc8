// The entry screen, the categories, the units and the unit calculator drawn
// with sample data into <build>/screenshots, for looking at them.

#include <gtest/gtest.h>

#include "accounting/screens/CategoryScreen.h"
#include "accounting/screens/EntryScreen.h"
#include "accounting/screens/UnitCalculatorScreen.h"
#include "accounting/screens/UnitScreen.h"
#include "model/MonthMath.h"
#include "ui/EditExt.h"
#include "ui/ScreenTestSupport.h"
#include "ui/Screenshot.h"

namespace {

// Appends a unit to the book's unit list and fills its name, its value per unit and its count.
void AddUnit(const char* name, double value, double count) {
  CEinheit& unit = BookData().Units()->New();
  unit.Bezeichnung = name;
  unit.WertEinheit = value;
  unit.AnzEinheit = count;
}

TEST(EntryScreenshotsTest, TheScreensAreDrawnWithSampleData) {
  CScreenBook book;
  // The current month is set from March15() before any screen opens; every sample entry below is
  // dated in March 2009.
  book.Book().Book().AktMonatId = MonthIdOfDate(March15());
  for (const char* name : {"Lebensmittel", "Auto", "Freizeit", "Wohnen"}) BookData().Categories()->New(name);
  // Two units, so the calculator below can choose the second one (index 1).
  AddUnit("Diesel", 65.0, 50.0);
  AddUnit("Arbeitsstunde", 45.0, 1.0);
  {
    CEntryScreen screen;
    screen.show();
    const struct {
      const char* name;
      int type;
      const char* amount;
      const char* date;
      bool confirmed;
      int category;
    } entries[] = {{"Gehalt März", CEntryScreen::kIncomeTypeId, "2.150", "01.03.2009", true, 0},
                   {"Bäckerei Sonntag", CEntryScreen::kExpenseTypeId, "8,40", "08.03.2009", true, 1},
                   {"Tanken", CEntryScreen::kExpenseTypeId, "52", "10.03.2009", false, 2},
                   {"Wocheneinkauf", CEntryScreen::kExpenseTypeId, "86,15", "14.03.2009", true, 1}};
    for (const auto& entry : entries) {
      // The type radio button is set before the amount, because income and expense amounts go into
      // different edits, as chosen on the next line.
      screen.NewEntry();
      screen.SetChecked(entry.type, true);
      const int amountId = entry.type == CEntryScreen::kIncomeTypeId ? CEntryScreen::kIncomeAmountId
                                                                      : CEntryScreen::kExpenseAmountId;
      screen.SetControlText(CEntryScreen::kNameId, entry.name);
      screen.SetControlText(amountId, entry.amount);
      screen.SetControlText(CEntryScreen::kDateId, entry.date);
      // The confirmed state is a pair of radio buttons, so the right one of the two is ticked.
      screen.SetChecked(entry.confirmed ? CEntryScreen::kConfirmedId : CEntryScreen::kUnconfirmedEntryId, true);
      screen.SelectIndex(CEntryScreen::kCategoryId, entry.category);
      // ApplyEdit returns 1 for an entry it accepts; on anything else the test stops here and
      // names the entry.
      ASSERT_EQ(screen.ApplyEdit(), 1) << entry.name;
    }
    // Row 3 is opened for editing so that the picture shows the edit state. CancelEdit discards it
    // before the screen is saved and closed.
    screen.SelectRow(3);
    screen.EditEntry();
    // A non-empty result counts as the picture having been written.
    EXPECT_FALSE(SaveScreenshot(screen, "dialog103-einnahmen-ausgaben").empty());
    screen.CancelEdit();
    ASSERT_TRUE(screen.SaveAndClose());
  }
  {
    CCategoryScreen screen;
    screen.show();
    // The first category is opened for editing for the picture and then cancelled.
    screen.SelectRow(0);
    screen.Edit();
    EXPECT_FALSE(SaveScreenshot(screen, "dialog108-kategorien").empty());
    screen.Cancel();
    ASSERT_TRUE(screen.SaveAndClose());
  }
  {
    CUnitScreen screen;
    screen.show();
    screen.SelectRow(0);
    screen.Edit();
    EXPECT_FALSE(SaveScreenshot(screen, "dialog111-einheiten").empty());
    ASSERT_TRUE(screen.SaveAndClose());
  }
  {
    CUnitCalculatorScreen screen;
    screen.show();
    // The second unit is chosen and 40 of it are computed; reject closes the calculator without
    // keeping anything.
    screen.ChooseUnit(1);
    screen.SetControlText(CUnitCalculatorScreen::kCountId, "40");
    screen.Compute();
    EXPECT_FALSE(SaveScreenshot(screen, "dialog112-einheitenrechner").empty());
    screen.reject();
  }
}

}  // namespace
