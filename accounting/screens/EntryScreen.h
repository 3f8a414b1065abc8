#pragma once

// "Einahmen / Ausgaben" (dialog 103): the entries of the chosen months with
// the filter, the income and expense totals and the profit, and the edit
// area of one entry. Browsing, editing the selected entry, entering a new
// one; the checks of a change are the entry editor's (STRING 116, 117,
// 118) and a refused change keeps the edit open. After every change the
// planner corrects the affected accounts of the entry's month.
//
// Opening confirms the past due entries of contracts without confirmation
// requirement and links the contract entries. Closing (button, close box,
// Escape) settles an open edit (STRING 119), updates the month states,
// stores every changed, new or deleted entry and saves the filter.
// UI thread only.

#include <functional>

#include "accounting/EntryEdit.h"
#include "accounting/EntryListing.h"
#include "ui/DialogBase.h"
#include "ui/ScreenRowsModel.h"

class CPeriodChoice;
class QTreeView;

class CEntryScreen : public CDialogBase {
  Q_OBJECT

 public:
  // Filter.
  static constexpr int kCurrentMonthId = 1150;
  static constexpr int kFromId = 1013;
  static constexpr int kToId = 1014;
  static constexpr int kMonthsId = 1170;
  static constexpr int kFilterCategoryId = 1301;
  static constexpr int kFilterAccountId = 1302;
  static constexpr int kUnconfirmedId = 1291;
  static constexpr int kOnDueDatesId = 1292;
  static constexpr int kYearAverageId = 1293;
  static constexpr int kConsumptionId = 1294;
  static constexpr int kListId = 1148;
  static constexpr int kIncomeTotalId = 1060;
  static constexpr int kExpenseTotalId = 1061;
  static constexpr int kProfitId = 1062;
  // Edit area.
  static constexpr int kIncomeTypeId = 1160;
  static constexpr int kExpenseTypeId = 1161;
  static constexpr int kTransferTypeId = 1162;
  static constexpr int kConsumptionTypeId = 1163;
  static constexpr int kIncomeAmountId = 1127;
  static constexpr int kExpenseAmountId = 1128;
  static constexpr int kCalculatorId = 1174;
  static constexpr int kNameId = 1022;
  static constexpr int kCategoryId = 1016;
  static constexpr int kCategoriesId = 1175;
  static constexpr int kFromAccountId = 1017;
  static constexpr int kToAccountId = 1018;
  static constexpr int kSpecialId = 1151;
  static constexpr int kDueDateId = 1099;
  static constexpr int kDateId = 1098;
  static constexpr int kDateSpinId = 1297;
  static constexpr int kConfirmedId = 1156;
  static constexpr int kUnconfirmedEntryId = 1157;
  // Buttons.
  static constexpr int kSaveId = 1011;
  static constexpr int kEditId = 1009;
  static constexpr int kDeleteId = 1010;
  static constexpr int kNewId = 1008;
  static constexpr int kGraphId = 1176;
  static constexpr int kPrintId = 1177;
  static constexpr int kReloadId = 1173;

  enum class Mode { Browsing = 0, Editing = 1, Creating = 2, Deleted = 3 };

  // The screens this one opens; the defaults open the categories, the unit
  // calculator and the month archive.
  struct COpeners {
    std::function<void(QWidget*)> categories;
    std::function<double(QWidget*)> calculator;
    std::function<void(QWidget*)> months;
  };

  explicit CEntryScreen(QWidget* parent = nullptr, COpeners openers = {});
  ~CEntryScreen() override;

  Mode CurrentMode() const { return mode_; }
  QTreeView* List() const { return list_; }
  CScreenRowsModel& Model() { return *model_; }
  const CEntryListing& Listing() const { return listing_; }
  // The entry of a list row; null outside.
  CVorgang* EntryAt(int row) const;
  // The entry being edited or entered; null while browsing.
  CVorgang* Edited() const { return edited_; }
  void SelectRow(int row);
  int SelectedRow() const;
  // The entry (PostenId) selected when the screen opens, when the list
  // shows it; called before the screen is shown.
  void SelectOnOpening(int postenId) { selectOnOpening_ = postenId; }
  // The filter as the controls show it.
  CEntryFilter Filter() const;

  // The buttons; each returns 0 when it could not act.
  int NewEntry();
  int EditEntry();
  // "Eintrag\nOK" / "Eintragen": 0 when a check refused (still editing).
  int ApplyEdit();
  void CancelEdit();
  int DeleteEntry();
  // Returns false when the screen stays open.
  bool SaveAndClose();
  void Reload();
  void ChooseMonths();
  void OpenCategories();
  void TakeCalculatorResult();
  // A click on a column heading.
  void SortByColumn(int column);
  // Refills the list from the filter controls.
  void Refill();
  // Moves the capture date by days (the spin control).
  void StepDate(int days);

  // Printing (ScreenPrints.cpp): the listed rows in the list's order.
  void FillPrintTable(CPrintTable& table, const CVorlage& tpl, CSpaltenList& columns) override;
  void MeasurePrintColumns(const CVorlage& tpl, CSpaltenList& columns, const IPrintMetrics& metrics) override;
  std::string PrintFilterText() const override;

 protected:
  void InitDialog() override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void CreateFilter();
  void CreateList();
  void CreateTotals();
  void CreateEditArea();
  void CreateEditAccounts(int top);
  void CreateButtons();
  void ConnectControls();
  void FillChoices();
  void FillCategoryChoices();
  void ShowFilter(const CEntryFilter& filter);
  void ShowTotals();
  void UpdateButtons();
  void ShowBrowsing();
  void ShowEditing();
  void EnableEditArea(bool enabled);
  void TypeChanged();
  void ShowEntry(const CVorgang& entry);
  CEntryValues ReadValues() const;
  int ChosenType() const;
  int ChosenCategory(int controlId, int firstCategoryRow) const;
  void SelectCategory(int controlId, int kategorieId, int firstCategoryRow);
  int ChosenAccount(int controlId) const;
  void SelectAccount(int controlId, int accountId);
  void CorrectAccounts(CVorgang& entry);
  void SaveFilter();
  void StoreEverything();
  QString CellText(int row, int column) const;
  QIcon RowIcon(int row) const;

  COpeners openers_;
  CScreenRowsModel* model_;   // owned by the screen
  QTreeView* list_ = nullptr;  // owned by the screen
  CPeriodChoice* period_ = nullptr;  // owned by the screen
  CEntryListing listing_;
  int listedAccountId_ = 0;  // the account filter of the listing
  Mode mode_ = Mode::Browsing;
  CVorgang* edited_ = nullptr;  // owned by the entries collection
  bool filling_ = false;
  bool closed_ = false;
  int selectOnOpening_ = 0;
};
