/*
 * Reads and writes the income or expense analysis filter kept in the screen's mask record, and
 * builds its printable description. It also computes per-category rows and day values from the
 * entries of each month in the range. Compute stores the filter and clears earlier results. It
 * then passes each entry of each month through Counts, which decides whether the entry counts and
 * with which sign, and AddEntry, which files it under a key; CloseTotals finishes with the range's
 * month count. Listed and FillCharts only read what Compute left, so Compute must run first.
 * FillCharts also takes its month offsets from the filter Compute stored.
 */
#include "forecast/EntryAnalysis.h"

#include "accounting/Kategorie.h"
#include "accounting/Vertrag.h"
#include "accounting/Vorgang.h"
#include "forecast/chart/Grafik.h"
#include "storage/MaskData.h"

namespace {

// Creates the record with the filter's defaults and both months at currentMonthId only when none
// exists. Later calls find it, so the defaults are written at most once.
CMaskData& EntryAnalysisRecord(CMaskDataList& masks, int currentMonthId) {
  if (CMaskData* found = masks.FindMask(kEntryAnalysisScreenId)) return *found;
  CMaskData& made = masks.NewMask(kEntryAnalysisScreenId);
  const CEntryAnalysisFilter defaults;
  made.FirstFilterMonatId = currentMonthId;
  made.LastFilterMonatId = currentMonthId;
  made.InclUnchecked = defaults.unconfirmed;
  made.VoraeteVerbrauch = defaults.stocks;
  made.InclVertraege = defaults.contracts;
  made.Jahresdurschnitt = defaults.yearView;
  made.VertragTermingenau = defaults.onDueDates;
  made.GrafikTyp = defaults.view;
  made.VorgangsTyp = defaults.direction;
  return made;
}

// Only pie and day bars are kept; 0, month bars or any unknown value read as month bars, e.g. a
// stored 5 becomes kChartMonthBars.
int ViewOrMonths(int view) { return view == kChartPie || view == kChartDayBars ? view : kChartMonthBars; }

const char* ViewText(int view) {
  switch (view) {
    case kChartPie: return " Anteilsansicht";
    case kChartDayBars: return " Tagesansicht";
    default: return " Monatsansicht";
  }
}

}  // namespace

CEntryAnalysisFilter ReadEntryAnalysisFilter(CMaskDataList& masks, int currentMonthId) {
  const CMaskData& record = EntryAnalysisRecord(masks, currentMonthId);
  CEntryAnalysisFilter filter;
  // A zero month counts as unset: the first month falls back to the current month and the last to
  // the first month, so a record with 0 and 0 yields a one-month range.
  filter.firstMonth = record.FirstFilterMonatId != 0 ? record.FirstFilterMonatId : currentMonthId;
  filter.lastMonth = record.LastFilterMonatId != 0 ? record.LastFilterMonatId : filter.firstMonth;
  filter.unconfirmed = record.InclUnchecked != 0;
  filter.stocks = record.VoraeteVerbrauch != 0;
  filter.contracts = record.InclVertraege != 0;
  filter.yearView = record.Jahresdurschnitt != 0;
  filter.onDueDates = record.VertragTermingenau != 0;
  filter.view = ViewOrMonths(record.GrafikTyp);
  // Any stored value other than income, 0 included, reads as expenses.
  filter.direction = record.VorgangsTyp == kAnalysisIncome ? kAnalysisIncome : kAnalysisExpenses;
  return filter;
}

void WriteEntryAnalysisFilter(CMaskDataList& masks, const CEntryAnalysisFilter& filter) {
  // The month passed here only matters when the record does not exist yet, since every field is
  // overwritten below.
  CMaskData& record = EntryAnalysisRecord(masks, filter.firstMonth);
  record.FirstFilterMonatId = filter.firstMonth;
  record.LastFilterMonatId = filter.lastMonth;
  record.InclUnchecked = filter.unconfirmed;
  record.VoraeteVerbrauch = filter.stocks;
  record.InclVertraege = filter.contracts;
  record.Jahresdurschnitt = filter.yearView;
  record.VertragTermingenau = filter.onDueDates;
  record.GrafikTyp = filter.view;
  record.VorgangsTyp = filter.direction;
}

std::string DirectionName(int direction) { return direction == kAnalysisIncome ? "Einahmen" : "Ausgaben"; }

std::string EntryAnalysisDescription(const CEntryAnalysisFilter& filter) {
  // The optional clauses are added only where a setting differs from the filter's defaults
  // (unconfirmed and contracts on, year view and due dates off).
  std::string text = RangeDescription(filter.firstMonth, filter.lastMonth) + ViewText(filter.view);
  text += ", " + DirectionName(filter.direction);
  if (!filter.unconfirmed) text += ", ohne unbestätig. Vorgänge";
  if (!filter.contracts) text += ", ohne Verträge";
  if (filter.yearView) text += ", Jahresansicht";
  if (filter.onDueDates) text += ", Verträge termingenau";
  return text;
}

// A range of zero months gives 0 instead of dividing; e.g. a total of 300 over 3 months averages
// 100.
double AverageOf(const CAnalysisRow& total) { return total.months > 0 ? total.value / total.months : 0.0; }

