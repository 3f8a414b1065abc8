#pragma once

// "regelmäßige Vorgänge" (dialog 104): the contracts of the chosen months,
// grouped by month or by contract, or the coming due dates up to an end
// date; the details create, edit and delete one contract. Changes are
// carried into the other months by the planner when they are applied; the
// database is written when the screen closes ("Speichern und\nSchließen" or
// the close box, asking STRING 119 first while a contract is edited).
//
// The filter lives in memory for the program's run: the screen has no
// saved settings row. UI thread only.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "accounting/ContractImport.h"
#include "accounting/ContractListing.h"
#include "model/MonthChoice.h"
#include "ui/DialogBase.h"

class CContractListModel;
class CVertrag;
class QTreeView;

inline constexpr int kContractScreenId = 104;

// What the opener asks for: postenId -1 a new contract at once, another id
// that contract's record of monthId in editing, 0 the plain screen. While an
// import record is being assigned (importRecord set), a new contract is
// filled from it and its PostenId is handed back (NewPostenId).
struct CContractScreenOpening {
  int postenId = 0;
  int monthId = 0;
  const CContractImportValues* importRecord = nullptr;
};

// The filter the screen keeps between its openings while the program runs.
struct CContractScreenFilter {
  bool currentMonthOnly = false;
  int firstMonthId = 0;
  int lastMonthId = 0;
  ContractGrouping grouping = ContractGrouping::ByMonths;
  int kategorieId = 0;
  int kontoId = 0;
};

class CContractScreen : public CDialogBase {
  Q_OBJECT

 public:
  static constexpr int kCurrentOnlyId = 1150;
  static constexpr int kFromId = 1013;
  static constexpr int kToId = 1014;
  static constexpr int kMonthsButtonId = 1015;
  static constexpr int kByMonthsId = 1160;
  static constexpr int kByContractsId = 1161;
  static constexpr int kCategoryFilterId = 1301;
  static constexpr int kAccountFilterId = 1302;
  static constexpr int kDueUntilId = 1290;
  static constexpr int kDueEndId = 1291;
  static constexpr int kDueCountId = 1297;
  static constexpr int kDueUnitId = 1077;
  static constexpr int kListId = 1148;
  static constexpr int kIncomeTotalId = 1098;
  static constexpr int kExpenseTotalId = 1099;
  static constexpr int kIncomeTypeId = 1287;
  static constexpr int kExpenseTypeId = 1288;
  static constexpr int kTransferTypeId = 1289;
  static constexpr int kIncomeAmountId = 1127;
  static constexpr int kExpenseAmountId = 1128;
  static constexpr int kNameId = 1022;
  static constexpr int kRecordMonthId = 1023;
  static constexpr int kCategoryId = 1024;
  static constexpr int kCategoryButtonId = 1025;
  static constexpr int kFirstMonthId = 1026;
  static constexpr int kFirstDueId = 1027;
  static constexpr int kTermId = 1028;
  static constexpr int kTermMonthsId = 1029;
  static constexpr int kLastMonthId = 1030;
  static constexpr int kDayCycleId = 1031;
  static constexpr int kPaymentsPerYearId = 1032;
  static constexpr int kDaysId = 1033;
  static constexpr int kShareId = 1034;
  static constexpr int kDirectConfirmId = 1035;
  static constexpr int kFromAccountId = 1036;
  static constexpr int kToAccountId = 1037;
  static constexpr int kSaveId = 1011;
  static constexpr int kEditId = 1009;
  static constexpr int kDeleteId = 1010;
  static constexpr int kNewId = 1008;
  static constexpr int kChartId = 1040;
  static constexpr int kPrintId = 1041;
  static constexpr int kReloadId = 1173;

  enum class Mode { Browsing = 0, Editing = 1, Creating = 2 };

  // categoryScreen opens the category screen ("..." beside "Kategorie:");
  // the screen refills its category lists afterwards.
  explicit CContractScreen(CContractScreenOpening opening = {}, std::function<void()> categoryScreen = {},
                           QWidget* parent = nullptr);
  ~CContractScreen() override;

  Mode CurrentMode() const { return mode_; }
  QTreeView* List() const { return list_; }
  CContractListModel& Model() const { return *model_; }
  // The contract made by applying a new one while an import record is
  // being assigned; 0 otherwise.
  int NewPostenId() const { return newPostenId_; }
  // The record the details show, or null.
  CVertrag* Record() const { return record_; }

  void SelectRow(int row);
  // The buttons; each returns 0 when it could not act.
  int NewContract();
  int EditContract();
  // "Eintrag\nOK": 1 when the details were applied, 0 when a check refused.
  int ApplyDetails();
  void CancelEdit();
  int DeleteContract();
  // "Speichern und\nSchließen" and the close box: false when the user
  // chose to stay (Cancel to STRING 119).
  bool SaveAndClose();
  void Reload();
  // The due-date view on or off ("bis zum:").
  void SetDueView(bool on);
  // The details as the core reads them.
  CVertragRow DetailValues() const;

  // Escape and the close box: closing as the first button does.
  void reject() override;
  // The filter kept for the next opening.
  static CContractScreenFilter& KeptFilter();

  // Printing (ScreenPrints.cpp): the listed rows in the list's order.
  void FillPrintTable(CPrintTable& table, const CVorlage& tpl, CSpaltenList& columns) override;
  void MeasurePrintColumns(const CVorlage& tpl, CSpaltenList& columns, const IPrintMetrics& metrics) override;

 protected:
  void InitDialog() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateFilter();
  void CreateList();
  void CreateDetails();
  void CreateCycle(int top);
  void CreateButtons();
  void ConnectControls();
  void ConnectDetails();
  void FillMonthChoices();
  void FillNameChoices();
  void ShowFilter();
  void FilterChanged();
  void FromChanged();
  void ToChanged();
  void TakeFilter();
  void FillList();
  void ShowTotals(const CContractListing& listing);
  void DueChanged();
  void ShowBrowsing();
  void ShowEditing();
  void EnableDetails(bool enabled);
  void ShowRecord(const CVertrag& record);
  void ClearDetails();
  void UpdateDerivedFields();
  void UpdateTypeFields();
  void UpdateButtons();
  CVertrag* SelectedRecord() const;
  int ChosenMonth(int controlId, const CMonthChoice& choice) const;
  // The id behind the chosen entry of a choice list (0 for none).
  int ChosenId(int controlId) const;
  void SelectId(int controlId, int id);
  void OpenAsAsked();
  void ChooseMonths();
  void ChooseCategories();

  CContractScreenOpening opening_;
  std::function<void()> categoryScreen_;
  CContractListModel* model_;  // owned by the screen
  QTreeView* list_ = nullptr;  // owned by the screen
  Mode mode_ = Mode::Browsing;
  CVertrag* record_ = nullptr;  // owned by the book's contract list
  CContractScreenFilter filter_;
  CMonthChoice fromChoice_;
  CMonthChoice toChoice_;
  CMonthChoice firstMonthChoice_;
  int newPostenId_ = 0;
  bool dueView_ = false;
  CDate dueEnd_;
  bool filling_ = false;
  bool closed_ = false;
};
