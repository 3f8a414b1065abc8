#pragma once

// "Import-Mapping" (dialog 136): the import formats beside the bank file
// they are meant for, shown cell by cell. The format shown can be changed,
// a new one made from it, renamed, deleted, or recognised from the file
// ("Format - Analyse"). "Speichern und \nSchließen" stores the formats;
// "Abbrechen" leaves the formats changed by switching or by the buttons
// changed in memory, to be stored with the import manager. UI thread only.

#include <QString>
#include <memory>
#include <string>

#include "import/reading/CsvTable.h"
#include "ui/DialogBase.h"

class CFormatXML;
class CImportFormat;
class CImportFormatData;
class CImportPacket;
class CScreenRowsModel;
class QTreeView;

inline constexpr int kFormatScreenId = 136;

// What the import records screen hands over: the current file (empty for
// none) and the format to show first (0: the first of the list).
// packet: the import manager whose formats are edited; null takes the
// current one.
struct CFormatScreenOpening {
  std::string filePath;
  int formatId = 0;
  CImportPacket* packet = nullptr;
};

class CFormatScreen : public CDialogBase {
  Q_OBJECT

 public:
  static constexpr int kFileNameId = 1461;
  static constexpr int kCellsId = 1445;
  static constexpr int kFormatListId = 1458;
  static constexpr int kAnalyseId = 1459;
  static constexpr int kAutoReadId = 1411;
  static constexpr int kExtensionEqualId = 1412;
  static constexpr int kExtensionId = 1028;
  static constexpr int kNameEqualId = 1414;
  static constexpr int kNameTextId = 1415;
  static constexpr int kNamePartId = 1421;
  static constexpr int kSeparatorId = 1454;
  static constexpr int kAccountColumnId = 1030;
  static constexpr int kAccountMandatoryId = 1456;
  static constexpr int kAccountLineId = 1416;
  static constexpr int kAccountLineRuleId = 1031;
  static constexpr int kAccountLineNumberId = 1040;
  static constexpr int kPurposeColumnId = 1017;
  static constexpr int kPurposeMandatoryId = 1448;
  static constexpr int kPurpose2ColumnId = 1021;
  static constexpr int kPurpose3ColumnId = 1032;
  static constexpr int kDateColumnId = 1019;
  static constexpr int kDateMandatoryId = 1449;
  static constexpr int kCreditColumnId = 1018;
  static constexpr int kCreditMandatoryId = 1450;
  static constexpr int kAmountAlternativeId = 1405;
  static constexpr int kDebitColumnId = 1022;
  static constexpr int kAmountSignId = 1423;
  static constexpr int kAmountSignFormatId = 1034;
  static constexpr int kCounterColumnId = 1026;
  static constexpr int kCounterMandatoryId = 1455;
  static constexpr int kBalanceTextColumnId = 1024;
  static constexpr int kBalanceTextMandatoryId = 1457;
  static constexpr int kBalanceLineId = 1460;
  static constexpr int kBalanceLineRuleId = 1029;
  static constexpr int kBalanceLineNumberId = 1039;
  static constexpr int kBalanceCreditColumnId = 1023;
  static constexpr int kBalanceCreditMandatoryId = 1452;
  static constexpr int kBalanceAlternativeId = 1418;
  static constexpr int kBalanceDebitColumnId = 1027;
  static constexpr int kBalanceSignId = 1422;
  static constexpr int kBalanceSignFormatId = 1033;
  static constexpr int kBalanceDateColumnId = 1025;
  static constexpr int kBalanceDateMandatoryId = 1453;
  static constexpr int kSaveId = 1;
  static constexpr int kCancelId = 2;
  static constexpr int kDeleteId = 1010;
  static constexpr int kRenameId = 1011;
  static constexpr int kNewId = 1012;

  explicit CFormatScreen(CFormatScreenOpening opening, QWidget* parent = nullptr);
  ~CFormatScreen() override;

  CScreenRowsModel& Cells() const { return *cells_; }
  // The format whose settings the controls show.
  CImportFormatData* Shown() const { return shown_; }
  bool HasFile() const { return hasFile_; }

  // Choosing a name in the format list: the controls go into the format
  // shown first.
  void ChooseFormat(const QString& name);
  // The buttons; each returns 0 when it did nothing.
  int NewFormat();
  int RenameFormat();
  int DeleteFormat();
  int AnalyseFile();
  // "Speichern und \nSchließen".
  void SaveAndClose();
  // The enabled states that follow from the check boxes.
  void UpdateStates();

 protected:
  void InitDialog() override;

 private:
  void ReadFile();
  void CreateFileGroup();
  void CreateFormatGroup();
  void CreateAccountGroup();
  void CreateBookingGroup();
  void CreateBalanceGroup();
  void CreateButtons();
  void ConnectControls();
  void FillChoices();
  void FillFormatList();
  void Show(const CImportFormatData& format);
  void Take(CImportFormatData& format) const;
  const CFormatXML& Names() const;
  CImportFormat& Formats() const;
  int AskName(int mode, const QString& start, const std::string& unchanged, std::string& name);

  CFormatScreenOpening opening_;
  CImportPacket* packet_;
  CCsvTable table_;
  bool hasFile_ = false;
  int columnCount_ = 0;
  CScreenRowsModel* cells_;  // owned by the screen
  QTreeView* cellList_ = nullptr;
  CImportFormatData* shown_ = nullptr;
  // Stands in for the header names when the import manager has none.
  mutable std::unique_ptr<CFormatXML> noNames_;
};