// A reserve share (type 4) counts on the side of its contract: an income
// contract's share is income, every other share (and computed interest) an
// expense with its sign turned.
bool CEntryAnalysis::Counts(const CVorgang& entry, CVertragList& contracts, CCounted& counted) const {
  // The filter's exclusions come first; transfers never count, whatever the filter says.
  if (!filter_.unconfirmed && entry.Bestaetigt == 0) return false;
  if (!filter_.stocks && entry.Typ == kEntryConsumption) return false;
  if (!filter_.contracts && entry.RefersToContract()) return false;
  if (entry.Typ == kEntryTransfer) return false;
  // Uses the entry's attached contract when there is one, else looks the record up by
  // RefVertragPostenId and the entry's month. Without contract reference, or when the lookup
  // fails, this is null.
  const CVertrag* contract = entry.RefersToContract()
                                 ? (entry.contract ? entry.contract
                                                   : contracts.FindContract(entry.RefVertragPostenId, entry.MonatId))
                                 : nullptr;
  // In year view the payments of a contract with Rueckstellung set are dropped and only its
  // reserve shares count. Outside year view all reserve shares are dropped, so each contract is
  // counted one way only.
  if (filter_.yearView) {
    if (entry.Typ != kEntryReserveShare && contract && contract->Rueckstellung != 0) return false;
  } else if (entry.Typ == kEntryReserveShare) {
    return false;
  }
  // With due dates on, payment records are skipped; otherwise entries paid in another month are
  // skipped.
  if (filter_.onDueDates ? entry.IsPaymentRecord() : entry.IsPaidInOtherMonth()) return false;
  switch (entry.Typ) {
    case kEntryIncome: counted = {kAnalysisIncome, entry.Betrag}; break;
    case kEntryExpense:
    case kEntryConsumption: counted = {kAnalysisExpenses, entry.Betrag}; break;
    case kEntryReserveShare:
      // A share whose contract was not found counts as an expense. E.g. Betrag -50 on an expense
      // contract counts 50 on the expense side.
      counted = contract && contract->Typ == kContractIncome ? CCounted{kAnalysisIncome, entry.Betrag}
                                                              : CCounted{kAnalysisExpenses, -entry.Betrag};
      break;
    default: return false;
  }
  // The side is decided first, and entries of the side the filter does not show are then left out.
  return counted.direction == filter_.direction;
}

// The row key is the category id, except for corrections (kUncapturedKey, named by direction) and
// categories not in the list (kNoCategoryKey).
void CEntryAnalysis::AddEntry(const CVorgang& entry, const CKategorieList& categories, double value) {
  int key = entry.KategorieId;
  std::string name;
  if (entry.IsCorrection()) {
    key = kUncapturedKey;
    name = filter_.direction == kAnalysisIncome ? "Nicht erfasste Einahmen" : "Nicht erfasste Ausgaben";
  } else if (const CKategorie* category = categories.FindId(entry.KategorieId)) {
    name = category->Beschreibung;
  } else {
    key = kNoCategoryKey;
    name = "keine Kategorie";
  }
  const CDate date = entry.Datum;
  rows_.Add(filter_.direction, key, name, entry.MonatId, value, date);
  // Each counted entry also becomes a day value, placed by its month relative to the range's first
  // month and its date, for the day bar chart.
  days_.push_back({key, DayPoint(filter_.firstMonth, entry.MonatId, date), value});
}

void CEntryAnalysis::Compute(const CEntryAnalysisSources& sources, const CEntryAnalysisFilter& filter) {
  filter_ = filter;
  rows_.Clear();
  days_.clear();
  // Month ids are walked as consecutive integers; when lastMonth is before firstMonth nothing is
  // read.
  for (int month = filter.firstMonth; month <= filter.lastMonth; ++month) {
    for (const CVorgang* entry : sources.entries.EntriesOfMonth(month)) {
      CCounted counted;
      if (Counts(*entry, sources.contracts, counted)) AddEntry(*entry, sources.categories, counted.value);
    }
  }
  // The month count given here is what AverageOf later divides the totals by.
  rows_.CloseTotals(MonthsInRange(filter.firstMonth, filter.lastMonth));
}

std::vector<const CAnalysisRow*> CEntryAnalysis::Listed() const {
  std::vector<const CAnalysisRow*> listed;
  // Totals that are exactly 0, such as a category whose values cancel out, are not listed.
  for (const CAnalysisRow* total : rows_.Totals())
    if (total->value != 0.0) listed.push_back(total);
  return listed;
}

void CEntryAnalysis::FillCharts(CGrafik& days, CGrafik& months, CGrafik& shares) const {
  const int count = MonthsInRange(filter_.firstMonth, filter_.lastMonth);
  const std::vector<const CAnalysisRow*> listed = Listed();
  // The number of series is capped at kChartSeriesSlots, however many totals are listed.
  const int series = std::min<int>(kChartSeriesSlots, static_cast<int>(listed.size()));
  days.Init(kChartDayBars, series, count * kPointsPerMonth);
  months.Init(kChartMonthBars, series, count);
  // The pie chart has two points; every total goes to point 1.
  shares.Init(kChartPie, series, 2);
  for (CGrafik* chart : {&days, &months, &shares}) {
    chart->SetMonths(filter_.firstMonth, filter_.lastMonth);
    RegisterSeries(*chart, listed);
  }
  for (const CAnalysisDayValue& day : days_) days.AddValue(day.key, day.point, day.value);
  for (const CAnalysisRow& row : rows_.Rows()) {
    if (row.IsTotal())
      shares.AddValue(row.key, 1, row.value);
    else
      months.AddValue(row.key, row.month - filter_.firstMonth, row.value);
  }
  // Ranges are updated only after all values are in.
  for (CGrafik* chart : {&days, &months, &shares}) chart->UpdateRange();
}
