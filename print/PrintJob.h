#pragma once
// CPrintJob: one print in progress, from "Ausdruck" until its pages are
// closed. It prepares the template data of the print id, builds the table
// from the printing screen's rows on the measures of the device the pages
// go to, hands the pages to a presenter, and stores the template data when
// the presenter is done. The book data holds at most one. No Qt.

#include <string>

#include "print/PrintTable.h"
#include "print/PrintTemplates.h"

class CDatabase;
class CPrintJob;

// Who shows the built pages: the print preview in the program, a recorder
// in tests.
class IPrintPresenter {
 public:
  virtual ~IPrintPresenter() = default;
  // The measures of the device the pages go to, turned for the orientation.
  virtual const IPrintMetrics& Metrics(bool landscape) = 0;
  // Shows the pages; returns when the user is done with them. A presenter
  // that changes the template asks the job to rebuild.
  virtual void Present(CPrintJob& job) = 0;
};

class CPrintJob {
 public:
  CPrintJob(CDatabase& database, int bookId, std::string bookName);

  // Prepares the print id, builds its table from the source and presents
  // it; when the presenter returns, the job closes. Returns 0 when the
  // print id has no template to print with.
  int Start(int druckId, IPrintRowSource& source, IPrintPresenter& presenter);
  // Builds the table again for the current template (after a change of
  // template, columns or layout).
  void Rebuild();
  // Measures the printed columns of the template as shown would print them
  // (its font on a page of its orientation) over the source's rows; returns
  // the width of that page in device units, 0 before Start.
  double MeasureColumns(const CVorlage& shown);
  // The current template becomes the one last used; templates, columns
  // and conditions are stored in one transaction.
  void Close();

  int DruckId() const { return templates_.DruckId(); }
  CDatabase& Database() { return database_; }
  int BookId() const { return bookId_; }
  // What the layout items of the current template print now.
  CLayoutTextValues LayoutTextValues();
  CPrintTemplates& Templates() { return templates_; }
  const CPrintTable& Table() const { return table_; }

 private:
  CDatabase& database_;
  int bookId_;
  std::string bookName_;
  CPrintTemplates templates_;
  CPrintTable table_;
  IPrintRowSource* source_ = nullptr;
  IPrintPresenter* presenter_ = nullptr;
};

// The moment of the printout, date and time of day from the installed clock.
CPrintMoment PrintMomentNow();
