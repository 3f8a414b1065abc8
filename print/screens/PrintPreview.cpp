/*
 * Provides a presenter that measures print jobs on an A4 high-resolution printer and shows their
 * pages in CPreviewFrame. It also provides the entry point that starts a new job with the
 * installed presenter, or with this one when none is installed.
 */
#include "print/screens/PrintPreview.h"

#include <QPageSize>

#include "model/BookData.h"
#include "model/ProcessWide.h"
#include "print/screens/PreviewFrame.h"
#include "print/screens/PrintPainter.h"
#include "print/screens/QtPrintMetrics.h"

CPrintPreviewPresenter::CPrintPreviewPresenter(QWidget* parent) : parent_(parent) {
  printer_.setPageSize(QPageSize(QPageSize::A4));
}

CPrintPreviewPresenter::~CPrintPreviewPresenter() = default;

// The orientation is set before the metrics are made, so their page width and height follow it.
// Each call replaces the previous metrics object.
const IPrintMetrics& CPrintPreviewPresenter::Metrics(bool landscape) {
  SetPrintOrientation(printer_, landscape);
  metrics_ = std::make_unique<CQtPrintMetrics>(printer_);
  return *metrics_;
}

void CPrintPreviewPresenter::Present(CPrintJob& job) {
  CPreviewFrame preview(job, printer_, parent_);
  preview.exec();
}

void PrintScreen(int druckId, IPrintRowSource& source, QWidget* parent) {
  CPrintJob& job = BookData().NewPrintJob();
  // An installed presenter takes precedence; otherwise a local preview presenter serves the job's
  // start and lives only for that call.
  if (IPrintPresenter* installed = CProcessWide<IPrintPresenter>::Installed()) {
    job.Start(druckId, source, *installed);
    return;
  }
  CPrintPreviewPresenter preview(parent);
  job.Start(druckId, source, preview);
}
