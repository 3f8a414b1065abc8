/*
 * Checks an edited or deleted account record in the account screen, asks the user where a change
 * has consequences, and applies accepted edits. ApplyEditedAccount runs CheckAccountChange and
 * then CheckTypedBalance, sets the month's interest, and writes the values and their change flags
 * through ApplyAccountChange. It then hands the record to the planner and recomputes the account
 * from the first loaded month. Complete deletion goes through PrepareCompleteDeletion, the
 * planner's delete request, then DeleteEntriesOfAccount, which recomputes the other accounts those
 * entries moved. CAccountCorrectionMode holds a single flag that makes applying ask first whether
 * a running correction is finished.
 */
#include "accounting/AccountChecks.h"

#include <algorithm>

#include "accounting/AccountOverview.h"
#include "accounting/Iban.h"
#include "model/planner/ActionPlanner.h"
#include "model/BookData.h"
#include "model/Messages.h"
#include "storage/Format.h"
#include "storage/StrFormat.h"

namespace {

// Accounts are found by their name in every loaded month, so a name counts
// as taken wherever another account carries it.
bool NameTaken(const CBestandsdatenList& accounts, const CBestandsdaten& edited) {
  // The account's own records in other months share its PostenId and are skipped, so only a
  // different account counts. The comparison is exact, so "Giro" and "Giro " are different names.
  for (const CBestandsdaten& record : accounts)
    if (!record.IsDeleted() && record.PostenId != edited.PostenId && record.Bezeichnung == edited.Bezeichnung)
      return true;
  return false;
}

inline constexpr const char* kIbanTakenText =
    "Die IBAN %s ist schon beim Konto \"%s\" eingetragen. Ein Kontoauszug mit dieser IBAN wird nur einem Konto "
    "zugeordnet.";

// The IBAN is kept as typed once it is sound; another account with the same
// IBAN would leave open which of them a statement belongs to.
bool CheckIban(CBestandsdatenList& accounts, const CBestandsdaten& edited) {
  // Any non-empty text from IbanRefusal is a refusal and is shown unchanged as the warning.
  if (const std::string refusal = IbanRefusal(edited.IBAN); !refusal.empty()) {
    WarningText(refusal);
    return false;
  }
  const CBestandsdaten* owner = accounts.FindAccountByIban(edited.IBAN);
  // An owner with the same PostenId is this account's own record in some month, not a clash; no
  // owner means the IBAN is free.
  if (owner == nullptr || owner->PostenId == edited.PostenId) return true;
  WarningText(StrFormat(kIbanTakenText, NormalizedIban(edited.IBAN), owner->Bezeichnung));
  return false;
}

// The first month moved later: the months before the new one lose the
// account with every entry there that refers to it, so all of them must
// be loaded and the user told what goes.
bool CheckFirstMonthMovedLater(const CAccountContext& context, const CBestandsdaten& stored,
                               CBestandsdaten& edited) {
  // Keeping or moving the first month earlier loses nothing, so only a later month is checked; for
  // example, 10 to 13 goes on, 10 to 8 returns here.
  if (edited.FirstMonatId <= stored.FirstMonatId) return true;
  // If the old first month lies before the loaded window, its entries cannot be counted, so the
  // move is refused and the old month is put back.
  if (stored.FirstMonatId < context.window.first) {
    WarningString(106);
    edited.FirstMonatId = stored.FirstMonatId;
    return false;
  }
  // Counts the months that drop out: stored first month 10 and edited 13 gives months 10, 11 and
  // 12.
  const int lost = CountAccountReferencesInMonths(context.entries, stored.PostenId, stored.FirstMonatId,
                                                  edited.FirstMonatId - 1);
  // The question is asked only when entries would be lost; zero references passes without asking.
  if (lost > 0 && QuestionString(107, MessageButtons::YesNo, lost) != kAnswerYes) {
    edited.FirstMonatId = stored.FirstMonatId;
    return false;
  }
  return true;
}

bool CheckKindChange(const CAccountContext& context, const CBestandsdaten& stored, CBestandsdaten& edited) {
  // The kind may change freely while no entry in any loaded month refers to the account.
  if (edited.Typ == stored.Typ || context.entries.CountAccountReferences(stored.PostenId, kAllLoadedMonths) == 0)
    return true;
  WarningString(105);
  edited.Typ = stored.Typ;
  return false;
}

int RangeFlags(const CBestandsdatenRow& stored, const CBestandsdatenRow& edited) {
  const bool changed = stored.FirstMonatId != edited.FirstMonatId || stored.LastMonatId != edited.LastMonatId;
  // A change at either end of the validity range raises both the master-data bit and the range
  // bit.
  return changed ? kAccountChangeMasterData | kAccountChangeRange : 0;
}

int InterestFlags(const CBestandsdatenRow& stored, const CBestandsdatenRow& edited, bool interestEdited) {
  // Switching CalcZins needs a new check, and a changed ZinsenMonat alters the start balance;
  // these two are compared even when the interest screen was not used.
  int flags = stored.CalcZins != edited.CalcZins ? kAccountChangeCheck : 0;
  if (stored.ZinsenMonat != edited.ZinsenMonat) flags |= kAccountChangeStartBalance;
  if (!interestEdited) return flags;
  // The limits and rates are compared only when interestEdited is true; a difference in any of
  // them raises the check bit.
  const bool bands = stored.Zins_Grenze_0 != edited.Zins_Grenze_0 || stored.Zins_Grenze_1 != edited.Zins_Grenze_1 ||
                     stored.Zins_Grenze_2 != edited.Zins_Grenze_2 || stored.Zins_Proz_0 != edited.Zins_Proz_0 ||
                     stored.Zins_Proz_1 != edited.Zins_Proz_1 || stored.Zins_Proz_2 != edited.Zins_Proz_2 ||
                     stored.Zins_Proz_3 != edited.Zins_Proz_3;
  if (bands) flags |= kAccountChangeCheck;
  // BerechnungAm and BetragFixKosten raise the interest bit instead.
  if (stored.BerechnungAm != edited.BerechnungAm || stored.BetragFixKosten != edited.BetragFixKosten)
    flags |= kAccountChangeInterest;
  return flags;
}

}  // namespace

