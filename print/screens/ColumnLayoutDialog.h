#pragma once
// "Spaltenlayout" (dialog 270): the current template's orientation, font,
// chart, page layout and separator lines, its columns with their ticks,
// order, widths and headings, and the table strip that previews them. The
// dialog copies the form of CColumnLayoutEditing into its controls and back;
// every check behind a button is the core's. UI thread only.

#include "print/ColumnLayoutEditing.h"
#include "ui/DialogBase.h"

class CColumnStrip;
class CPrintJob;
class QTreeWidget;
class QTreeWidgetItem;

inline constexpr int kColumnLayoutDialogId = 270;

class CColumnLayoutDialog : public CDialogBase {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 1336;
  static constexpr int kPortraitId = 1349;
  static constexpr int kLandscapeId = 1350;
  static constexpr int kFontId = 1334;
  static constexpr int kSizeId = 1335;
  static constexpr int kChartGroupId = 1395;
  static constexpr int kWithChartId = 1341;
  static constexpr int kColourId = 1344;
  static constexpr int kPatternId = 1345;
  static constexpr int kLayoutCheckId = 1348;
  static constexpr int kLayoutId = 1329;
  static constexpr int kHeaderFooterId = 1342;
  static constexpr int kColumnsId = 1148;
  static constexpr int kTopId = 1330;
  static constexpr int kUpId = 1331;
  static constexpr int kDownId = 1332;
  static constexpr int kBottomId = 1333;
  static constexpr int kTablePreviewId = 1347;
  static constexpr int kStripId = 1149;
  static constexpr int kVerticalLinesId = 1346;
  static constexpr int kHorizontalLinesId = 1343;
  static constexpr int kGroupingId = 1309;
  static constexpr int kSaveId = 1011;
  static constexpr int kCancelId = 1308;
  static constexpr int kSaveAsId = 1134;
  static constexpr int kDeleteId = 1010;
  static constexpr int kResetId = 1012;

  // Edits the job's current template.
  explicit CColumnLayoutDialog(CPrintJob& job, QWidget* parent = nullptr);

  CColumnLayoutEditing& Editing() { return editing_; }
  CColumnStrip& Strip() { return *strip_; }
  QTreeWidget& ColumnList() { return *columns_; }
  // The line of the column list that shows the variable, or null.
  QTreeWidgetItem* ColumnLine(int spaltenId) const;

  // The buttons' actions.
  void ChooseTemplate(int vorlageId);
  void MoveSelected(EColumnMove move);
  void OpenHeaderFooter();
  void OpenGrouping();
  void RenameColumn(int spaltenId);
  int Save();
  int SaveAsNew();
  int DeleteShown();
  void Reset();

 protected:
  void InitDialog() override;

 private:
  void BuildTemplateAndFont();
  void BuildChartAndLayout();
  void BuildColumnList();
  void BuildTablePreview();
  void BuildButtons();
  void FillTemplates();
  void FillLayouts();
  // The whole form into the controls.
  void ShowForm();
  // A control of the form changed: the form, and a new measure when the
  // font or the orientation changed.
  void FormChanged();
  void LayoutTicked(bool ticked);
  void UpdateControls();
  // The list lines as the template has them now, in place.
  void ShowColumns();
  void ColumnTicked(QTreeWidgetItem* item);
  void UpdateStrip();
  std::vector<int> SelectedColumns() const;

  CPrintJob& job_;
  CColumnLayoutEditing editing_;
  QTreeWidget* columns_ = nullptr;
  CColumnStrip* strip_ = nullptr;
  bool showing_ = false;
};
