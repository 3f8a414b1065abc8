// Replays bank files through the fuzzing target's input code. Under the
// sanitizer build a fault shows as a report; everywhere each input must
// simply come back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/BankFileFuzzInput.h"
#include "fuzz/CamtFuzzInput.h"
#include "import/recognition/FormatXML.h"

namespace {

namespace fs = std::filesystem;

// Every choice byte reaches a different pair of fixed format and separator.
constexpr int kChoices = 12;

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The choice byte before the file, appended piece by piece (GCC 12 reports
// a false overlap for the joined form at -O3).
std::string WithChoice(int choice, const std::string& file) {
  std::string input;
  input.reserve(file.size() + 1);
  input.push_back(static_cast<char>(choice));
  input.append(file);
  return input;
}

std::vector<fs::path> FilesBelow(const fs::path& folder, bool csvOnly) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const fs::path& path = entry.path();
    if (path.filename() == "README.md") continue;
    if (csvOnly && path.extension() != ".csv") continue;
    files.push_back(path);
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(FuzzRegressionTest, TheShippedHeaderNamesAreLoaded) {
  EXPECT_GT(FuzzHeaderNames().Match(1, "Buchungstag"), 0);
}

TEST(FuzzRegressionTest, EveryInputThatOnceFailedIsReadWithoutFault) {
  for (const fs::path& path : FilesBelow(PELLWICK_FUZZ_REGRESSIONS, false)) {
    SCOPED_TRACE(path.string());
    ReadBankFileBytes(FileBytes(path));
  }
}

TEST(FuzzRegressionTest, EverySeedFileIsReadWithEveryFixedFormatAndSeparator) {
  const std::vector<fs::path> seeds = FilesBelow(PELLWICK_IMPORT_DATA, true);
  ASSERT_GE(seeds.size(), 15u);
  for (const fs::path& path : seeds) {
    SCOPED_TRACE(path.string());
    const std::string file = FileBytes(path);
    for (int choice = 0; choice < kChoices; ++choice) ReadBankFileBytes(WithChoice(choice, file));
  }
}

// The target reaches the recognition: the bank layouts, all written with
// ";", are recognised and read from memory as from their files.
TEST(FuzzRegressionTest, TheBankLayoutsAreRecognisedFromMemory) {
  for (const fs::path& path : FilesBelow(fs::path(PELLWICK_IMPORT_DATA) / "banks", true)) {
    SCOPED_TRACE(path.string());
    EXPECT_GT(ReadBankFileBytes(WithChoice(0, FileBytes(path))), 0);
  }
}

// The CAMT target: every input kept for it comes back, and the statements
// of the import tests are read whole from memory.
TEST(FuzzRegressionTest, EveryCamtInputIsReadWithoutFault) {
  for (const fs::path& path : FilesBelow(fs::path(PELLWICK_FUZZ_REGRESSIONS) / "camt", false)) {
    SCOPED_TRACE(path.string());
    ReadCamtBytes(FileBytes(path));
  }
  for (const fs::path& path : FilesBelow(fs::path(PELLWICK_IMPORT_DATA) / "camt", false)) {
    SCOPED_TRACE(path.string());
    EXPECT_GT(ReadCamtBytes(FileBytes(path)), 0);
  }
  for (const std::string input : {"", "PK\x03\x04", "<Document/>", "<?xml version=\"1.0\"?><a"})
    ReadCamtBytes(input);
}

TEST(FuzzRegressionTest, EmptyAndTinyInputsComeBack) {
  const std::string inputs[] = {"", std::string(1, '\0'), "\x05;", "\x01\"", "\x0b\xff\xfe;\0"};
  for (const std::string& input : inputs) ReadBankFileBytes(input);
}

}  // namespace
