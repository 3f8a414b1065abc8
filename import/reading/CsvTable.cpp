#include "import/reading/CsvTable.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>

#include "import/ImportTexts.h"
#include "import/reading/TextDecoding.h"

namespace {

// Lines end in LF, CRLF or a CR alone (as some bank exports write them).
std::vector<std::string_view> PhysicalLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find_first_of("\r\n");
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (crlf ? 2 : 1));
  }
  return lines;
}

// Splits one logical line into cells.
class CCellSplitter {
 public:
  // Without quoting, quotes are dropped and protect nothing.
  CCellSplitter(int separator, bool quoting)
      : hasSeparator_(separator > 0 && separator < 128 && separator != '"'),
        separator_(hasSeparator_ ? static_cast<char>(separator) : '\0'),
        quoting_(quoting) {}

  // Takes the text of one physical line; returns whether it ends inside
  // quotes.
  bool Feed(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
      // Plain characters go in as one run up to the next quote or separator.
      std::size_t special = at;
      while (special < text.size() && text[special] != '"' && !IsSeparator(text[special])) ++special;
      cell_.append(text.substr(at, special - at));
      if (special == text.size()) break;
      at = special + 1;
      if (text[special] != '"') {
        if (inQuotes_) cell_ += text[special];
        else EndCell(false);
      } else if (!quoting_) {
        continue;
      } else if (inQuotes_ && at < text.size() && text[at] == '"') {
        cell_ += '"';
        ++at;
      } else {
        inQuotes_ = !inQuotes_;
      }
    }
    return inQuotes_;
  }
  // The line goes on after a line break inside quotes.
  void Continue() { cell_ += ' '; }

  std::vector<std::optional<std::string>> Finish() {
    EndCell(true);
    return std::move(cells_);
  }

 private:
  void EndCell(bool last) {
    if (cell_.empty() && !last) cells_.emplace_back(std::nullopt);
    else cells_.emplace_back(std::move(cell_));
    cell_.clear();
  }

  bool IsSeparator(char c) const { return hasSeparator_ && c == separator_; }

  bool hasSeparator_;
  char separator_;
  bool quoting_;
  bool inQuotes_ = false;
  std::string cell_;
  std::vector<std::optional<std::string>> cells_;
};

// Fills the line from the logical line starting at physical line `first`;
// returns the number of physical lines it took.
std::size_t SplitLogicalLine(const std::vector<std::string_view>& physical, std::size_t first, int separator,
                             CCsvLine& line) {
  CCellSplitter splitter(separator, true);
  std::size_t next = first;
  bool open = splitter.Feed(physical[next++]);
  while (open && next < physical.size()) {
    splitter.Continue();
    open = splitter.Feed(physical[next++]);
  }
  if (open) {
    // Never closed: the line is read on its own with its quotes taken as
    // stray characters, so neither its cells nor the lines after it are
    // swallowed, and the line says why it is not to be trusted.
    CCellSplitter alone(separator, false);
    alone.Feed(physical[first]);
    line.cells = alone.Finish();
    line.problem = std::string(kTextUnclosedQuote);
    return 1;
  }
  line.cells = splitter.Finish();
  return next - first;
}

bool IsBlankText(std::string_view text) { return text.find_first_not_of(" \t\r\n\f") == std::string_view::npos; }

}  // namespace

void CCsvTable::Clear() {
  lines_.clear();
  maxCells_ = 0;
}

void CCsvTable::ReadText(std::string_view text, int separator) {
  Clear();
  separator_ = separator;
  const std::vector<std::string_view> physical = PhysicalLines(text);
  lines_.reserve(physical.size());
  for (std::size_t at = 0; at < physical.size();) {
    CCsvLine& line = lines_.emplace_back();
    line.number = LineCount();
    at += SplitLogicalLine(physical, at, separator, line);
    maxCells_ = std::max(maxCells_, static_cast<int>(line.cells.size()));
  }
}

ECsvRead ReadFileBytes(const std::string& path, std::string& bytes) {
  bytes.clear();
  if (path.empty()) return ECsvRead::NoPath;
  const std::filesystem::path file(path);
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return ECsvRead::NotFound;
  std::ifstream in(file, std::ios::binary);
  if (!in) return ECsvRead::NotFound;
  bytes.resize(std::filesystem::file_size(file, error));
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (error || in.gcount() != static_cast<std::streamsize>(bytes.size())) return ECsvRead::NotFound;
  return ECsvRead::Ok;
}

ECsvRead CCsvTable::Read(const std::string& path, int separator) {
  std::string bytes;
  const ECsvRead read = ReadFileBytes(path, bytes);
  if (read != ECsvRead::Ok && read != ECsvRead::NotFound) {
    Clear();
    return read;
  }
  return ReadBytes(path, read == ECsvRead::Ok ? std::optional<std::string_view>(bytes) : std::nullopt, separator);
}

ECsvRead CCsvTable::ReadBytes(const std::string& path, std::optional<std::string_view> bytes, int separator) {
  Clear();
  if (path.empty()) return ECsvRead::NoPath;
  const std::filesystem::path file(path);
  fileName_ = file.filename().string();
  folder_ = file.parent_path().string();
  if (!bytes) return ECsvRead::NotFound;
  // UTF-16 holds NUL bytes in every ASCII character: it is tested as text.
  const std::string text = DecodeBankFileText(*bytes);
  if (LooksLikeBinary(IsUtf16Text(*bytes) ? std::string_view(text) : *bytes)) return ECsvRead::NotText;
  if (IsBlankText(text)) return ECsvRead::Empty;
  ReadText(text, separator);
  return ECsvRead::Ok;
}

const std::string* CCsvTable::Cell(int lineNumber, int index) const {
  if (lineNumber < 1 || lineNumber > LineCount() || index < 0) return nullptr;
  const CCsvLine& line = lines_[lineNumber - 1];
  if (index >= static_cast<int>(line.cells.size()) || !line.cells[index]) return nullptr;
  return &*line.cells[index];
}

bool CCsvTable::CellPresent(int lineNumber, int index) const {
  const std::string* cell = Cell(lineNumber, index);
  return cell != nullptr && !cell->empty();
}

// FNV-1a over the letters and digits (UTF-8 sequences whole): stable from
// run to run, so stored fingerprints keep matching.
std::string LineFingerprint(const CCsvLine& line) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const std::optional<std::string>& cell : line.cells) {
    if (!cell) continue;
    for (const char c : *cell) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x80 && std::isalnum(byte) == 0) continue;
      hash = (hash ^ byte) * 1099511628211ULL;
    }
  }
  std::string text;
  for (int shift = 60; shift >= 0; shift -= 4) text.push_back("0123456789abcdef"[(hash >> shift) & 0xF]);
  return text;
}

int UsualCellCount(const CCsvTable& table, const std::vector<int>& lineNumbers) {
  std::map<int, int> linesWithCount;
  for (const int line : lineNumbers) ++linesWithCount[static_cast<int>(table.Line(line).cells.size())];
  int usual = 0;
  int mostLines = 0;
  for (const auto& [cells, count] : linesWithCount) {
    if (count > mostLines) {
      usual = cells;
      mostLines = count;
    }
  }
  return usual;
}

bool HasFieldsBeyond(const CCsvLine& line, int count) {
  for (std::size_t i = static_cast<std::size_t>(std::max(count, 0)); i < line.cells.size(); ++i)
    if (line.cells[i] && !IsBlankText(*line.cells[i])) return true;
  return false;
}
