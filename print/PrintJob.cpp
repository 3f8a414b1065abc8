/*
 * Runs one print: Start prepares the print id's templates, builds the table, presents it and
 * closes, while the kept source and presenter let Rebuild and MeasureColumns run during Present.
 */
#include "print/PrintJob.h"

#include "model/Clock.h"

CPrintJob::CPrintJob(CDatabase& database, int bookId, std::string bookName)
    : database_(database), bookId_(bookId), bookName_(std::move(bookName)) {}

int CPrintJob::Start(int druckId, IPrintRowSource& source, IPrintPresenter& presenter) {
  templates_.Prepare(database_, bookId_, druckId);
  // Without a current template nothing is built, presented or stored.
  if (!templates_.Current()) return 0;
  source_ = &source;
  presenter_ = &presenter;
  Rebuild();
  presenter.Present(*this);
  // Runs after Present returns, so template changes made while presenting are stored.
  Close();
  return 1;
}

void CPrintJob::Rebuild() {
  const CVorlage* current = templates_.Current();
  if (!current || !source_ || !presenter_) return;
  CPrintSetup setup;
  // A nonzero SeitenFormat asks for landscape measures; each rebuild also takes a fresh time for
  // the layout texts.
  setup.metrics = &presenter_->Metrics(current->SeitenFormat != 0);
  setup.bookName = bookName_;
  setup.now = PrintMomentNow();
  table_.Build(templates_, *source_, setup);
}

double CPrintJob::MeasureColumns(const CVorlage& shown) {
  if (!source_ || !presenter_) return 0;
  const IPrintMetrics& metrics = presenter_->Metrics(shown.SeitenFormat != 0);
  source_->MeasurePrintColumns(shown, templates_.Columns(), metrics);
  return metrics.PageWidth();
}

CLayoutTextValues CPrintJob::LayoutTextValues() {
  return {PrintMomentNow(), bookName_, PrintedTemplateName(templates_.Current()),
          source_ ? source_->PrintFilterText() : std::string()};
}

void CPrintJob::Close() {
  // The current template is marked used before the store, so that mark is saved too.
  templates_.MarkUsed(templates_.CurrentId());
  templates_.Store(database_, bookId_);
}

CPrintMoment PrintMomentNow() {
  const CLocalMoment now = Now();
  return {now.date, now.hour, now.minute};
}
