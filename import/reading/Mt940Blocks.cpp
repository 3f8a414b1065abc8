/*
 * Cuts decoded MT940 text into statement blocks. Each line, with its envelope taken off, goes to a
 * splitter that opens a block at ":20:" or at any tag outside a block. A tagged line starts a new
 * field, a continuation line is added to the last field, and a "-" line closes the block. Field
 * texts are views into the text.
 */
#include "import/reading/Mt940Blocks.h"

#include "import/reading/BankText.h"
#include "storage/Format.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

// The line that ends a statement: "-", blanks around it allowed.
bool IsStatementEnd(std::string_view line) { return TrimBlanks(line) == "-"; }

class CBlockSplitter {
 public:
  void Line(std::string_view line, int number) {
    // A continuation line before any tag or after "-" is dropped, since inBlock_ is false then; so
    // blocks_.back() and fields.back() always exist where they are used.
    const std::string_view tag = Mt940TagOf(line);
    if (!tag.empty()) {
      if (tag == "20" || !inBlock_) OpenBlock(number);
      // Only what follows the tag and its two colons is kept: ":60F:C24..." gives tag "60F" and
      // the text "C24...".
      blocks_.back().fields.push_back({tag, {line.substr(tag.size() + 2)}, number});
    } else if (IsStatementEnd(line)) {
      inBlock_ = false;
    } else if (inBlock_ && !TrimBlanks(line).empty()) {
      blocks_.back().fields.back().lines.push_back(line);
    }
  }

  std::vector<CMt940Block> Take() { return std::move(blocks_); }

 private:
  void OpenBlock(int number) {
    blocks_.push_back({{}, number});
    inBlock_ = true;
  }

  std::vector<CMt940Block> blocks_;
  bool inBlock_ = false;
};

}  // namespace

bool CMt940Field::LineIsFull(std::size_t index) const {
  // Counted in characters: the bank counted before the text was decoded.
  const std::size_t width = Utf8Length(lines[index]) + (index == 0 ? tag.size() + 2 : 0);
  // For example, a first line of 61 characters after ":86:" counts as 65 and is full.
  return width >= kMt940LineWidth;
}

std::string_view Mt940TagOf(std::string_view line) {
  // ":" two digits, an optional capital letter, ":".
  if (line.size() < 4 || line[0] != ':' || !IsDigit(line[1]) || !IsDigit(line[2])) return {};
  if (line[3] == ':') return line.substr(1, 2);
  if (line.size() >= 5 && IsUpper(line[3]) && line[4] == ':') return line.substr(1, 3);
  return {};
}

std::string_view WithoutEnvelope(std::string_view line) {
  // The closing "-}" becomes "-", so that IsStatementEnd ends the block.
  if (line.starts_with("-}")) return line.substr(0, 1);
  if (!line.starts_with('{')) return line;
  const std::size_t text = line.find("{4:");
  return text == std::string_view::npos ? std::string_view() : line.substr(text + 3);
}

std::vector<CMt940Block> SplitMt940Blocks(std::string_view text) {
  CBlockSplitter splitter;
  ForEachMt940Line(text, [&splitter](std::string_view line, int number) {
    splitter.Line(line, number);
    return true;
  });
  return splitter.Take();
}
