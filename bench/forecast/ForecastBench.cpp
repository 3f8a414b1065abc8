// The forecast model over the generated book: ten years with 20 accounts,
// 150 entries (over 12 categories, every tenth a transfer) and 20 contracts
// with their due entries a month; a loading window of 24 months, which is
// the data basis.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/GeneratedBook.h"
#include "forecast/Ausblick.h"
#include "model/BookData.h"

namespace {

constexpr int kFirstBasisMonth = 97 + 96;
constexpr int kLastBasisMonth = kFirstBasisMonth + 23;

const CGeneratedBook& GeneratedBook() {
  static const CGeneratedBook book(CGeneratedBookShape{.windowFirst = kFirstBasisMonth,
                                                       .windowLast = kLastBasisMonth,
                                                       .categories = 12,
                                                       .transferEvery = 10,
                                                       .contractEntries = true});
  return book;
}

struct CStartedBook {
  CBookData bookData{GeneratedBook().Directory()};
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

}  // namespace
