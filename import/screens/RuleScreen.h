#pragma once

// "Regel" (dialog 139): one import rule — the criteria that recognise a bank
// record, what the record becomes in the book and how its transfer behaves —
// with the records read so far that the rule would recognise ("prüfen").
// The field rules of the screen (with rule locking) decide which controls
// are usable. The rule is changed only when the screen is left with
// "Speichern und \nSchließen"; nothing is written to the database here (the
// rules are stored with the import manager). UI thread only.

#include <QString>
#include <memory>
#include <vector>

#include "import/rules/ImportRegel.h"
#include "import/rules/RuleScreenValues.h"
#include "ui/DialogBase.h"

class CImportPacket;
class CImportRecord;
class CScreenRowsModel;
class QTreeView;

inline constexpr int kRuleScreenId = 139;

// What the opener hands over: the rule to edit (owned by the opener; a new
// rule is added or discarded by the opener after the screen closed), the
// record the screen is opened for (its purpose text is shown), and the
// record the transfer screen is assigning at this moment (the contract
// button compares a chosen contract with it and fills a new one from it).
// packet: the import manager whose records "prüfen" searches; null takes
// the current one.
struct CRuleScreenOpening {
  CImportRegelData* rule = nullptr;
  CImportRecord* record = nullptr;
  CImportRecord* assigning = nullptr;
  CImportPacket* packet = nullptr;
};

class CRuleScreen : public CDialogBase {
  Q_OBJECT

 public:
  static constexpr int kFoundListId = 1445;
  static constexpr int kPurposeId = 1422;
  static constexpr int kFoundCountId = 1037;
  static constexpr int kCheckId = 1417;
  static constexpr int kSelectedId = 1421;
  static constexpr int kRuleNumberId = 1074;
  static constexpr int kUseTextId = 1418;
  static constexpr int kTextId = 1419;
  static constexpr int kContainedId = 1420;
  static constexpr int kTextMandatoryId = 1440;
  static constexpr int kTextCheckedId = 1446;
  static constexpr int kUseDateId = 1348;
  static constexpr int kDateId = 1073;
  static constexpr int kDateToleranceId = 1423;
  static constexpr int kDaysId = 1424;
  static constexpr int kDaysSpinId = 1469;
  static constexpr int kDateMandatoryId = 1441;
  static constexpr int kDateCheckedId = 1444;
  static constexpr int kUseAmountId = 1425;
  static constexpr int kComparisonId = 1406;
  static constexpr int kAmountId = 1118;
  static constexpr int kAmountToleranceId = 1427;
  static constexpr int kToleranceId = 1428;
  static constexpr int kToleranceSpinId = 1470;
  static constexpr int kAmountMandatoryId = 1442;
  static constexpr int kAmountCheckedId = 1443;
  static constexpr int kUseFormatId = 1447;
  static constexpr int kFormatId = 1414;
  static constexpr int kFormatMandatoryId = 1448;
  static constexpr int kFormatCheckedId = 1449;
  static constexpr int kNoTransferId = 1396;
  static constexpr int kContractTypeId = 1394;
  static constexpr int kEntryTypeId = 1395;
  static constexpr int kInterestTypeId = 1397;
  static constexpr int kAccountInfoTypeId = 1400;
  static constexpr int kBalanceTypeId = 1399;
  static constexpr int kNameId = 1431;
  static constexpr int kContractId = 1407;
  static constexpr int kContractButtonId = 1432;
  static constexpr int kIncomeId = 1433;
  static constexpr int kExpenseId = 1434;
  static constexpr int kTransferId = 1435;
  static constexpr int kDueFromId = 1437;
  static constexpr int kRepetitionId = 1408;
  static constexpr int kContractAmountId = 1438;
  static constexpr int kCategoryId = 1301;
  static constexpr int kCategoryButtonId = 1436;
  static constexpr int kFromAccountId = 1410;
  static constexpr int kToAccountId = 1411;
  static constexpr int kInfoAccountId = 1412;
  static constexpr int kInfoWholeFileId = 1464;
  static constexpr int kInfoFromLineId = 1465;
  static constexpr int kBalanceAccountId = 1413;
  static constexpr int kBalanceComputeId = 1404;
  static constexpr int kBalanceOldId = 1409;
  static constexpr int kBalanceNewId = 1415;
  static constexpr int kDirectId = 1466;
  static constexpr int kConfirmId = 1467;
  static constexpr int kCheckAsId = 1468;
  static constexpr int kWarningId = 1473;
  static constexpr int kErrorId = 1474;
  static constexpr int kSaveId = 1;
  static constexpr int kCancelId = 2;
  static constexpr int kReloadId = 1173;

  // REQUIRES: opening.rule is set and outlives the screen.
  explicit CRuleScreen(CRuleScreenOpening opening, QWidget* parent = nullptr);
  ~CRuleScreen() override;

  // 1 when the screen was left with saving, else 0.
  int Result() const { return result_; }

  // The values the controls show, and showing values.
  CRuleScreenValues Values() const;
  void ShowValues(const CRuleScreenValues& values);
  // Runs every field rule and what follows from them (see the .cpp).
  void EvaluateAllRules();

  // "prüfen": the records of the import manager the controls recognise.
  void CheckRecords();
  const std::vector<CImportRecord*>& FoundRecords() const { return found_; }
  CScreenRowsModel& FoundModel() const { return *foundModel_; }
  // A right click on a found row: its purpose text above the list.
  void ShowPurposeOfRow(int row);
  // Choosing a name in the contract list.
  void ChooseContract(const QString& name);
  // "Vertrag bearbeiten" / "neuen Vertrag".
  void EditContract();
  // ". . .": the category screen, then the categories anew.
  void EditCategories();
  void StepDays(int step);
  void StepTolerance(int step);
  // Shows the rule as it was when the screen opened.
  void Reload();
  // "Speichern und \nSchließen".
  void Save();

 protected:
  void InitDialog() override;

 private:
  void CreateTop();
  void CreateCriteria();
  void CreateTransfer();
  void CreateAccountParts();
  void CreateBehaviour();
  void ScrollForm();
  void CreateButtons();
  void MakeExclusive(std::initializer_list<int> ids);
  void AddFieldRules();
  void ConnectControls();
  void FillLists();
  void FillContracts();
  void FillCategories();
  void ShowRule(const CImportRegelData& rule);
  void ShowContractPart();
  void AfterRules();
  void LabelsFollowTheirFields();
  void ShowContractKind(const CRuleContractView& view);
  void ShowRepetition();
  CRuleScreenBook Book() const;

  CRuleScreenOpening opening_;
  CImportRegelData kept_;
  // Stands in for the formats while no import manager exists.
  std::unique_ptr<CImportFormat> noFormats_;
  std::unique_ptr<CTmpFileImport> noRecords_;
  std::vector<CImportRecord*> found_;
  CScreenRowsModel* foundModel_;  // owned by the screen
  QTreeView* foundList_ = nullptr;
  int result_ = 0;
  bool showing_ = false;
};
