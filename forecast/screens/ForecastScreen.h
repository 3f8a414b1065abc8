#pragma once
// "Grafik/Prognose" (dialog 114): the forecast of the accounts as a month or
// day chart beside the tree of its items, with the edit form of an item and
// the special items of the user. The figures come from CForecastSession;
// the screen copies values into its widgets and back. UI thread only.

#include "forecast/ForecastProjection.h"
#include "forecast/ForecastSession.h"
#include "forecast/screens/GraphScreen.h"

class CForecastTreeModel;
class QSpinBox;

class CForecastScreen : public CGraphScreen {
  Q_OBJECT

 public:
  static constexpr int kForecastMonthsId = 1134;
  static constexpr int kForecastMonthsUpDownId = 1210;
  static constexpr int kLastForecastId = 1135;
  static constexpr int kMonthViewId = 1202;
  static constexpr int kDayViewId = 1203;
  static constexpr int kShowIgnoredId = 1187;
  static constexpr int kImmediateId = 1188;
  static constexpr int kTypeTextId = 1024;
  static constexpr int kSpecialKindId = 1266;
  static constexpr int kNameId = 1022;
  static constexpr int kPayingId = 1017;
  static constexpr int kReceivingId = 1018;
  static constexpr int kAmountId = 1130;
  static constexpr int kAmountUpDownId = 1197;
  static constexpr int kPercentId = 1127;
  static constexpr int kPercentUpDownId = 1191;
  static constexpr int kDatedId = 1195;
  static constexpr int kDateId = 1131;
  static constexpr int kFrequencyId = 1209;
  static constexpr int kSpreadId = 1196;
  static constexpr int kDailyId = 1133;
  static constexpr int kCountsId = 1156;
  static constexpr int kIgnoredId = 1157;
  static constexpr int kEditId = 1009;
  static constexpr int kDeleteId = 1010;
  static constexpr int kNewId = 1012;
  static constexpr int kReloadId = 1173;

  explicit CForecastScreen(QWidget* parent = nullptr);

  CForecastSession& Session() { return session_; }
  CForecastTreeModel& Tree() const { return *tree_; }
  // The item whose row is selected, or null.
  CAusblick* Selected() const;
  void Select(const CAusblick* item);
  // The form as the widgets show it.
  CForecastForm FormNow() const;

  // The buttons.
  void EditOrApply();
  void DeleteOrCancel();
  void NewItem();
  void Reload();

  void FillPrintTable(CPrintTable& table, const CVorlage& tpl, CSpaltenList& columns) override;
  void MeasurePrintColumns(const CVorlage& tpl, CSpaltenList& columns, const IPrintMetrics& metrics) override;
  std::string PrintFilterText() const override;

 protected:
  void InitDialog() override;
  void Recompute() override;
  void SaveSettings() override;
  void RefillList() override;
  bool StoreOnClosing() override;

 private:
  void CreateRangeControls();
  void CreateList();
  void CreateForm();
  void CreateFormButtons();
  QSpinBox* CreateUpDown(int id, const char* name, int left, int top, void (CForecastScreen::*clicked)(int));
  void FillAccountChoices();

  void ForecastMonthsTyped();
  void StepForecastMonths(int clicks);
  void StepAmount(int clicks);
  void StepPercent(int clicks);
  void AmountTyped();
  void PercentTyped();
  void FormChanged();
  void ViewChosen();
  void ShowIgnoredChanged();
  void Toggle(CAusblick& item);

  // Widgets from the session.
  void ShowState();
  void ShowForm(const CAusblick* item);
  void EnableForm(const CForecastFormFields& fields);
  void ShowButtons();
  void ShowLastForecastMonth();

  CForecastProjection projection_;
  CForecastSession session_;
  CForecastTreeModel* tree_ = nullptr;
  const CAusblick* selected_ = nullptr;
};
