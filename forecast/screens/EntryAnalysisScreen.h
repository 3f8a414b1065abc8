#pragma once
// "Analyse Einahmen/Ausgaben" (dialog 116): the income or the expenses of a
// range of months per category as month bars, day bars or shares, with the
// categories listed beside their minimum, maximum, total and average month.
// Every filter change computes again (CEntryAnalysis); the view radios only
// switch the chart; a row's check box and "alle auswählen" choose the
// series shown. "Zurück" and the close box save the filter. UI thread only.

#include "forecast/EntryAnalysis.h"
#include "forecast/screens/GraphScreen.h"

class CEntryAnalysisScreen : public CGraphScreen {
  Q_OBJECT

 public:
  static constexpr int kMonthViewId = 1202;
  static constexpr int kDayViewId = 1203;
  static constexpr int kShareViewId = 1229;
  static constexpr int kUnconfirmedId = 1218;
  static constexpr int kStocksId = 1221;
  static constexpr int kContractsId = 1222;
  static constexpr int kYearViewId = 1223;
  static constexpr int kOnDueDatesId = 1261;
  static constexpr int kIncomeId = 1039;
  static constexpr int kExpensesId = 1040;
  static constexpr int kSelectAllId = 1217;

  explicit CEntryAnalysisScreen(QWidget* parent = nullptr);

  const CEntryAnalysis& Analysis() const { return analysis_; }
  // The filter as the controls show it.
  CEntryAnalysisFilter Filter() const;

  void FillPrintTable(CPrintTable& table, const CVorlage& tpl, CSpaltenList& columns) override;
  void MeasurePrintColumns(const CVorlage& tpl, CSpaltenList& columns, const IPrintMetrics& metrics) override;
  std::string PrintFilterText() const override;

 protected:
  void InitDialog() override;
  void Recompute() override;
  void SaveSettings() override;

 private:
  void CreateFilters();
  void ShowFilter(const CEntryAnalysisFilter& filter);
  void ViewChosen();
  QString CellText(int row, int column) const;

  CEntryAnalysis analysis_;
  bool stocks_ = true;  // the hidden "Vorratsverbrauch" keeps its saved value
};
