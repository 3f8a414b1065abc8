// "Ausdruck" of the bookkeeping screens: each hands the rows its list shows,
// in the list's order, to the print table; the template's sort order, when
// it has one, comes first.
#include <string>
#include <vector>

#include "accounting/PrintRows.h"
#include "accounting/screens/AccountListModel.h"
#include "accounting/screens/AccountScreen.h"
#include "accounting/screens/ContractListModel.h"
#include "accounting/screens/ContractScreen.h"
#include "accounting/screens/ClosingListModel.h"
#include "accounting/screens/EntryScreen.h"
#include "accounting/screens/MonthClosingScreen.h"
#include "model/BookData.h"
#include "print/PrintTable.h"

namespace {

// The book's account and category lists, so the print rows and captions can turn ids into names.
CPrintNames BookPrintNames() {
  CBookData& book = BookData();
  return CPrintNames(*book.Accounts(), *book.Categories());
}

// One print row per listed entry, in the listing's order.
std::vector<CEntryPrintRow> EntryRows(const CEntryListing& listing, const CPrintNames& names) {
  std::vector<CEntryPrintRow> rows;
  rows.reserve(listing.rows.size());
  for (const CVorgang* entry : listing.rows) rows.emplace_back(*entry, names);
  return rows;
}

// Record rows only: the overview's month and account headings are what the
// template's grouping prints.
std::vector<CAccountPrintRow> AccountRows(const CAccountOverview& overview) {
  std::vector<CAccountPrintRow> rows;
  for (const CAccountRow& row : overview.rows)
    if (!row.heading && row.record) rows.emplace_back(row);
  return rows;
}

// The contract records of the listed rows; group headings print as the
// template's groups.
std::vector<CContractPrintRow> ContractRows(const CContractListing& listing, const CPrintNames& names) {
  CVertragList& contracts = *BookData().Contracts();
  std::vector<CContractPrintRow> rows;
  for (const CContractListRow& row : listing.rows) {
    if (row.isGroup) continue;
    // A row whose contract is not found for its PostenId and month is left out of the printout.
    if (const CVertrag* contract = contracts.FindContract(row.postenId, row.monthId))
      rows.emplace_back(*contract, row, names);
  }
  return rows;
}

}  // namespace

void CEntryScreen::FillPrintTable(CPrintTable& table, const CVorlage&, CSpaltenList&) {
  // Fill and measure build their rows the same way from listing_, so the measured columns fit the
  // rows that are filled.
  const CPrintNames names = BookPrintNames();
  const std::vector<CEntryPrintRow> rows = EntryRows(listing_, names);
  table.Fill(PrintRowPointers(rows), false);
}

void CEntryScreen::MeasurePrintColumns(const CVorlage& tpl, CSpaltenList& columns, const IPrintMetrics& metrics) {
  const CPrintNames names = BookPrintNames();
  const std::vector<CEntryPrintRow> rows = EntryRows(listing_, names);
  MeasurePrintRows(PrintRowPointers(rows), tpl, columns, metrics);
}

std::string CEntryScreen::PrintFilterText() const {
  const CEntryFilter filter = Filter();
  const CPrintNames names = BookPrintNames();
  // The caption is built from the filter, with the category and account ids turned into names.
  return EntryCaption(filter, names.Category(filter.kategorieId), names.Account(filter.kontoId));
}

void CAccountScreen::FillPrintTable(CPrintTable& table, const CVorlage&, CSpaltenList&) {
  // Taken from the model's current overview, so the printout matches what the list shows.
  const std::vector<CAccountPrintRow> rows = AccountRows(model_->Overview());
  table.Fill(PrintRowPointers(rows), false);
}

void CAccountScreen::MeasurePrintColumns(const CVorlage& tpl, CSpaltenList& columns, const IPrintMetrics& metrics) {
  const std::vector<CAccountPrintRow> rows = AccountRows(model_->Overview());
  MeasurePrintRows(PrintRowPointers(rows), tpl, columns, metrics);
}

// This caption needs no names; it comes from filter_ alone.
std::string CAccountScreen::PrintFilterText() const { return AccountCaption(filter_); }

void CContractScreen::FillPrintTable(CPrintTable& table, const CVorlage&, CSpaltenList&) {
  const CPrintNames names = BookPrintNames();
  const std::vector<CContractPrintRow> rows = ContractRows(model_->Listing(), names);
  table.Fill(PrintRowPointers(rows), false);
}

void CContractScreen::MeasurePrintColumns(const CVorlage& tpl, CSpaltenList& columns, const IPrintMetrics& metrics) {
  const CPrintNames names = BookPrintNames();
  const std::vector<CContractPrintRow> rows = ContractRows(model_->Listing(), names);
  MeasurePrintRows(PrintRowPointers(rows), tpl, columns, metrics);
}

void CMonthClosingScreen::FillPrintTable(CPrintTable& table, const CVorlage&, CSpaltenList&) {
  // The rows the model holds at print time, from the last Evaluate; they are empty after an
  // evaluation that found no closing.
  const std::vector<CClosingPrintRow> rows = ClosingPrintRows(model_->Rows());
  table.Fill(PrintRowPointers(rows), false);
}

void CMonthClosingScreen::MeasurePrintColumns(const CVorlage& tpl, CSpaltenList& columns,
                                              const IPrintMetrics& metrics) {
  const std::vector<CClosingPrintRow> rows = ClosingPrintRows(model_->Rows());
  MeasurePrintRows(PrintRowPointers(rows), tpl, columns, metrics);
}

std::string CMonthClosingScreen::PrintFilterText() const {
  const CClosingChoice choice = Choice();
  // The month and options are taken from the controls now, and the account filter's PostenId is
  // turned into a name.
  return ClosingCaption(choice.monthId, BookPrintNames().Account(choice.options.accountFilter), choice.options);
}
