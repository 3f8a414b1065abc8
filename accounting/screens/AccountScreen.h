#pragma once

// "Bestandsdaten" (dialog 129): the account records of the chosen months
// with their start balance and the month's results, grouped by months or
// by accounts, and the details of one record. Browsing, editing a record
// and creating an account follow the screens' pattern ("Eintrag\nbearbeiten",
// "Eintrag\nlöschen", "Neuer\nEintrag"; while editing "Eintrag\nOK" and
// "Eintrag\nabbrechen"). Opening recomputes every account of the loaded
// months and clears the planner's remembered answers; applying a record
// carries its changes on through the planner; closing carries every
// pending change on and stores the months, and saves the filter.
// UI thread only.

#include <QSpinBox>
#include <functional>
#include <optional>
#include <utility>

#include "accounting/AccountChecks.h"
#include "accounting/AccountOverview.h"
#include "model/MonthChoice.h"
#include "ui/DialogBase.h"

class CAccountListModel;
class QTreeView;

// A month field with its spin control: shows the month label of its value,
// or its special text at the minimum.
class CMonthSpinBox : public QSpinBox {
  Q_OBJECT

 public:
  using QSpinBox::QSpinBox;

 protected:
  QString textFromValue(int value) const override;
};

// Opens the interest screen on the edited record; true when it changed the
// record's interest columns.
using CInterestOpener = std::function<bool(CBestandsdatenRow& edited, QWidget* parent)>;

class CAccountScreen : public CDialogBase {
  Q_OBJECT

 public:
  // Filter.
  static constexpr int kOnlyCurrentId = 1150;
  static constexpr int kFromId = 1013;
  static constexpr int kToId = 1014;
  static constexpr int kByMonthsId = 1151;
  static constexpr int kByAccountsId = 1152;
  static constexpr int kUnconfirmedId = 1153;
  static constexpr int kConfirmedId = 1154;
  static constexpr int kOnlyActiveId = 1155;
  static constexpr int kStocksId = 1156;
  // List and sums.
  static constexpr int kListId = 1148;
  static constexpr int kResultSumId = 1170;
  static constexpr int kUnconfirmedSumId = 1171;
  static constexpr int kSumDifferenceId = 1172;
  // Details.
  static constexpr int kNameId = 1022;
  static constexpr int kMonthId = 1023;
  static constexpr int kBalanceId = 1024;
  static constexpr int kBalanceConfirmedId = 1025;
  static constexpr int kBalanceUnconfirmedId = 1026;
  static constexpr int kCorrectionId = 1027;
  static constexpr int kTodayId = 1028;
  static constexpr int kTodayBalanceId = 1029;
  static constexpr int kFirstMonthId = 1030;
  static constexpr int kLastMonthCheckId = 1031;
  static constexpr int kLastMonthId = 1032;
  static constexpr int kCurrentResultId = 1033;
  static constexpr int kExpectedResultId = 1034;
  static constexpr int kResultId = 1035;
  static constexpr int kEndBalanceId = 1036;
  static constexpr int kCheckRequiredId = 1037;
  static constexpr int kActiveId = 1038;
  static constexpr int kMainAccountId = 1039;
  static constexpr int kCalcInterestId = 1040;
  static constexpr int kConditionsId = 1041;
  static constexpr int kMonthInterestId = 1042;
  static constexpr int kIbanId = 1046;
  // Buttons.
  static constexpr int kSaveId = 1011;
  static constexpr int kEditId = 1009;
  static constexpr int kDeleteId = 1010;
  static constexpr int kNewId = 1008;
  static constexpr int kGraphId = 1043;
  static constexpr int kPrintId = 1044;
  static constexpr int kReloadId = 1045;

  enum class Mode { Browsing = 0, Editing = 1, Creating = 2 };

  // interestOpener: what "Konditionen" opens; empty for the interest screen.
  explicit CAccountScreen(QWidget* parent = nullptr, CInterestOpener interestOpener = {});
  ~CAccountScreen() override;

  Mode CurrentMode() const { return mode_; }
  CAccountListModel* Model() const { return model_; }
  QTreeView* List() const { return list_; }
  const CAccountFilter& Filter() const { return filter_; }
  void SelectRow(int row);
  int SelectedRow() const;
  // The account's record of the month selected when the screen opens, when
  // the list shows it; called before the screen is shown.
  void SelectOnOpening(int postenId, int monthId) { selectOnOpening_ = {postenId, monthId}; }

  // The buttons. Apply returns false when a check refused the change and
  // editing goes on.
  void Edit();
  bool Apply();
  void Cancel();
  void New();
  // "Eintrag\nlöschen" while browsing: the selected row's account goes
  // completely after the checks. Returns whether it went.
  bool Delete();
  void SaveAndClose();
  void Reload();
  void OpenConditions();
  void reject() override;
  // Printing (ScreenPrints.cpp): the listed rows in the list's order.
  void FillPrintTable(CPrintTable& table, const CVorlage& tpl, CSpaltenList& columns) override;
  void MeasurePrintColumns(const CVorlage& tpl, CSpaltenList& columns, const IPrintMetrics& metrics) override;
  std::string PrintFilterText() const override;

 protected:
  void InitDialog() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // AccountScreen.cpp: widgets, filter and list.
  void CreateFilter();
  void CreateList();
  void CreateDetails();
  void CreateButtons();
  void ConnectControls();
  void ConnectDetails();
  void ShowFilter();
  void ReadFilter();
  void FillList();
  void ShowSums();
  // AccountScreenModes.cpp: details and modes.
  void ShowRecord(const CBestandsdaten& record);
  void ShowBalanceConfirmation(bool confirmed);
  void ShowLastMonth(int lastMonthId, bool enabled);
  void ShowMonthEnd();
  void ShowInterest();
  void ShowToday(const CBestandsdaten& record);
  void ClearDetails();
  void ShowBrowsing();
  void ShowEditingMode();
  void EnableDetails(bool enabled);
  void SelectionChanged();
  void TakeFields();
  void StartEditing(CBestandsdaten& record, Mode mode);
  void CorrectionToggled(bool on);
  void MainAccountClicked(bool checked);
  void CalcInterestToggled(bool on);
  void FinishEditing();
  int ChosenMonth(int controlId, const CMonthChoice& choice) const;
  CAccountContext Context();

  CInterestOpener interestOpener_;
  CAccountListModel* model_;
  QTreeView* list_ = nullptr;
  CAccountFilter filter_;
  CMonthChoice fromChoice_;
  CMonthChoice toChoice_;
  CMonthChoice firstMonthChoice_;
  Mode mode_ = Mode::Browsing;
  std::pair<int, int> selectOnOpening_{0, 0};  // PostenId and month
  CBestandsdaten* record_ = nullptr;  // the record being edited; owned by the accounts list
  std::optional<CBestandsdaten> edited_;
  CAccountCorrectionMode correction_;
  bool interestEdited_ = false;
  bool expectedResult_ = false;  // "voraussichtl."
  bool filling_ = false;
  bool closing_ = false;
  int lastGrouping_ = kGroupByAccounts;
};
