/*
 * Tests the account layer against a seeded book of January to April 2009 with a clock fixed at 20
 * January 2009. It covers recomputing balances from entries and the correction entry that bridges
 * a confirmed start balance. It covers the question asked when late entries disturb such a
 * balance, balances on a day, and interest months. It also covers the list helpers for new,
 * copied, propagated and found accounts, the checks behind editing and deleting an account with
 * their texts, the main account choice, change flags and correction mode. AddAccount and AddEntry
 * append to the in-memory lists, so each test builds just the records it needs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "accounting/AccountChecks.h"
#include "accounting/AccountComputation.h"
#include "accounting/AccountInterest.h"
#include "model/BookData.h"
#include "model/BookDataTestSupport.h"
#include "model/StringTable.h"
#include "support/ScriptedMessages.h"

namespace {

// Month ids go up by one per month, and 97 is January 2009.
constexpr int kJanuary = 97;  // January 2009
constexpr int kFebruary = 98;
constexpr int kMarch = 99;
constexpr int kApril = 100;

// Rounds to cents so that sums of doubles such as 100 + 50 - 20 compare exactly.
double Cents(double amount) { return std::round(amount * 100.0) / 100.0; }

// A book with the months January to April 2009, all loaded; every month
// holds one entry and one contract of no account (ids up to 100).
class AccountsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      auto database = CreateDatabase(dir_.File("Pellwick.db"));
      SeedBook(*database, {.isCurrent = 1, .firstExist = kJanuary, .lastExist = kApril, .firstLoad = kJanuary,
                           .lastLoad = kApril, .aktMonat = kJanuary},
               0);
    }
    ASSERT_EQ(bookData_.StartUp(), 1);
  }

  CAccountContext Context() { return AccountContextOf(bookData_); }
  CBestandsdatenList& Accounts() { return *bookData_.Accounts(); }
  CVorgangList& Entries() { return *bookData_.Entries(); }

  // The account's records from `from` to `to`, requiring confirmation.
  void AddAccount(int posten, const std::string& name, int from, int to, double startBalance) {
    for (int month = from; month <= to; ++month) {
      CBestandsdaten& account = Accounts().AppendNew();
      account.PostenId = posten;
      account.MonatId = month;
      account.Bezeichnung = name;
      account.Typ = kAccountAssets;
      account.Betrag = startBalance;
      account.CheckErforderlich = 1;
      account.KontoAktiv = 1;
      account.FirstMonatId = from;
    }
  }
  // Typ 5 is a transfer from `account` to `target`, and other types book on BetrKontoId. The date
  // is the given day of the month, the first by default.
  CVorgang& AddEntry(int month, int typ, double amount, int confirmed, int account, int target = 0, int day = 1) {
    CVorgang& entry = Entries().AppendNew();
    const CDate::CYmd first = FirstDayOfMonth(month);
    entry.Datum = CDate::FromYmd(first.year, first.month, day);
    entry.PostenId = Entries().NewPostenId(*bookData_.Database(), 1);
    entry.MonatId = month;
    entry.Typ = typ;
    entry.Betrag = amount;
    entry.Bestaetigt = confirmed;
    if (typ == 5) {
      entry.SrcKontoId = account;
      entry.TarKontoId = target;
    } else {
      entry.BetrKontoId = account;
    }
    entry.changed = 1;
    Entries().InvalidateIndex();
    return entry;
  }
  // Dereferences without a check, so it is only used for records the test has created.
  CBestandsdaten& Account(int posten, int month) { return *Accounts().FindAccount(posten, month); }
  static std::string Text(int id) { return std::string(StringTableText(id)); }

  CTemporaryDirectory dir_;
  CFixedClock clock_{CDate::FromYmd(2009, 1, 20)};
  CScopedClock installedClock_{clock_};
  CBookData bookData_{dir_.Path().string()};
};

// Giro January has income 50 and outgoings of 20 + 30 transfer = 50, plus an unconfirmed 5, so
// February starts at 100 + 50 - 50 = 100. Sparbuch gets the transfer as income of 30, while its
// unconfirmed 7.5 does not reach February's start.
TEST_F(AccountsTest, RecomputeSumsConfirmedAndUnconfirmedMovesAndCountsTransfersOnBothAccounts) {
  AddAccount(1, "Giro", kJanuary, kFebruary, 100.0);
  AddAccount(2, "Sparbuch", kJanuary, kFebruary, 0.0);
  AddEntry(kJanuary, 1, 50.0, 1, 1);
  AddEntry(kJanuary, 2, 20.0, 1, 1);
  AddEntry(kJanuary, 2, 5.0, 0, 1);
  AddEntry(kJanuary, 1, 7.5, 0, 2);
  AddEntry(kJanuary, 5, 30.0, 1, 1, 2);
  AddEntry(kFebruary, 2, 1.25, 1, 1).MarkDeleted();

  Recompute(Context(), kAllAccounts, kFromFirstLoadedMonth);

  const CBestandsdaten& giro = Account(1, kJanuary);
  EXPECT_EQ(Cents(giro.confirmedIncome), 50.0);
  EXPECT_EQ(Cents(giro.confirmedOutgoings), 50.0);  // 20 expense + 30 transfer out
  EXPECT_EQ(Cents(giro.unconfirmedOutgoings), 5.0);
  EXPECT_EQ(giro.confirmedEntries, 3);
  EXPECT_EQ(giro.unconfirmedEntries, 1);
  EXPECT_EQ(Cents(Account(1, kFebruary).Betrag), 100.0);
  const CBestandsdaten& savings = Account(2, kJanuary);
  EXPECT_EQ(Cents(savings.confirmedIncome), 30.0);
  EXPECT_EQ(Cents(savings.unconfirmedIncome), 7.5);
  EXPECT_EQ(Cents(Account(2, kFebruary).Betrag), 30.0);
  // The end balance is the next month's start, the last month's its own end.
  EXPECT_EQ(Cents(giro.BetragEndMonat), 100.0);
  EXPECT_EQ(Cents(Account(2, kFebruary).BetragEndMonat), 30.0);
  EXPECT_EQ(Account(1, kFebruary).computationState, kComputed);
}

TEST_F(AccountsTest, AStartBalanceMovedAwayFromTheComputedOneBooksTheDifferenceInTheMonthBefore) {
  AddAccount(1, "Giro", kJanuary, kMarch, 100.0);
  AddEntry(kJanuary, 1, 50.0, 1, 1);
  AddEntry(kJanuary, 2, 20.0, 1, 1);
  Recompute(Context(), kAllAccounts, kFromFirstLoadedMonth);
  // Computed start for February: 100 + 50 - 20 = 130.
  ASSERT_EQ(Cents(Account(1, kFebruary).Betrag), 130.0);

  // Confirming 125 against 130 books an expense of 5 in January, dated the first of the month, and
  // carries 125 on to March.
  SetConfirmedBalance(Context(), 1, kFebruary, 125.0, 1);

  const CVorgang* correction = FindCorrectionEntry(Entries(), 1, kJanuary);
  ASSERT_NE(correction, nullptr);
  EXPECT_EQ(correction->Bezeichnung, "Nicht erfasste Ausgaben");
  EXPECT_EQ(correction->Typ, 2);
  EXPECT_EQ(Cents(correction->Betrag), 5.0);
  EXPECT_EQ(correction->Bestaetigt, 1);
  EXPECT_EQ(correction->Datum, CDate::FromYmd(2009, 1, 1));
  EXPECT_EQ(correction->PostenId, 103);  // after the ids in the database and in memory
  EXPECT_EQ(Cents(Account(1, kFebruary).Betrag), 125.0);
  EXPECT_EQ(Account(1, kFebruary).Bestaetigt, 1);
  EXPECT_EQ(Cents(Account(1, kJanuary).BetragEndMonat), 125.0);
  EXPECT_EQ(Cents(Account(1, kMarch).Betrag), 125.0);

  // Confirming more than computed turns the same entry into an income.
  SetConfirmedBalance(Context(), 1, kFebruary, 140.0, 1);
  EXPECT_EQ(FindCorrectionEntry(Entries(), 1, kJanuary), correction);
  EXPECT_EQ(correction->Bezeichnung, "Nicht erfasste Einahmen");
  // 140 - 130 = 10 turns the same entry into income.
  EXPECT_EQ(Cents(correction->Betrag), 10.0);
  EXPECT_EQ(Cents(Account(1, kMarch).Betrag), 140.0);

  // Withdrawing the confirmation removes the correction.
  SetConfirmedBalance(Context(), 1, kFebruary, 140.0, 0);
  EXPECT_EQ(FindCorrectionEntry(Entries(), 1, kJanuary), nullptr);
  EXPECT_EQ(Cents(Account(1, kFebruary).Betrag), 130.0);

  // Storing all loaded months leaves no row with RefVertragPostenId -2 for the withdrawn
  // confirmation.
  bookData_.StoreMonths(1, kAllLoadedMonths);
  EXPECT_EQ(bookData_.Database()->Query("select count(*) as n from Vorgang where RefVertragPostenId = -2;").Int("n"),
            0);
}

class CorrectionQuestionTest : public AccountsTest {
 protected:
  // Two accounts confirmed in February at 125 (computed 130); then a late
  // confirmed expense of 10 in January for both.
  void ConfirmTwoAccountsAndAddLateExpenses() {
    // For each account, January's 100 + 30 gives February 130, which is confirmed at 125 with a
    // correction expense of 5. The late expense of 10 then lowers the computed start to 120, so
    // keeping 125 turns the correction into income of 5.
    for (int posten : {1, 2}) {
      AddAccount(posten, "Konto" + std::to_string(posten), kJanuary, kMarch, 100.0);
      AddEntry(kJanuary, 1, 30.0, 1, posten);
      Recompute(Context(), posten, kJanuary);
      SetConfirmedBalance(Context(), posten, kFebruary, 125.0, 1);
      AddEntry(kJanuary, 2, 10.0, 1, posten);
    }
  }
  // The question carries the name of the month whose confirmed balances are affected.
  const std::string question_ = StringTableMessage(127, std::string("Februar 2009"));
};

TEST_F(CorrectionQuestionTest, YesKeepsEveryConfirmedBalanceAndIsAskedOncePerMonth) {
  ConfirmTwoAccountsAndAddLateExpenses();
  CScriptedMessages messages;
  messages.Answer(kAnswerYes);

  // Both accounts are recomputed and then account 1 again, yet February's question is asked only
  // once.
  Recompute(Context(), kAllAccounts, kFromFirstLoadedMonth);
  Recompute(Context(), 1, kJanuary);

  EXPECT_EQ(messages.Texts(), std::vector<std::string>{question_});
  for (int posten : {1, 2}) {
    EXPECT_EQ(Cents(Account(posten, kFebruary).Betrag), 125.0);
    EXPECT_EQ(Account(posten, kFebruary).Bestaetigt, 1);
    const CVorgang* correction = FindCorrectionEntry(Entries(), posten, kJanuary);
    ASSERT_NE(correction, nullptr);
    EXPECT_EQ(correction->Typ, 1);
    EXPECT_EQ(correction->Bezeichnung, "Nicht erfasste Einahmen");
    EXPECT_EQ(Cents(correction->Betrag), 5.0);  // 125 - 100 - 30 + 10
    EXPECT_EQ(Cents(Account(posten, kMarch).Betrag), 125.0);
  }
}

TEST_F(CorrectionQuestionTest, NoDropsTheCorrectionAndLeavesTheBalanceUnconfirmed) {
  ConfirmTwoAccountsAndAddLateExpenses();
  CScriptedMessages messages;
  messages.Answer(kAnswerNo);

  // Only account 1 is recomputed, so only its February confirmation is put in question.
  Recompute(Context(), 1, kJanuary);

  EXPECT_EQ(messages.Texts(), std::vector<std::string>{question_});
  EXPECT_EQ(FindCorrectionEntry(Entries(), 1, kJanuary), nullptr);
  EXPECT_EQ(Account(1, kJanuary).correctionEntries, 0);
  // Without the correction, February starts at 100 + 30 - 10 = 120.
  EXPECT_EQ(Cents(Account(1, kFebruary).Betrag), 120.0);
  EXPECT_EQ(Account(1, kFebruary).Bestaetigt, 0);
  // The other account was not computed and keeps its correction.
  EXPECT_NE(FindCorrectionEntry(Entries(), 2, kJanuary), nullptr);
}

TEST_F(AccountsTest, TheBalanceOnADayCountsTheConfirmedMovesCapturedUpToIt) {
  AddAccount(1, "Giro", kJanuary, kJanuary, 100.0);
  AddEntry(kJanuary, 1, 50.0, 1, 1, 0, 10);
  AddEntry(kJanuary, 2, 20.0, 1, 1, 0, 25);
  AddEntry(kJanuary, 2, 5.0, 0, 1, 0, 5);
  AddEntry(kJanuary, 5, 7.0, 1, 2, 1, 20);
  // On 20 January the balance is 100 + 50 (day 10) + 7 transferred in on day 20 = 157, and the
  // unconfirmed 5 on day 5 does not count. By 31 January the expense of 20 on day 25 gives 137.
  EXPECT_EQ(Cents(BalanceOnDay(Context(), Account(1, kJanuary), CDate::FromYmd(2009, 1, 20))), 157.0);
  EXPECT_EQ(Cents(BalanceOnDay(Context(), Account(1, kJanuary), CDate::FromYmd(2009, 1, 31))), 137.0);
}

TEST(AccountInterestMonthsTest, FromTheStartOfTheRecordsPeriodToTheAccountsLastMonth) {
  struct Case {
    int berechnungAm;
    int calcZins;
    int firstMonat;
    int lastMonat;
    CMonthRange months;
  };
  // Each case looks at an account record of February.
  const Case cases[] = {
      {2, 1, kJanuary, 0, {kJanuary, 0}},            // the quarter and every later month
      {2, 0, kJanuary, kMarch, {kJanuary, kMarch}},  // without computation too
      {2, 1, kFebruary, 0, {kFebruary, 0}},          // not before the account's first month
      {0, 1, kJanuary, 0, {kFebruary, 0}},           // without a period: from its own month
  };
  for (const Case& c : cases) {
    CBestandsdatenRow account;
    account.MonatId = kFebruary;
    account.BerechnungAm = c.berechnungAm;
    account.CalcZins = c.calcZins;
    account.FirstMonatId = c.firstMonat;
    account.LastMonatId = c.lastMonat;
    EXPECT_EQ(AccountInterestMonths(account), c.months) << c.berechnungAm << " " << c.firstMonat;
  }
}

TEST_F(AccountsTest, AccountsWithoutConfirmationRequirementFollowTheComputationSilently) {
  AddAccount(1, "Bargeld", kJanuary, kFebruary, 10.0);
  // Without a confirmation requirement, the computed start of 10 - 4 = 6 is taken and both months
  // count as confirmed.
  for (int month : {kJanuary, kFebruary}) Account(1, month).CheckErforderlich = 0;
  AddEntry(kJanuary, 2, 4.0, 1, 1);
  Recompute(Context(), 1, kFromFirstLoadedMonth);
  EXPECT_EQ(Cents(Account(1, kFebruary).Betrag), 6.0);
  EXPECT_EQ(Account(1, kJanuary).Bestaetigt, 1);
  EXPECT_EQ(Account(1, kFebruary).Bestaetigt, 1);
}

TEST_F(AccountsTest, AnAccountStartingLaterIsComputedFromItsFirstMonthAndAGapEndsTheRun) {
  AddAccount(1, "Depot", kFebruary, kMarch, 50.0);
  AddAccount(1, "Depot", kApril, kApril, 0.0);
  // Deleting the March record leaves a gap, so the run from February stops there and April keeps
  // its own stored 0.
  Accounts().FindAccount(1, kMarch)->MarkDeleted();
  AddEntry(kFebruary, 1, 5.0, 1, 1);
  Recompute(Context(), 1, kFromFirstLoadedMonth);
  EXPECT_EQ(Account(1, kFebruary).computationState, kComputed);
  // 50 + 5 income = 55.
  EXPECT_EQ(Cents(Account(1, kFebruary).BetragEndMonat), 55.0);
  EXPECT_EQ(Cents(Account(1, kApril).Betrag), 0.0);
  EXPECT_EQ(Account(1, kApril).computationState, kToBeComputed);
}

TEST_F(AccountsTest, AChangedEntryRecomputesEveryAccountItMovedOrMovesInBothMonths) {
  AddAccount(1, "Giro", kJanuary, kApril, 100.0);
  AddAccount(2, "Sparbuch", kJanuary, kApril, 0.0);
  AddAccount(3, "Kasse", kJanuary, kApril, 0.0);
  CVorgang& transfer = AddEntry(kFebruary, 5, 30.0, 1, 1, 2);
  Recompute(Context(), kAllAccounts, kFromFirstLoadedMonth);
  ASSERT_EQ(Cents(Account(2, kApril).Betrag), 30.0);

  // The copy taken before the change lets the old month and accounts be recomputed as well as the
  // new ones.
  const CVorgang before = transfer;
  transfer.MonatId = kMarch;
  transfer.TarKontoId = 3;
  Entries().InvalidateIndex();
  // Account 2 loses the transfer entirely and account 3 gets it from April on. Account 1 now pays
  // in March, so it starts March at 100 and April at 70.
  RecomputeAfterEntryChange(Context(), &before, transfer);

  EXPECT_EQ(Cents(Account(2, kApril).Betrag), 0.0);
  EXPECT_EQ(Cents(Account(2, kFebruary).confirmedIncome), 0.0);
  EXPECT_EQ(Cents(Account(3, kApril).Betrag), 30.0);
  EXPECT_EQ(Cents(Account(1, kMarch).Betrag), 100.0);
  EXPECT_EQ(Cents(Account(1, kApril).Betrag), 70.0);
}

TEST_F(AccountsTest, NewAccountTakesAnIdNoRowOfTheBookUsesOrNames) {
  // Ids already in use: 40 as a transfer target in book 1, and 70 in a Bestandsdaten row of book
  // 2. The expected 41 shows that the other book's row does not count.
  bookData_.Database()->Execute(
      "insert into Vorgang (BuchId, MonatId, PostenId, TarKontoId, Typ) values (1, 90, 1, 40, 5);");
  bookData_.Database()->Execute("insert into Bestandsdaten (BuchId, MonatId, PostenId) values (2, 90, 70);");
  CBestandsdaten& account = Accounts().NewAccount(*bookData_.Database(), 1, kFebruary, kJanuary);
  EXPECT_EQ(account.PostenId, 41);
  EXPECT_EQ(account.MonatId, kFebruary);
  // Defaults of a new account: this name, an asset type, active, LaufzeitAnz 2, the given first
  // month and the clock's date.
  EXPECT_EQ(account.Bezeichnung, "Neues Vermögen");
  EXPECT_EQ(account.Typ, 1);
  EXPECT_EQ(account.KontoAktiv, 1);
  EXPECT_EQ(account.LaufzeitAnz, 2);
  EXPECT_EQ(account.FirstMonatId, kJanuary);
  EXPECT_EQ(account.Datum, CDate::FromYmd(2009, 1, 20));
  // A second new account takes the next id.
  EXPECT_EQ(Accounts().NewAccount(*bookData_.Database(), 1, kFebruary, kJanuary).PostenId, 42);
}

TEST_F(AccountsTest, CopiesKeepRangeAndInterestAndStopAtTheLastMonth) {
  AddAccount(1, "Tagesgeld", kJanuary, kJanuary, 80.0);
  CBestandsdaten& source = Account(1, kJanuary);
  source.LastMonatId = kMarch;
  source.CalcZins = 1;
  source.Zins_Proz_0 = 1.5;
  source.BerechnungAm = 2;
  source.Bestaetigt = 1;

  // The copies stop at LastMonatId March although the limit is April. They lose the confirmation
  // but keep the range and interest settings.
  Accounts().CopyIntoFollowingMonths(source, kApril);

  const CBestandsdaten* march = Accounts().FindAccount(1, kMarch);
  ASSERT_NE(march, nullptr);
  EXPECT_EQ(march->LastMonatId, kMarch);
  EXPECT_EQ(march->CalcZins, 1);
  EXPECT_EQ(march->Zins_Proz_0, 1.5);
  EXPECT_EQ(march->BerechnungAm, 2);
  EXPECT_EQ(march->Bestaetigt, 0);
  EXPECT_EQ(Accounts().FindAccount(1, kApril), nullptr);
  // No copy is made beyond LastMonatId.
  EXPECT_EQ(Accounts().CopyAccountInto(kApril, source), nullptr);
  EXPECT_EQ(Accounts().CopyAccountInto(kMarch, source), nullptr);  // has one there
}

TEST_F(AccountsTest, PropagationCarriesOnlyTheFlagsOfTheMask) {
  AddAccount(1, "Giro", kJanuary, kMarch, 100.0);
  CBestandsdaten& source = Account(1, kMarch);
  source.Bezeichnung = "Girokonto";
  source.CheckErforderlich = 0;
  source.changeFlags = kAccountChangeMasterData | kAccountChangeCheck;

  // With the check flag, only CheckErforderlich crosses over, and January keeps its old name.
  Accounts().PropagateAccount(source, kJanuary, kAccountChangeCheck);
  EXPECT_EQ(Account(1, kJanuary).Bezeichnung, "Giro");
  EXPECT_EQ(Account(1, kJanuary).CheckErforderlich, 0);

  Accounts().PropagateAccount(source, kFebruary, kAccountChangeStartBalance);
  // With the start balance flag, February's end becomes 100 and its check stays as it was.
  EXPECT_EQ(Account(1, kFebruary).BetragEndMonat, 100.0);
  EXPECT_EQ(Account(1, kFebruary).CheckErforderlich, 1);

  // With the source starting in February, master data propagated to January marks January's record
  // deleted.
  source.FirstMonatId = kFebruary;
  Accounts().PropagateAccount(source, kJanuary, kAccountChangeMasterData);
  EXPECT_EQ(Account(1, kJanuary).Bezeichnung, "Girokonto");
  EXPECT_TRUE(Account(1, kJanuary).IsDeleted());
  Accounts().PropagateAccount(source, kApril, kAccountChangeMasterData);
  EXPECT_EQ(Account(1, kApril).Bezeichnung, "Girokonto");  // copied into the month without a record
}

TEST_F(AccountsTest, FindsByMonthAnyMonthAndName) {
  AddAccount(4, "Giro", kFebruary, kMarch, 1.0);
  // With kAllLoadedMonths, the lookup returns the February record.
  EXPECT_EQ(Accounts().FindAccount(4, kAllLoadedMonths)->MonatId, kFebruary);
  EXPECT_EQ(Accounts().FindAccount(4, kJanuary), nullptr);
  EXPECT_EQ(Accounts().FindAccountByName("Giro", kMarch)->MonatId, kMarch);
  // The name lookup is case-sensitive.
  EXPECT_EQ(Accounts().FindAccountByName("giro", kMarch), nullptr);
  EXPECT_EQ(Accounts().AccountName(4), "Giro");
  EXPECT_EQ(Accounts().ChoiceNames(kMarch, AccountChoice::AllWithHeader),
            (std::vector<std::string>{"Alle aktiven Konten", "Giro"}));
  // Giro is no stock account, so the stocks-only choice is empty.
  EXPECT_TRUE(Accounts().ChoiceNames(kMarch, AccountChoice::StocksOnly).empty());
}

TEST_F(AccountsTest, ApplyingChangesAsksAndRefusesWithTheTexts) {
  AddAccount(1, "Giro", kJanuary, kApril, 0.0);
  AddEntry(kJanuary, 2, 3.0, 0, 1);
  const CBestandsdaten& stored = Account(1, kFebruary);
  CScriptedMessages messages;

  // The same name under another posten id makes text 129 ask; No refuses and Yes accepts.
  CBestandsdaten duplicate = stored;
  duplicate.PostenId = 9;
  messages.Answer(kAnswerNo);
  EXPECT_FALSE(CheckAccountChange(Context(), duplicate, duplicate, true));
  messages.Answer(kAnswerYes);
  EXPECT_TRUE(CheckAccountChange(Context(), duplicate, duplicate, true));

  CBestandsdaten edited = stored;
  edited.FirstMonatId = 0;
  // A first month of 0 is refused with text 104, without a question.
  EXPECT_FALSE(CheckAccountChange(Context(), stored, edited, false));

  // Moving the first month past January, which holds one entry of the account, asks text 107 with
  // that count. The answer No restores January.
  edited.FirstMonatId = kFebruary;
  messages.Answer(kAnswerNo);
  EXPECT_FALSE(CheckAccountChange(Context(), stored, edited, false));
  EXPECT_EQ(edited.FirstMonatId, kJanuary);

  // Changing the type to stock is refused with text 105, and the type is reset.
  edited.Typ = kAccountStock;
  EXPECT_FALSE(CheckAccountChange(Context(), stored, edited, false));
  EXPECT_EQ(edited.Typ, kAccountAssets);

  const std::string duplicateText = StringTableMessage(129, std::string("Giro"));
  EXPECT_EQ(messages.Texts(), (std::vector<std::string>{duplicateText, duplicateText, Text(104),
                                                        StringTableMessage(107, 1), Text(105)}));
}

TEST_F(AccountsTest, AnAccountWithoutANameIsRefused) {
  AddAccount(1, "Giro", kJanuary, kApril, 0.0);
  CBestandsdaten edited = Account(1, kMarch);
  CScriptedMessages messages;
  // Both the empty name and the all-blank name are refused with text 125.
  for (const char* name : {"", "   "}) {
    edited.Bezeichnung = name;
    EXPECT_FALSE(CheckAccountChange(Context(), Account(1, kMarch), edited, false)) << '"' << name << '"';
  }
  EXPECT_EQ(messages.Texts(), std::vector<std::string>(2, Text(125)));
}

TEST_F(AccountsTest, AnAppliedNewAccountReachesEveryMonthOfItsRangeAndARefusalChangesNothing) {
  CBestandsdaten& account = Accounts().NewAccount(*bookData_.Database(), 1, kMarch, kJanuary);
  CBestandsdaten edited = account;
  edited.Bezeichnung.clear();
  CScriptedMessages messages;
  // A refused apply leaves the record's name and change flags untouched.
  EXPECT_FALSE(ApplyEditedAccount(bookData_, account, edited, false, true));
  EXPECT_EQ(account.Bezeichnung, kNewAccountName);
  EXPECT_EQ(account.changeFlags, 0);

  edited.Bezeichnung = "Sparbuch";
  edited.Betrag = 250.0;
  // NewAccount took March as its month with January as the first month, so applying reaches
  // January to April.
  EXPECT_TRUE(ApplyEditedAccount(bookData_, account, edited, false, true));
  for (int month : {kJanuary, kFebruary, kMarch, kApril}) {
    const CBestandsdaten* record = Accounts().FindLiveAccount(account.PostenId, month);
    ASSERT_NE(record, nullptr) << month;
    EXPECT_EQ(record->Bezeichnung, "Sparbuch") << month;
    EXPECT_EQ(Cents(record->Betrag), 250.0) << month;
  }
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{Text(125)});
}

TEST_F(AccountsTest, AnIbanIsKeptSoundAndOnOneAccountAndReachesEveryMonth) {
  AddAccount(1, "Giro", kJanuary, kApril, 0.0);
  AddAccount(2, "Sparbuch", kJanuary, kApril, 0.0);
  CScriptedMessages messages;
  CBestandsdaten edited = Account(1, kFebruary);
  edited.IBAN = "DE88 3704 0044 0532 0130 00";
  // The first IBAN is rejected as invalid, and the record keeps its empty IBAN.
  EXPECT_FALSE(ApplyEditedAccount(bookData_, Account(1, kFebruary), edited, false, false));
  EXPECT_EQ(Account(1, kFebruary).IBAN, "");

  edited.IBAN = "DE89 3704 0044 0532 0130 00";
  EXPECT_TRUE(ApplyEditedAccount(bookData_, Account(1, kFebruary), edited, false, false));
  // Set from February, the IBAN reaches February to April. The lookup below matches it in lower
  // case without spaces.
  for (int month : {kFebruary, kMarch, kApril}) EXPECT_EQ(Account(1, month).IBAN, edited.IBAN) << month;
  ASSERT_NE(Accounts().FindAccountByIban("de89370400440532013000"), nullptr);
  EXPECT_EQ(Accounts().FindAccountByIban("de89370400440532013000")->PostenId, 1);

  CBestandsdaten savings = Account(2, kMarch);
  savings.IBAN = "DE89370400440532013000";
  // The same IBAN written without spaces on another account is refused, and the text names Giro.
  EXPECT_FALSE(ApplyEditedAccount(bookData_, Account(2, kMarch), savings, false, false));
  ASSERT_EQ(messages.Texts().size(), 2u);
  EXPECT_NE(messages.Texts()[0].find("ist keine gültige IBAN"), std::string::npos);
  EXPECT_NE(messages.Texts()[1].find("schon beim Konto \"Giro\""), std::string::npos);
}

TEST_F(AccountsTest, MovingTheFirstMonthNeedsTheMonthsThatLoseTheAccountLoaded) {
  AddAccount(1, "Giro", kFebruary, kApril, 0.0);
  for (int month : {kFebruary, kMarch, kApril}) Account(1, month).FirstMonatId = 90;
  CBestandsdaten edited = Account(1, kMarch);
  edited.FirstMonatId = kMarch;
  CScriptedMessages messages;
  // Months from 90 up to February would lose the account, and 90 lies before the loaded window
  // that starts in January. Text 106 therefore refuses, and 90 is restored.
  EXPECT_FALSE(CheckAccountChange(Context(), Account(1, kMarch), edited, false));
  EXPECT_EQ(edited.FirstMonatId, 90);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{Text(106)});
}

TEST_F(AccountsTest, CompleteDeletionNeedsEveryMonthAndCountsTheLastOneToo) {
  AddAccount(1, "Giro", kJanuary, kApril, 0.0);
  AddEntry(kApril, 1, 3.0, 1, 1);
  const CBestandsdaten& account = Account(1, kJanuary);
  CScriptedMessages messages;

  // A window starting in February leaves January unloaded, so text 111 refuses before any
  // question.
  CAccountContext shrunk = Context();
  shrunk.window.first = kFebruary;
  EXPECT_FALSE(PrepareCompleteDeletion(shrunk, account, kJanuary, kApril));

  // Text 112 then asks for the deletion, and after Yes, text 107 counts the April entry; both need
  // Yes.
  messages.Answer(kAnswerNo);
  EXPECT_FALSE(PrepareCompleteDeletion(Context(), account, kJanuary, kApril));
  messages.Answer({kAnswerYes, kAnswerNo});
  EXPECT_FALSE(PrepareCompleteDeletion(Context(), account, kJanuary, kApril));
  messages.Answer({kAnswerYes, kAnswerYes});
  EXPECT_TRUE(PrepareCompleteDeletion(Context(), account, kJanuary, kApril));

  const std::string references = StringTableMessage(107, 1);
  EXPECT_EQ(messages.Texts(),
            (std::vector<std::string>{Text(111), Text(112), Text(112), references, Text(112), references}));
  EXPECT_EQ(Accounts().FindAccount(1, kApril)->IsDeleted(), false);  // request 19 removes it, not the check
}

TEST_F(AccountsTest, TheMainAccountIsStoredInTheBookRowOnYes) {
  CScriptedMessages messages;
  // No and then Yes answer text 126. The third call finds account 3 already set and asks nothing.
  messages.Answer({kAnswerNo, kAnswerYes});
  EXPECT_FALSE(ChooseMainAccount(*bookData_.Database(), bookData_.Book(), 3));
  EXPECT_TRUE(ChooseMainAccount(*bookData_.Database(), bookData_.Book(), 3));
  EXPECT_TRUE(ChooseMainAccount(*bookData_.Database(), bookData_.Book(), 3));  // already: nothing asked
  EXPECT_EQ(messages.Texts(), (std::vector<std::string>{Text(126), Text(126)}));
  EXPECT_EQ(bookData_.Database()->Query("select HauptKontoId as n from Haushaltsbuch;").Int("n"), 3);
}

TEST(AccountChangeFlagsTest, EachChangedValueSetsItsFlags) {
  struct CCase {
    void (*change)(CBestandsdatenRow&);
    bool interestEdited;
    int flags;
  };
  // A type change sets no flag, and an interest rate counts only when the interest part was
  // edited.
  const CCase cases[] = {
      {[](CBestandsdatenRow& r) { r.Betrag = 5; }, false, kAccountChangeStartBalance},
      {[](CBestandsdatenRow& r) { r.Bestaetigt = 1; }, false, kAccountChangeStartBalance},
      {[](CBestandsdatenRow& r) { r.Typ = 2; }, false, 0},
      {[](CBestandsdatenRow& r) { r.Bezeichnung = "x"; }, false, kAccountChangeMasterData},
      {[](CBestandsdatenRow& r) { r.CheckErforderlich = 1; }, false, kAccountChangeCheck},
      {[](CBestandsdatenRow& r) { r.CalcZins = 1; }, false, kAccountChangeCheck},
      {[](CBestandsdatenRow& r) { r.LastMonatId = 9; }, false, kAccountChangeMasterData | kAccountChangeRange},
      {[](CBestandsdatenRow& r) { r.Zins_Proz_2 = 1; }, false, 0},
      {[](CBestandsdatenRow& r) { r.Zins_Proz_2 = 1; }, true, kAccountChangeCheck},
      {[](CBestandsdatenRow& r) { r.BerechnungAm = 2; }, true, kAccountChangeInterest},
  };
  for (const CCase& c : cases) {
    CBestandsdatenRow stored;
    CBestandsdatenRow edited = stored;
    c.change(edited);
    // Streaming &c - cases names the failing case by its index.
    EXPECT_EQ(AccountChangeFlags(stored, edited, c.interestEdited), c.flags) << &c - cases;
  }
}

TEST(AccountChangeFlagsTest, ApplyingAChangeKeepsTheKeysAndAddsTheFlags) {
  CBestandsdaten record;
  record.PostenId = 3;
  record.MonatId = kMarch;
  record.changeFlags = kAccountChangeInterest;
  record.confirmedIncome = 12.0;
  CBestandsdatenRow edited = record;
  edited.PostenId = 9;
  edited.Bezeichnung = "Giro";
  edited.Betrag = 4.0;
  // The key PostenId stays 3 and the computed confirmedIncome survives. The new flags are ORed
  // into kAccountChangeInterest.
  ApplyAccountChange(record, edited, false);
  EXPECT_EQ(record.PostenId, 3);
  EXPECT_EQ(record.Bezeichnung, "Giro");
  EXPECT_EQ(record.Betrag, 4.0);
  EXPECT_EQ(record.confirmedIncome, 12.0);
  EXPECT_EQ(record.changeFlags, kAccountChangeInterest | kAccountChangeMasterData | kAccountChangeStartBalance);
}

TEST(AccountCorrectionModeTest, FinishingWithoutConfirmationRemovesTheCorrectionAndNoDropsTheRequest) {
  CBestandsdaten record;
  CAccountCorrectionMode mode;
  // Switching on requests a book correction and confirms the record.
  mode.SwitchOn(record);
  EXPECT_EQ(record.correctionRequest, kBookCorrection);
  EXPECT_EQ(record.Bestaetigt, 1);
  record.Bestaetigt = 0;
  CScriptedMessages messages;
  messages.Answer(kAnswerYes);
  // Text 128 asks once the confirmation has been withdrawn. Yes requests removal of the correction
  // and ends the mode, while No below drops the request instead.
  mode.AskToFinish(record);
  EXPECT_EQ(record.correctionRequest, kRemoveCorrection);
  EXPECT_FALSE(mode.IsOn());

  mode.SwitchOn(record);
  messages.Answer(kAnswerNo);
  mode.AskToFinish(record);
  EXPECT_EQ(record.correctionRequest, kNoCorrection);
  EXPECT_EQ(messages.Texts(), (std::vector<std::string>(2, std::string(StringTableText(128)))));
}

}  // namespace
