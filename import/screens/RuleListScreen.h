#pragma once

// "Regel-Auflistung" (dialog 137): every import rule not marked deleted,
// with a check box that switches it on and off (inactive rules are drawn
// grey), and the buttons that open, delete and create rules through the
// rule screen (139). Nothing is written to the database here: the rules are
// stored with the import manager when the import records screen closes.
// UI thread only.

#include <vector>

#include "ui/DialogBase.h"

class CImportPacket;
class CImportRegelData;
class CScreenRowsModel;
class QTreeView;

inline constexpr int kRuleListScreenId = 137;

class CRuleListScreen : public CDialogBase {
  Q_OBJECT

 public:
  static constexpr int kListId = 1473;
  static constexpr int kSaveId = 1;
  static constexpr int kEditId = 1009;
  static constexpr int kDeleteId = 1010;
  static constexpr int kNewId = 1012;
  // The colour-table slot of an inactive rule's row ("grau").
  static constexpr int kInactiveColour = 1;

  // packet: the import manager whose rules are shown; null takes the
  // current one. REQUIRES: an import manager exists and outlives the screen.
  explicit CRuleListScreen(CImportPacket* packet = nullptr, QWidget* parent = nullptr);
  ~CRuleListScreen() override;

  CScreenRowsModel& Model() const { return *model_; }
  QTreeView* List() const { return list_; }
  // The rule of the row last clicked, or null.
  CImportRegelData* CurrentRule() const { return current_; }

  // Refills the rows from the rules.
  void Fill();
  // A click on a row; with onCheckBox its rule is switched on or off.
  void ClickRow(int row, bool onCheckBox = false);
  // The buttons; each returns 0 when it did nothing.
  int EditRule();
  int DeleteRule();
  int NewRule();

 protected:
  void InitDialog() override;

 private:
  void CreateControls();
  void SetActive(int row, bool active);
  void EnableRuleButtons();
  int OpenRuleScreen(CImportRegelData& rule);

  CImportPacket* packet_;
  CScreenRowsModel* model_;  // owned by the screen
  QTreeView* list_ = nullptr;
  std::vector<CImportRegelData*> rows_;
  CImportRegelData* current_ = nullptr;
};
