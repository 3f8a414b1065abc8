#pragma once
// The recognition tests read real bank files of the layouts German banks
// export, with the header names shipped with the program.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "import/reading/CsvTable.h"
#include "import/recognition/FormatXML.h"

inline std::string RecognitionDataFile(const std::string& name) {
  return std::string(PELLWICK_IMPORT_DATA) + "/" + name;
}

inline CCsvTable ReadBankFile(const std::string& name) {
  CCsvTable table;
  EXPECT_EQ(table.Read(RecognitionDataFile(name), ';'), ECsvRead::Ok) << name;
  return table;
}

// The names (without ".csv") of the statements of the bank corpus, sorted.
inline std::vector<std::string> CorpusStatementNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(PELLWICK_IMPORT_DATA) + "/banks"))
    if (entry.path().extension() == ".csv") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

inline const CFormatXML& ShippedHeaderNames() {
  static const CFormatXML names = [] {
    CFormatXML loaded("");
    loaded.Read(PELLWICK_FORMAT_XML);
    return loaded;
  }();
  return names;
}
