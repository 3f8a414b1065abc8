// The print system over 10,000 entries of the entry screen (13 variables),
// sorted by category and account with a group heading and a subtotal at
// both levels, three row conditions, A4 portrait: building the table,
// drawing one page into a 150-dpi image and into a PDF file, the whole
// document as a paginated PDF file; "Ausdruck" of the entry list of the
// ten-year generated book (twelve loaded months) to its first page; and the
// preview's steps: paging, switching template, opening "Spaltenlayout".

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accounting/Bestandsdaten.h"
#include "accounting/Kategorie.h"
#include "accounting/PrintRows.h"
#include "accounting/Vorgang.h"
#include "accounting/screens/EntryScreen.h"
#include "bench/support/GeneratedBook.h"
#include "model/BookData.h"
#include "model/Clock.h"
#include "model/ColorTable.h"
#include "print/PrintJob.h"
#include "print/PrintTable.h"
#include "print/PrintTemplates.h"
#include "print/TableExport.h"
#include "print/screens/ColumnLayoutDialog.h"
#include "print/screens/PreviewFrame.h"
#include "print/screens/PrintPainter.h"
#include "print/screens/PrintPreview.h"
#include "print/screens/PrintPreviewExt.h"
#include "print/screens/QtPrintMetrics.h"
#include "storage/Schema.h"

namespace {

constexpr int kRows = 10000;
constexpr int kCategory = 4, kAccount = 5, kAmount = 3, kConfirmed = 7, kMonth = 6;

// A4 portrait at 600 dpi with the measures of a 10-point font.
class CA4Metrics : public IPrintMetrics {
 public:
  double PageWidth() const override { return 4960; }
  double PageHeight() const override { return 7016; }
  CFontMeasure Measure(const CPrintFont&) const override { return {96, 13, 0}; }
  double TextWidth(const CPrintFont&, int, const std::string& text) const override {
    return 46.0 * static_cast<double>(text.size());
  }
  double DotsPerInch() const override { return 600; }
};

// 10,000 entries over twelve categories, twenty accounts and a year.
class CEntryRows : public IPrintRowSource {
 public:
  CEntryRows() {
    for (int i = 1; i <= 12; ++i) categories_.New("Kategorie " + std::to_string(i));
    for (int i = 1; i <= 20; ++i) {
      CBestandsdaten& account = accounts_.AppendNew();
      account.PostenId = i;
      account.MonatId = 99;
      account.Bezeichnung = "Konto " + std::to_string(i);
    }
    names_ = std::make_unique<CPrintNames>(accounts_, categories_);
    entries_.resize(kRows);
    for (int i = 0; i < kRows; ++i) {
      CVorgang& entry = entries_[static_cast<std::size_t>(i)];
      entry.PostenId = i + 1;
      entry.MonatId = 97 + i % 12;
      entry.Bezeichnung = "Eintrag " + std::to_string(i + 1);
      entry.Typ = 1 + i % 3;
      entry.KategorieId = 1 + i % 12;
      entry.Betrag = 1.25 * (i % 400);
      entry.Datum = CDate::FromYmd(2009, 1 + i % 12, 1 + i % 28);
      entry.Bestaetigt = i % 5 != 0;
      entry.BetrKontoId = 1 + i % 20;
      entry.SrcKontoId = 1 + (i + 1) % 20;
      entry.TarKontoId = 1 + (i + 2) % 20;
    }
    for (const CVorgang& entry : entries_) rows_.emplace_back(entry, *names_);
  }
  void FillPrintTable(CPrintTable& table, const CVorlage&, CSpaltenList&) override {
    table.Fill(PrintRowPointers(rows_), false);
  }
  void MeasurePrintColumns(const CVorlage& tpl, CSpaltenList& columns, const IPrintMetrics& metrics) override {
    MeasurePrintRows(PrintRowPointers(rows_), tpl, columns, metrics);
  }
  std::string PrintFilterText() const override { return "Einahmen / Ausgaben"; }

