#pragma once

// "Kategorien" (dialog 108): the categories of the book, a description
// field for the one being edited, and the reload button. Deleting asks
// STRING 120; entries, contracts and accounts keep the id of a deleted
// category. Closing stores the categories. UI thread only.

#include "accounting/screens/RecordListScreen.h"

class CKategorieList;

inline constexpr int kCategoryScreenId = 108;

class CCategoryScreen : public CRecordListScreen {
  Q_OBJECT

 public:
  static constexpr int kNameId = 1022;
  static constexpr int kReloadId = 1173;

  explicit CCategoryScreen(QWidget* parent = nullptr);

  // The reload button: STRING 103, then the stored categories.
  void Reload();

 protected:
  void InitDialog() override;
  int RecordCount() const override;
  QString CellText(int row, int column) const override;
  void ShowRecord(int row) override;
  void ClearFields() override;
  void EnableFields(bool enabled) override;
  bool FieldsComplete() const override;
  void TakeFields(int row) override;
  int AppendNew() override;
  void DropNew(int row) override;
  bool DeleteRecord(int row) override;
  QString EditedName() const override;
  void StoreRecords() override;

 private:
  CKategorieList& Categories() const;
};
