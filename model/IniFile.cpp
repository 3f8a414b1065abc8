/*
 * Keeps an ini file as a vector of lines without their line ends and answers lookups by scanning
 * those lines, so content it does not understand survives a Load, SetValue, Save round trip. Load
 * records whether the text had a byte order mark and whether it used CRLF, and Text restores both
 * when joining. FindSection, SectionEnd and FindKey turn names into line indices. Value and
 * SetValue build on them, and AddSection appends at the end when no section matches. Save passes
 * Text to a whole-file replacement at the path that links resolve to.
 */
#include "model/IniFile.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

#include "storage/PrivateFiles.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kLineFeed = "\n";
constexpr std::string_view kCarriageReturnLineFeed = "\r\n";

std::string_view Trim(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(kBlanks);
  // An all-blank line trims to empty, which SetValue and AddSection treat as a blank line.
  if (begin == std::string_view::npos) return {};
  const std::size_t end = text.find_last_not_of(kBlanks);
  return text.substr(begin, end - begin + 1);
}

// Only ASCII letters are folded, so the bytes of non-ASCII letters must match exactly.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

bool IsComment(std::string_view trimmed) {
  return !trimmed.empty() && (trimmed.front() == ';' || trimmed.front() == '#');
}

// The name of a "[name]" line, or nullopt for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  // A header needs '[' and at least one more character; "[x" passes here but fails below for lack
  // of ']'.
  if (trimmed.size() < 2 || trimmed.front() != '[') return std::nullopt;
  const std::size_t close = trimmed.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  // The name is the trimmed text between '[' and the first ']', and anything after ']' is ignored:
  // "[ Main ] ;x" yields "Main".
  return Trim(trimmed.substr(1, close - 1));
}

// The key of a "key=value" line, or nullopt for any other line.
std::optional<std::string_view> KeyName(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  // Comments are tested before '=' is searched for, so "; a=b" is not a key.
  if (IsComment(trimmed)) return std::nullopt;
  const std::size_t equals = trimmed.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return Trim(trimmed.substr(0, equals));
}

std::string ValueOfLine(std::string_view line) {
  // Only lines that KeyName accepted reach here, so an '=' is always found. The first '=' splits,
  // so "a=b=c" gives "b=c".
  std::string_view value = Trim(line.substr(line.find('=') + 1));
  // Only one pair of quotes is stripped: ""x"" gives "x" with one quote on each side, and a lone
  // '"' stays.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  return std::string(value);
}

std::string KeyLine(std::string_view key, std::string_view value) {
  return std::string(key) + "=" + std::string(value);
}

std::vector<std::string> SplitLines(std::string_view text, bool& crlf) {
  std::vector<std::string> lines;
  // A single CRLF anywhere makes the whole file be written with CRLF, so mixed line ends become
  // uniform.
  crlf = text.find("\r\n") != std::string_view::npos;
  std::size_t pos = 0;
  // A trailing '\n' ends the loop without adding an empty last line, so "a\nb\n" gives two lines.
  // "a\nb" also gives two lines, and it gains a final line end when written.
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    pos = end + 1;
  }
  return lines;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A read error part way through makes Load report Unreadable instead of keeping half a file.
  if (in.bad()) return std::nullopt;
  return content;
}

}  // namespace

CIniFile::LoadResult CIniFile::Load(const std::filesystem::path& path) {
  // State is reset first, so a Missing or Unreadable result leaves an empty ini with LF ends and
  // no mark.
  lines_.clear();
  lineEnd_ = kLineFeed;
  byteOrderMark_ = false;
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  // A missing file is Missing. Anything else that is not a regular file, or any error, is
  // Unreadable.
  if (status.type() == std::filesystem::file_type::not_found) return LoadResult::Missing;
  if (error || status.type() != std::filesystem::file_type::regular) return LoadResult::Unreadable;
  const auto content = ReadWholeFile(path);
  if (!content) return LoadResult::Unreadable;
  std::string_view text = *content;
  if (text.starts_with(kByteOrderMark)) {
    byteOrderMark_ = true;
    text.remove_prefix(kByteOrderMark.size());
  }
  bool crlf = false;
  lines_ = SplitLines(text, crlf);
  if (crlf) lineEnd_ = kCarriageReturnLineFeed;
  return LoadResult::Read;
}

std::optional<std::size_t> CIniFile::FindSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const auto name = SectionName(lines_[i]);
    // The first matching header wins, so a later section with the same name is never read or
    // changed.
    if (name && EqualNoCase(*name, section)) return i;
  }
  return std::nullopt;
}

std::size_t CIniFile::SectionEnd(std::size_t headerLine) const {
  std::size_t end = headerLine + 1;
  while (end < lines_.size() && !SectionName(lines_[end])) ++end;
  return end;
}

std::optional<std::size_t> CIniFile::FindKey(std::size_t headerLine, std::string_view key) const {
  const std::size_t end = SectionEnd(headerLine);
  for (std::size_t i = headerLine + 1; i < end; ++i) {
    const auto name = KeyName(lines_[i]);
    // The search stops at SectionEnd, so a key with the same name in a later section is not found.
    if (name && EqualNoCase(*name, key)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> CIniFile::Value(std::string_view section, std::string_view key) const {
  const auto header = FindSection(section);
  if (!header) return std::nullopt;
  const auto line = FindKey(*header, key);
  if (!line) return std::nullopt;
  return ValueOfLine(lines_[*line]);
}

void CIniFile::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  const auto header = FindSection(section);
  if (!header) {
    AddSection(section, KeyLine(key, value));
    return;
  }
  if (const auto line = FindKey(*header, key)) {
    // The whole line is rewritten: its surrounding blanks and quotes are dropped, and the key
    // takes the caller's spelling.
    lines_[*line] = KeyLine(key, value);
    return;
  }
  // After the section's last line that is not blank, so that the blank line
  // before the next section stays where it is.
  std::size_t insertAt = SectionEnd(*header);
  while (insertAt > *header + 1 && Trim(lines_[insertAt - 1]).empty()) --insertAt;
  // For example, with the header at 0, a key at 1, a blank at 2 and the next header at 3,
  // SectionEnd is 3. The blank moves insertAt back to 2, so the new key goes between the key and
  // the blank.
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), KeyLine(key, value));
}

void CIniFile::AddSection(std::string_view section, std::string line) {
  // A blank line is added before the new header unless the file is empty or already ends in a
  // blank line.
  if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.emplace_back();
  // Appended piece by piece: GCC 12 at -O3 mistakes "[" + std::string for
  // an overlapping copy (-Wrestrict).
  std::string header(1, '[');
  header.append(section).push_back(']');
  lines_.push_back(std::move(header));
  lines_.push_back(std::move(line));
}

std::string CIniFile::Text() const {
  // The mark is written back only when Load found one.
  std::string text = byteOrderMark_ ? std::string(kByteOrderMark) : std::string();
  for (const std::string& line : lines_) {
    text += line;
    text += lineEnd_;
  }
  return text;
}

int CIniFile::Save(const std::filesystem::path& path) const {
  // A link stays a link: the file it names is replaced, in its own folder.
  int reason = 0;
  // reason is not passed on; the caller learns only 1 or 0.
  return ReplaceFileWhole(FollowLinks(path), Text(), reason) ? 1 : 0;
}
