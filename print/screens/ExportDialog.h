#pragma once
// "Dateiexport" (dialog 157): writes the print table of the preview into a
// text file of the folder, name and extension given, and stays open for
// another. The choices are remembered per book. UI thread only.

#include "print/TableExport.h"
#include "ui/DialogBase.h"

class CPrintTable;

class CExportDialog : public CDialogBase {
  Q_OBJECT

 public:
  static constexpr int kFolderId = 1037;
  static constexpr int kBrowseId = 1028;
  static constexpr int kNameId = 1505;
  static constexpr int kExtensionId = 1506;
  static constexpr int kDecimalCommaId = 1507;
  static constexpr int kCloseId = 1011;
  static constexpr int kExportId = 1012;

  CExportDialog(const CPrintTable& table, QWidget* parent = nullptr);

  // The form as settings.
  CExportSettings Settings() const;
  // "Dateiexport": writes the file, with a progress dialog that can cancel
  // when it takes longer than half a second. Returns 1 when written.
  int Export();
  void ChooseFolder();

 protected:
  void InitDialog() override;
  void done(int result) override;

 private:
  void Remember() const;

  const CPrintTable& table_;
};
