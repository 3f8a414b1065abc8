#pragma once

// "Import-Übernahme" (dialog 140): one import record with the rule it is
// assigned by, what it becomes in the book and the status of its check;
// the user checks and assigns it, takes the assignment back or marks it as
// not to be imported. The logic is CTransferAssignment's; the screen copies
// its values into the widgets and the user's input back. UI thread only.

#include <functional>

#include "import/transfer/TransferAssignment.h"
#include "ui/DialogBase.h"

class CImportPacket;
class CImportRecord;
class CImportRegelData;

inline constexpr int kTransferScreenId = 140;

struct CTransferScreenOpeners {
  // The rule screen for the chosen rule (with the record).
  std::function<void(QWidget& parent, CImportRegelData& rule, CImportRecord& record)> ruleScreen;
  // The rule list, when no rule is chosen.
  std::function<void(QWidget& parent)> ruleList;
  // The category screen (". . . ").
  std::function<void(QWidget& parent)> categoryScreen;
};

class CTransferScreen : public CDialogBase {
  Q_OBJECT

 public:
  static constexpr int kDescriptionId = 1485;
  static constexpr int kDateId = 1486;
  static constexpr int kAmountId = 1487;
  static constexpr int kAccountId = 1302;
  static constexpr int kRuleId = 1303;
  static constexpr int kRuleNumberId = 1074;
  static constexpr int kDateListId = 1349;
  static constexpr int kDateLabelId = 1498;
  static constexpr int kTransferTextId = 1488;
  static constexpr int kCategoryId = 1301;
  static constexpr int kCategoryScreenId = 1436;
  static constexpr int kVonKontoId = 1493;
  static constexpr int kNachKontoId = 1494;
  static constexpr int kTransferAmountId = 1489;
  static constexpr int kConfirmedId = 1156;
  static constexpr int kUnconfirmedId = 1157;
  static constexpr int kStatusId = 1492;
  static constexpr int kOkId = 1;
  static constexpr int kCancelId = 2;
  static constexpr int kEditRuleId = 1009;
  static constexpr int kAssignId = 1011;
  static constexpr int kNotToImportId = 1012;

  CTransferScreen(CImportRecord& record, CImportPacket& packet, CTransferScreenOpeners openers = {},
                  QWidget* parent = nullptr);

  CTransferAssignment& Assignment() { return assignment_; }

  // The buttons' actions.
  void CheckAndAssign();
  void NotToImport();
  void EditRule();
  void OpenCategories();
  // "OK": closes when the input is complete.
  void accept() override;

 protected:
  void InitDialog() override;

 private:
  void CreateRecordGroup();
  void CreateTransferGroup();
  void CreateButtons();
  void ConnectControls();
  void FillChoices();
  void ShowAll();
  void ShowInput();
  void ShowStatus();
  void TakeInput();
  void RuleChosen(int index);
  void DateChosen(int index);

  CTransferAssignment assignment_;
  CTransferScreenOpeners openers_;
  bool showing_ = false;
};
