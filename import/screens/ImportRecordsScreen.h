#pragma once

// "Importdatensätze" (dialog 284): the bank file or folder, the format list,
// the filter by months and check states, the list of import records with
// their status and planned use, the context menu of a record (menu 291),
// the transfer screen of a record (140) and the transfer into the book.
// What the buttons do is CImportRecordsSession's; this screen copies values
// into its widgets and back. Closing stores the settings and the import
// manager in one transaction. UI thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "import/ImportRecordsSession.h"
#include "ui/DialogBase.h"

class CImportRecord;
class CImportRegelData;
class CPeriodChoice;
class CScreenRowsModel;
class QLabel;
class QMenu;
class QTreeView;

// The screens 284 opens that are not its own, replaceable by tests.
struct CImportScreenOpeners {
  // The file dialog ("csv") or the folder dialog; nothing when cancelled.
  std::function<std::optional<std::string>(QWidget& parent, bool folder)> choosePath;
  // The transfer screen for the record; true when left with OK.
  std::function<bool(QWidget& parent, CImportRecord& record)> transferScreen;
  // The format screen over the session's formats and the first file.
  std::function<void(QWidget& parent, CImportRecordsSession& session)> formatScreen;
  // The rule list.
  std::function<void(QWidget& parent)> ruleList;
  // The rule screen for rule with the record (and the record the transfer
  // screen is assigning, or null); true when left with save.
  std::function<bool(QWidget& parent, CImportRegelData& rule, CImportRecord& record, CImportRecord* assigning)>
      ruleScreen;
};

// The program's screens for the openers: file and folder dialogs, the
// format screen, the rule screen and the rule list (the transfer screen is
// the records screen's own).
CImportScreenOpeners ProgramImportOpeners();

class CImportRecordsScreen : public CDialogBase {
  Q_OBJECT

 public:
  static constexpr int kWholeRangeId = 1150;
  static constexpr int kFromId = 1013;
  static constexpr int kToId = 1014;
  static constexpr int kSingleFileId = 1394;
  static constexpr int kFolderId = 1402;
  static constexpr int kPathId = 1037;
  static constexpr int kChoosePathId = 1028;
  static constexpr int kFormatId = 1458;
  static constexpr int kEditFormatsId = 1029;
  static constexpr int kShowImportedId = 1446;
  static constexpr int kShowAssignedId = 1447;
  static constexpr int kShowUnassignedId = 1405;
  static constexpr int kListId = 1148;
  static constexpr int kReadAgainId = 6;
  static constexpr int kTransferId = 3;
  static constexpr int kRulesId = 5;
  static constexpr int kCloseId = 1;
  static constexpr int kReloadId = 1173;

  // The commands of menu 291.
  static constexpr int kCommandTransferScreen = 32781;
  static constexpr int kCommandNewRule = 32782;
  static constexpr int kCommandEditRule = 32785;
  static constexpr int kCommandNotToImport = 32788;
  static constexpr int kCommandResetStatus = 32789;

  // Opens on the current book: makes and loads the import manager, reads
  // the saved file or folder and fills the list. Openers left empty are
  // the program's own (ProgramImportOpeners and the transfer screen);
  // tests replace some.
  explicit CImportRecordsScreen(CImportScreenOpeners openers = {}, QWidget* parent = nullptr);
  ~CImportRecordsScreen() override;

  // Null when the import manager could not be loaded (the screen closes).
  CImportRecordsSession* Session() { return session_.get(); }
  QTreeView* List() const { return list_; }
  // The status line: what the last transfer did.
  QString StatusLine() const;
  // The record of a list row, or null.
  CImportRecord* RowRecord(int row) const;

  // The buttons' actions.
  void ReadAgain();
  void ChoosePath();
  void Transfer();
  void EditFormats();
  void EditRules();
  void Reload();
  // Double-click: the transfer screen for the record (not for account or
  // read balance lines), then reading again.
  void OpenTransferScreen(int row);

  // Menu 291 for a row: null when the record has none. The caller owns it.
  std::unique_ptr<QMenu> ContextMenu(int row);
  // Runs a command of the menu on the row's record, then reads again.
  void RunCommand(int command, int row);

  // Refills the list from the session's rows.
  void FillList();

  // "Schließen" and the close box: stores and closes (see CloseScreen).
  void reject() override;

 protected:
  void InitDialog() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateControls();
  void CreateFileControls();
  void CreateFilterControls();
  void CreateList();
  void CreateButtons();
  void ConnectControls();
  void ShowSettings();
  void ShowFormats();
  void ShowMode();
  void TakeFilter();
  void FormatChosen(int index);
  void ModeChosen(bool folder);
  void ShowContextMenu(const QPoint& position);
  bool RunNewRule(CImportRecord& record);
  bool RunEditRule(CImportRecord& record);
  bool CloseScreen();
  void EnableOpenerButtons();
  void EnableReadAgain();

  CImportScreenOpeners openers_;
  std::unique_ptr<CImportRecordsSession> session_;
  CScreenRowsModel* model_ = nullptr;
  QTreeView* list_ = nullptr;
  QLabel* status_ = nullptr;  // the status line
  CPeriodChoice* period_ = nullptr;
  bool showing_ = false;
  bool closed_ = false;
};
