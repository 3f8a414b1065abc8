// A line of thousands of cells is recognised or refused in bounded time and
// memory: the work grows with the cells of the file, not with the pairs of
// its columns. The test binary counts what operator new hands out, so the
// peak of one recognition is measured, not guessed.

#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>

#include "import/ImportFormat.h"
#include "import/recognition/FormatAnalysis.h"
#include "support/ScriptedMessages.h"
#include "tests/import/recognition/RecognitionTestSupport.h"

namespace {

std::atomic<std::size_t> gLiveBytes{0};
std::atomic<std::size_t> gPeakBytes{0};

void* CountedAllocation(std::size_t size) {
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) throw std::bad_alloc();
  const std::size_t live = gLiveBytes += malloc_usable_size(memory);
  std::size_t peak = gPeakBytes.load();
  while (live > peak && !gPeakBytes.compare_exchange_weak(peak, live)) {
  }
  return memory;
}

void CountedRelease(void* memory) {
  if (memory == nullptr) return;
  gLiveBytes -= malloc_usable_size(memory);
  std::free(memory);
}

}  // namespace

void* operator new(std::size_t size) { return CountedAllocation(size); }
void* operator new[](std::size_t size) { return CountedAllocation(size); }
void operator delete(void* memory) noexcept { CountedRelease(memory); }
void operator delete[](void* memory) noexcept { CountedRelease(memory); }
void operator delete(void* memory, std::size_t) noexcept { CountedRelease(memory); }
void operator delete[](void* memory, std::size_t) noexcept { CountedRelease(memory); }

namespace {

constexpr std::size_t kMemoryBound = 100u * 1024 * 1024;
constexpr auto kTimeBound = std::chrono::seconds(1);

std::string Repeated(const std::string& cell, int count) {
  std::string line;
  for (int i = 0; i < count; ++i) line += cell + ";";
  return line;
}

TEST(WideLine, IsRecognisedOrRefusedInBoundedTimeAndMemory) {
  const std::string bookings =
      "Buchungstag;Verwendungszweck;Betrag\n"
      "01.03.2024;Miete März Wohnung 3;-750,00\n"
      "04.03.2024;Gehalt März Muster AG;2.480,15\n"
      "06.03.2024;Kartenzahlung Frischmarkt;-63,27\n";
  const std::string files[] = {
      Repeated("", 10000) + "\n",                   // 10,000 empty cells
      Repeated("1,00", 10000) + "\n" + bookings,    // 10,000 amounts above bookings
      bookings + Repeated("", 10000) + "\n",        // empty cells below them
  };
  for (const std::string& text : files) {
    CScriptedMessages messages;
    CCsvTable table;
    table.ReadText(text, ';');
    const std::size_t before = gLiveBytes.load();
    gPeakBytes = before;
    const auto start = std::chrono::steady_clock::now();
    CImportFormatData format;
    CFormatAnalysis analysis(ShippedHeaderNames(), nullptr);
    analysis.Recognise(table, format);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_LT(gPeakBytes.load() - before, kMemoryBound) << text.size();
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(elapsed, kTimeBound) << text.size();
#endif
  }
}

}  // namespace
