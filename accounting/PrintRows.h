#pragma once
// The rows the bookkeeping screens print: an entry (103), an account record
// (129), a contract (104) and a line of the month closing (105), each
// giving the value of a variable of its screen's column catalogue.
// Amounts are signed (income and transfers +, expenses, consumption and
// reserve shares -), the "abs" variants unsigned, "pos" and "neg" the
// amount on that side and an empty cell on the other; categories and
// accounts are texts with their ids, months their labels with their
// MonatId, yes/no "ja"/"nein" with 1/0. No Qt.

#include <string>
#include <unordered_map>
#include <vector>

#include "accounting/AccountOverview.h"
#include "accounting/ContractListing.h"
#include "accounting/MonthClosing.h"
#include "print/GroupingEditing.h"
#include "print/PrintRowSource.h"

class CBestandsdatenList;
class CKategorieList;
class CMonatList;
class CVertrag;
class CVorgang;

// Account and category names by id, read once for a whole print: a list of
// ten years holds the same few names thousands of times.
class CPrintNames {
 public:
  CPrintNames(const CBestandsdatenList& accounts, const CKategorieList& categories);
  const std::string& Account(int postenId) const;
  const std::string& Category(int kategorieId) const;

 private:
  std::unordered_map<int, std::string> accounts_;
  std::unordered_map<int, std::string> categories_;
};

// What a row condition's value is chosen from: the book's categories, the
// accounts of the loaded months (each once, in the order first met) and
// the book's months by label. A missing list offers nothing.
CConditionNames PrintConditionNames(const CBestandsdatenList* accounts, const CKategorieList* categories,
                                    const CMonatList* months);

class CEntryPrintRow final : public IPrintRow {
 public:
  CEntryPrintRow(const CVorgang& entry, const CPrintNames& names) : entry_(&entry), names_(&names) {}
  void GetPrintValue(int variableId, CPrintCell& cell) const override;
  // The entry's amount with the sign of its type.
  double SignedAmount() const;

 private:
  const CVorgang* entry_;
  const CPrintNames* names_;
};

// A record row of the account overview (headings print as groups).
class CAccountPrintRow final : public IPrintRow {
 public:
  explicit CAccountPrintRow(const CAccountRow& row) : row_(&row) {}
  void GetPrintValue(int variableId, CPrintCell& cell) const override;

 private:
  const CAccountRow* row_;
};

// A contract record as the contract screen lists it.
class CContractPrintRow final : public IPrintRow {
 public:
  CContractPrintRow(const CVertrag& contract, const CContractListRow& row, const CPrintNames& names)
      : contract_(&contract), row_(&row), names_(&names) {}
  void GetPrintValue(int variableId, CPrintCell& cell) const override;
  // The payment with the sign of the contract's type.
  double SignedAmount() const;

 private:
  const CVertrag* contract_;
  const CContractListRow* row_;
  const CPrintNames* names_;
};

// A member or summary row of the month closing under its group's text;
// the group rows themselves print as the template's groups.
class CClosingPrintRow final : public IPrintRow {
 public:
  CClosingPrintRow(const CClosingRow& row, const std::string& group) : row_(&row), group_(&group) {}
  void GetPrintValue(int variableId, CPrintCell& cell) const override;

 private:
  const CClosingRow* row_;
  const std::string* group_;
};

// The closing's member and summary rows, each under the text of its group
// row (of its kind and state, else of its kind); a summary row without a
// group, such as "Gewinn", is its own group. Group rows and the spacer lines
// are left out. The rows point into closing.
std::vector<CClosingPrintRow> ClosingPrintRows(const std::vector<CClosingRow>& closing);
