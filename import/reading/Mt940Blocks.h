#pragma once
// An MT940 or MT942 file as its statements and their fields. A field
// begins with a tag at the start of a line (":20:", ":61:", ":86:", ...) and
// runs over the lines after it up to the next tag; a statement begins with
// ":20:" and ends with a line "-" (or at the next ":20:", for banks that
// leave the dash out). Blank lines and a SWIFT envelope around the text
// ("{1:...}{2:...}{4:" before, "-}" and "{5:...}" after) are read past.

#include <string_view>
#include <vector>

// No line of an MT940 file is longer: a line that fills it was cut there by
// the bank, not ended.
inline constexpr std::size_t kMt940LineWidth = 65;

struct CMt940Field {
  std::string_view tag;  // "20", "61", "60F", ...
  // The field's text, line by line; the first line without its tag.
  std::vector<std::string_view> lines;
  int lineNumber = 0;  // of the tag's line, from 1

  // Whether the line at the index fills the line width (the first line
  // counted with its tag).
  bool LineIsFull(std::size_t index) const;
};

struct CMt940Block {
  std::vector<CMt940Field> fields;
  int lineNumber = 0;  // of the first field's line
};

// The statements of the text (decoded, any line ends); the text must
// outlive the result. Lines before the first tag and between a "-" and the
// next tag are skipped; a tag after a "-" other than ":20:" still opens a
// statement, so that nothing the file holds is lost.
std::vector<CMt940Block> SplitMt940Blocks(std::string_view text);

// The tag of a line that begins with one (":20:", ":60F:"); empty when the
// line does not begin with a tag.
std::string_view Mt940TagOf(std::string_view line);

// Calls the function with every line of the text and its number from 1,
// whatever the line ends (CR LF, LF or CR alone), the SWIFT envelope taken
// off; stops when the function returns false.
template <class F>
void ForEachMt940Line(std::string_view text, F&& function);

// The line without the SWIFT envelope: of an envelope line what follows
// "{4:" (nothing when there is no "{4:"), "-" for the closing "-}".
std::string_view WithoutEnvelope(std::string_view line);

template <class F>
void ForEachMt940Line(std::string_view text, F&& function) {
  int number = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = at;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
    ++number;
    if (!function(WithoutEnvelope(text.substr(at, end - at)), number)) return;
    at = end;
    if (at < text.size() && text[at] == '\r') ++at;
    if (at < text.size() && text[at] == '\n' && (at == end || text[at - 1] == '\r')) ++at;
  }
}
