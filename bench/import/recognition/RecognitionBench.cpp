// Format recognition of a bank statement of 10,000 bookings: the layout with
// a header block, unsigned amounts, an S/H sign column and the balances
// below the bookings. Recognition is one step of reading a statement
// (reading, recognition, restore, mapping), so it has to stay a small part
// of that chain.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "import/reading/CsvTable.h"
#include "import/recognition/FormatAnalysis.h"
#include "import/recognition/FormatXML.h"
#include "import/ImportFormat.h"

namespace {

// Times format recognition of a generated semicolon-separated statement of 10,000 bookings, once
// on a table read beforehand and once with the reading inside each round. CStatementFile writes
// the statement into a fresh temporary folder and removes the folder when destroyed. HeaderNames
// loads the header names once for every round of both benchmarks. Recognise marks a run as skipped
// unless the layout is recognised together with its sign column and closing balance text.
constexpr int kBookings = 10000;

std::string Statement() {
  std::string text =
      "Umsatzanzeige;;;;;;\n;;;;;;\nBLZ:;12345678;;Datum:;05.05.2024;;\n"
      "Konto:;Girokonto DE12345678;;Uhrzeit:;10:15:00;;\n;;;;;;\n"
      "Buchungstag;Valuta;Auftraggeber/Empfänger;Vorgang/Verwendungszweck;Währung;Umsatz;\n";
  const char* counterparts[] = {"Stadtwerke Musterstadt", "Muster AG", "Frischmarkt", "Hausverwaltung Becker"};
  for (int i = 0; i < kBookings; ++i) {
    // Dates stay valid: days run from 10 to 27 and months from 01 to 09, so booking 20 gives
    // "12.03.2024".
    const std::string day = std::to_string(10 + i % 18) + ".0" + std::to_string(1 + i % 9) + ".2024";
    // Amounts are unsigned and always have two decimal digits (10 to 99), with the sign in the
    // last column; booking 3 gives "4,13;H".
    text += day + ";" + day + ";" + counterparts[i % 4] + ";Verwendungszweck der Buchung Nummer " +
            std::to_string(i) + ";EUR;" + std::to_string(1 + i % 977) + "," + std::to_string(10 + i % 90) + ";" +
            (i % 3 == 0 ? "H" : "S") + "\n";
  }
  // The balance lines follow an empty line, and the last of them is the text Recognise expects as
  // the balance.
  text += ";;;;;;\n30.09.2024;;;Anfangssaldo;EUR;1.000,00;H\n30.09.2024;;;Endsaldo;EUR;2.537,19;H\n";
  return text;
}

class CStatementFile {
 public:
  CStatementFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pellwick-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
    std::ofstream(Path(), std::ios::binary) << Statement();
  }
  ~CStatementFile() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::string Path() const { return (folder_ / "umsatz.csv").string(); }

 private:
  std::filesystem::path folder_;
};

const CFormatXML& HeaderNames() {
  static const CFormatXML names = [] {
    CFormatXML loaded;
    loaded.Read(PELLWICK_FORMAT_XML);
    return loaded;
  }();
  return names;
}

void Recognise(benchmark::State& state, const CCsvTable& table) {
  CFormatAnalysis analysis(HeaderNames(), nullptr);
  CImportFormatData format;
  if (analysis.Recognise(table, format) != 1 || format.VorzeichenBetrag != 1 || analysis.BalanceText() != "Endsaldo")
    state.SkipWithError("layout not recognised");
}

void BM_RecogniseStatement(benchmark::State& state) {
  CStatementFile file;
  CCsvTable table;
  // The table is read once outside the loop, so only the recognition is timed.
  table.Read(file.Path(), ';');
  for (auto _ : state) Recognise(state, table);
}
BENCHMARK(BM_RecogniseStatement)->Unit(benchmark::kMillisecond);

void BM_ReadAndRecogniseStatement(benchmark::State& state) {
  CStatementFile file;
  for (auto _ : state) {
    // The table is built anew in every round, so the reading is timed too.
    CCsvTable table;
    table.Read(file.Path(), ';');
    Recognise(state, table);
  }
}
BENCHMARK(BM_ReadAndRecogniseStatement)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
