// The forecast model over the generated book: ten years with 20 accounts,
// 150 entries (over 12 categories, every tenth a transfer) and 20 contracts
// with their due entries a month; a loading window of 24 months, which is
// the data basis. The projection also over the same book with 40 accounts.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/GeneratedBook.h"
#include "forecast/Ausblick.h"
#include "forecast/ForecastProjection.h"
#include "forecast/chart/Grafik.h"
#include "model/BookData.h"

namespace {

constexpr int kFirstBasisMonth = 97 + 96;
constexpr int kLastBasisMonth = kFirstBasisMonth + 23;

CGeneratedBookShape BookShape(int accounts) {
  return {.windowFirst = kFirstBasisMonth,
          .windowLast = kLastBasisMonth,
          .accounts = accounts,
          .categories = 12,
          .transferEvery = 10,
          .contractEntries = true};
}

const CGeneratedBook& GeneratedBook() {
  static const CGeneratedBook book(BookShape(20));
  return book;
}

const CGeneratedBook& FortyAccountBook() {
  static const CGeneratedBook book(BookShape(40));
  return book;
}

struct CStartedBook {
  explicit CStartedBook(const CGeneratedBook& generated = GeneratedBook()) : bookData(generated.Directory()) {}
  CBookData bookData;
  int started = bookData.StartUp();
  CForecastSources sources = ForecastSourcesOf(bookData);
};

// What a change of the data basis costs the model: derivation and
// statistics over the 24 months (the items exist from an earlier run).
void BM_DeriveAndCountTwentyFourMonths(benchmark::State& state) {
  CStartedBook book;
  CAusblickList& forecast = *book.bookData.Forecast();
  forecast.Start({kFirstBasisMonth, kLastBasisMonth, 24}, book.sources, nullptr);
  for (auto _ : state) forecast.Recompute(EForecastChange::DataBasis, book.sources, nullptr);
  state.counters["items"] = forecast.Items().Count();
}
BENCHMARK(BM_DeriveAndCountTwentyFourMonths)->Unit(benchmark::kMillisecond);

// The model's part of opening the forecast screen: a fresh list derived
// from the 24 months, the stored settings laid over it.
void BM_OpenTwentyFourMonths(benchmark::State& state) {
  CStartedBook book;
  book.bookData.Forecast()->Open(*book.bookData.Database(), 1, {kFirstBasisMonth, kLastBasisMonth, 24}, book.sources,
                                 nullptr);
  book.bookData.Forecast()->Store(*book.bookData.Database(), 1);
  for (auto _ : state) {
    CAusblickList forecast;
    forecast.Open(*book.bookData.Database(), 1, {kFirstBasisMonth, kLastBasisMonth, 24}, book.sources, nullptr);
    benchmark::DoNotOptimize(forecast.Items().Count());
  }
}
BENCHMARK(BM_OpenTwentyFourMonths)->Unit(benchmark::kMillisecond);

// The forecast screen's charts with their projection.
struct CCharts {
  CGrafik day;
  CGrafik month;
  CForecastProjection projection{day, month};
};

// Opening the forecast screen for 24 forecast months: derivation, the
// stored settings and the projection into both charts.
void BM_OpenAndProjectTwentyFourMonths(benchmark::State& state) {
  CStartedBook book;
  CCharts charts;
  CDatabase& database = *book.bookData.Database();
  book.bookData.Forecast()->Open(database, 1, {kFirstBasisMonth, kLastBasisMonth, 24}, book.sources, nullptr);
  book.bookData.Forecast()->Store(database, 1);
  for (auto _ : state) {
    CAusblickList forecast;
    forecast.Open(database, 1, {kFirstBasisMonth, kLastBasisMonth, 24}, book.sources, &charts.projection);
    benchmark::DoNotOptimize(charts.month.Points());
  }
}
BENCHMARK(BM_OpenAndProjectTwentyFourMonths)->Unit(benchmark::kMillisecond);

// What every keystroke costs with "Grafik sofort aktualisieren": the
// projection alone, 24 data and 24 forecast months.
void BM_ProjectWithoutDerivation(benchmark::State& state) {
  CStartedBook book;
  CCharts charts;
  CAusblickList& forecast = *book.bookData.Forecast();
  forecast.Start({kFirstBasisMonth, kLastBasisMonth, 24}, book.sources, nullptr);
  for (auto _ : state) forecast.Recompute(EForecastChange::ItemEdit, book.sources, &charts.projection);
  state.counters["series"] = charts.day.SeriesCount();
}
BENCHMARK(BM_ProjectWithoutDerivation)->Unit(benchmark::kMillisecond);

// The longest forecast over the most accounts the chart holds.
void BM_ProjectTwoHundredFortyMonthsFortyAccounts(benchmark::State& state) {
  CStartedBook book(FortyAccountBook());
  CCharts charts;
  CAusblickList& forecast = *book.bookData.Forecast();
  forecast.Start({kFirstBasisMonth, kLastBasisMonth, kMaxForecastMonths}, book.sources, nullptr);
  for (auto _ : state) forecast.Recompute(EForecastChange::ForecastMonths, book.sources, &charts.projection);
  state.counters["series"] = charts.day.SeriesCount();
  state.counters["items"] = forecast.Items().Count();
}
BENCHMARK(BM_ProjectTwoHundredFortyMonthsFortyAccounts)->Unit(benchmark::kMillisecond);

}  // namespace