int CountAccountReferencesInMonths(CVorgangList& entries, int postenId, int firstMonthId, int lastMonthId) {
  int count = 0;
  // Each month is asked separately; when first is greater than last the loop does not run and 0 is
  // returned.
  for (int monthId = firstMonthId; monthId <= lastMonthId; ++monthId)
    count += entries.CountAccountReferences(postenId, monthId);
  return count;
}

bool CheckAccountChange(const CAccountContext& context, const CBestandsdaten& stored, CBestandsdaten& edited,
                        bool isNew) {
  // An account without a name cannot be told apart in any list or choice.
  if (edited.Bezeichnung.find_first_not_of(' ') == std::string::npos) {
    WarningString(125);
    return false;
  }
  // The duplicate-name question is asked only for a new account; renaming an existing account is
  // not checked here. Yes lets the checks go on.
  if (isNew && NameTaken(context.accounts, edited) &&
      QuestionString(129, MessageButtons::YesNo, edited.Bezeichnung) != kAnswerYes)
    return false;
  // A FirstMonatId of 0 means no first month was chosen.
  if (edited.FirstMonatId == 0) {
    WarningString(104);
    return false;
  }
  // The IBAN check applies to new and existing accounts alike.
  if (!CheckIban(context.accounts, edited)) return false;
  // A new account has no stored state to compare, so the month and kind checks are skipped.
  if (isNew) return true;
  // The kind check runs only if the first-month check passed, so a refused month leaves Typ as
  // edited.
  return CheckFirstMonthMovedLater(context, stored, edited) && CheckKindChange(context, stored, edited);
}

bool PrepareCompleteDeletion(const CAccountContext& context, const CBestandsdaten& account, int firstExistMonthId,
                             int lastExistMonthId) {
  // Starts at the later of the account's first month and the book's first existing month; for
  // example, account 5 and book 3 give 5.
  const int first = std::max(account.FirstMonatId, firstExistMonthId);
  // Every month from first to the last existing month must lie inside the loaded window, or the
  // entries there could not be counted.
  if (first < context.window.first || context.window.last < lastExistMonthId) {
    WarningString(111);
    return false;
  }
  if (QuestionString(112, MessageButtons::YesNo) != kAnswerYes) return false;
  // The last existing month is counted as well: its entries go with the
  // account like those of every other month.
  const int references = CountAccountReferencesInMonths(context.entries, account.PostenId, first, lastExistMonthId);
  // With no referring entries the confirmation above is enough.
  return references == 0 || QuestionString(107, MessageButtons::YesNo, references) == kAnswerYes;
}

