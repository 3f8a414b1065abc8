#pragma once
// "Druckvorschau" (CPreviewFrame): the pages of a print job with the bar of
// dialog 266 to print, page, zoom, choose another template, edit the
// columns and the page layout, and export the table to a file. Every change of template rebuilds the table and redraws.
// UI thread only.

#include <QString>
#include <functional>

#include "print/PreviewPaging.h"
#include "ui/DialogBase.h"

class CPrintJob;
class CPrintPreviewExt;
class QComboBox;
class QPrinter;
class QScrollArea;

inline constexpr int kPreviewBarId = 266;

class CPreviewFrame : public CDialogBase {
  Q_OBJECT

 public:
  static constexpr int kCloseId = 1327;
  static constexpr int kPrintId = 1321;
  static constexpr int kNextId = 1322;
  static constexpr int kTwoPagesId = 1323;
  static constexpr int kPreviousId = 1324;
  static constexpr int kZoomInId = 1325;
  static constexpr int kZoomOutId = 1326;
  static constexpr int kPageLayoutId = 1328;
  static constexpr int kTemplateId = 1329;
  static constexpr int kColumnLayoutId = 1330;
  static constexpr int kExportId = 1331;

  // The platform's print dialog: chooses the printer or a file for the
  // printer given; false when the user cancelled.
  using CPrinterChoice = std::function<bool(QPrinter& printer, QWidget* parent)>;

  // The printer is the device the job measured its table on.
  CPreviewFrame(CPrintJob& job, QPrinter& printer, QWidget* parent = nullptr);

  const CPreviewPaging& Paging() const { return paging_; }
  CPrintPreviewExt& PageView() { return *view_; }
  // Tests print into a PDF file without the platform's dialog.
  void SetPrinterChoice(CPrinterChoice choice) { choosePrinter_ = std::move(choice); }

  // The bar's actions, as its buttons run them.
  void PreviousPage();
  void NextPage();
  void ToggleTwoPages();
  void ZoomIn();
  void ZoomOut();
  // Makes the template current, rebuilds and redraws.
  void ChooseTemplate(int vorlageId);
  // Prints every page after the printer choice; closes when they all went
  // out. Returns 1 then.
  int Print();
  // "Seiten&layout": dialog 278 for the current template's layout, then
  // the table is built again.
  void OpenPageLayout();
  // "Spalten&layout": dialog 270; the template it leaves current is the
  // combo's, and the table is built again.
  void OpenColumnLayout();
  void OpenExport();

 protected:
  void InitDialog() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildBar();
  void FillTemplates();
  // The table was built again: the page in view stays where it can.
  void Rebuilt();
  void Redraw();
  // Shows a dialog of the bar; the preview and the printing screen take no
  // input meanwhile and come back to the front afterwards.
  int RunBarDialog(QDialog& dialog);

  CPrintJob& job_;
  QPrinter& printer_;
  CPreviewPaging paging_;
  CPrintPreviewExt* view_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  CPrinterChoice choosePrinter_;
};
