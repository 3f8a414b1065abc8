// Replays MT940 files through the MT940 fuzzing target's input code: the
// inputs that once failed and the test files of the reader. Under the
// sanitizer build a fault shows as a report; everywhere each input must
// come back with the reader's promises kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/Mt940FuzzInput.h"

namespace {

namespace fs = std::filesystem;

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  if (!fs::is_directory(folder)) return files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

TEST(Mt940FuzzRegressionTest, EveryInputThatOnceFailedIsReadWithoutFault) {
  for (const fs::path& path : FilesIn(fs::path(PELLWICK_FUZZ_REGRESSIONS) / "mt940")) {
    SCOPED_TRACE(path.string());
    ReadMt940Bytes(FileBytes(path));
  }
}

// Each test file read whole, and cut after every line: a file the bank
// broke off anywhere is read without fault.
TEST(Mt940FuzzRegressionTest, EveryTestFileAndEveryCutOfItIsRead) {
  const std::vector<fs::path> files = FilesIn(fs::path(PELLWICK_IMPORT_DATA) / "mt940");
  ASSERT_GE(files.size(), 5u);
  for (const fs::path& path : files) {
    SCOPED_TRACE(path.string());
    const std::string file = FileBytes(path);
    EXPECT_GT(ReadMt940Bytes(file), 0);
    for (std::size_t cut = file.find('\n'); cut != std::string::npos; cut = file.find('\n', cut + 1)) {
      ReadMt940Bytes(std::string_view(file).substr(0, cut));
      ReadMt940Bytes(std::string_view(file).substr(0, cut - std::min<std::size_t>(cut, 3)));
    }
  }
}

TEST(Mt940FuzzRegressionTest, EmptyAndTinyInputsComeBack) {
  const std::string inputs[] = {"", ":", ":20:", ":61:", ":86:166?", ":86:166?2", ":20:\n:61:9\n:86:1?0?00",
                                std::string("\xFF\xFE:\0", 4), "-\n-\n:62F:", ":20:\n:61:2401011231C1,N\n"};
  for (const std::string& input : inputs) ReadMt940Bytes(input);
}

}  // namespace
