// Reading and recognising a statement of 10,000 bookings in each layout of
// the test corpus (tests/import/data/banks): the lines above and below the
// bookings as the bank writes them, the bookings of the file repeated. Each
// statement is written as UTF-8 into a temporary folder and read from there
// in every iteration.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "import/ImportFormat.h"
#include "import/reading/CsvTable.h"
#include "import/recognition/FormatAnalysis.h"
#include "import/recognition/FormatXML.h"

namespace {

constexpr int kBookings = 10000;

const CFormatXML& HeaderNames() {
  static const CFormatXML names = [] {
    CFormatXML loaded;
    loaded.SetNoticeStream(nullptr);
    loaded.Read(PELLWICK_FORMAT_XML);
    return loaded;
  }();
  return names;
}

// One line as text again: every cell quoted, so separators and quotes in
// it survive.
std::string LineText(const CCsvLine& line) {
  std::string text;
  for (std::size_t i = 0; i < line.cells.size(); ++i) {
    if (i > 0) text += ';';
    if (!line.cells[i] || line.cells[i]->empty()) continue;
    text += '"';
    for (const char c : *line.cells[i]) text += c == '"' ? std::string("\"\"") : std::string(1, c);
    text += '"';
  }
  return text + "\n";
}

// The statement with its bookings repeated up to kBookings.
std::string LongStatement(const std::filesystem::path& file) {
  CCsvTable table;
  table.Read(file.string(), ';');
  CImportFormatData format;
  CFormatAnalysis analysis(HeaderNames(), nullptr);
  analysis.Recognise(table, format);
  const int first = std::max(analysis.Result().firstDataLine, 1);
  const int last = std::max(analysis.Result().lastDataLine, first);
  std::string text;
  for (int line = 1; line < first; ++line) text += LineText(table.Line(line));
  for (int booking = 0; booking < kBookings; ++booking)
    text += LineText(table.Line(first + booking % (last - first + 1)));
  for (int line = last + 1; line <= table.LineCount(); ++line) text += LineText(table.Line(line));
  return text;
}

class CStatementFolder {
 public:
  CStatementFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pellwick-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
  }
  ~CStatementFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::string Write(const std::string& name, const std::string& text) const {
    const std::filesystem::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

 private:
  std::filesystem::path folder_;
};

void ReadAndRecognise(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    CCsvTable table;
    table.Read(path, ';');
    CImportFormatData format;
    CFormatAnalysis analysis(HeaderNames(), nullptr);
    if (analysis.Recognise(table, format) != 1) state.SkipWithError("layout not recognised");
    benchmark::DoNotOptimize(format.SpaltenNrBetragHaben);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const CStatementFolder folder;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(PELLWICK_BANK_CORPUS))
    if (entry.path().extension() == ".csv") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& file : files) {
    const std::string path = folder.Write(file.filename().string(), LongStatement(file));
    benchmark::RegisterBenchmark(("BM_ReadAndRecognise/" + file.stem().string()).c_str(),
                                 [path](benchmark::State& state) { ReadAndRecognise(state, path); })
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
