// Opening the format screen on a bank statement of 10,000 bookings: the
// file read into cells, the grid filled and first painted, the format
// shown. Offscreen, over a fresh database.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <string>

#include "import/ImportPacket.h"
#include "import/screens/FormatScreen.h"
#include "model/BookData.h"
#include "ui/ScreenRowsModel.h"

namespace {

constexpr int kBookings = 10000;

// The statement has four header lines, then one line per booking. Booking i has amount -(i % 900 +
// 10),50, so booking 5 is -15,50.
std::string Statement() {
  std::string text =
      "\"Kontonummer:\";\"DE12 3456 7890 1234 5678 90\";\n\"Kontostand vom 31.12.2024:\";\"12.345,67\";\n\"\";\n"
      "\"Buchungstag\";\"Valuta\";\"Auftraggeber\";\"Verwendungszweck\";\"IBAN\";\"Betrag (EUR)\";\n";
  for (int i = 0; i < kBookings; ++i) {
    const std::string day = std::to_string(i % 28 + 10) + "." + std::to_string(i % 3 + 10) + ".2024";
    text += "\"" + day + "\";\"" + day + "\";\"Stadtwerke Nr. " + std::to_string(i) + "\";\"Rechnung " +
            std::to_string(100000 + i) + "\";\"DE98765" + std::to_string(i % 97) + "\";\"-" +
            std::to_string(i % 900 + 10) + ",50\";\n";
  }
  return text;
}

class CBenchImport {
 public:
  // The members are initialised in declaration order, so create_directories runs before bookData_
  // is built on the folder. Moving made_ below bookData_ would hand CBookData a folder that does
  // not exist yet.
  CBenchImport()
      : folder_(std::filesystem::temp_directory_path() / ("pellwick-format-bench-" + std::to_string(getpid()))),
        made_(std::filesystem::create_directories(folder_)),
        bookData_(folder_.string()) {
    bookData_.StartUp();
    packet_ = std::make_unique<CImportPacket>(*bookData_.Database(), bookData_.DebugLog());
    packet_->Load(folder_.string());
    file_ = (folder_ / "Umsaetze.csv").string();
    // Binary mode writes each "\n" unchanged, as a single line ending.
    std::ofstream(file_, std::ios::binary) << Statement();
  }
  ~CBenchImport() {
    // The packet is released before the folder it loaded from is removed.
    packet_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  CImportPacket& Packet() { return *packet_; }
  const std::string& File() const { return file_; }

 private:
  std::filesystem::path folder_;
  bool made_;
  CBookData bookData_;
  std::unique_ptr<CImportPacket> packet_;
  std::string file_;
};

void BM_OpenFormatScreenOnABankFile(benchmark::State& state) {
  CBenchImport import;
  for (auto _ : state) {
    // Each pass opens the screen on the same file and closes it with reject, so nothing is
    // accepted between passes.
    CFormatScreen screen({import.File(), 0, &import.Packet()});
    screen.show();
    QApplication::processEvents();
    state.counters["rows"] = screen.Cells().rowCount();
    state.counters["columns"] = screen.Cells().columnCount();
    screen.reject();
  }
}
// The ten timed openings are repeated five times, and only the aggregates of those runs are
// reported.
BENCHMARK(BM_OpenFormatScreenOnABankFile)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
