// The import records screen over the generated book with a statement file of
// 10,000 bookings, 200 rules and 50,000 UserImport rows stored: opening it
// to its filled list, a change of the filter, testing one rule against
// every record read (what "prüfen" of the rule screen does), and closing it
// with its one transaction.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <fstream>
#include <random>

#include "bench/support/GeneratedBook.h"
#include "import/ImportPacket.h"
#include "import/rules/RuleMatching.h"
#include "import/screens/ImportRecordsScreen.h"
#include "model/BookData.h"
#include "storage/Format.h"
#include "storage/MaskData.h"

namespace {

constexpr int kBookings = 10000;
constexpr int kRules = 200;
constexpr int kStoredRows = 50000;
constexpr int kGiro = 1;

std::string Payee(int number) { return "ZAHLUNG AN PARTNER " + std::to_string(number); }

// Bookings of 2009 and 2010 (the generated book's first months) to 400
// payees, half of which the rules know.
std::string StatementText() {
  std::mt19937 random(5);
  std::uniform_int_distribution<int> payee(0, 2 * kRules);
  std::uniform_int_distribution<int> cents(-30000, 30000);
  std::string text;
  for (int n = 0; n < kBookings; ++n) {
    const CDate day = CDate::FromYmd(2009, 1, 1).AddDays(n * 700 / kBookings);
    text += day.ToScreenText() + ";" + Payee(payee(random)) + " BELEG " + std::to_string(n) + ";" +
            FormatGermanNumber(cents(random) / 100.0, 2) + "\n";
  }
  return text;
}

void StoreImportSetup(CBookData& book, const std::string& statement) {
  CImportPacket packet(*book.Database(), book.DebugLog());
  packet.Load(".");
  CImportFormatData& format = packet.Formats().New();
  format.Bezeichnung = "Girokonto";
  format.AutoReadInPath = format.DateiEndungGleich = 1;
  format.DateiEndung = "csv";
  format.Seperator = ';';
  format.SpaltenNrDatum = format.PflichtDatum = 1;
  format.SpaltenNrBeschreibung = 2;
  format.SpaltenNrBetragHaben = 3;
  format.PflichtBetragHaben = 1;
  CImportRegelData& account = packet.Rules().New();
  account.RegelTypId = 5;
  account.KontoInfoKontoId = kGiro;
  for (int made = 1; made < kRules; ++made) {
    CImportRegelData& rule = packet.Rules().New();
    rule.RegelTypId = made % 2 == 0 ? 3 : 1;
    rule.UseKennstring = rule.KennstringPflicht = rule.KennstringEnthalten = 1;
    rule.Kennstring = Payee(made * 2) + " ";
    rule.UebernahmeText = "Regel " + std::to_string(made);
  }
  for (int n = 0; n < kStoredRows; ++n) {
    CImportRecord earlier;
    earlier.date = CDate::FromYmd(2000, 1, 1).AddDays(n / 20);
    earlier.amount = -(n % 9000) / 100.0;
    earlier.description = "FRUEHERER AUSZUG " + std::to_string(n);
    CUserImportData& row = packet.UserImports().NewForRecord(earlier);
    row.UserImportStatus = 2;
    row.ImportType = 3;
  }
  packet.Store();
  CMaskDataList& masks = *book.MaskData();
  CImportScreenSettings settings;
  settings.path = statement;
  SaveImportScreenSettings(masks, settings);
  masks.Store(*book.Database(), book.CurrentBookId());
}

class CImportBench {
 public:
  CImportBench() : book_(CGeneratedBookShape{}), bookData_(book_.Directory()) {
    bookData_.StartUp();
    const std::string statement = book_.Directory() + "/umsaetze.csv";
    std::ofstream(statement) << StatementText();
    StoreImportSetup(bookData_, statement);
  }

 private:
  CGeneratedBook book_;
  CBookData bookData_;
};

CImportBench& Bench() {
  static CImportBench bench;
  return bench;
}

std::unique_ptr<CImportRecordsScreen> OpenScreen() {
  auto screen = std::make_unique<CImportRecordsScreen>();
  screen->show();
  QApplication::processEvents();
  return screen;
}

// Made, the statement read, mapped and listed, shown; dropped unstored.
void BM_OpenImportRecordsScreen(benchmark::State& state) {
  Bench();
  for (auto _ : state) {
    std::unique_ptr<CImportRecordsScreen> screen = OpenScreen();
    state.counters["rows"] = static_cast<double>(screen->Session()->Rows().size());
    if (screen->Session()->Rows().size() != kBookings) state.SkipWithError("not every booking is listed");
  }
}
BENCHMARK(BM_OpenImportRecordsScreen)->Unit(benchmark::kMillisecond)->Iterations(10);

// "nicht zugeordnete Datensätze anzeigen" ticked or unticked: the list
// filtered again and refilled.
void BM_ImportFilterChange(benchmark::State& state) {
  Bench();
  std::unique_ptr<CImportRecordsScreen> screen = OpenScreen();
  bool shown = true;
  for (auto _ : state) {
    shown = !shown;
    screen->SetChecked(CImportRecordsScreen::kShowUnassignedId, shown);
    QApplication::processEvents();
  }
  state.counters["rows"] = static_cast<double>(screen->Session()->Rows().size());
}
BENCHMARK(BM_ImportFilterChange)->Unit(benchmark::kMillisecond)->Iterations(50);

// One rule tested against every record read, counting the matches.
void BM_CheckRuleOverAllRecords(benchmark::State& state) {
  Bench();
  std::unique_ptr<CImportRecordsScreen> screen = OpenScreen();
  CImportRegelData rule;
  rule.RegelTypId = 3;
  rule.UseKennstring = rule.KennstringPflicht = rule.KennstringEnthalten = 1;
  rule.Kennstring = Payee(17) + " ";
  rule.UseBetrag = rule.BetragPflicht = 1;
  rule.OpBetrag = 3;
  int found = 0;
  for (auto _ : state) {
    found = 0;
    for (const auto& record : screen->Session()->Packet().Records()) found += RuleMatches(rule, *record) ? 1 : 0;
  }
  state.counters["found"] = found;
}
BENCHMARK(BM_CheckRuleOverAllRecords)->Unit(benchmark::kMillisecond)->Iterations(50);

// "Schließen": the settings, formats, rules and UserImport rows in one
// transaction.
void BM_CloseImportRecordsScreen(benchmark::State& state) {
  Bench();
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<CImportRecordsScreen> screen = OpenScreen();
    state.ResumeTiming();
    screen->reject();
    if (screen->Session() != nullptr) state.SkipWithError("closing failed");
  }
}
BENCHMARK(BM_CloseImportRecordsScreen)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
