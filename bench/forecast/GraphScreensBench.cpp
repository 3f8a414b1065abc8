// The analysis screens over the generated ten-year book with a 24-month
// loading window (20 accounts, 150 entries over 12 categories and 20
// contracts with their due entries a month): a filter change on each screen,
// recomputed, its list refilled and its chart drawn; and "Ausdruck" of
// "Analyse Einahmen/Ausgaben" to its first page; opening "Grafik/Prognose"
// over the 24 months with 24 forecast months, and a keystroke in its amount
// with "Grafik sofort aktualisieren".

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <string>

#include "bench/support/GeneratedBook.h"
#include "forecast/screens/ChartWidget.h"
#include "forecast/screens/ClosingChartScreen.h"
#include "forecast/screens/ContractAnalysisScreen.h"
#include "forecast/screens/EntryAnalysisScreen.h"
#include "forecast/screens/ForecastScreen.h"
#include "model/BookData.h"
#include "print/PrintJob.h"
#include "print/screens/PrintPainter.h"
#include "print/screens/QtPrintMetrics.h"
#include "storage/MaskData.h"
#include "ui/EditExt.h"
#include "ui/ScreenRowsModel.h"

namespace {

constexpr int kFirstMonth = 97 + 96;
constexpr int kLastMonth = kFirstMonth + 23;

const CGeneratedBook& TwentyFourLoadedMonths() {
  static const CGeneratedBook book({.windowFirst = kFirstMonth,
                                    .windowLast = kLastMonth,
                                    .categories = 12,
                                    .transferEvery = 10,
                                    .contractEntries = true});
  return book;
}

// The generated book has no category rows: the entries' twelve categories
// are named in memory here, so each is a key of its own.
struct CStartedBook {
  CStartedBook() {
    for (int id = 1; id <= 12; ++id) bookData.Categories()->New("Kategorie " + std::to_string(id)).KategorieId = id;
  }
  CBookData bookData{TwentyFourLoadedMonths().Directory()};
  int started = bookData.StartUp();
};

// Shows the screen over the 24 months, then times a change of the check box
// until the chart is drawn again.
template <class Screen>
void FilterChange(benchmark::State& state, int checkBoxId) {
  CStartedBook book;
  Screen screen;
  screen.show();
  screen.SetMonths(kFirstMonth, kLastMonth);
  screen.Refresh();
  QApplication::processEvents();
  auto* box = screen.template ControlAs<QCheckBox>(checkBoxId);
  for (auto _ : state) {
    box->toggle();
    screen.ShownWidget()->repaint();
  }
  state.counters["rows"] = screen.Model().rowCount();
  state.counters["series"] = static_cast<double>(screen.ShownChart().ShownSeries().size());
}

void BM_EntryAnalysisFilterChange(benchmark::State& state) {
  FilterChange<CEntryAnalysisScreen>(state, CEntryAnalysisScreen::kUnconfirmedId);
}
BENCHMARK(BM_EntryAnalysisFilterChange)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ContractAnalysisFilterChange(benchmark::State& state) {
  FilterChange<CContractAnalysisScreen>(state, CContractAnalysisScreen::kUnconfirmedId);
}
BENCHMARK(BM_ContractAnalysisFilterChange)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ClosingChartFilterChange(benchmark::State& state) {
  FilterChange<CClosingChartScreen>(state, CClosingChartScreen::kYearAverageId);
}
BENCHMARK(BM_ClosingChartFilterChange)->Unit(benchmark::kMillisecond)->Iterations(20);

// Builds the pages on A4 at 150 dpi and draws the first one, chart included.
class CFirstPagePresenter final : public IPrintPresenter {
 public:
  CFirstPagePresenter() { page_.setDotsPerMeterX(5906), page_.setDotsPerMeterY(5906); }
  const IPrintMetrics& Metrics(bool) override { return metrics_; }
  void Present(CPrintJob& job) override {
    page_.fill(Qt::white);
    QPainter painter(&page_);
    PaintPrintPage(painter, job.Table(), 1);
    pages = job.Table().PageCount();
  }
  int pages = 0;

 private:
  QImage page_{1240, 1754, QImage::Format_RGB32};
  CQtPrintMetrics metrics_{page_};
};

void BM_PrintEntryAnalysisToFirstPage(benchmark::State& state) {
  CStartedBook book;
  CFirstPagePresenter presenter;
  CScopedInstall<IPrintPresenter> installed(presenter);
  CEntryAnalysisScreen screen;
  screen.show();
  screen.SetMonths(kFirstMonth, kLastMonth);
  screen.Refresh();
  for (auto _ : state) screen.Print();
  state.counters["pages"] = presenter.pages;
}
BENCHMARK(BM_PrintEntryAnalysisToFirstPage)->Unit(benchmark::kMillisecond)->Iterations(5);

// The forecast's saved settings: the 24 months as data basis, 24 forecast
// months, "Grafik sofort aktualisieren" as asked.
void SaveForecastSettings(CBookData& bookData, bool immediate) {
  CMaskDataList& masks = *bookData.MaskData();
  WriteForecastSettings(masks, {kFirstMonth, kLastMonth, 2, true, immediate, 24});
  masks.Store(*bookData.Database(), bookData.CurrentBookId());
}

// From creating the screen until its chart is drawn; closing (which stores
// the forecast) is not timed, the forecast is emptied as closing does.
void BM_OpenForecastScreen(benchmark::State& state) {
  CStartedBook book;
  SaveForecastSettings(book.bookData, false);
  int items = 0;
  int months = 0;
  for (auto _ : state) {
    auto screen = std::make_unique<CForecastScreen>();
    screen->show();
    screen->ShownWidget()->repaint();
    state.PauseTiming();
    items = book.bookData.Forecast()->Items().Count();
    months = screen->ShownChart().LastMonth() - screen->ShownChart().FirstMonth() + 1;
    screen.reset();
    book.bookData.Forecast()->Clear();
    state.ResumeTiming();
  }
  state.counters["items"] = items;
  state.counters["months"] = months;
}
BENCHMARK(BM_OpenForecastScreen)->Unit(benchmark::kMillisecond)->Iterations(10);

// A category item opened for editing; every keystroke changes its amount,
// projects again, refills the list and redraws the chart.
void BM_ForecastAmountKeystroke(benchmark::State& state) {
  CStartedBook book;
  SaveForecastSettings(book.bookData, true);
  CForecastScreen screen;
  screen.show();
  for (const CAusblick& item : book.bookData.Forecast()->Items())
    if (item.AusblickTyp == kItemCategory) {
      screen.Select(&item);
      break;
    }
  screen.EditOrApply();
  auto* amount = screen.ControlAs<CEditExt>(CForecastScreen::kAmountId);
  int keystroke = 0;
  for (auto _ : state) {
    const QString text = QString::number(100 + keystroke++ % 2);
    amount->setText(text);
    emit amount->textEdited(text);
    screen.ShownWidget()->repaint();
  }
  state.counters["editing"] = screen.Session().IsEditing();
  state.counters["series"] = static_cast<double>(screen.ShownChart().ShownSeries().size());
}
BENCHMARK(BM_ForecastAmountKeystroke)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
