// Reading CAMT statements: one camt.053 document of 10,000 entries, and a
// ZIP archive of 31 camt.052 day reports of the same entries, each with
// counterpart, IBAN, references and two purpose lines, into finished import
// records.

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "import/reading/CamtReader.h"
#include "tests/import/CamtTestSupport.h"

namespace {

constexpr int kEntries = 10000;
constexpr int kDays = 31;
constexpr const char* kIban = "DE44500105175407324931";

// Pads to two digits, for example 7 gives "07" and 12 stays "12".
std::string TwoDigits(int number) {
  std::string digits(number < 10 ? "0" : "");
  digits += std::to_string(number);
  return digits;
}

CTestCamtEntry Entry(int i, int day) {
  // Amounts rise by 37 cents per entry; for i = 2, cents is 1308 and the amount is "13.08".
  const int cents = 1234 + 37 * i;
  std::string amount = std::to_string(cents / 100);
  amount += '.';
  amount += TwoDigits(cents % 100);
  // Every seventh entry, starting with entry 0, is a credit and the rest are debits; each
  // reference is unique because it is built from 100000 + i.
  return {"2026-03-" + TwoDigits(day), amount, i % 7 == 0 ? "CRDT" : "DBIT", "2026030" + std::to_string(100000 + i),
          "Mueller und Soehne GmbH Nr. " + std::to_string(i),
          "SEPA-Lastschrift Rechnung " + std::to_string(100000 + i) + " Abschlag Maerz Kundennummer 4711"};
}

std::vector<CTestCamtEntry> Entries(int first, int count, int day) {
  std::vector<CTestCamtEntry> entries;
  for (int i = first; i < first + count; ++i) entries.push_back(Entry(i, day));
  return entries;
}

void BM_CamtStatementOf10000Entries(benchmark::State& state) {
  std::vector<CTestCamtEntry> entries;
  for (int day = 1; day <= kDays; ++day) {
    // Entries are split over the days by integer boundaries that meet end to end, so the counts
    // add up to exactly kEntries. For example, day 1 covers 0 to 321 (322 entries) and day 2
    // covers 322 to 644 (323 entries).
    const std::vector<CTestCamtEntry> ofDay =
        Entries((day - 1) * kEntries / kDays, day * kEntries / kDays - (day - 1) * kEntries / kDays, day);
    entries.insert(entries.end(), ofDay.begin(), ofDay.end());
  }
  // The statement carries an opening and a closing balance in addition to the entries.
  const std::string document = TestCamtDocument(
      "camt.053.001.08", kIban, {{"OPBD", "2026-03-01", "1000.00"}, {"CLBD", "2026-03-31", "2000.00"}}, entries);
  for (auto _ : state) {
    const CStatementRead read = ReadCamt(document, "maerz.xml", 1);
    // Two more records than entries are expected here, as many as the balances given; the
    // archive's day reports carry no balances and expect exactly kEntries.
    if (read.records.size() != kEntries + 2) state.SkipWithError("not every entry read");
    benchmark::DoNotOptimize(read.records.data());
  }
  // Reports the document's size in megabytes so the timings can be set against the input size.
  state.counters["MB"] = static_cast<double>(document.size()) / 1e6;
}
BENCHMARK(BM_CamtStatementOf10000Entries)->Unit(benchmark::kMillisecond);

void BM_CamtArchiveOf31DayReports(benchmark::State& state) {
  std::vector<std::pair<std::string, std::string>> members;
  for (int day = 1; day <= kDays; ++day) {
    // The same day split as in the statement benchmark, so both inputs hold the same entries.
    const int first = (day - 1) * kEntries / kDays;
    const int count = day * kEntries / kDays - first;
    members.emplace_back("2026-03-" + TwoDigits(day) + ".xml",
                         TestCamtDocument("camt.052.001.08", kIban, {}, Entries(first, count, day)));
  }
  const std::string archive = TestZipArchive(members);
  for (auto _ : state) {
    const CStatementRead read = ReadCamt(archive, "maerz.zip", 1);
    if (read.records.size() != kEntries) state.SkipWithError("not every entry read");
    benchmark::DoNotOptimize(read.records.data());
  }
  state.counters["MB"] = static_cast<double>(archive.size()) / 1e6;
}
BENCHMARK(BM_CamtArchiveOf31DayReports)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
