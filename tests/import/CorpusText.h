#pragma once
// The statements of the bank corpus as text, to be cut into the variants
// the next statements of a bank are: decoded to UTF-8, divided into the
// records the reader makes of them.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "import/reading/TextDecoding.h"

inline std::string DecodedText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return DecodeBankFileText(bytes.str());
}

// The file's lines as the reader makes them: a line break inside quotes
// belongs to the text, so a record that spans physical lines stays whole
// (and keeps its line breaks) when lines are cut and moved.
inline std::vector<std::string> StatementRecords(const std::string& text) {
  std::vector<std::string> records;
  std::string record;
  bool quoted = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '"') quoted = !quoted;
    if (quoted || (c != '\r' && c != '\n')) {
      record += c;
      continue;
    }
    if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
    records.push_back(std::move(record));
    record.clear();
  }
  if (!record.empty()) records.push_back(record);
  return records;
}

// The record without its last field.
inline std::string WithoutLastField(const std::string& record) {
  bool quoted = false;
  std::size_t last = std::string::npos;
  for (std::size_t at = 0; at < record.size(); ++at) {
    if (record[at] == '"') quoted = !quoted;
    if (!quoted && record[at] == ';') last = at;
  }
  return last == std::string::npos ? record : record.substr(0, last);
}