int DeleteAccountCompletely(CBookData& bookData, int postenId) {
  const CAccountContext context = AccountContextOf(bookData);
  CBestandsdaten* first = nullptr;
  // Picks the live record with the smallest MonatId, which is the record the planner receives.
  for (CBestandsdaten& record : context.accounts)
    if (!record.IsDeleted() && record.PostenId == postenId && (!first || record.MonatId < first->MonatId))
      first = &record;
  CActionPlanner* planner = bookData.Planner();
  // Without such a record or without a planner, nothing is asked and 0 is returned.
  if (!first || !planner) return 0;
  const CHaushaltsbuchRow& book = bookData.Book();
  if (!PrepareCompleteDeletion(context, *first, book.FirstExistMonatId, book.LastExistMonatId)) return 0;
  const int result = planner->Run(CActionPlanner::kDeleteAccount, *first);
  // Entries are removed only when the planner reports a non-zero result.
  if (result != 0) DeleteEntriesOfAccount(context, postenId);
  return result;
}

int DeleteEntriesOfAccount(const CAccountContext& context, int postenId) {
  std::vector<CAccountMonth> others;
  int deleted = 0;
  for (CVorgang& entry : context.entries) {
    if (!entry.IsLive() || !entry.RefersToAccount(postenId)) continue;
    // Every other account on the entry, with the entry's month, is noted before the mark so its
    // balances can be recomputed afterwards.
    for (int accountId : entry.AccountIds())
      if (accountId != postenId) others.push_back({accountId, entry.MonatId});
    entry.MarkDeleted();
    ++deleted;
  }
  // The by-account index is invalidated before the recompute reads entries through
  // EntriesOfAccount.
  context.entries.InvalidateIndex();
  RecomputeAffectedAccounts(context, others);
  return deleted;
}

bool ChooseMainAccount(CDatabase& database, CHaushaltsbuchRow& book, int postenId) {
  // If the account is already the main account, nothing is asked or stored.
  if (book.HauptKontoId == postenId) return true;
  if (QuestionString(126, MessageButtons::YesNo) != kAnswerYes) return false;
  const int previous = book.HauptKontoId;
  book.HauptKontoId = postenId;
  try {
    book.Store(database, book.BuchId);
  } catch (...) {
    // If storing throws, the previous HauptKontoId is put back before rethrowing, so the row keeps
    // its old main account.
    book.HauptKontoId = previous;
    throw;
  }
  return true;
}

int AccountChangeFlags(const CBestandsdatenRow& stored, const CBestandsdatenRow& edited, bool interestEdited) {
  int flags = 0;
  // Bits are ORed together, so several changes add up; changing only Bezeichnung gives just the
  // master-data bit.
  if (stored.Betrag != edited.Betrag || stored.Bestaetigt != edited.Bestaetigt) flags |= kAccountChangeStartBalance;
  if (stored.Bezeichnung != edited.Bezeichnung || stored.KontoAktiv != edited.KontoAktiv || stored.IBAN != edited.IBAN)
    flags |= kAccountChangeMasterData;
  if (stored.CheckErforderlich != edited.CheckErforderlich) flags |= kAccountChangeCheck;
  return flags | RangeFlags(stored, edited) | InterestFlags(stored, edited, interestEdited);
}

void ApplyAccountChange(CBestandsdaten& record, const CBestandsdatenRow& edited, bool interestEdited) {
  // Flags are computed before the copy because they compare against the old values; |= keeps flags
  // still pending from earlier edits.
  record.changeFlags |= AccountChangeFlags(record, edited, interestEdited);
  record.CopyAccountColumnsFrom(edited);
  // Betrag, Bestaetigt and ZinsenMonat are also written explicitly after the column copy.
  record.Betrag = edited.Betrag;
  record.Bestaetigt = edited.Bestaetigt;
  record.ZinsenMonat = edited.ZinsenMonat;
}

