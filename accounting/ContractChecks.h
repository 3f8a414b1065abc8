#pragma once
// The checks and questions before a contract's changes are applied or the
// contract is deleted, and writing the contract screen's values into a
// record with the pending change flags they need. Every message goes
// through the message sink; a refused change leaves the record unchanged.
// User-interface thread only.

#include <vector>

#include "accounting/Vertrag.h"
#include "accounting/Vorgang.h"
#include "storage/BookTables.h"

class CBookData;

// The messages for a contract without its account: its due entries would
// move no balance.
inline constexpr const char* kContractWithoutAccountText =
    "Der Vertrag hat kein Konto. Bitte wählen Sie das Konto aus, über das er gezahlt wird.";
inline constexpr const char* kTransferWithoutTargetText =
    "Die Transaktion hat kein Zielkonto. Bitte wählen Sie unter \"nach\" das Konto aus, auf das sie geht.";

// Applying the screen's values: STRING 125 without a name, STRING 134 for a
// day cycle without a number of days, a message without an account (or a
// transfer without its target account), and for a new contract STRING 130
// when another contract of a loaded month has the name (No refuses).
// Returns false when the change is refused.
bool CheckContractChange(CVertragList& contracts, const CVertragRow& edited, bool isNew);

// The pending change flags (kContractChange... bits) for the values in
// which `edited` differs from `stored`.
int ContractChangeFlags(const CVertragRow& stored, const CVertragRow& edited);

// Writes the screen's values into the record (keys and in-memory state
// stay), with the values that follow from them: the reserve for every
// cycle that is not monthly, a term of 0 months switched off, the last
// month from the term. Adds the pending flags of what changed and marks
// the record for renewal of its due entries.
void ApplyContractChange(CVertrag& record, const CVertragRow& edited);

// Live entries of the contract in the month (in the months first ... last)
// that STRING 109 counts: those of a month whose contract record is loaded,
// confirmed or of a contract that needs no confirmation. The monthly share
// entries are not counted: they go with the contract in either case.
CVorgangList::CEntries DependentEntries(CVorgangList& entries, CVertragList& contracts, int postenId, int monthId);
int CountDependentEntries(CVorgangList& entries, CVertragList& contracts, int postenId, int firstMonthId,
                          int lastMonthId);

// The months of the book that a change takes the contract out of (a later
// first month, an earlier last month), in ascending order.
std::vector<int> MonthsLeftByChange(const CHaushaltsbuchRow& book, const CVertragRow& stored,
                                    const CVertragRow& edited);

// Before the contract leaves those months: STRING 109 with Yes/No/Cancel
// when entries of them depend on it, as deleting the contract asks, and
// remembered the same way. Returns the answer: kAnswerNo when nothing
// depends on it (nothing is asked), kAnswerOther for Cancel.
int AskAboutEntriesLeft(CBookData& bookData, int postenId, const std::vector<int>& monthsLeft);

// After Yes: the entries of those months that depend on the contract stay
// as single entries; its expected payments not made go with it.
void KeepEntriesLeft(CBookData& bookData, int postenId, const std::vector<int>& monthsLeft);

// Deleting the contract completely: STRING 114 unless every month from its
// first month to the last existing one is loaded, then STRING 113, then,
// when entries depend on it (the last existing month counted too), STRING
// 109 with Yes/No/Cancel, remembered in the planner's question store under
// PostenId × 109 (Cancel refuses). Then planner request 29 with the
// contract's first loaded record, which removes it from every month and
// keeps (Yes) or deletes (No) its entries. Returns the request's result,
// 0 when a check stopped it or the contract has no live record.
int DeleteContractCompletely(CBookData& bookData, int postenId);
