#pragma once
// A small book for the forecast, January to March 2008, all loaded: a
// current account (1), a savings account (2), a stock (3) and an inactive
// account (4); the categories "Lebensmittel" (1) and "Gehalt" (2); the rent
// (contract 10, paid in March for February) and a savings transfer
// (contract 11, from 1 to 2); plain transfers, a correction entry and the
// entries the forecast passes over. Started through the book data on a
// temporary database.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "accounting/Vorgang.h"
#include "forecast/Ausblick.h"
#include "model/BookData.h"
#include "model/BookDataTestSupport.h"
#include "model/Clock.h"
#include "storage/Transaction.h"

inline constexpr int kJanuary = 85;  // 2008
inline constexpr int kFebruary = 86;
inline constexpr int kMarch = 87;

inline constexpr int kGiro = 1;
inline constexpr int kSavings = 2;
inline constexpr int kStock = 3;
inline constexpr int kInactive = 4;
inline constexpr int kFood = 1;
inline constexpr int kSalary = 2;
inline constexpr int kRent = 10;
inline constexpr int kSavingsPlan = 11;

// One entry row as the tests write it.
struct CSeedEntry {
  int month = 0;
  int typ = kEntryExpense;
  double amount = 0.0;
  int account = kGiro;  // BetrKontoId, or the source of a transfer
  int category = 0;
  int contract = 0;  // RefVertragPostenId
  int target = 0;    // the target of a transfer
  int terminMonth = 0;
  int sonder = 0;
};

class ForecastFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      auto database = CreateDatabase(dir_.File("Pellwick.db"));
      CTransaction transaction(*database);
      SeedBookRows(*database);
      transaction.Commit();
    }
    book_ = std::make_unique<CBookData>(dir_.Path().string());
    ASSERT_EQ(book_->StartUp(), 1);
  }

  CAusblickList& Forecast() { return *book_->Forecast(); }
  CForecastSources& Sources() { return sources_.emplace(ForecastSourcesOf(*book_)); }
  CDatabase& Database() { return *book_->Database(); }
  // Opens the forecast as the screen does (January to March, no forecast
  // months).
  void Open(IForecastProjection* projection = nullptr) {
    Forecast().Open(Database(), 1, {kJanuary, kMarch, 0}, Sources(), projection);
  }
  // The live item of a place; fails the test when there is none.
  CAusblick& Item(int kind, int account, int source, int direction) {
    CAusblick* item = Forecast().Find(ItemKey(kind, account, source, direction));
    if (!item) ADD_FAILURE() << "no item " << kind << "/" << account << "/" << source << "/" << direction;
    return item ? *item : missing_;
  }
  // Appends an entry to the loaded entries.
  CVorgang& AddEntry(const CSeedEntry& seed) {
    CVorgang& entry = book_->Entries()->NewEntry(Database(), 1, seed.month);
    Fill(entry, seed, entry.PostenId);
    book_->Entries()->Reindex(entry);
    return entry;
  }

  // Removes the entries the forecast passes over (the special entry, the
  // consumption, the entry without account): the analyses count them.
  void DropPassedOverEntries() {
    for (int month = kJanuary; month <= kMarch; ++month)
      for (CVorgang* entry : book_->Entries()->EntriesOfMonth(month))
        if (entry->Sonder == 1 || entry->Typ == kEntryConsumption || (entry->BetrKontoId == 0 && !entry->IsTransfer()))
          entry->MarkDeleted();
  }

  static void Fill(CVorgangRow& entry, const CSeedEntry& seed, int postenId) {
    entry.PostenId = postenId;
    entry.MonatId = seed.month;
    entry.Typ = seed.typ;
    entry.Betrag = seed.amount;
    entry.Datum = FirstDayOf(seed.month).AddDays(9);
    entry.Bestaetigt = 1;
    entry.KategorieId = seed.category;
    entry.RefVertragPostenId = seed.contract;
    entry.TerminMonatId = seed.terminMonth;
    entry.Sonder = seed.sonder;
    (seed.typ == kEntryTransfer ? entry.SrcKontoId : entry.BetrKontoId) = seed.account;
    entry.TarKontoId = seed.target;
  }
  static CDate FirstDayOf(int monthId) {
    const CDate::CYmd day = FirstDayOfMonth(monthId);
    return CDate::FromYmd(day.year, day.month, day.day);
  }

  CTemporaryDirectory dir_;
  CFixedClock clock_{CDate::FromYmd(2008, 3, 20)};
  CScopedClock installedClock_{clock_};
  std::unique_ptr<CBookData> book_;
  std::optional<CForecastSources> sources_;
  CAusblick missing_;

 private:
  static void SeedBookRows(CDatabase& database) {
    BookRow({.isCurrent = 1, .firstExist = kJanuary, .lastExist = kMarch, .firstLoad = kJanuary,
             .lastLoad = kMarch, .aktMonat = kMarch})
        .Insert(database, 1);
    for (auto [id, name] : {std::pair{kFood, "Lebensmittel"}, std::pair{kSalary, "Gehalt"}}) {
      CKategorieRow category;
      category.KategorieId = id;
      category.Beschreibung = name;
      category.Insert(database, 1);
    }
    for (int monthId = kJanuary; monthId <= kMarch; ++monthId) {
      CMonatRow month;
      month.BuchId = 1;
      month.MonatId = monthId;
      month.Bezeichnung = MonthKey(monthId);
      month.Insert(database, 1);
      SeedAccounts(database, monthId);
      SeedContract(database, monthId, kRent, "Miete", 500.0, kGiro, 0);
      SeedContract(database, monthId, kSavingsPlan, "Sparrate", 100.0, kGiro, kSavings);
    }
    int postenId = 0;
    for (const CSeedEntry& seed : Entries()) {
      CVorgangRow entry;
      Fill(entry, seed, ++postenId);
      entry.Insert(database, 1);
    }
  }
  static void SeedAccounts(CDatabase& database, int monthId) {
    struct CSeedAccount {
      int id;
      const char* name;
      int typ;
      int active;
    };
    for (const CSeedAccount& seed : {CSeedAccount{kGiro, "Girokonto", 1, 1}, CSeedAccount{kSavings, "Sparbuch", 1, 1},
                                     CSeedAccount{kStock, "Heizöl", kAccountStock, 1},
                                     CSeedAccount{kInactive, "Altkonto", 1, 0}}) {
      CBestandsdatenRow account;
      account.PostenId = seed.id;
      account.MonatId = monthId;
      account.Bezeichnung = seed.name;
      account.Typ = seed.typ;
      account.KontoAktiv = seed.active;
      account.Insert(database, 1);
    }
  }
  static void SeedContract(CDatabase& database, int monthId, int id, const char* name, double amount, int account,
                           int target) {
    CVertragRow contract;
    contract.PostenId = id;
    contract.MonatId = monthId;
    contract.Bezeichnung = name;
    contract.Typ = target ? kContractTransfer : kContractExpense;
    contract.Betrag = amount;
    contract.KontoId = account;
    contract.TarKontoId = target;
    contract.AnzZahlungen = 12;
    contract.ErsteFaelligkeit = CDate::FromYmd(2007, 12, 3);
    contract.Insert(database, 1);
  }
  static std::vector<CSeedEntry> Entries() {
    return {
        {.month = kJanuary, .amount = 100.0, .category = kFood},
        {.month = kJanuary, .amount = 50.0, .category = kFood},
        {.month = kFebruary, .amount = 80.0, .category = kFood},
        {.month = kJanuary, .typ = kEntryIncome, .amount = 2000.0, .category = kSalary},
        {.month = kFebruary, .typ = kEntryIncome, .amount = 2100.0, .category = kSalary},
        // The rent: due and paid in January; due in February, paid in March.
        {.month = kJanuary, .amount = 500.0, .category = kFood, .contract = kRent},
        {.month = kFebruary, .amount = 520.0, .category = kFood, .contract = kRent, .terminMonth = kMarch},
        {.month = kMarch, .amount = 520.0, .category = kFood, .contract = kRent, .terminMonth = -kFebruary},
        {.month = kJanuary, .typ = kEntryTransfer, .amount = 100.0, .contract = kSavingsPlan, .target = kSavings},
        {.month = kFebruary, .typ = kEntryTransfer, .amount = 100.0, .contract = kSavingsPlan, .target = kSavings},
        {.month = kJanuary, .typ = kEntryTransfer, .amount = 30.0, .target = kSavings},
        {.month = kFebruary, .typ = kEntryTransfer, .amount = 45.0, .target = kSavings},
        {.month = kFebruary, .typ = kEntryIncome, .amount = 20.0, .contract = kCorrectionEntryRef},
        // A contract that has no record: counted as a plain expense.
        {.month = kMarch, .amount = 7.0, .category = kSalary, .contract = 99},
        // Passed over: a special entry, a consumption, an entry without account.
        {.month = kJanuary, .amount = 999.0, .category = kFood, .sonder = 1},
        {.month = kJanuary, .typ = kEntryConsumption, .amount = 12.0, .category = kFood},
        {.month = kJanuary, .amount = 13.0, .account = 0, .category = kFood},
    };
  }
};
