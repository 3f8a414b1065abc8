#pragma once
// "Grafik Abschluss" (192) without its screen: the month results of a range
// of months (profit, assets, growth of assets) and the income or expenses no
// entry explains per account, with the month chart, the filter saved in the
// screen's MaskData row and its description for printouts. Months of the
// range that are not in memory are brought in through the planner first, so
// no month is shown with figures that were never read. No Qt.

#include <string>
#include <vector>

#include "forecast/AnalysisRows.h"

class CBookData;
class CGrafik;
class CMaskDataList;

inline constexpr int kClosingChartScreenId = 192;

// Statistics (StatTyp).
inline constexpr int kStatProfit = 6;      // "Gewinn"
inline constexpr int kStatGrowth = 7;      // "Vermögenszuwachs"
inline constexpr int kStatAssets = 8;      // "Vermögen"
inline constexpr int kStatUncaptured = 9;  // "nicht erfaßte Einahmen/Ausgaben"

struct CClosingChartFilter {
  int firstMonth = 0;
  int lastMonth = 0;
  int account = 0;          // "Konto:" (FilterKontoId), uncaptured amounts only; 0 for all
  bool yearAverage = false;  // "Jahresdurchschnitt" (Jahresdurschnitt)
  bool onDueDates = false;   // "Verträge termingenau" (VertragTermingenau)
  int statistic = kStatProfit;
  bool unconfirmed = true;   // InclUnchecked, kept for the row

  friend bool operator==(const CClosingChartFilter&, const CClosingChartFilter&) = default;
};

CClosingChartFilter ReadClosingChartFilter(CMaskDataList& masks, int currentMonthId);
void WriteClosingChartFilter(CMaskDataList& masks, const CClosingChartFilter& filter);

// "März 2007 Gewinn", "von ... bis ... Nicht erfaßte Einahmen/Ausgaben,
// Verträge termingenau".
std::string ClosingChartDescription(const CClosingChartFilter& filter);

// One month of the range as the list shows it.
struct CClosingChartMonth {
  int month = 0;
  double profit = 0.0;
  double assets = 0.0;
  double growth = 0.0;
  bool read = false;  // the month exists and its records were in memory
};

class CClosingChart {
 public:
  // The months of the filter, each closed with its options; the uncaptured
  // amount of every active account month (end - start - incoming +
  // outgoing, as the month closing shows it). Returns false when a month of
  // the range could not be brought into memory (it is listed without
  // figures).
  bool Compute(CBookData& bookData, const CClosingChartFilter& filter);
  // The month chart (kind 2): one series per account for the uncaptured
  // amounts, else one unnamed series of the statistic.
  void FillChart(CGrafik& chart) const;

  const std::vector<CClosingChartMonth>& Months() const { return months_; }
  const CAnalysisRows& Accounts() const { return accounts_; }
  const CClosingChartFilter& Filter() const { return filter_; }

 private:
  double Statistic(const CClosingChartMonth& month) const;

  CClosingChartFilter filter_;
  std::vector<CClosingChartMonth> months_;
  CAnalysisRows accounts_;  // group kStatUncaptured, key = account
};
