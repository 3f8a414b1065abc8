#pragma once
// "Seitenlayout: Kopf-/ Fußzeilen" (dialog 278): the header and footer
// items of a page layout with a live preview of the first and the further
// pages. The dialog copies the form of CLayoutEditing into its controls and
// back; saving, copying and deleting are the core's. UI thread only.

#include "print/LayoutEditing.h"
#include "ui/DialogBase.h"

class CPrintJob;
class QLabel;

inline constexpr int kLayoutDialogId = 278;

class CLayoutDialog : public CDialogBase {
  Q_OBJECT

 public:
  static constexpr int kLayoutId = 1329;
  static constexpr int kFontFromTemplateId = 1363;
  static constexpr int kFontId = 1334;
  static constexpr int kSizeId = 1335;
  static constexpr int kFirstPageId = 1358;
  static constexpr int kFurtherPagesId = 1364;
  static constexpr int kSaveId = 1011;
  static constexpr int kCancelId = 1308;
  static constexpr int kSaveAsId = 1134;
  static constexpr int kDeleteId = 1010;
  // Per item: its check box, its place combo and its extra box.
  struct CItemIds {
    int check, place, extra;
  };
  static constexpr std::array<CItemIds, kLayoutItems> kItemIds = {{
      {1348, 1349, 1350}, {1351, 1352, 1353}, {1354, 1355, 1356}, {1357, 1336, 1359}, {1360, 1361, 1362}}};

  // Edits the layout of the job's current template; layoutId shows another
  // layout first (the one the column dialog has chosen).
  explicit CLayoutDialog(CPrintJob& job, QWidget* parent = nullptr, int layoutId = 0);

  CLayoutEditing& Editing() { return editing_; }
  // The texts the preview shows: header left, centre, right, footer left,
  // centre, right.
  CPageTexts ShownPreview() const;

  int Save();
  int SaveAsNew();
  int DeleteShown();

 protected:
  void InitDialog() override;

 private:
  void BuildItems();
  void BuildPreview();
  void FillLayouts();
  void ShowForm();
  // Any control changed: the form, the enabled controls and the preview.
  void Changed();
  void UpdateControls();

  CPrintJob& job_;
  CLayoutEditing editing_;
  bool showing_ = false;
  std::array<QLabel*, kPageTextSlots> previewLabels_{};
};
