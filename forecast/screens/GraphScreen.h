#pragma once
// The part the analysis screens share: the month range "von" (1198) and
// "bis" (1199), the chart frame (1212) holding one chart widget per chart of
// the screen with the navigation ("[*]" 1270, up-downs 1268, 1269 and 1275),
// the list (1205), "Ausdruck" (1019), the help button (1020) and the
// closing button (1011). A screen fills its charts and rows in Recompute;
// the base shows one chart at a time, resets the shared view and redraws.
// UI thread only.

#include <QString>
#include <memory>
#include <vector>

#include "forecast/chart/Grafik.h"
#include "model/MonthChoice.h"
#include "ui/DialogBase.h"
#include "ui/ScreenRowsModel.h"

class CAnalysisRows;
struct CAnalysisRow;
class CChartNavigation;
class CMaskDataList;
class CChartWidget;
class QStackedWidget;
class QTreeView;

class CGraphScreen : public CDialogBase {
  Q_OBJECT

 public:
  static constexpr int kVonId = 1198;
  static constexpr int kBisId = 1199;
  static constexpr int kListId = 1205;
  static constexpr int kFrameId = 1212;
  static constexpr int kUpperId = 1268;
  static constexpr int kLowerId = 1269;
  static constexpr int kFullId = 1270;
  static constexpr int kMonthShiftId = 1275;
  static constexpr int kCloseId = 1011;
  static constexpr int kPrintId = 1019;

  ~CGraphScreen() override;

  QTreeView* List() const { return list_; }
  CScreenRowsModel& Model() const { return *model_; }
  CChartNavigation* Navigation() const { return navigation_; }
  // The chart drawn now.
  CGrafik& ShownChart() const { return *charts_[static_cast<std::size_t>(shown_)]; }
  CChartWidget* ShownWidget() const { return widgets_[static_cast<std::size_t>(shown_)]; }
  // The chosen months.
  int FirstMonth() const;
  int LastMonth() const;
  void SetMonths(int first, int last);

  // Recomputes, refills the list and redraws the shown chart with its full
  // range.
  void Refresh();
  // The same without computing: after the screen changed its figures itself.
  void ShowComputed();
  // "Ausdruck": the rows of the screen with its chart.
  void Print();
  const CGrafik* PrintChart() const override { return &ShownChart(); }

 protected:
  // chartCount charts, all sharing one view.
  CGraphScreen(int dialogId, int chartCount, QWidget* parent);

  // Placing the shared part; the screen places its own filters around it.
  void CreateMonthRange(int left, int top);
  void CreateChartArea(int left, int top, int width, int height);
  void SetListModel(CScreenRowsModel* model, const char* name, int left, int top, int width, int height);
  // The list without a model: for a screen with a model of its own.
  QTreeView* CreateList(const char* name, int left, int top, int width, int height);
  // The list of an analysis: the rows listed_ holds (set by the screen's
  // Recompute), each with a check box that selects it for the chart, in the
  // columns given with the screen's cell texts.
  // REQUIRES: rows outlive the screen.
  void SetAnalysisList(std::vector<CScreenRowsModel::CColumn> columns, CScreenRowsModel::CCellText cellText,
                       CAnalysisRows& rows, const char* name, int left, int top, int width, int height);
  // "alle auswählen": selects every row of the analysis list.
  void CreateSelectAllButton(int controlId, int left, int top);
  // The analysis row shown in list row `row`.
  const CAnalysisRow& ListedRow(int row) const { return *listed_[static_cast<std::size_t>(row)]; }
  // Fills the list anew from the screen's rows.
  virtual void RefillList();
  // Closing: the settings into the MaskData row and the row stored; false
  // keeps the screen open.
  virtual bool StoreOnClosing();
  void CreateButtons(const char* closeText, int top);

  CGrafik& Chart(int index) { return *charts_[static_cast<std::size_t>(index)]; }
  // Draws chart index from now on (the view radios of a screen).
  void ShowChart(int index);

  // Brings the months of the range into memory (those outside the loading
  // window through the planner); says so when one of them cannot be read,
  // since its figures are then missing.
  void BringRangeIntoMemory(int first, int last);
  // The book's saved settings, read again from the database.
  CMaskDataList& LoadSettings();

  // The screen's own computation from its controls: fill the charts and the
  // rows the list shows.
  virtual void Recompute() = 0;
  // Writes the screen's settings into its MaskData row (the base stores
  // them when the screen closes).
  virtual void SaveSettings() = 0;
  // "Konto:": "Alle aktiven Konten" (0), then the accounts of the current
  // month with their PostenId.
  void CreateAccountChoice(int controlId, int left, int top);
  void SelectAccount(int controlId, int postenId);
  int ChosenAccount(int controlId) const;
  // Connects a control's change to Refresh (filling_ keeps programmatic
  // changes out).
  void RefreshOn(QWidget* control);

  bool filling_ = false;
  std::vector<const CAnalysisRow*> listed_;

 public:
  // Selects every row of the analysis list and redraws.
  void SelectAll();

 private:
  void FillMonthRange();
  void MonthChosen(bool von);
  void CloseScreen();
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

  std::vector<std::unique_ptr<CGrafik>> charts_;
  CGrafikView view_;
  std::vector<CChartWidget*> widgets_;
  QStackedWidget* stack_ = nullptr;
  CChartNavigation* navigation_ = nullptr;
  QTreeView* list_ = nullptr;
  CScreenRowsModel* model_ = nullptr;
  CAnalysisRows* analysisRows_ = nullptr;
  CMonthChoice von_;
  CMonthChoice bis_;
  int shown_ = 0;
  bool closing_ = false;
};

// Texts for the lists.
QString AmountText(double value);
QString Utf8(const std::string& text);
