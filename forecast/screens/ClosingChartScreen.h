#pragma once
// "Grafik Abschluss" (dialog 192): profit, assets or growth of assets of a
// range of months as month bars, or the income and expenses no entry
// explains, one series per account, with every month of the range listed
// with its profit, assets and growth. Every filter change computes again
// (CClosingChart). "Schließen" and the close box save the filter. UI thread
// only.

#include "forecast/ClosingChart.h"
#include "forecast/screens/GraphScreen.h"

class CClosingChartScreen : public CGraphScreen {
  Q_OBJECT

 public:
  static constexpr int kProfitId = 1262;
  static constexpr int kAssetsId = 1032;
  static constexpr int kGrowthId = 1033;
  static constexpr int kUncapturedId = 1034;
  static constexpr int kAccountId = 1200;
  static constexpr int kOnDueDatesId = 1261;
  static constexpr int kYearAverageId = 1213;

  explicit CClosingChartScreen(QWidget* parent = nullptr);

  const CClosingChart& Closing() const { return closing_; }
  CClosingChartFilter Filter() const;

  void FillPrintTable(CPrintTable& table, const CVorlage& tpl, CSpaltenList& columns) override;
  void MeasurePrintColumns(const CVorlage& tpl, CSpaltenList& columns, const IPrintMetrics& metrics) override;
  std::string PrintFilterText() const override;

 protected:
  void InitDialog() override;
  void Recompute() override;
  void SaveSettings() override;

 private:
  void CreateFilters();
  void ShowFilter(const CClosingChartFilter& filter);
  QString CellText(int row, int column) const;

  CClosingChart closing_;
  bool unconfirmed_ = true;  // kept for the row; the screen offers no control
};
