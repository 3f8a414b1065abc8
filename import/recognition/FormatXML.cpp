/*
 * Reads the header-name file with expat into per-key lists and answers lookups on them. The start
 * and end handlers keep a stack of open elements, and each key element's "bezeichnung" value is
 * filed under its key when the element closes. Read then lays the keys' texts out one after
 * another in entries_ in kListOrder, with entities replaced and text truncated, and records each
 * key's slice in ranges_. Entry and Match only read those slices. Load chooses between the named
 * file and the installed copy, which InstalledFormatXML picks from a fixed list of candidates.
 */
#include "import/recognition/FormatXML.h"

#include "storage/Format.h"

#include <expat.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>
#include <system_error>
#include <utility>

namespace {

// Indexed by key code: slot 0 stays empty so kElementNames[key] needs no offset, and KeyOfElement
// searches only slots 1 to kCount.
constexpr std::array<std::string_view, header_key::kCount + 1> kElementNames = {
    "",
    "header_datum",
    "header_verwendung",
    "header_betrag",
    "header_betrag_haben",
    "header_betrag_soll",
    "header_konto",
    "header_kontostand",
    "header_kontostand_neu",
    "header_kontostand_alt",
    "header_waehrung",
    "header_vorzeichen",
};

// The order in which the keys' entries follow each other in the list.
constexpr std::array<int, header_key::kCount> kListOrder = {1, 2, 3, 4, 5, 6, 7, 9, 8, 10, 11};

// Older files write umlauts as escaped HTML entities ("&amp;auml;"), which
// arrive here as "&auml;".
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kEntities = {{
    {"&Auml;", "Ä"},
    {"&Ouml;", "Ö"},
    {"&Uuml;", "Ü"},
    {"&szlig;", "ß"},
    {"&auml;", "ä"},
    {"&ouml;", "ö"},
    {"&uuml;", "ü"},
}};

// The separator expat puts between namespace URI and local name; KeyOfElement cuts everything up
// to its last occurrence.
constexpr char kNamespaceSeparator = '\x1f';

std::string ReplaceEntities(std::string text) {
  for (const auto& [entity, character] : kEntities) {
    // Searching on from just past the inserted text keeps a replacement from being scanned again;
    // "&auml;&auml;" becomes "ää" in two finds.
    for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at)) {
      text.replace(at, entity.size(), character);
      at += character.size();
    }
  }
  return text;
}

// Returns 0 for any element that is not a key element.
int KeyOfElement(std::string_view name) {
  // With namespace processing a qualified name arrives as "uri<sep>local".
  if (const std::size_t sep = name.rfind(kNamespaceSeparator); sep != std::string_view::npos) name.remove_prefix(sep + 1);
  for (int key = 1; key <= header_key::kCount; ++key) {
    if (kElementNames[key] == name) return key;
  }
  return 0;
}

// The SAX side: entries of each key in document order. An entry is taken at
// the end of its element.
struct CParseState {
  std::array<std::vector<std::string>, header_key::kCount + 1> textsByKey;
  std::vector<std::pair<int, std::string>> open;  // key 0: another element
};

void XMLCALL StartElement(void* user, const XML_Char* name, const XML_Char** attributes) {
  auto& state = *static_cast<CParseState*>(user);
  const int key = KeyOfElement(name);
  std::string text;
  // Attributes come as name, value pairs ending in a null name. Only key elements look for
  // "bezeichnung"; one without it yields an empty text, which Match skips.
  for (int i = 0; key != 0 && attributes[i] != nullptr; i += 2) {
    if (std::string_view(attributes[i]) == "bezeichnung") text = attributes[i + 1];
  }
  // Every element is pushed, key 0 ones too, so each end tag pops the entry of its own start tag.
  state.open.emplace_back(key, std::move(text));
}

void XMLCALL EndElement(void* user, const XML_Char*) {
  auto& state = *static_cast<CParseState*>(user);
  if (state.open.empty()) return;
  auto [key, text] = std::move(state.open.back());
  state.open.pop_back();
  // Nested key elements are filed at their own end, so an inner one is listed before its outer
  // one.
  if (key != 0) state.textsByKey[key].push_back(std::move(text));
}

bool ReadFile(const std::filesystem::path& fileName, std::string& content) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) return false;
  content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Reaching end of file is the expected stop; bad() reports a failed read.
  return !in.bad();
}

bool Parse(const std::string& content, CParseState& state) {
  XML_Parser parser = XML_ParserCreateNS(nullptr, kNamespaceSeparator);
  if (parser == nullptr) return false;
  XML_SetUserData(parser, &state);
  XML_SetElementHandler(parser, StartElement, EndElement);
  // The whole content goes in one call with isFinal set, so an element left unclosed at the end
  // fails the parse.
  const bool parsed = XML_Parse(parser, content.data(), static_cast<int>(content.size()), 1) == XML_STATUS_OK;
  XML_ParserFree(parser);
  return parsed;
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
  if (part.size() > text.size()) return false;
  for (std::size_t at = 0; at + part.size() <= text.size(); ++at) {
    if (EqualIgnoringAsciiCase(text.substr(at, part.size()), part)) return true;
  }
  return false;
}

