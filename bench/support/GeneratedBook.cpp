/*
 * Builds a benchmark book in a fresh database inside a new temporary folder, then deletes that
 * folder when the object is destroyed. The constructor writes one book row. Then, for each month
 * from shape.firstMonth on, it writes a month row, shape.accounts accounts, shape.contracts
 * contracts and shape.entries entries, plus one due entry per contract if shape.contractEntries is
 * set. All of these rows go into one transaction that is committed after the last month. Accounts
 * take posten ids from 1 to accounts and contracts follow them. Entries take monthId * 1000 plus a
 * running number.
 */
#include "bench/support/GeneratedBook.h"

#include <stdlib.h>

#include <string>

#include "model/MonthMath.h"
#include "storage/Schema.h"
#include "storage/Tables.h"
#include "storage/Transaction.h"

namespace {

void WriteBook(CDatabase& database, const CGeneratedBookShape& shape) {
  CHaushaltsbuchRow book;
  book.BuchId = 1;
  book.Bezeichnung = "Buch1";
  book.IsCurrentBook = 1;
  book.FirstExistMonatId = shape.firstMonth;
  book.LastExistMonatId = shape.firstMonth + shape.months - 1;
  book.LastMonatId = book.LastExistMonatId;
  book.FirstLoadMonatId = shape.windowFirst;
  book.LastLoadMonatId = shape.windowLast;
  // The current month is the middle of the loading window, rounded down. For the default window
  // 97..216 it is 97 + 119 / 2 = 156.
  book.AktMonatId = shape.windowFirst + (shape.windowLast - shape.windowFirst) / 2;
  book.AktMonatUser = 2;
  book.AnzAngelegteMonate = 1;
  book.HauptKontoId = 1;
  book.Insert(database, 1);
}

// Callers pass only days from 1 to 28, so the date is valid in every month.
CDate DayOfMonth(int monthId, int day) {
  const CYearMonth ym = YearMonthOfId(monthId);
  return CDate::FromYmd(ym.year, ym.month, day);
}

void WriteAccounts(CDatabase& database, const CGeneratedBookShape& shape, int monthId) {
  for (int posten = 1; posten <= shape.accounts; ++posten) {
    CBestandsdatenRow account;
    account.PostenId = posten;
    account.MonatId = monthId;
    account.Bezeichnung = "Konto " + std::to_string(posten);
    account.Typ = 1;
    account.KontoAktiv = 1;
    account.Betrag = 1000.0 + posten;
    account.Datum = DayOfMonth(monthId, 1);
    account.FirstMonatId = shape.firstMonth;
    account.LastMonatId = shape.firstMonth + shape.months - 1;
    account.Insert(database, 1);
  }
}

void WriteContracts(CDatabase& database, const CGeneratedBookShape& shape, int monthId) {
  for (int posten = 1; posten <= shape.contracts; ++posten) {
    CVertragRow contract;
    contract.PostenId = shape.accounts + posten;
    contract.MonatId = monthId;
    contract.Bezeichnung = "Vertrag " + std::to_string(posten);
    contract.Typ = 2;
    contract.Betrag = 10.0 * posten;
    // Accounts are spread round-robin within 1..accounts, so shape.accounts must be positive. With
    // 20 accounts, contract 1 gets account 2 and contract 20 gets account 1.
    contract.KontoId = 1 + posten % shape.accounts;
    contract.AnzZahlungen = 12;
    contract.ErsteFaelligkeit = DayOfMonth(shape.firstMonth, 1 + posten % 28);
    contract.FirstMonat = shape.firstMonth;
    contract.LastMonat = shape.firstMonth + shape.months - 1;
    contract.Insert(database, 1);
  }
}

void WriteEntries(CDatabase& database, const CGeneratedBookShape& shape, int monthId) {
  for (int posten = 1; posten <= shape.entries; ++posten) {
    CVorgangRow entry;
    // These ids stay unique across months while entries plus contracts stay below 1000. For
    // example, month 150, entry 7 gives 150007.
    entry.PostenId = monthId * 1000 + posten;
    entry.MonatId = monthId;
    entry.Bezeichnung = "Vorgang " + std::to_string(posten);
    entry.Typ = posten % 2 == 0 ? 1 : 2;
    entry.Betrag = posten;
    entry.Datum = DayOfMonth(monthId, 1 + posten % 28);
    entry.Bestaetigt = 1;
    entry.BetrKontoId = 1 + posten % shape.accounts;
    // With categories at 0, KategorieId keeps its default.
    if (shape.categories > 0) entry.KategorieId = 1 + posten % shape.categories;
    // A transfer takes the entry's account as its source and the next account as its target,
    // wrapping around. With 20 accounts, account 20 transfers to account 1.
    if (shape.transferEvery > 0 && posten % shape.transferEvery == 0) {
      entry.Typ = 5;
      entry.SrcKontoId = entry.BetrKontoId;
      entry.TarKontoId = 1 + entry.BetrKontoId % shape.accounts;
      entry.BetrKontoId = 0;
    }
    entry.Insert(database, 1);
  }
}

void WriteContractEntries(CDatabase& database, const CGeneratedBookShape& shape, int monthId) {
  for (int posten = 1; posten <= shape.contracts; ++posten) {
    CVorgangRow entry;
    // These ids continue after the plain entries. For month 150 with 150 entries, contract 3 gives
    // 150153.
    entry.PostenId = monthId * 1000 + shape.entries + posten;
    entry.MonatId = monthId;
    entry.Bezeichnung = "Vertrag " + std::to_string(posten);
    entry.Typ = 2;
    entry.Betrag = 10.0 * posten;
    entry.Datum = DayOfMonth(monthId, 1 + posten % 28);
    entry.Bestaetigt = 1;
    entry.BetrKontoId = 1 + posten % shape.accounts;
    // This points at the contract's posten id, as written by WriteContracts.
    entry.RefVertragPostenId = shape.accounts + posten;
    entry.Insert(database, 1);
  }
}

}  // namespace

CGeneratedBook::CGeneratedBook(const CGeneratedBookShape& shape) : shape_(shape) {
  std::string pattern = (std::filesystem::temp_directory_path() / "pellwick-bench-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in the buffer in place and creates the folder.
  directory_ = mkdtemp(pattern.data());
  auto database = CreateDatabase((directory_ / "Pellwick.db").string());
  CTransaction transaction(*database);
  WriteBook(*database, shape);
  for (int monthId = shape.firstMonth; monthId < shape.firstMonth + shape.months; ++monthId) {
    CMonatRow month;
    month.BuchId = 1;
    month.MonatId = monthId;
    month.Bezeichnung = MonthKey(monthId);
    month.Insert(*database, 1);
    WriteAccounts(*database, shape, monthId);
    WriteContracts(*database, shape, monthId);
    WriteEntries(*database, shape, monthId);
    if (shape.contractEntries) WriteContractEntries(*database, shape, monthId);
  }
  transaction.Commit();
}

CGeneratedBook::~CGeneratedBook() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(directory_, ignored);
}
