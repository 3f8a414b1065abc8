// A month kept as a user keeps it, on the first book of 15 March 2009 (the
// "Girokonto" as main account, the preset salary of 1200 and rent of 400):
// a savings account on 129, a parking-space contract on 104, three expenses
// and a transfer on 103, the balance confirmed on 129, the month closed on
// 105, the program quit and started again. Every figure is read back from
// the database file.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include "accounting/Vorgang.h"
#include "accounting/screens/AccountListModel.h"
#include "accounting/screens/AccountScreen.h"
#include "accounting/screens/ContractScreen.h"
#include "accounting/screens/EntryScreen.h"
#include "accounting/screens/MonthClosingScreen.h"
#include "model/MonthMath.h"
#include "storage/Result.h"
#include "storage/StrFormat.h"
#include "ui/EditExt.h"
#include "ui/MainWindow.h"
#include "ui/ScreenTestSupport.h"

namespace {

// Month ids for March and April 2009; March is the month worked in, April holds March's closing
// balances.
const int kMarch = MonthId(2009, 3);
const int kApril = MonthId(2009, 4);

class MonthWalkScenarioTest : public ::testing::Test {
 protected:
  // Every screen below works on the book's current month, so it is set to March before any screen
  // is built.
  MonthWalkScenarioTest() { Data().Book().AktMonatId = kMarch; }

  CBookData& Data() { return book_.Book(); }
  int Giro() { return Data().Book().HauptKontoId; }

  // Creates "Sparbuch" with a balance of 500,00 (German decimal comma) and returns its PostenId,
  // found by name in March.
  int AddSavingsAccount() {
    CAccountScreen screen;
    screen.show();
    screen.New();
    screen.ControlAs<CEditExt>(CAccountScreen::kNameId)->setText("Sparbuch");
    screen.ControlAs<CEditExt>(CAccountScreen::kBalanceId)->setText("500,00");
    EXPECT_TRUE(screen.Apply());
    screen.SaveAndClose();
    return Data().Accounts()->FindAccountByName("Sparbuch", kMarch)->PostenId;
  }

  // Adds a contract "Stellplatzmiete" with an expense of 45,50. Its due entries later appear among
  // March's expenses.
  void AddParkingContract() {
    CContractScreen screen;
    screen.show();
    ASSERT_EQ(screen.NewContract(), 1);
    screen.SetControlText(CContractScreen::kNameId, "Stellplatzmiete");
    screen.SetControlText(CContractScreen::kExpenseAmountId, "45,50");
    ASSERT_EQ(screen.ApplyDetails(), 1);
    ASSERT_TRUE(screen.SaveAndClose());
  }

  // Fills in a new, confirmed entry without applying it; the caller applies. An ASSERT failing
  // here leaves only this helper, and the test goes on.
  static void Enter(CEntryScreen& screen, int typeId, const QString& name, const QString& amount) {
    ASSERT_EQ(screen.NewEntry(), 1);
    screen.SetChecked(typeId, true);
    screen.ControlAs<CEditExt>(CEntryScreen::kNameId)->setText(name);
    screen.ControlAs<CEditExt>(CEntryScreen::kExpenseAmountId)->setText(amount);
    screen.SetChecked(CEntryScreen::kConfirmedId, true);
  }

  void EnterExpensesAndTransfer() {
    CEntryScreen screen;
    screen.show();
    for (auto [name, amount] : {std::pair{"Bäcker", "12,50"}, {"Tanken", "60,10"}, {"Apotheke", "7,45"}}) {
      Enter(screen, CEntryScreen::kExpenseTypeId, QString::fromUtf8(name), amount);
      ASSERT_EQ(screen.ApplyEdit(), 1) << name;
    }
    Enter(screen, CEntryScreen::kTransferTypeId, "Sparen", "100");
    screen.SelectText(CEntryScreen::kToAccountId, "Sparbuch");
    ASSERT_EQ(screen.ApplyEdit(), 1);
    // Without an account filter the transfer stands on both sides.
    EXPECT_EQ(screen.ControlText(CEntryScreen::kExpenseTotalId), "625,55");
    EXPECT_EQ(screen.ControlText(CEntryScreen::kProfitId), "674,45");
    ASSERT_TRUE(screen.SaveAndClose());
  }

  // Confirms the main account's March balance as computed.
  double ConfirmGiroBalance() {
    CAccountScreen screen;
    screen.show();
    screen.SelectRow(screen.Model()->RowOf(Giro(), kMarch));
    screen.Edit();
    // The computed balance is read before Apply, so the test compares the stored March balance
    // with this figure.
    const double computed = Data().Accounts()->FindLiveAccount(Giro(), kMarch)->Betrag;
    auto* confirmed = screen.ControlAs<QPushButton>(CAccountScreen::kBalanceConfirmedId);
    // The button toggles, so it is clicked only when not yet checked; a second click would
    // withdraw the confirmation.
    if (!confirmed->isChecked()) confirmed->click();
    EXPECT_TRUE(screen.Apply());
    screen.SaveAndClose();
    return computed;
  }

