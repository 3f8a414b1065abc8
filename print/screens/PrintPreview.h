#pragma once
// The pages of a print job in the program's print preview, from which they
// go to a printer or a PDF file, and "Ausdruck" of a screen.

#include <QPrinter>
#include <memory>

#include "print/PrintJob.h"

class CQtPrintMetrics;
class QWidget;

class CPrintPreviewPresenter : public IPrintPresenter {
 public:
  explicit CPrintPreviewPresenter(QWidget* parent);
  ~CPrintPreviewPresenter() override;

  const IPrintMetrics& Metrics(bool landscape) override;
  // Shows the preview modally; its pages are drawn from the job's table.
  void Present(CPrintJob& job) override;

 protected:
  QWidget* Parent() const { return parent_; }
  // The device the pages are measured on and printed to.
  QPrinter& Printer() { return printer_; }

 private:
  QWidget* parent_;
  QPrinter printer_{QPrinter::HighResolution};
  std::unique_ptr<CQtPrintMetrics> metrics_;
};

// "Ausdruck": a new print job of the book data prints the screen's rows
// under the print id, shown by the installed presenter (tests install one
// with CScopedInstall<IPrintPresenter>), else in the print preview.
void PrintScreen(int druckId, IPrintRowSource& source, QWidget* parent);
