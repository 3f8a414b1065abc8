/*
 * Builds the analysis of one contract type over a month range and keeps its filter in the screen's
 * mask row. Compute first lays down the expected amounts per contract and month from the contract
 * rows. It then adds the entries that pay those contracts, and a payment only lands where its
 * contract already has a row for that month. FillChart draws the chosen view from the total rows.
 * It shows per-day points, monthly payments or averages, or pairs of a reference and the deviation
 * from it.
 */
#include "forecast/ContractAnalysis.h"

#include <cmath>

#include "accounting/DueDates.h"
#include "accounting/Vertrag.h"
#include "accounting/Vorgang.h"
#include "forecast/chart/Grafik.h"
#include "storage/MaskData.h"

namespace {

// Only these five chart kinds are taken from the stored row; any other GrafikTyp leaves the
// default view.
bool IsContractView(int view) {
  return view == kChartMonthBars || view == kChartStackedMonthBars || view == kChartPairBars ||
         view == kChartDayBars || view == kChartStackedDayBars;
}

// A new row for kContractAnalysisScreenId starts with the filter defaults and a one-month range at
// the given month.
CMaskData& ContractAnalysisRecord(CMaskDataList& masks, int currentMonthId) {
  if (CMaskData* found = masks.FindMask(kContractAnalysisScreenId)) return *found;
  CMaskData& made = masks.NewMask(kContractAnalysisScreenId);
  const CContractAnalysisFilter defaults;
  made.FirstFilterMonatId = currentMonthId;
  made.LastFilterMonatId = currentMonthId;
  made.InclUnchecked = defaults.unconfirmed;
  made.FilterKontoId = defaults.account;
  made.Jahresdurschnitt = defaults.yearAverage;
  made.Vertragstyp = defaults.contractType;
  made.GrafikTyp = defaults.view;
  return made;
}

// Maps the filter's income, expenses and transfers (3, 4, 5) onto contract Typ values by keeping
// their offset from income, so both ranges must stay in the same order.
int ContractTypOf(int contractType) { return contractType - kAnalysisContractIncome + kContractIncome; }

std::string ViewText(const CContractAnalysisFilter& filter) {
  switch (filter.view) {
    case kChartPairBars:
      return filter.yearAverage ? ", Abweichungsgrafik vom Jahresdurchschnitt" : ", Abweichungsgrafik vom Vorgabewert";
    case kChartDayBars: return ", Tagesgrafik";
    case kChartStackedDayBars: return ", Tagesgrafik gehäuft";
    default: {
      std::string text = ", Monatsansicht";
      if (filter.yearAverage) text += " Jahresdurchschnitt";
      if (filter.view == kChartStackedMonthBars) text += " gehäuft";
      return text;
    }
  }
}

}  // namespace

CContractAnalysisFilter ReadContractAnalysisFilter(CMaskDataList& masks, int currentMonthId) {
  const CMaskData& record = ContractAnalysisRecord(masks, currentMonthId);
  CContractAnalysisFilter filter;
  // A month of 0 in the row means unset: the first month falls back to the current month and the
  // last month to the first.
  filter.firstMonth = record.FirstFilterMonatId != 0 ? record.FirstFilterMonatId : currentMonthId;
  filter.lastMonth = record.LastFilterMonatId != 0 ? record.LastFilterMonatId : filter.firstMonth;
  filter.unconfirmed = record.InclUnchecked != 0;
  filter.account = record.FilterKontoId;
  filter.yearAverage = record.Jahresdurschnitt != 0;
  // A stored type outside 3 ... 5 keeps the default, expenses.
  if (record.Vertragstyp >= kAnalysisContractIncome && record.Vertragstyp <= kAnalysisContractTransfers)
    filter.contractType = record.Vertragstyp;
  if (IsContractView(record.GrafikTyp)) filter.view = record.GrafikTyp;
  return filter;
}

void WriteContractAnalysisFilter(CMaskDataList& masks, const CContractAnalysisFilter& filter) {
  CMaskData& record = ContractAnalysisRecord(masks, filter.firstMonth);
  record.FirstFilterMonatId = filter.firstMonth;
  record.LastFilterMonatId = filter.lastMonth;
  record.InclUnchecked = filter.unconfirmed;
  record.FilterKontoId = filter.account;
  record.Jahresdurschnitt = filter.yearAverage;
  record.Vertragstyp = filter.contractType;
  record.GrafikTyp = filter.view;
}

std::string ContractTypeName(int contractType) {
  switch (contractType) {
    case kAnalysisContractIncome: return "Einahmen";
    case kAnalysisContractTransfers: return "Transaktionen";
    default: return "Ausgaben";
  }
}

std::string ContractAnalysisDescription(const CContractAnalysisFilter& filter) {
  std::string text = RangeDescription(filter.firstMonth, filter.lastMonth);
  // The description names income "Einnahmen", unlike the screen's button.
  text += filter.contractType == kAnalysisContractIncome ? ", Einnahmen" : ", " + ContractTypeName(filter.contractType);
  text += ViewText(filter);
  if (filter.unconfirmed) text += " mit unbestätigten Vorgängen";
  return text;
}

double ExpectedAmount(const CVertragRow& contract) {
  // Without a reserve the result is the amount itself. With a reserve it is the size of the
  // monthly share carrying the amount's sign: an amount of -120 with a share of 10 gives -10.
  if (contract.Rueckstellung == 0) return contract.Betrag;
  return std::copysign(std::fabs(MonthlyShare(contract)), contract.Betrag);
}

