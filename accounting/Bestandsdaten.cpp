/*
 * Holds the behaviour of one account record per account and month, and the list's lookups and
 * copies across months. The account walk fills a record's computation fields after
 * ResetComputation zeroes them, and ComputedEndBalance adds them to the start balance. The list
 * copies a record's columns into other months either whole (CopyAccountInto,
 * CopyIntoFollowingMonths) or by the change flags given to PropagateAccount. New records are only
 * made for months inside the source's range. The name, IBAN and live lookups scan the whole list,
 * skip deleted records and return the first match.
 */
#include "accounting/Bestandsdaten.h"

#include "accounting/Iban.h"
#include "model/Clock.h"

// The argument is ignored; records order by month.
double CBestandsdaten::SortKey(int) const { return MonatId; }

// LastMonatId 0 leaves the account open: with first 10 and last 0, month 25 is valid and month 9
// is not.
bool CBestandsdaten::ValidIn(int monthId) const {
  return monthId >= FirstMonatId && (LastMonatId == 0 || monthId <= LastMonatId);
}

// Only confirmed movements count: Betrag 100, income 50, outgoings 20, correction 5 ends at 135.
double CBestandsdaten::ComputedEndBalance() const {
  return Betrag + confirmedIncome - confirmedOutgoings + correctionAmount;
}

void CBestandsdaten::ResetComputation() {
  confirmedIncome = confirmedOutgoings = 0.0;
  unconfirmedIncome = unconfirmedOutgoings = 0.0;
  confirmedEntries = unconfirmedEntries = correctionEntries = 0;
  correctionAmount = 0.0;
  BetragEndMonat = 0.0;
  computationState = kToBeComputed;
}

// Covers CheckErforderlich, CalcZins and the Zins_Grenze and Zins_Proz values; the period month
// and fixed costs are added by CopyInterestSettingsFrom.
void CBestandsdaten::CopyCheckSettingsFrom(const CBestandsdatenRow& source) {
  CheckErforderlich = source.CheckErforderlich;
  CalcZins = source.CalcZins;
  Zins_Grenze_0 = source.Zins_Grenze_0;
  Zins_Grenze_1 = source.Zins_Grenze_1;
  Zins_Grenze_2 = source.Zins_Grenze_2;
  Zins_Proz_0 = source.Zins_Proz_0;
  Zins_Proz_1 = source.Zins_Proz_1;
  Zins_Proz_2 = source.Zins_Proz_2;
  Zins_Proz_3 = source.Zins_Proz_3;
}

void CBestandsdaten::CopyInterestSettingsFrom(const CBestandsdatenRow& source) {
  CopyCheckSettingsFrom(source);
  BerechnungAm = source.BerechnungAm;
  BetragFixKosten = source.BetragFixKosten;
}

// PostenId, MonatId, Betrag and the computation fields are left as they are.
void CBestandsdaten::CopyAccountColumnsFrom(const CBestandsdatenRow& source) {
  Bezeichnung = source.Bezeichnung;
  KategorieId = source.KategorieId;
  Typ = source.Typ;
  Datum = source.Datum;
  FirstMonatId = source.FirstMonatId;
  LastMonatId = source.LastMonatId;
  DatumAnschaffung = source.DatumAnschaffung;
  AbschreibArt = source.AbschreibArt;
  LaufzeitEinheit = source.LaufzeitEinheit;
  LaufzeitAnz = source.LaufzeitAnz;
  KontoAktiv = source.KontoAktiv;
  IBAN = source.IBAN;
  CopyInterestSettingsFrom(source);
}

// The account sits in the current month but is valid from the first loaded month with no last
// month, under a fresh PostenId taken from the database.
CBestandsdaten& CBestandsdatenList::NewAccount(CDatabase& database, int bookId, int currentMonthId,
                                               int firstLoadedMonthId) {
  auto account = std::make_unique<CBestandsdaten>();
  account->PostenId = NewPostenId(database, bookId);
  account->MonatId = currentMonthId;
  account->Typ = kAccountAssets;
  account->Bezeichnung = kNewAccountName;
  account->Datum = account->DatumAnschaffung = Today();
  account->LaufzeitAnz = 2;
  account->KontoAktiv = 1;
  account->FirstMonatId = firstLoadedMonthId;
  return Append(std::move(account));
}

// Returns null rather than overwrite when the month is outside the source's range or already has a
// record. Betrag is copied for every kind.
CBestandsdaten* CBestandsdatenList::CopyAccountInto(int monthId, const CBestandsdaten& source) {
  if (!source.ValidIn(monthId) || FindAccount(source.PostenId, monthId)) return nullptr;
  auto copy = std::make_unique<CBestandsdaten>();
  copy->PostenId = source.PostenId;
  copy->MonatId = monthId;
  copy->CopyAccountColumnsFrom(source);
  copy->Betrag = source.Betrag;
  // Stocks carry their value on; money accounts get it from the computation.
  if (source.Typ == kAccountStock) copy->BetragEndMonat = source.BetragEndMonat;
  return &Append(std::move(copy));
}