 private:
  CKategorieList categories_;
  CBestandsdatenList accounts_;
  std::unique_ptr<CPrintNames> names_;
  std::vector<CVorgang> entries_;
  std::vector<CEntryPrintRow> rows_;
};

// The entry screen's template data in a fresh database: grouped and summed
// by category and account, page numbers and book name, three conditions.
class CPrintSetupData {
 public:
  CPrintSetupData() : folder_(std::filesystem::temp_directory_path() / ("pellwick-print-bench-" + std::to_string(::getpid()))) {
    // The conditions' styles draw in the standard colours; no book fills them here.
    ProcessColorTable().FillStandard();
    std::filesystem::create_directories(folder_);
    database_ = CreateDatabase((folder_ / "Pellwick.db").string());
    templates_.Prepare(*database_, 1, kPrintEntries);
    CVorlage& tpl = *templates_.Current();
    tpl.Sortierung1VarId = kCategory;
    tpl.Gruppierung1 = tpl.Zwischensumme1 = 1;
    tpl.Sortierung2VarId = kAccount;
    tpl.Gruppierung2 = tpl.Zwischensumme2 = 1;
    tpl.SummeUeberVarId = kAmount;
    tpl.LayoutId = 1;
    CLayout& layout = *templates_.Layouts().FindId(1);
    layout.Buchname = 1;
    layout.Seitenzahlen = 5;
    layout.SeitenzahlenMitVonMaxSeite = 1;
    for (CSpalten* column : templates_.Columns().ColumnsOf(1))
      if (column->SpaltenId == kCategory || column->SpaltenId == kMonth) column->Checked = 1;
    templates_.Columns().SortByPosition();
    AddCondition(kAmount, kOpGreater, 0, 2).dCmpValue = 400;
    AddCondition(kConfirmed, kOpFalse, 0, 3);
    AddCondition(kMonth, kOpEqual, 0, 1).iCmpValue = 98;
  }
  ~CPrintSetupData() {
    database_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // The database with the template data stored, for print jobs that
  // prepare it themselves; a second template "Zweite" to switch to.
  CDatabase& StoredDatabase() {
    if (!stored_) {
      templates_.NewFromCurrent("Zweite");
      templates_.SetCurrent(CVorlage::kDefaultId);
      templates_.Store(*database_, 1);
      templates_.StoreLayouts(*database_, 1);
      stored_ = true;
    }
    return *database_;
  }
  IPrintRowSource& Rows() { return rows_; }

  void Build(CPrintTable& table, const IPrintMetrics& metrics) {
    CPrintSetup setup;
    setup.metrics = &metrics;
    setup.bookName = "Buch1";
    setup.now = {CDate::FromYmd(2009, 3, 15), 14, 7};
    table.Build(templates_, rows_, setup);
  }

 private:
  CConstrain& AddCondition(int variableId, int op, int target, int style) {
    CConstrain& condition = templates_.NewCondition(1, variableId);
    condition.Operator = op;
    condition.GanzeZeile = target;
    condition.Style = style;
    return condition;
  }

  std::filesystem::path folder_;
  std::unique_ptr<CDatabase> database_;
  CPrintTemplates templates_;
  CEntryRows rows_;
  bool stored_ = false;
};

CPrintSetupData& SetupData() {
  static CPrintSetupData data;
  return data;
}

void BM_BuildTableOf10000Entries(benchmark::State& state) {
  CA4Metrics metrics;
  CPrintTable table;
  for (auto _ : state) {
    SetupData().Build(table, metrics);
    benchmark::DoNotOptimize(table.Rows().size());
  }
  state.counters["pages"] = table.PageCount();
  state.counters["rows"] = static_cast<double>(table.Rows().size());
}
BENCHMARK(BM_BuildTableOf10000Entries)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_DrawOnePageInto150DpiImage(benchmark::State& state) {
  QImage image(1240, 1754, QImage::Format_RGB32);
  image.setDotsPerMeterX(5906);
  image.setDotsPerMeterY(5906);
  CQtPrintMetrics metrics(image);
  CPrintTable table;
  SetupData().Build(table, metrics);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPrintPage(painter, table, 2);
  }
}
BENCHMARK(BM_DrawOnePageInto150DpiImage)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_DrawOnePageIntoPdf(benchmark::State& state) {
  QBuffer measureBuffer;
  measureBuffer.open(QIODevice::WriteOnly);
  QPdfWriter measure(&measureBuffer);
  measure.setPageSize(QPageSize(QPageSize::A4));
  measure.setResolution(600);
  CQtPrintMetrics metrics(measure);
  CPrintTable table;
  SetupData().Build(table, metrics);
  for (auto _ : state) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(600);
    QPainter painter(&writer);
    PaintPrintPage(painter, table, 2);
    painter.end();
  }
}
BENCHMARK(BM_DrawOnePageIntoPdf)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_WholeDocumentIntoPdf(benchmark::State& state) {
  const std::string file = (std::filesystem::temp_directory_path() / "pellwick-print-bench.pdf").string();
  int pages = 0;
  for (auto _ : state) {
    QPdfWriter writer(QString::fromStdString(file));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(600);
    CQtPrintMetrics metrics(writer);
    CPrintTable table;
    SetupData().Build(table, metrics);
    PrintTableDocument(writer, table);
    pages = table.PageCount();
  }
  std::filesystem::remove(file);
  state.counters["pages"] = pages;
}
BENCHMARK(BM_WholeDocumentIntoPdf)->Unit(benchmark::kMillisecond)->Iterations(5);