void CContractAnalysis::Compute(const CContractAnalysisSources& sources, const CContractAnalysisFilter& filter) {
  filter_ = filter;
  // The order matters. Payments are only added where AddContractMonths made both a total row and a
  // month row, and the totals are closed last, over the number of months in the range.
  rows_.Clear();
  days_.clear();
  AddContractMonths(sources.contracts);
  AddPayments(sources.entries);
  rows_.CloseTotals(MonthsInRange(filter.firstMonth, filter.lastMonth));
}

void CContractAnalysis::AddContractMonths(const CVertragList& contracts) {
  const int typ = ContractTypOf(filter_.contractType);
  for (const CVertrag& contract : contracts) {
    if (contract.IsDeleted() || contract.PostenId == 0 || contract.Typ != typ) continue;
    if (contract.MonatId < filter_.firstMonth || contract.MonatId > filter_.lastMonth) continue;
    if (filter_.account != 0 && contract.KontoId != filter_.account) continue;
    // The rows of one contract in several months share a total row, and each row sets its second
    // in turn, so the row visited last decides it.
    CAnalysisRow& total = rows_.Total(filter_.contractType, contract.PostenId, contract.Bezeichnung);
    total.second = ExpectedAmount(contract);
    CAnalysisRow& month = rows_.Month(filter_.contractType, contract.PostenId, contract.Bezeichnung, contract.MonatId);
    const std::vector<CDate> due = DueDatesInMonth(contract, contract.MonatId);
    if (!due.empty()) month.date = due.front();
    // With a reserve, a month expects its share whatever the due dates are. Otherwise it expects
    // the amount once per due date: an amount of 25 due on four dates gives 100, and a month with
    // no due date gives 0.
    month.second = contract.Rueckstellung != 0 ? ExpectedAmount(contract)
                                               : contract.Betrag * static_cast<double>(due.size());
  }
}

// Payments count in their due month: the record in the payment month of a
// payment made elsewhere is passed over.
void CContractAnalysis::AddPayments(CVorgangList& entries) {
  for (int month = filter_.firstMonth; month <= filter_.lastMonth; ++month) {
    for (const CVorgang* entry : entries.EntriesOfMonth(month)) {
      // Entries without a contract reference, payment records and reserve shares never count as
      // payments.
      if (!entry->RefersToContract() || entry->IsPaymentRecord() || entry->Typ == kEntryReserveShare) continue;
      if (!filter_.unconfirmed && entry->Bestaetigt == 0) continue;
      const CAnalysisRow* total = rows_.Find(filter_.contractType, entry->RefVertragPostenId, 0);
      // A payment is dropped when its contract has no row in this month, for example a contract of
      // another type, of another account or of another month.
      if (!total || !rows_.Find(filter_.contractType, entry->RefVertragPostenId, month)) continue;
      const std::string name = total->name;  // Add may move the rows
      rows_.Add(filter_.contractType, entry->RefVertragPostenId, name, month, entry->Betrag, entry->Datum);
      // Every counted payment also becomes a point of the day views, keyed by its contract.
      days_.push_back({entry->RefVertragPostenId, DayPoint(filter_.firstMonth, month, entry->Datum), entry->Betrag});
    }
  }
}

double CContractAnalysis::Average(const CAnalysisRow& total) const {
  // The payments of the range are divided by the total's month count, which gives 0 when that
  // count is not positive.
  return total.months > 0 ? total.value / total.months : 0.0;
}

double CContractAnalysis::Expected(int key, int month) const {
  const CAnalysisRow* row = rows_.Find(filter_.contractType, key, month);
  // A contract without a row in that month expects 0.
  return row ? row->second : 0.0;
}

void CContractAnalysis::FillChart(CGrafik& chart) const {
  const int count = MonthsInRange(filter_.firstMonth, filter_.lastMonth);
  const std::vector<const CAnalysisRow*> totals = Listed();
  const int series = std::min<int>(kChartSeriesSlots, static_cast<int>(totals.size()));
  const int view = filter_.view;
  // Day views get kPointsPerMonth points per month, the pair view two per month and the other
  // views one per month, so 12 months in the pair view give 24 points.
  const int points = IsDayKind(view) ? count * kPointsPerMonth : IsPairKind(view) ? 2 * count : count;
  chart.Init(view, series, points);
  chart.SetMonths(filter_.firstMonth, filter_.lastMonth);
  RegisterSeries(chart, totals);
  if (IsDayKind(view)) {
    for (const CAnalysisDayValue& day : days_) chart.AddValue(day.key, day.point, day.value);
  } else {
    for (const CAnalysisRow* total : totals) {
      const double average = Average(*total);
      for (int month = filter_.firstMonth; month <= filter_.lastMonth; ++month) {
        const int position = month - filter_.firstMonth;
        const double paid = rows_.ValueOf(filter_.contractType, total->key, month);
        if (IsPairKind(view)) {
          // The reference of the month and how far the payments lie from it.
          const double reference = filter_.yearAverage ? average : Expected(total->key, month);
          // The even point holds the reference and the odd point the deviation from it: an
          // expected 100 and a payment of 80 give 100 and -20.
          chart.SetValue(total->key, 2 * position, reference);
          chart.SetValue(total->key, 2 * position + 1, paid - reference);
        } else {
          // With yearAverage, every month shows the same average, which draws a flat line for each
          // contract.
          chart.SetValue(total->key, position, filter_.yearAverage ? average : paid);
        }
      }
    }
  }
  chart.UpdateRange();
}
