// Reading an MT940 file of 10,000 bookings in 100 daily statements
// (Windows-1252, structured purpose with SEPA keys in lines of 65
// characters, a bank reference on every line) from memory into import
// records: the recognition by content, then the reader.

#include <benchmark/benchmark.h>

#include <string>

#include "import/reading/Mt940Reader.h"

namespace {

constexpr int kStatements = 100;
constexpr int kBookingsPerStatement = 100;

std::string TwoDigits(int number) {
  std::string digits(number < 10 ? "0" : "");
  digits += std::to_string(number);
  return digits;
}

// "1234,56" of the cents.
std::string Amount(int cents) { return std::to_string(cents / 100) + ',' + TwoDigits(cents % 100); }

// The ":86:" field as a savings bank writes it: one text cut into lines of
// 65 characters, the tag counted.
void AppendPurpose(std::string& file, int booking) {
  const std::string text = "105?00FOLGELASTSCHRIFT?10931?20EREF+E2E-" + std::to_string(booking) +
                           "?21MREF+M-" + std::to_string(booking % 300) +
                           "?22CRED+DE98ZZZ09999999999?23SVWZ+Abschlag f\xFCr M\xE4rz Vert?24rag " +
                           std::to_string(100000 + booking) +
                           "?30HELADEF1XXX?31DE44500502010987654321?32Stadtwerke M\xFChlheim GmbH";
  file += ":86:";
  std::size_t at = 0;
  for (std::size_t width = 61; at < text.size(); width = 65) {
    file.append(text, at, width);
    file += "\r\n";
    at += width;
  }
}

std::string Mt940File() {
  std::string file;
  int booking = 0;
  for (int statement = 0; statement < kStatements; ++statement) {
    const std::string day = "24" + TwoDigits(statement / 28 + 1) + TwoDigits(statement % 28 + 1);
    file += ":20:STARTUMSE\r\n:25:50050201/0123456789\r\n:28C:" + std::to_string(statement + 1) + "/1\r\n";
    file += ":60F:C" + day + "EUR100000,00\r\n";
    for (int i = 0; i < kBookingsPerStatement; ++i, ++booking) {
      file += ":61:" + day + day.substr(2) + (i % 5 == 0 ? "C" : "D") + Amount(1234 + 37 * booking) +
              "NDDTNONREF//B" + std::to_string(booking) + "\r\n";
      AppendPurpose(file, booking);
    }
    file += ":62F:C" + day + "EUR100000,00\r\n-\r\n";
  }
  return file;
}

void BM_ReadMt940Of10000Bookings(benchmark::State& state) {
  const std::string file = Mt940File();
  std::size_t records = 0;
  for (auto _ : state) {
    if (!LooksLikeMt940(file)) state.SkipWithError("nicht als MT940 erkannt");
    const CStatementRead read = ReadMt940(file, "umsatz.sta", 1);
    records = read.records.size();
    benchmark::DoNotOptimize(records);
  }
  if (records != kStatements * (kBookingsPerStatement + 2)) state.SkipWithError("unerwartete Anzahl Datensätze");
  state.counters["records"] = static_cast<double>(records);
  state.counters["bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_ReadMt940Of10000Bookings)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
