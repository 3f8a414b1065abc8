#pragma once

// "Monatsabschluss" (dialog 105): the closing of one month as an expandable
// list, with its total assets, profit and growth. Choosing a month, the
// account filter or an option evaluates the month again; a month outside
// the loading window is brought into memory first. "Bearbeiten" opens the
// account screen for an account row and the entry screen for an entry row,
// then evaluates again. "Schließen" and the close box save the choice in
// the screen's MaskData row and bring the months' closing figures back to
// the whole book's. The screen changes no bookings. UI thread only.

#include <functional>

#include "accounting/AccountOverview.h"
#include "accounting/EntryListing.h"
#include "accounting/MonthEvaluation.h"
#include "model/MonthChoice.h"
#include "ui/DialogBase.h"

class CClosingListModel;
class QTreeView;

inline constexpr int kMonthClosingScreenId = 105;

// What "Bearbeiten" asks the opener for: the screen (129 or 103) with the
// month and the selected row's PostenId.
struct CClosingEditRequest {
  int screenId = 0;
  int monthId = 0;
  int postenId = 0;
};
using CClosingEditOpener = std::function<void(const CClosingEditRequest&)>;

class CMonthClosingScreen : public CDialogBase {
  Q_OBJECT

 public:
  static constexpr int kMonthId = 1013;
  static constexpr int kAccountId = 1302;
  static constexpr int kYearAverageId = 1160;
  static constexpr int kOnDueDatesId = 1161;
  static constexpr int kStocksId = 1162;
  static constexpr int kListId = 1148;
  static constexpr int kAssetsId = 1098;
  static constexpr int kProfitId = 1099;
  static constexpr int kGrowthId = 1100;
  static constexpr int kCloseId = 1011;
  static constexpr int kEditId = 1009;
  static constexpr int kChartId = 1040;
  static constexpr int kPrintId = 1041;

  explicit CMonthClosingScreen(CClosingEditOpener editOpener = {}, QWidget* parent = nullptr);
  ~CMonthClosingScreen() override;

  QTreeView* List() const { return list_; }
  CClosingListModel& Model() const { return *model_; }
  // The choice as the controls show it.
  CClosingChoice Choice() const;
  // Evaluates the chosen month; false when it has no closing (the list and
  // the figures are then empty).
  bool Evaluate();
  // "Bearbeiten" on the selected row; 0 when it is no member row.
  int EditSelected();
  // Escape and the close box: closing as the first button does.
  void reject() override;
  // "Schließen".
  void CloseScreen();

  // Printing (ScreenPrints.cpp): the closing's rows under their groups.
  void FillPrintTable(CPrintTable& table, const CVorlage& tpl, CSpaltenList& columns) override;
  void MeasurePrintColumns(const CVorlage& tpl, CSpaltenList& columns, const IPrintMetrics& metrics) override;
  std::string PrintFilterText() const override;

 protected:
  void InitDialog() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateFilter();
  void CreateList();
  void CreateFigures();
  void CreateButtons();
  void ConnectControls();
  void FillChoices(const CClosingChoice& choice);
  void ShowFigures(double assets, double profit, double growth);
  void ChoiceChanged();
  void UpdateButtons();
  CClosingEditRequest EditRequestOf(const QModelIndex& index) const;

  CClosingEditOpener editOpener_;
  CClosingListModel* model_;  // owned by the screen
  QTreeView* list_ = nullptr;  // owned by the screen
  CMonthChoice monthChoice_;
  bool filling_ = false;
  bool closed_ = false;
};
