// The start of the ten-year generated book in a new month: the book data is
// started and the current month moved to today, as the main window does,
// with one, twelve and 97 months missing between the book's last month and
// the month ahead of today. Every run starts from a fresh copy of the book.
// The book has a new book's loading window (six months back to its last
// month), which grows over the created months.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/GeneratedBook.h"
#include "model/BookData.h"
#include "model/Clock.h"
#include "model/Messages.h"
#include "model/MonthMath.h"

namespace {

constexpr int kLastMonth = 97 + 119;  // December 2018

const CGeneratedBook& TenYearBook() {
  static const CGeneratedBook book(CGeneratedBookShape{.windowFirst = kLastMonth - 6, .windowLast = kLastMonth});
  return book;
}

// Nobody answers: the month creation only announces each month.
class CSilentMessages final : public IMessageSink {
 public:
  int Show(MessageKind, const std::string&, MessageButtons) override { return kAnswerOther; }
};

// A copy of the book in a folder of its own, removed afterwards.
class CBookCopy {
 public:
  explicit CBookCopy(const CGeneratedBook& book) {
    std::string pattern = (std::filesystem::temp_directory_path() / "pellwick-newmonth-XXXXXX").string();
    directory_ = mkdtemp(pattern.data());
    std::filesystem::copy_file(std::filesystem::path(book.Directory()) / "Pellwick.db", directory_ / "Pellwick.db");
  }
  ~CBookCopy() {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }
  CBookCopy(const CBookCopy&) = delete;
  CBookCopy& operator=(const CBookCopy&) = delete;
  std::string Directory() const { return directory_.string(); }

 private:
  std::filesystem::path directory_;
};

// state.range(0) months to create: today lies that many months minus one
// after the book's last month, and the book keeps one month ahead of today.
void BM_StartInNewMonth(benchmark::State& state) {
  const int missing = static_cast<int>(state.range(0));
  const CYearMonth today = YearMonthOfId(kLastMonth + missing - 1);
  CFixedClock clock(CDate::FromYmd(today.year, today.month, 15));
  CScopedClock installed(clock);
  CSilentMessages messages;
  CScopedMessageSink silent(messages);
  const CGeneratedBook& book = TenYearBook();
  for (auto _ : state) {
    state.PauseTiming();
    auto copy = std::make_unique<CBookCopy>(book);
    state.ResumeTiming();
    {
      CBookData bookData(copy->Directory());
      bookData.StartUp();
      if (bookData.CurrentMonthAtStart() != 1) state.SkipWithError("the months were not created");
    }
    state.PauseTiming();
    copy.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartInNewMonth)->Arg(1)->Arg(12)->Arg(97)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
