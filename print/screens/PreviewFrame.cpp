/*
 * Runs the print preview window: a button bar above a scroll area that holds the page view, which
 * reads the job's table and this frame's paging state by reference. Each bar action changes
 * paging_ or the job, and then Redraw enables the buttons from paging_ and sizes the view to the
 * viewport. A template change or either layout dialog rebuilds the job's table, and Rebuilt then
 * clamps the page to the new count before redrawing. Printing asks choosePrinter_ for a printer,
 * which tests can replace, and then prints through PrintTableDocument onto the same printer the
 * table was measured on.
 */
#include "print/screens/PreviewFrame.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "print/PrintJob.h"
#include "print/screens/ColumnLayoutDialog.h"
#include "print/screens/ExportDialog.h"
#include "print/screens/LayoutDialog.h"
#include "print/screens/PrintPainter.h"
#include "print/screens/PrintPreviewExt.h"

namespace {

// The dialog also offers printing to a file, and only an accepted dialog counts as a choice.
bool PlatformPrintDialog(QPrinter& printer, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace

// BuildBar must run before the scroll area is added, so that the bar sits on top. It must also run
// before FillTemplates, which finds the combo through the id registered there. The view holds
// references to the job's table and to paging_.
CPreviewFrame::CPreviewFrame(CPrintJob& job, QPrinter& printer, QWidget* parent)
    : CDialogBase(kPreviewBarId, parent), job_(job), printer_(printer), choosePrinter_(PlatformPrintDialog) {
  setWindowTitle(QStringLiteral("Druckvorschau"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  BuildBar();
  scroll_ = new QScrollArea(this);
  scroll_->setAlignment(Qt::AlignCenter);
  scroll_->setAccessibleName(QStringLiteral("Seiten"));
  view_ = new CPrintPreviewExt(job_.Table(), paging_);
  scroll_->setWidget(view_);
  layout->addWidget(scroll_, 1);
  resize(1000, 760);
  FillTemplates();
  Redraw();
}

void CPreviewFrame::BuildBar() {
  auto* bar = new QHBoxLayout;
  // The bar goes into the layout the constructor has just set, so this cast depends on BuildBar
  // being called after that layout exists.
  static_cast<QVBoxLayout*>(layout())->addLayout(bar);
  // Each button is registered under its id, so EnableControl and SetControlText can reach it
  // later. Turning autoDefault off keeps Return from pressing a bar button.
  const auto button = [&](int id, const char* text, void (CPreviewFrame::*action)()) {
    auto* pushButton = new QPushButton(QString::fromUtf8(text), this);
    pushButton->setAutoDefault(false);
    bar->addWidget(pushButton);
    RegisterControl(id, pushButton);
    if (action) connect(pushButton, &QPushButton::clicked, this, action);
    return pushButton;
  };
  // Close and Print pass no action, because accept and the int-returning Print do not fit the void
  // member pointer that the helper takes.
  connect(button(kCloseId, "&Schließen", nullptr), &QPushButton::clicked, this, &CPreviewFrame::accept);
  connect(button(kPrintId, "&Drucken", nullptr), &QPushButton::clicked, this, [this] { Print(); });
  button(kPreviousId, "<-- &Vorherige", &CPreviewFrame::PreviousPage);
  button(kNextId, "&Nächste -->", &CPreviewFrame::NextPage);
  button(kTwoPagesId, "&Zwei Seiten", &CPreviewFrame::ToggleTwoPages);
  button(kZoomInId, "&Vor&größern", &CPreviewFrame::ZoomIn);
  button(kZoomOutId, "&Ver&kleinern", &CPreviewFrame::ZoomOut);
  button(kPageLayoutId, "Seiten&layout", &CPreviewFrame::OpenPageLayout);
  button(kColumnLayoutId, "Spalten&layout", &CPreviewFrame::OpenColumnLayout);
  auto* label = new QLabel(QStringLiteral("Vorlage"), this);
  bar->addWidget(label);
  auto* templates = new QComboBox(this);
  templates->setMinimumWidth(160);
  bar->addWidget(templates);
  RegisterLabelled(kTemplateId, templates, label);
  // The combo stores template ids as item data, so the choice is passed on by id, not by row
  // index.
  connect(templates, &QComboBox::activated, this,
          [this, templates](int index) { ChooseTemplate(templates->itemData(index).toInt()); });
  button(kExportId, "Dateiexport", &CPreviewFrame::OpenExport);
  bar->addWidget(CreateHelpButton());
  bar->addStretch(1);
}

void CPreviewFrame::InitDialog() { Redraw(); }

void CPreviewFrame::FillTemplates() {
  auto* combo = ControlAs<QComboBox>(kTemplateId);
  combo->clear();
  // Deleted templates are left out, and the row whose id matches the current template becomes
  // selected.
  for (const CVorlage& tpl : job_.Templates().Templates()) {
    if (tpl.IsDeleted()) continue;
    combo->addItem(QString::fromStdString(PrintedTemplateName(&tpl)), tpl.VorlageId);
    if (tpl.VorlageId == job_.Templates().CurrentId()) combo->setCurrentIndex(combo->count() - 1);
  }
}

void CPreviewFrame::PreviousPage() {
  paging_.Previous();
  Redraw();
}

void CPreviewFrame::NextPage() {
  // Next is given the page count as its upper bound.
  paging_.Next(job_.Table().PageCount());
  Redraw();
}

void CPreviewFrame::ToggleTwoPages() {
  paging_.ToggleTwoPages();
  Redraw();
}

void CPreviewFrame::ZoomIn() {
  paging_.ZoomIn();
  Redraw();
}

void CPreviewFrame::ZoomOut() {
  paging_.ZoomOut();
  Redraw();
}

void CPreviewFrame::ChooseTemplate(int vorlageId) {
  // Choosing the template that is already current, or one that SetCurrent refuses, rebuilds
  // nothing. The combo is refilled in every case, so it shows the current template again.
  if (vorlageId != job_.Templates().CurrentId() && job_.Templates().SetCurrent(vorlageId)) {
    job_.Rebuild();
    Rebuilt();
  }
  FillTemplates();
}

void CPreviewFrame::Rebuilt() {
  // A rebuilt table can have fewer pages, so Clamp gets the new count before the view draws from
  // it.
  paging_.Clamp(job_.Table().PageCount());
  Redraw();
}

void CPreviewFrame::Redraw() {
  const int count = job_.Table().PageCount();
  EnableControl(kPreviousId, paging_.HasPrevious());
  EnableControl(kNextId, paging_.HasNext(count));
  EnableControl(kZoomInId, paging_.CanZoomIn());
  EnableControl(kZoomOutId, paging_.CanZoomOut());
  SetControlText(kTwoPagesId, QString::fromStdString(paging_.TwoPagesCaption()));
  // The view sizes itself against the viewport, not the frame, so scroll bars appear only when the
  // zoomed pages are larger than the viewport.
  view_->Refresh(scroll_->viewport()->size());
}

void CPreviewFrame::resizeEvent(QResizeEvent* event) {
  CDialogBase::resizeEvent(event);
  // The check covers resize events that arrive while view_ is still null.
  if (view_) view_->Refresh(scroll_->viewport()->size());
}

int CPreviewFrame::Print() {
  // The template is marked as used before the printer choice, so even a cancelled print counts as
  // a use.
  job_.Templates().MarkUsed(job_.Templates().CurrentId());
  if (!choosePrinter_(printer_, this)) return 0;
  // A print that fails or is cancelled leaves the preview open and returns 0.
  if (!PrintTableDocument(printer_, job_.Table(), this)) return 0;
  accept();
  return 1;
}

void CPreviewFrame::OpenPageLayout() {
  CLayoutDialog dialog(job_, this);
  RunBarDialog(dialog);
  // Copies and deletions are stored even when the dialog was left with
  // "Abbruch".
  job_.Rebuild();
  Rebuilt();
}

void CPreviewFrame::OpenColumnLayout() {
  CColumnLayoutDialog dialog(job_, this);
  RunBarDialog(dialog);
  // Ticks, widths, headings and order stay in memory also after "Abbruch",
  // and the template chosen there is current.
  FillTemplates();
  job_.Rebuild();
  Rebuilt();
}

void CPreviewFrame::OpenExport() {
  CExportDialog dialog(job_.Table(), this);
  RunBarDialog(dialog);
}

int CPreviewFrame::RunBarDialog(QDialog& dialog) {
  // Modal to the application: neither the preview nor the printing screen
  // takes input until the dialog is closed.
  dialog.setWindowModality(Qt::ApplicationModal);
  const int result = dialog.exec();
  // The parent screen is raised first and the preview after it, so the preview ends up in front of
  // the screen.
  if (QWidget* screen = parentWidget()) screen->raise();
  raise();
  activateWindow();
  return result;
}
