#pragma once
// The printed rows of the analysis screens, one per key and month of the
// range for 116 and 117 (with the key's name, the chosen direction or
// contract type, the month's value, its date, whether the key is shown and
// the rise against the month before; 117 adds the average, the expected
// value and the deviations from both) and one per month for 192. No Qt.

#include <string>
#include <utility>
#include <vector>

#include "forecast/AnalysisRows.h"
#include "forecast/ClosingChart.h"
#include "print/PrintRowSource.h"

class CContractAnalysis;
class CEntryAnalysis;

// One key in one month.
struct CAnalysisPrintFigures {
  const CAnalysisRow* total = nullptr;
  std::string type;  // "Einahmen", "Ausgaben", "Transaktionen"
  int month = 0;
  CDate date;
  double value = 0.0;
  double rise = 0.0;  // value less the month before's (0 in the first month)
  // 117 only.
  double average = 0.0;
  double expected = 0.0;
};

class CEntryAnalysisPrintRow final : public IPrintRow {
 public:
  explicit CEntryAnalysisPrintRow(CAnalysisPrintFigures figures) : figures_(std::move(figures)) {}
  void GetPrintValue(int variableId, CPrintCell& cell) const override;
  const CAnalysisPrintFigures& Figures() const { return figures_; }

 private:
  CAnalysisPrintFigures figures_;
};

class CContractAnalysisPrintRow final : public IPrintRow {
 public:
  explicit CContractAnalysisPrintRow(CAnalysisPrintFigures figures) : figures_(std::move(figures)) {}
  void GetPrintValue(int variableId, CPrintCell& cell) const override;
  const CAnalysisPrintFigures& Figures() const { return figures_; }

 private:
  CAnalysisPrintFigures figures_;
};

class CClosingChartPrintRow final : public IPrintRow {
 public:
  explicit CClosingChartPrintRow(const CClosingChartMonth& month) : month_(&month) {}
  void GetPrintValue(int variableId, CPrintCell& cell) const override;

 private:
  const CClosingChartMonth* month_;
};

// One point of a shown series of the forecast's day or month chart.
struct CForecastPrintFigures {
  int accountId = 0;
  std::string account;
  double value = 0.0;
  int month = 0;
  CDate date;
  bool forecast = false;  // "Prognose": after the data basis; else "Basisdaten"
  double rise = 0.0;      // value less the point before's (0 at the first)
};

class CForecastPrintRow final : public IPrintRow {
 public:
  explicit CForecastPrintRow(CForecastPrintFigures figures) : figures_(std::move(figures)) {}
  void GetPrintValue(int variableId, CPrintCell& cell) const override;
  const CForecastPrintFigures& Figures() const { return figures_; }

 private:
  CForecastPrintFigures figures_;
};

// The rows point into the analysis; they live while it is not computed again.
std::vector<CEntryAnalysisPrintRow> EntryAnalysisPrintRows(const CEntryAnalysis& analysis);
std::vector<CContractAnalysisPrintRow> ContractAnalysisPrintRows(const CContractAnalysis& analysis);
std::vector<CClosingChartPrintRow> ClosingChartPrintRows(const CClosingChart& chart);
// Every shown series of the forecast chart (day chart: every real day of
// each month; month chart: each month at its first day).
std::vector<CForecastPrintRow> ForecastPrintRows(const CGrafik& chart, int lastDataMonth);
