// Opening the contract screen to its filled list and evaluating a month on
// the month closing screen, over the ten-year generated book with twelve
// months loaded (about 1,800 entries and 240 contract records in memory).

#include <benchmark/benchmark.h>

#include <QApplication>

#include "accounting/screens/ClosingListModel.h"
#include "accounting/screens/ContractListModel.h"
#include "accounting/screens/ContractScreen.h"
#include "accounting/screens/MonthClosingScreen.h"
#include "bench/support/GeneratedBook.h"
#include "model/BookData.h"
#include "model/Clock.h"

namespace {

// Ten years up to the month after this one, the last twelve loaded.
CGeneratedBook& TwelveLoadedMonths() {
  static CGeneratedBook book{[] {
    CGeneratedBookShape shape;
    shape.firstMonth = TodayMonthId() + 1 - (shape.months - 1);
    shape.windowLast = shape.firstMonth + shape.months - 1;
    shape.windowFirst = shape.windowLast - 11;
    return shape;
  }()};
  return book;
}

class CStartedBook {
 public:
  CStartedBook() : bookData_(TwelveLoadedMonths().Directory()) { bookData_.StartUp(); }

 private:
  CBookData bookData_;
};

// Made, shown with its first paint and its list filled, closed without
// storing.
void BM_OpenContractScreen(benchmark::State& state) {
  CStartedBook book;
  for (auto _ : state) {
    CContractScreen screen;
    screen.show();
    QApplication::processEvents();
    state.counters["rows"] = screen.Model().rowCount();
    screen.accept();
  }
}
BENCHMARK(BM_OpenContractScreen)->Unit(benchmark::kMillisecond)->Iterations(10);

// One evaluation of the current month: rows, sums and the list refilled.
void BM_EvaluateMonthOnClosingScreen(benchmark::State& state) {
  CStartedBook book;
  CMonthClosingScreen screen;
  screen.show();
  QApplication::processEvents();
  bool evaluated = false;
  for (auto _ : state) evaluated = screen.Evaluate();
  if (!evaluated) state.SkipWithError("the month has no closing");
  state.counters["rows"] = screen.Model().rowCount();
  screen.accept();
}
BENCHMARK(BM_EvaluateMonthOnClosingScreen)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
