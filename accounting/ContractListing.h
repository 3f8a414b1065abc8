#pragma once
// The rows of the contract screen's list as plain data: the contracts of the
// chosen months, grouped by month or by contract, with their income and
// expense totals, and the view of the coming due dates. Nothing here changes
// the book. User-interface thread only.

#include <string>
#include <vector>

#include "accounting/Vertrag.h"
#include "storage/Date.h"

class CBestandsdatenList;
class CKategorieList;

struct CContractFilter {
  int firstMonthId = 0;  // 0: open at that end
  int lastMonthId = 0;
  int kategorieId = 0;   // 0: all categories
  int kontoId = 0;       // 0: all accounts
};

enum class ContractGrouping : int {
  None = 0,
  ByMonths = 1,
  ByContracts = 2,
};

// One row of the list: a group heading (a month's label or a contract's
// name) or a contract record; in the due-date view one due date of one
// contract.
struct CContractListRow {
  bool isGroup = false;
  int monthId = 0;
  int postenId = 0;
  CDate due;  // due-date view only
  std::string name;
  std::string category;
  std::string income;   // "%0.2f", empty when the row has no income side
  std::string expense;  // "%0.2f", empty when the row has no expense side
  std::string frequency;
  std::string account;
};

struct CContractListing {
  std::vector<CContractListRow> rows;
  double incomeTotal = 0.0;
  double expenseTotal = 0.0;
};

// The names the rows show.
struct CContractNames {
  const CKategorieList& categories;
  const CBestandsdatenList& accounts;
};

// Whether the record passes the filter: live, within the months, of the
// category, paid from or into the account (a transfer also by its target).
bool ContractListed(const CVertrag& contract, const CContractFilter& filter);

// The contract view: listed records ordered by (month, contract) or, grouped
// by contracts, by (contract, month), each group preceded by its heading.
// Income contracts count to the income total, expenses to the expense total;
// a transfer counts to the side of the filtered account (paid from it:
// expenses, into it: income), to both without an account filter.
CContractListing ContractRows(const CVertragList& contracts, const CContractNames& names,
                              const CContractFilter& filter, ContractGrouping grouping);

// The due-date view: for every listed record of the current month (the
// month filter does not apply) each due date from `today` up to `end`, one
// row per contract and date, ordered by date and then by contract. A
// contract whose next due date does not lie after the previous one stops.
CContractListing DueDateRows(const CVertragList& contracts, const CContractNames& names,
                             const CContractFilter& filter, int currentMonthId, const CDate& today,
                             const CDate& end);

enum class DueViewUnit : int {
  Months = 0,  // "Monate"
  Weeks = 1,   // "Wochen"
};

// The end of the due-date view: today plus `count` weeks of 7 days, or plus
// `count` months on the same day, reduced to the length of the target month.
CDate DueViewEnd(const CDate& today, int count, DueViewUnit unit);