// Scores from exact to loosest. Text "buchungstag extra" against name "Buchungstag" fails the
// first three tests and scores 3 on the case-blind prefix.
int Relation(std::string_view text, std::string_view name) {
  if (text == name) return 10;
  if (EqualIgnoringAsciiCase(text, name)) return 8;
  if (text.starts_with(name)) return 5;
  // When name is longer than text, substr returns all of text and the size check in
  // EqualIgnoringAsciiCase fails.
  if (EqualIgnoringAsciiCase(text.substr(0, name.size()), name)) return 3;
  if (text.find(name) != std::string_view::npos) return 2;
  if (ContainsIgnoringCase(text, name)) return 1;
  return 0;
}

}  // namespace

// Only A to Z are folded; the bytes of UTF-8 umlauts compare as they are, so "Ä" and "ä" differ.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

std::string_view CFormatXML::ElementName(int key) {
  return key >= 1 && key <= header_key::kCount ? kElementNames[key] : std::string_view();
}

CFormatXML::CFormatXML(std::filesystem::path installedFile) : installedFile_(std::move(installedFile)) {}

void CFormatXML::Load(const std::string& fileName) {
  std::error_code ignored;
  // The error code keeps a failing status check from throwing; such a file counts as not there.
  const bool local = std::filesystem::is_regular_file(fileName, ignored);
  // Read's result is not used; a failed read leaves the lists empty either way.
  Read(local || installedFile_.empty() ? std::filesystem::path(fileName) : installedFile_);
}

int CFormatXML::Read(const std::filesystem::path& fileName) {
  // Cleared before the file is opened, so every return leaves none of the previous file's names.
  entries_.clear();
  for (CRange& range : ranges_) range = CRange();
  if (notice_ != nullptr) {
    std::fprintf(notice_, "\nParsing document: %s\n", fileName.string().c_str());
    std::fflush(notice_);
  }

  std::string content;
  CParseState state;
  // A damaged file counts as missing: half a list would make the
  // recognition depend on where the damage sits.
  if (!ReadFile(fileName, content) || !Parse(content, state)) return 0;

  for (int key : kListOrder) {
    // Each key's slice starts where the previous key's ended, so the ranges tile entries_ in
    // kListOrder and each entry's number equals its index.
    ranges_[key].first = entries_.size();
    for (std::string& text : state.textsByKey[key]) {
      const int number = static_cast<int>(entries_.size());
      // Entities are replaced before truncating, so the limit counts "ä" as one character, not as
      // its six-character entity.
      entries_.push_back({key, number, TruncateUtf8(ReplaceEntities(std::move(text)), kMaxTextLength)});
    }
    ranges_[key].count = entries_.size() - ranges_[key].first;
  }
  return 1;
}

const CFormatXMLEntry* CFormatXML::Entry(int key, int k) const {
  if (key < 1 || key > header_key::kCount || k < 0) return nullptr;
  const CRange& range = ranges_[key];
  return static_cast<std::size_t>(k) < range.count ? &entries_[range.first + k] : nullptr;
}

bool CFormatXML::Entry(int key, int k, std::string& text) const {
  const CFormatXMLEntry* entry = Entry(key, k);
  if (entry != nullptr) text = entry->text;
  return entry != nullptr;
}

int CFormatXML::Match(int key, std::string_view text) const {
  if (key < 1 || key > header_key::kCount || Utf8Length(text) >= kMaxMatchLength) return 0;
  const CRange& range = ranges_[key];
  for (std::size_t i = range.first; i < range.first + range.count; ++i) {
    // An empty name would fit every text.
    if (entries_[i].text.empty()) continue;
    // The first name with any relation wins, not the best: with names "Betrag" then "Betrag EUR",
    // the text "Betrag EUR" scores 5 from the first and never reaches the 10 of the second.
    if (const int score = Relation(text, entries_[i].text); score > 0) return score;
  }
  return 0;
}

// The program may be installed under another prefix than the one it was
// built for, or moved with its prefix: next to the running program comes
// first (the build folder has the same layout). A program run from a build
// folder without that copy reads the source tree's.
std::filesystem::path InstalledFormatXML() {
  std::vector<std::filesystem::path> candidates;
  std::error_code error;
  // /proc/self/exe gives the program's path on Linux; for /opt/p/bin/prog the first candidate is
  // /opt/p/share/pellwick/ followed by kFormatXmlFileName.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) candidates.push_back(program.parent_path().parent_path() / "share" / "pellwick" / kFormatXmlFileName);
  candidates.emplace_back(PELLWICK_INSTALLED_FORMAT_XML);
  candidates.emplace_back(PELLWICK_SOURCE_FORMAT_XML);
  for (const std::filesystem::path& candidate : candidates)
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  // With no candidate present, the build's install path is still returned; Read then finds nothing
  // and leaves the lists empty.
  return PELLWICK_INSTALLED_FORMAT_XML;
}