// A missing target gets a full copy whatever the mask, as long as the month is in range.
void CBestandsdatenList::PropagateAccount(const CBestandsdaten& source, int monthId, int mask) {
  CBestandsdaten* target = FindAccount(source.PostenId, monthId);
  if (!target) {
    CopyAccountInto(monthId, source);
    return;
  }
  if (mask & (kAccountChangeMasterData | kAccountChangeRange)) {
    target->FirstMonatId = source.FirstMonatId;
    target->LastMonatId = source.LastMonatId;
    // A range change deletes the target when its month falls outside the new range.
    target->MarkDeleted(!source.ValidIn(monthId));
  }
  if (mask & kAccountChangeMasterData) {
    target->Typ = source.Typ;
    target->Bezeichnung = source.Bezeichnung;
    target->KontoAktiv = source.KontoAktiv;
    target->IBAN = source.IBAN;
  }
  if (mask & kAccountChangeCheck) target->CopyCheckSettingsFrom(source);
  // The source's Betrag goes into the target's BetragEndMonat.
  if (mask & kAccountChangeStartBalance) target->BetragEndMonat = source.Betrag;
  if (mask & kAccountChangeInterest) {
    target->BerechnungAm = source.BerechnungAm;
    target->BetragFixKosten = source.BetragFixKosten;
  }
}

// Month ids step by one here. The walk stops at lastMonthId or at the first month outside the
// record's range. Existing records get the columns but keep their Betrag.
void CBestandsdatenList::CopyIntoFollowingMonths(const CBestandsdaten& record, int lastMonthId) {
  // Records live behind their own pointers, so appending keeps `record` valid.
  for (int monthId = record.MonatId + 1; monthId <= lastMonthId && record.ValidIn(monthId); ++monthId) {
    if (CBestandsdaten* existing = FindAccount(record.PostenId, monthId))
      existing->CopyAccountColumnsFrom(record);
    else
      CopyAccountInto(monthId, record);
  }
}

// kAllLoadedMonths finds the first live record of the account in any month; any other month goes
// to FindPosten.
CBestandsdaten* CBestandsdatenList::FindAccount(int postenId, int monthId) {
  return monthId == kAllLoadedMonths ? FindLiveAccount(postenId, monthId) : FindPosten(postenId, monthId);
}

// Casts away const only to share the lookup; the result stays const.
const CBestandsdaten* CBestandsdatenList::FindAccount(int postenId, int monthId) const {
  return const_cast<CBestandsdatenList*>(this)->FindAccount(postenId, monthId);
}

CBestandsdaten* CBestandsdatenList::FindLiveAccount(int postenId, int monthId) {
  for (CBestandsdaten& record : *this)
    if (!record.IsDeleted() && record.PostenId == postenId &&
        (monthId == kAllLoadedMonths || record.MonatId == monthId))
      return &record;
  return nullptr;
}

CBestandsdaten* CBestandsdatenList::FindAccountByName(const std::string& name, int monthId) {
  for (CBestandsdaten& record : *this)
    if (!record.IsDeleted() && record.Bezeichnung == name &&
        (monthId == kAllLoadedMonths || record.MonatId == monthId))
      return &record;
  return nullptr;
}

// Both sides are normalized before comparing; text that normalizes to empty finds nothing.
CBestandsdaten* CBestandsdatenList::FindAccountByIban(std::string_view text) {
  const std::string iban = NormalizedIban(text);
  if (iban.empty()) return nullptr;
  for (CBestandsdaten& record : *this)
    if (!record.IsDeleted() && !record.IBAN.empty() && NormalizedIban(record.IBAN) == iban) return &record;
  return nullptr;
}

CBestandsdaten* CBestandsdatenList::FindAccountByGermanAccount(std::string_view text) {
  for (CBestandsdaten& record : *this)
    if (!record.IsDeleted() && !record.IBAN.empty() && GermanIbanHoldsAccount(record.IBAN, text)) return &record;
  return nullptr;
}

// The first live record's name; an empty string when the account has none.
std::string CBestandsdatenList::AccountName(int postenId) const {
  for (const CBestandsdaten& record : *this)
    if (!record.IsDeleted() && record.PostenId == postenId) return record.Bezeichnung;
  return {};
}

// AllWithHeader puts kAllActiveAccounts first. Only live, active records of the month are named;
// NoStocks drops stocks, StocksOnly keeps only them.
std::vector<std::string> CBestandsdatenList::ChoiceNames(int monthId, AccountChoice choice) const {
  std::vector<std::string> names;
  if (choice == AccountChoice::AllWithHeader) names.emplace_back(kAllActiveAccounts);
  for (const CBestandsdaten& record : *this) {
    if (record.IsDeleted() || record.MonatId != monthId || record.KontoAktiv == 0) continue;
    const bool stock = record.Typ == kAccountStock;
    if ((choice == AccountChoice::NoStocks && stock) || (choice == AccountChoice::StocksOnly && !stock)) continue;
    names.push_back(record.Bezeichnung);
  }
  return names;
}