// "Ausdruck" of the entry screen to the first page drawn on the preview's
// device: preparing the templates, building, drawing page 1, storing.
class CFirstPagePresenter : public IPrintPresenter {
 public:
  CFirstPagePresenter() : image_(1240, 1754, QImage::Format_RGB32), metrics_(image_) {
    image_.setDotsPerMeterX(5906);
    image_.setDotsPerMeterY(5906);
  }
  const IPrintMetrics& Metrics(bool) override { return metrics_; }
  void Present(CPrintJob& job) override {
    QPainter painter(&image_);
    PaintPrintPage(painter, job.Table(), 1);
    pages = job.Table().PageCount();
    rows = static_cast<int>(job.Table().Rows().size());
  }
  int pages = 0;
  int rows = 0;

 private:
  QImage image_;
  CQtPrintMetrics metrics_;
};

void BM_AusdruckOfTheEntryList(benchmark::State& state) {
  static CGeneratedBook generated{[] {
    CGeneratedBookShape shape;
    shape.firstMonth = TodayMonthId() + 1 - (shape.months - 1);
    shape.windowLast = shape.firstMonth + shape.months - 1;
    shape.windowFirst = shape.windowLast - 11;
    return shape;
  }()};
  CBookData bookData(generated.Directory());
  bookData.StartUp();
  bookData.MaskData()->Load(*bookData.Database(), bookData.CurrentBookId());
  CMaskData& record = EntryScreenRecord(*bookData.MaskData(), bookData.Book().AktMonatId);
  CEntryFilter filter = ReadEntryFilter(record);
  filter.firstMonthId = bookData.Book().FirstLoadMonatId;
  filter.lastMonthId = bookData.Book().LastLoadMonatId;
  filter.currentMonthOnly = false;
  WriteEntryFilter(filter, record);
  bookData.MaskData()->Store(*bookData.Database(), bookData.CurrentBookId());
  CEntryScreen screen;
  screen.show();
  QApplication::processEvents();
  CFirstPagePresenter presenter;
  CScopedInstall<IPrintPresenter> installed(presenter);
  for (auto _ : state) screen.ControlAs<QPushButton>(CEntryScreen::kPrintId)->click();
  state.counters["entries"] = static_cast<double>(screen.Listing().rows.size());
  state.counters["pages"] = presenter.pages;
  screen.hide();
}
BENCHMARK(BM_AusdruckOfTheEntryList)->Unit(benchmark::kMillisecond)->Iterations(10);