  QString CloseMarch() {
    CMonthClosingScreen screen;
    screen.show();
    // The closing screen must open on March, the current month set in the constructor.
    EXPECT_EQ(screen.ControlText(CMonthClosingScreen::kMonthId), QString::fromUtf8("März 2009"));
    EXPECT_TRUE(screen.Evaluate());
    const QString profit = screen.ControlText(CMonthClosingScreen::kProfitId);
    screen.CloseScreen();
    return profit;
  }

  CScreenBook book_;
};

TEST_F(MonthWalkScenarioTest, AMonthKeptThroughTheScreensIsStoredWithEveryFigure) {
  const int savings = AddSavingsAccount();
  AddParkingContract();
  EnterExpensesAndTransfer();
  const double giroMarch = ConfirmGiroBalance();
  EXPECT_EQ(CloseMarch(), "674,45") << "1200 salary less 525,55 of expenses; the transfer is no expense";
  // No step of the walk may have shown any message.
  EXPECT_TRUE(book_.Messages().Texts().empty());

  // Quit through "Programm beenden" and start again on the same folder.
  const int giro = Giro();
  {
    // The window and preselection die at the closing brace, so quitting has finished writing
    // before the book is ended.
    CFixedPreselection preselection;
    CMainWindow window(&preselection);
    window.show();
    window.ControlAs<QPushButton>(CMainWindow::kQuitId)->click();
  }
  const std::string folder = book_.Folder().Path().string();
  book_.End();
  CBookData restarted(folder);
  restarted.StartUp();
  ASSERT_NE(restarted.Database(), nullptr);
  CDatabase& stored = *restarted.Database();
  // A missing row gives −99999, so an absent figure fails the comparison instead of reading a
  // value that is not there.
  auto number = [&stored](const std::string& sql) {
    CResult row = stored.Query(sql);
    return row.AtEnd() ? -99999.0 : row.Double("n");
  };
  auto entry = [&](const char* name) {
    return number(StrFormat("select Betrag as n from [Vorgang] where Bezeichnung = '%s' and MonatId = %d;", name,
                            kMarch));
  };

  EXPECT_DOUBLE_EQ(entry("Bäcker"), 12.5);
  EXPECT_DOUBLE_EQ(entry("Tanken"), 60.1);
  EXPECT_DOUBLE_EQ(entry("Apotheke"), 7.45);
  EXPECT_DOUBLE_EQ(entry("Sparen"), 100.0);
  // The transfer is stored once, as a confirmed transfer from the main account to the savings
  // account.
  EXPECT_EQ(number(StrFormat("select count(*) as n from [Vorgang] where Bezeichnung = 'Sparen' and Typ = %d and "
                             "SrcKontoId = %d and TarKontoId = %d and Bestaetigt = 1;",
                             kEntryTransfer, giro, savings)),
            1);
  EXPECT_DOUBLE_EQ(entry("Stellplatzmiete"), 45.5) << "the contract's due entry of March";
  // One contract row each for March, April, May and June.
  EXPECT_EQ(number(StrFormat("select count(*) as n from [Vertrag] where Bezeichnung = 'Stellplatzmiete' and "
                             "MonatId >= %d;",
                             kMarch)),
            4)
      << "the contract runs from March to the book's last month, June";

  // A month's balance is the balance on its first day: March's transfer and
  // expenses show in April; the preset salary and rent are unconfirmed.
  auto balance = [&](int postenId, int monthId) {
    return number(StrFormat("select Betrag as n from [Bestandsdaten] where PostenId = %d and MonatId = %d;", postenId,
                            monthId));
  };
  EXPECT_NEAR(balance(savings, kMarch), 500.0, 0.005);
  EXPECT_NEAR(balance(savings, kApril), 600.0, 0.005) << "500 and the transfer";
  EXPECT_NEAR(balance(giro, kMarch), giroMarch, 0.005);
  // The April balance drops by 12,50 + 60,10 + 7,45 + 45,50 + 100 = 225,55; the unconfirmed rent
  // and salary stay out.
  EXPECT_NEAR(balance(giro, kApril), giroMarch - 225.55, 0.005) << "the confirmed expenses and the transfer";
  EXPECT_EQ(number(StrFormat("select Bestaetigt as n from [Bestandsdaten] where PostenId = %d and MonatId = %d;",
                             giro, kMarch)),
            1);

  // The month's stored figures leave out the transfer: income 1200 and expenses 625,55 − 100 =
  // 525,55.
  EXPECT_NEAR(number(StrFormat("select SumEinahmen as n from [Monat] where MonatId = %d;", kMarch)), 1200.0, 0.005);
  EXPECT_NEAR(number(StrFormat("select SumAusgaben as n from [Monat] where MonatId = %d;", kMarch)), 525.55, 0.005);
  EXPECT_NEAR(number(StrFormat("select Gewinn as n from [Monat] where MonatId = %d;", kMarch)), 674.45, 0.005);
  // The restarted program holds the same.
  EXPECT_NEAR(restarted.Accounts()->FindLiveAccount(savings, kApril)->Betrag, 600.0, 0.005);
  EXPECT_NEAR(restarted.Accounts()->FindLiveAccount(giro, kApril)->Betrag, giroMarch - 225.55, 0.005);
}

}  // namespace
