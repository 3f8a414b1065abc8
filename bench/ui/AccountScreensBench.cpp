// Opening the account screen to a filled list over the ten-year generated
// book (20 accounts, 150 entries a month) with twelve loaded months: the
// recompute of every account, the list and its sums, the first paint.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "accounting/screens/AccountListModel.h"
#include "accounting/screens/AccountScreen.h"
#include "bench/support/GeneratedBook.h"
#include "model/BookData.h"
#include "model/Clock.h"

namespace {

CGeneratedBook& TenYearsTwelveLoaded() {
  static CGeneratedBook book{[] {
    CGeneratedBookShape shape;
    shape.firstMonth = TodayMonthId() + 1 - (shape.months - 1);
    shape.windowLast = shape.firstMonth + shape.months - 1;
    shape.windowFirst = shape.windowLast - 11;
    return shape;
  }()};
  return book;
}

void BM_OpenAccountScreen(benchmark::State& state) {
  CBookData bookData(TenYearsTwelveLoaded().Directory());
  bookData.StartUp();
  int rows = 0;
  for (auto _ : state) {
    CAccountScreen screen;
    screen.show();
    QApplication::processEvents();
    rows = screen.Model()->rowCount();
    screen.accept();
  }
  state.counters["rows"] = rows;
}
BENCHMARK(BM_OpenAccountScreen)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
