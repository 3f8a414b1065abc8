#pragma once

// "Einheiten" (dialog 111): the units of the book with name, number of
// units and their value, and the fields of the unit being edited. Deleting
// takes effect at once, without a question. Closing drops a unit still
// being created and stores the units. UI thread only.

#include "accounting/screens/RecordListScreen.h"

class CEinheitList;

inline constexpr int kUnitScreenId = 111;

class CUnitScreen : public CRecordListScreen {
  Q_OBJECT

 public:
  static constexpr int kNameId = 1022;
  static constexpr int kValueId = 1127;
  static constexpr int kCountId = 1128;

  explicit CUnitScreen(QWidget* parent = nullptr);

 protected:
  void InitDialog() override;
  int RecordCount() const override;
  QString CellText(int row, int column) const override;
  void ShowRecord(int row) override;
  void ClearFields() override;
  void EnableFields(bool enabled) override;
  void TakeFields(int row) override;
  int AppendNew() override;
  void DropNew(int row) override;
  bool DeleteRecord(int row) override;
  bool SettleOpenEdit() override;
  QString EditedName() const override;
  void StoreRecords() override;

 private:
  CEinheitList& Units() const;
};
