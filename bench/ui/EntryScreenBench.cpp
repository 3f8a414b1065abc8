// The entry screen over the ten-year generated book with twelve loaded
// months (about 1,800 entries listed): opening to the filled list, refilling
// after a filter change, "Eintragen" of one entry with the correction of its
// account, and closing after 100 changed entries.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>

#include "accounting/screens/EntryScreen.h"
#include "bench/support/GeneratedBook.h"
#include "model/BookData.h"
#include "model/Clock.h"
#include "ui/EditExt.h"

namespace {

// The book is generated once, on the first call, and shared by every benchmark in this file. Its
// 120 months end one month after today: the last month is firstMonth + 119 = today + 1, and the
// loaded window is that month's last twelve.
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

// The started book with the entry screen's filter on all loaded months.
class CEntryBook {
 public:
  // Loading comes before reading the filter record, and storing comes after writing it. Each
  // screen constructed later reads this stored filter, which covers every loaded month instead of
  // only the current one.
  CEntryBook() : bookData_(TwelveLoadedMonths().Directory()) {
    bookData_.StartUp();
    CHaushaltsbuchRow& book = bookData_.Book();
    bookData_.MaskData()->Load(*bookData_.Database(), bookData_.CurrentBookId());
    CMaskData& record = EntryScreenRecord(*bookData_.MaskData(), book.AktMonatId);
    CEntryFilter filter = ReadEntryFilter(record);
    filter.firstMonthId = book.FirstLoadMonatId;
    filter.lastMonthId = book.LastLoadMonatId;
    filter.currentMonthOnly = false;
    WriteEntryFilter(filter, record);
    bookData_.MaskData()->Store(*bookData_.Database(), bookData_.CurrentBookId());
  }
  CBookData& Data() { return bookData_; }

 private:
  CBookData bookData_;
};

void BM_OpenEntryScreen(benchmark::State& state) {
  CEntryBook book;
  std::size_t rows = 0;
  for (auto _ : state) {
    CEntryScreen screen;
    screen.show();
    // Processing events lets the first paint and the list fill finish before the rows are counted.
    QApplication::processEvents();
    rows = screen.Listing().rows.size();
    screen.accept();
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_OpenEntryScreen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_RefillEntryScreenAfterFilterChange(benchmark::State& state) {
  CEntryBook book;
  CEntryScreen screen;
  screen.show();
  QApplication::processEvents();
  auto* unconfirmed = screen.ControlAs<QCheckBox>(CEntryScreen::kUnconfirmedId);
  for (auto _ : state) {
    // Each toggle flips the unconfirmed filter, so every pass refills the list in the other state.
    unconfirmed->toggle();
    QApplication::processEvents();
  }
  screen.accept();
}
BENCHMARK(BM_RefillEntryScreenAfterFilterChange)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_EintragenOneEntry(benchmark::State& state) {
  CEntryBook book;
  CEntryScreen screen;
  screen.show();
  QApplication::processEvents();
  for (auto _ : state) {
    // Making the new entry and typing into it run untimed. Only ApplyEdit and the event processing
    // that follows it are measured.
    state.PauseTiming();
    screen.NewEntry();
    screen.SetControlText(CEntryScreen::kNameId, "Einkauf");
    screen.SetControlText(CEntryScreen::kExpenseAmountId, "12,34");
    state.ResumeTiming();
    if (screen.ApplyEdit() != 1) state.SkipWithError("Eintragen refused");
    QApplication::processEvents();
  }
  screen.accept();
}
BENCHMARK(BM_EintragenOneEntry)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_CloseEntryScreenAfter100ChangedEntries(benchmark::State& state) {
  CEntryBook book;
  for (auto _ : state) {
    state.PauseTiming();
    auto screen = std::make_unique<CEntryScreen>();
    screen->show();
    QApplication::processEvents();
    int changed = 0;
    // Each iteration changes the first 100 non-deleted expense entries again, adding one more cent
    // to the same entries each time.
    for (CVorgang& entry : *book.Data().Entries()) {
      if (changed == 100) break;
      if (entry.IsDeleted() || entry.Typ != kEntryExpense) continue;
      entry.Betrag += 0.01;
      entry.changed = 1;
      ++changed;
    }
    state.ResumeTiming();
    if (!screen->SaveAndClose()) state.SkipWithError("closing failed");
    // The reset runs while timing is on, so destroying the screen counts towards the measured
    // time.
    screen.reset();
  }
}
BENCHMARK(BM_CloseEntryScreenAfter100ChangedEntries)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
