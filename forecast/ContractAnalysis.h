#pragma once
// "Analyse Verträge" (117) without its screen: the payments of the contracts
// of one type in a range of months against what each contract expects, per
// contract and month, with the five chart views, the filter saved in the
// screen's MaskData row and its description for printouts. No Qt.
//
// A payment made in another month than its due month is counted once, in
// its due month (the record in the payment month is passed over), so a
// late payment does not show as a missing and a double month.
//
// The figures of a month row: value = the payments of the month; second =
// the month's "Vorgabewert": a contract with a reserve expects its monthly
// share every month, any other its amount once per due date of the month
// (0 in a month without one). The total row: value = the payments of the
// range; second = the contract's "Vorgabebetrag" (monthly share, else its
// amount). "Jahresdurchschnitt" = payments of the range / months of the
// range.

#include <string>
#include <vector>

#include "forecast/AnalysisRows.h"

class CGrafik;
class CMaskDataList;
class CVertragList;
struct CVertragRow;
class CVorgangList;

inline constexpr int kContractAnalysisScreenId = 117;

// Contract types of the filter (Vertragstyp).
inline constexpr int kAnalysisContractIncome = 3;
inline constexpr int kAnalysisContractExpenses = 4;
inline constexpr int kAnalysisContractTransfers = 5;

// Views (GrafikTyp) are the chart kinds: 2 months, 4 months stacked,
// 5 deviation, 6 days, 7 days stacked.
struct CContractAnalysisFilter {
  int firstMonth = 0;
  int lastMonth = 0;
  bool unconfirmed = true;  // "unbestätigte Vorgänge" (InclUnchecked)
  int account = 0;          // "Konto:" (FilterKontoId), 0 for all
  // "Jahresdurchschnitt" (Jahresdurschnitt): the month views show each
  // contract's average; the deviation view compares with the average
  // instead of the "Vorgabewert".
  bool yearAverage = false;
  int contractType = kAnalysisContractExpenses;
  int view = 2;

  friend bool operator==(const CContractAnalysisFilter&, const CContractAnalysisFilter&) = default;
};

CContractAnalysisFilter ReadContractAnalysisFilter(CMaskDataList& masks, int currentMonthId);
void WriteContractAnalysisFilter(CMaskDataList& masks, const CContractAnalysisFilter& filter);

// "März 2007, Ausgaben, Monatsansicht Jahresdurchschnitt gehäuft mit
// unbestätigten Vorgängen" and the like.
std::string ContractAnalysisDescription(const CContractAnalysisFilter& filter);

// "Einahmen", "Ausgaben" or "Transaktionen".
std::string ContractTypeName(int contractType);

// What a contract expects each month: its monthly share carried to the sign
// of its amount when it has a reserve, else its amount.
double ExpectedAmount(const CVertragRow& contract);

struct CContractAnalysisSources {
  CVorgangList& entries;
  const CVertragList& contracts;
};

class CContractAnalysis {
 public:
  void Compute(const CContractAnalysisSources& sources, const CContractAnalysisFilter& filter);
  // The chart of the filter's view, one series per contract, shown when
  // selected.
  void FillChart(CGrafik& chart) const;

  CAnalysisRows& Rows() { return rows_; }
  const CAnalysisRows& Rows() const { return rows_; }
  // The contracts' total rows.
  std::vector<const CAnalysisRow*> Listed() const { return rows_.Totals(); }
  const CContractAnalysisFilter& Filter() const { return filter_; }

  // The figures of a contract's month for charts and prints.
  double Average(const CAnalysisRow& total) const;
  double Expected(int key, int month) const;

 private:
  void AddContractMonths(const CVertragList& contracts);
  void AddPayments(CVorgangList& entries);

  CAnalysisRows rows_;
  CContractAnalysisFilter filter_;
  std::vector<CAnalysisDayValue> days_;
};