bool CheckTypedBalance(const CAccountContext& context, const CBestandsdaten& stored, CBestandsdaten& edited,
                       bool isNew) {
  // Only a start balance carried from the month before is computed; the
  // first month of an account takes what was typed.
  if (isNew || edited.Bestaetigt == 0 || edited.correctionRequest != kNoCorrection ||
      !context.accounts.FindLiveAccount(stored.PostenId, stored.MonatId - 1))
    return true;
  // A difference under a cent counts as equal and is accepted as typed.
  if (!BalancesDiffer(edited.Betrag, stored.Betrag)) return true;
  // Typed 1250.00 against carried 1200.00 gives a difference of 50.00, shown with two decimals.
  const double difference = edited.Betrag - stored.Betrag;
  const std::string question = StrFormat(kTypedBalanceQuestion, FormatGermanNumber(edited.Betrag, 2),
                                         FormatGermanNumber(stored.Betrag, 2), FormatGermanNumber(difference, 2));
  if (QuestionText(question, MessageButtons::YesNo) != kAnswerYes) return false;
  // The request set on edited is moved onto the record later by ApplyEditedAccount.
  edited.correctionRequest = kBookCorrection;
  return true;
}

bool ApplyEditedAccount(CBookData& bookData, CBestandsdaten& record, CBestandsdaten& edited, bool interestEdited,
                        bool isNew) {
  const CAccountContext context = AccountContextOf(bookData);
  if (!CheckAccountChange(context, record, edited, isNew) || !CheckTypedBalance(context, record, edited, isNew))
    return false;
  // The month's interest is recomputed only when the interest screen was used or CalcZins was
  // switched.
  if (interestEdited || edited.CalcZins != record.CalcZins)
    edited.ZinsenMonat = EditedMonthInterest(context, record, edited);
  ApplyAccountChange(record, edited, interestEdited);
  // A correction request is kept only where a record of the month before exists to receive the
  // correction, and it also marks the start balance as changed.
  if (edited.correctionRequest != kNoCorrection && context.accounts.FindLiveAccount(record.PostenId, record.MonatId - 1)) {
    record.correctionRequest = edited.correctionRequest;
    record.changeFlags |= kAccountChangeStartBalance;
  }
  // A new account reaches the other months through its validity range.
  if (isNew) record.changeFlags |= kAccountChangeMasterData | kAccountChangeRange | kAccountChangeStartBalance;
  // The id is read before the planner runs; Recompute uses it, from the first loaded month, even
  // when there is no planner.
  const int postenId = record.PostenId;
  if (CActionPlanner* planner = bookData.Planner()) planner->Run(CActionPlanner::kCarryAccount, record);
  Recompute(context, postenId, kFromFirstLoadedMonth);
  return true;
}

void StoreAccountChanges(CBookData& bookData) {
  CActionPlanner* planner = bookData.Planner();
  // A result of 0 from the planner means it did nothing, so the loaded months are stored here
  // instead.
  if (!planner || planner->Run(CActionPlanner::kCarryAccounts) == 0)
    bookData.StoreMonths(bookData.CurrentBookId(), kAllLoadedMonths);
}

void CAccountCorrectionMode::SwitchOn(CBestandsdaten& record) {
  on_ = true;
  // Switching on both requests a booked correction and confirms the balance, so the typed value
  // holds.
  record.correctionRequest = kBookCorrection;
  record.Bestaetigt = 1;
}

void CAccountCorrectionMode::Finish(CBestandsdaten& record) {
  on_ = false;
  // A confirmed balance keeps the request made by SwitchOn; an unconfirmed one turns it into a
  // removal.
  if (record.Bestaetigt == 0) record.correctionRequest = kRemoveCorrection;
}

void CAccountCorrectionMode::AskToFinish(CBestandsdaten& record) {
  // With the mode off, applying asks nothing.
  if (!on_) return;
  if (QuestionString(128, MessageButtons::YesNo) == kAnswerYes) {
    Finish(record);
    return;
  }
  // No ends the mode and clears any request, so the typed balance books no correction.
  on_ = false;
  record.correctionRequest = kNoCorrection;
}
