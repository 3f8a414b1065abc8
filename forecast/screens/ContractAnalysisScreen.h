#pragma once
// "Analyse Verträge" (dialog 117): the payments of the contracts of one type
// over a range of months against what each contract expects, as month bars
// (side by side or stacked, or each contract's average), as deviations from
// the average or the expected value, or as day bars, with the contracts
// listed beside their smallest and largest month, their payments and their
// expected amount. Every filter change computes again (CContractAnalysis);
// a row's check box and "alle auswählen" choose the series shown. "Zurück"
// and the close box save the filter. UI thread only.

#include "forecast/ContractAnalysis.h"
#include "forecast/screens/GraphScreen.h"

class CContractAnalysisScreen : public CGraphScreen {
  Q_OBJECT

 public:
  static constexpr int kMonthViewId = 1202;
  static constexpr int kMonthAverageId = 1213;
  static constexpr int kMonthStackedId = 1215;
  static constexpr int kDeviationViewId = 1218;
  static constexpr int kFromAverageId = 1216;
  static constexpr int kFromExpectedId = 1217;
  static constexpr int kDayViewId = 1203;
  static constexpr int kDayStackedId = 1220;
  static constexpr int kAccountId = 1200;
  static constexpr int kUnconfirmedId = 1214;
  static constexpr int kIncomeId = 1039;
  static constexpr int kExpensesId = 1040;
  static constexpr int kTransfersId = 1042;
  static constexpr int kSelectAllId = 1221;

  explicit CContractAnalysisScreen(QWidget* parent = nullptr);

  const CContractAnalysis& Analysis() const { return analysis_; }
  CContractAnalysisFilter Filter() const;

  void FillPrintTable(CPrintTable& table, const CVorlage& tpl, CSpaltenList& columns) override;
  void MeasurePrintColumns(const CVorlage& tpl, CSpaltenList& columns, const IPrintMetrics& metrics) override;
  std::string PrintFilterText() const override;

 protected:
  void InitDialog() override;
  void Recompute() override;
  void SaveSettings() override;

 private:
  void CreateViews();
  void CreateFilters();
  void ShowFilter(const CContractAnalysisFilter& filter);
  // Only the options of the chosen view can be changed.
  void EnableViewOptions();
  QString CellText(int row, int column) const;

  CContractAnalysis analysis_;
};