// "Ausdruck" to the first page drawn in the preview window: preparing the
// template data, measuring and building on the printer's measures, and
// the preview with its page view painted.
class CShownPreview final : public CPrintPreviewPresenter {
 public:
  CShownPreview() : CPrintPreviewPresenter(nullptr) {}
  void Present(CPrintJob& job) override {
    CPreviewFrame frame(job, Printer(), nullptr);
    frame.show();
    benchmark::DoNotOptimize(frame.PageView().grab());
    if (onShown) onShown(frame);
  }
  std::function<void(CPreviewFrame&)> onShown;
};

void BM_AusdruckToTheFirstPageInThePreview(benchmark::State& state) {
  CDatabase& database = SetupData().StoredDatabase();
  for (auto _ : state) {
    CPrintJob job(database, 1, "Buch1");
    CShownPreview preview;
    job.Start(kPrintEntries, SetupData().Rows(), preview);
  }
}
BENCHMARK(BM_AusdruckToTheFirstPageInThePreview)->Unit(benchmark::kMillisecond)->Iterations(10);

// Runs the measured loop inside a shown preview of the 10,000 entries.
template <class Step>
void InPreview(benchmark::State& state, Step step) {
  CPrintJob job(SetupData().StoredDatabase(), 1, "Buch1");
  CShownPreview preview;
  preview.onShown = [&](CPreviewFrame& frame) {
    for (auto _ : state) {
      step(frame);
      benchmark::DoNotOptimize(frame.PageView().grab());
    }
    state.counters["pages"] = job.Table().PageCount();
  };
  job.Start(kPrintEntries, SetupData().Rows(), preview);
}

void BM_PreviewNextPage(benchmark::State& state) {
  InPreview(state, [](CPreviewFrame& frame) {
    // Forward to the last page, then back to the first.
    if (frame.Control(CPreviewFrame::kNextId)->isEnabled())
      frame.NextPage();
    else
      while (frame.Paging().HasPrevious()) frame.PreviousPage();
  });
}
BENCHMARK(BM_PreviewNextPage)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_PreviewSwitchTemplate(benchmark::State& state) {
  int next = 2;
  InPreview(state, [&next](CPreviewFrame& frame) {
    frame.ChooseTemplate(next);
    next = next == 2 ? CVorlage::kDefaultId : 2;
  });
}
BENCHMARK(BM_PreviewSwitchTemplate)->Unit(benchmark::kMillisecond)->Iterations(10);

// "Spalten&layout" opened from the preview of the 10,000 entries: the
// template's form and column list, the printed columns measured over every
// row on the printer's measures, and the dialog with its table strip drawn.
void BM_OpenColumnLayoutDialog(benchmark::State& state) {
  CPrintJob job(SetupData().StoredDatabase(), 1, "Buch1");
  CShownPreview preview;
  preview.onShown = [&](CPreviewFrame& frame) {
    for (auto _ : state) {
      CColumnLayoutDialog dialog(job, &frame);
      dialog.show();
      benchmark::DoNotOptimize(dialog.grab());
    }
  };
  job.Start(kPrintEntries, SetupData().Rows(), preview);
}
BENCHMARK(BM_OpenColumnLayoutDialog)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ExportOf10000EntriesToCsv(benchmark::State& state) {
  CA4Metrics metrics;
  CPrintTable table;
  SetupData().Build(table, metrics);
  CExportSettings settings;
  settings.folder = std::filesystem::temp_directory_path().string();
  settings.name = "pellwick-export-bench-" + std::to_string(::getpid());
  for (auto _ : state) ExportTable(table, settings);
  std::error_code ignored;
  std::filesystem::remove(ExportFilePath(settings), ignored);
  state.counters["rows"] = static_cast<double>(table.Rows().size());
}
BENCHMARK(BM_ExportOf10000EntriesToCsv)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
