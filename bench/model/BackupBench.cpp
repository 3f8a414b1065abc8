// The daily backup and the integrity check of a start on the ten-year book
// (120 months with 20 accounts, 150 entries and 20 contracts each).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/support/GeneratedBook.h"
#include "model/Clock.h"
#include "model/DailyBackup.h"
#include "model/DebugLog.h"
#include "storage/Database.h"

namespace {

const CGeneratedBook& TenYearBook() {
  static const CGeneratedBook book(CGeneratedBookShape{});
  return book;
}

std::string DatabasePath() { return (std::filesystem::path(TenYearBook().Directory()) / "Pellwick.db").string(); }

// Every round is another day, so every round makes its copy (and, from the
// eleventh on, removes the oldest).
void BM_DailyBackupOfTheTenYearBook(benchmark::State& state) {
  auto database = CDatabase::Open(DatabasePath());
  CDebugLog log;
  CDailyBackup backup(*database, log);
  CFixedClock clock(CDate::FromYmd(2019, 1, 1));
  CScopedClock installed(clock);
  for (auto _ : state) {
    clock.SetToday(clock.Today().AddDays(1));
    backup.BeforeWrite();
  }
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(DatabasePath())) / 1e6;
  std::filesystem::remove_all(CDailyBackup::FolderFor(DatabasePath()));
}
BENCHMARK(BM_DailyBackupOfTheTenYearBook)->Unit(benchmark::kMillisecond);

void BM_IntegrityCheckOfTheTenYearBook(benchmark::State& state) {
  auto database = CDatabase::Open(DatabasePath());
  for (auto _ : state) database->CheckIntegrity();
}
BENCHMARK(BM_IntegrityCheckOfTheTenYearBook)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
