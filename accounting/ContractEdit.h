#pragma once
// What the contract screen's buttons do with the book: a new contract (from
// an imported bank record when one is being assigned), applying the
// screen's values with the checks and planner request 6, and closing with
// planner request 2. User-interface thread only.

#include "accounting/ContractImport.h"
#include "accounting/Vertrag.h"

class CBookData;

// The planner's question store starts empty for the screen.
void BeginContractScreen(CBookData& bookData);

// A new contract of the current month paid from the book's main account;
// with an import record its values fill the contract. The contracts list
// owns it.
CVertrag& NewScreenContract(CBookData& bookData, const CContractImportValues* importRecord);

// The checks of a change (STRING 125, 134, 130, and 109 when the contract
// leaves months with its entries), then the values go into the
// record with their pending flags; a new contract reaches the following
// months without STRING 110 (its answer is preset to Yes); then planner
// request 6 carries the change on. Returns false when a check refused it
// (the record is unchanged).
bool ApplyContractEdit(CBookData& bookData, CVertrag& record, const CVertragRow& edited, bool isNew);

// Planner request 2 carries every parked change on and stores; when it
// finds nothing to do the loaded months are stored directly (the contracts
// together with the due entries they renewed). A failing store throws
// CDatabaseError with memory as it was.
void StoreContractScreen(CBookData& bookData);
