#include "import/reading/Mt940Purpose.h"

#include <algorithm>
#include <array>
#include <vector>

#include "import/reading/BankText.h"
#include "storage/Format.h"

namespace {

// The width of a purpose or name field of the structured form.
constexpr std::size_t kSubfieldWidth = 27;

constexpr std::array<std::string_view, 12> kSepaKeys{"EREF+", "KREF+", "MREF+", "CRED+", "DEBT+", "COAS+",
                                                     "OAMT+", "SVWZ+", "ABWA+", "ABWE+", "IBAN+", "BIC+"};
// What banks and payers write for "no reference".
constexpr std::array<std::string_view, 2> kNoValue{"NONREF", "NOTPROVIDED"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsAlnum(char c) { return IsDigit(c) || IsUpper(c) || (c >= 'a' && c <= 'z'); }

struct CSubfield {
  int code = 0;
  std::string_view text;
};

// A text joined of parts, with the places where each part began. A part
// that was cut at its width runs on into the next without a blank.
struct CJoinedText {
  std::string text;
  std::vector<std::size_t> starts;
  bool previousCut = true;

  void Add(std::string_view part, bool cut) {
    if (!previousCut && !text.empty() && text.back() != ' ' && !part.empty() && part.front() != ' ')
      text.push_back(' ');
    starts.push_back(text.size());
    text.append(part);
    previousCut = cut;
  }
};

void AppendWord(std::string& text, std::string_view word) {
  word = TrimBlanks(word);
  if (word.empty()) return;
  if (!text.empty()) text.push_back(' ');
  text.append(word);
}

// The separator of the structured form: the character after the
// three-digit code when two digits follow it ("166?00", "835/20"); 0 for
// free text.
char SeparatorOf(std::string_view text) {
  if (text.size() < 6 || !IsDigit(text[0]) || !IsDigit(text[1]) || !IsDigit(text[2])) return 0;
  const char separator = text[3];
  if (IsAlnum(separator) || separator == ' ' || !IsDigit(text[4]) || !IsDigit(text[5])) return 0;
  return separator;
}

std::vector<CSubfield> SubfieldsOf(std::string_view text, char separator) {
  std::vector<CSubfield> subfields;
  std::size_t at = 3;
  while (at < text.size()) {
    std::size_t next = at + 1;
    while (next < text.size() && !(text[next] == separator && next + 2 < text.size() && IsDigit(text[next + 1]) &&
                                   IsDigit(text[next + 2])))
      ++next;
    subfields.push_back({(text[at + 1] - '0') * 10 + (text[at + 2] - '0'), text.substr(at + 3, next - at - 3)});
    at = next;
  }
  return subfields;
}

bool IsPurposeCode(int code) { return (code >= 20 && code <= 29) || (code >= 60 && code <= 63); }

bool IsKnownCode(int code) { return code == 0 || code == 10 || (code >= 20 && code <= 34) || IsPurposeCode(code); }

// A separator other than "?" must open two fields at least before the text
// counts as structured: "123/45 Stück" is free text.
bool IsStructured(const std::vector<CSubfield>& subfields, char separator) {
  return !subfields.empty() && IsKnownCode(subfields.front().code) && (separator == '?' || subfields.size() >= 2);
}

bool IsNameCode(int code) { return code == 32 || code == 33; }

// The fields of the codes joined in the order of their codes.
void JoinSubfields(const std::vector<CSubfield>& subfields, bool (*wanted)(int code), CJoinedText& joined) {
  std::vector<CSubfield> parts;
  for (const CSubfield& subfield : subfields)
    if (wanted(subfield.code)) parts.push_back(subfield);
  std::stable_sort(parts.begin(), parts.end(), [](const CSubfield& a, const CSubfield& b) { return a.code < b.code; });
  for (const CSubfield& part : parts) joined.Add(part.text, Utf8Length(part.text) >= kSubfieldWidth);
}

std::string_view OneSubfield(const std::vector<CSubfield>& subfields, int code) {
  for (const CSubfield& subfield : subfields)
    if (subfield.code == code) return TrimBlanks(subfield.text);
  return {};
}

std::string CounterAccountOf(const std::vector<CSubfield>& subfields) {
  const std::string_view bank = OneSubfield(subfields, 30);
  const std::string_view account = OneSubfield(subfields, 31);
  if (account.empty() || bank.empty() || HasIbanForm(account)) return std::string(account);
  std::string both(bank);
  both.push_back('/');
  both.append(account);
  return both;
}

// Where a SEPA key begins: at the start, after a blank or where a field
// or line began.
struct CKeyAt {
  std::size_t at = 0;
  std::string_view key;
};

std::vector<CKeyAt> SepaKeysOf(const CJoinedText& joined) {
  std::vector<CKeyAt> keys;
  const std::string_view text = joined.text;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // Every key ends in "+" after three or four letters.
    const bool plusFollows =
        (at + 3 < text.size() && text[at + 3] == '+') || (at + 4 < text.size() && text[at + 4] == '+');
    if (!plusFollows) continue;
    const bool canBegin = at == 0 || text[at - 1] == ' ' ||
                          std::binary_search(joined.starts.begin(), joined.starts.end(), at);
    if (!canBegin) continue;
    for (const std::string_view key : kSepaKeys)
      if (text.substr(at).starts_with(key)) keys.push_back({at, key});
  }
  return keys;
}

void TakeSepaValue(std::string_view key, std::string_view value, CMt940Purpose& purpose, std::string& sepaPurpose,
                   std::string& others) {
  if (key == "EREF+") purpose.endToEndId = value;
  else if (key == "MREF+") purpose.mandateId = value;
  else if (key == "CRED+") purpose.creditorId = value;
  else if (key == "SVWZ+") AppendWord(sepaPurpose, value);
  else if (key == "IBAN+" && purpose.counterAccount.empty()) purpose.counterAccount = value;
  else if (key != "IBAN+" && key != "BIC+" && !value.empty() &&
           std::find(kNoValue.begin(), kNoValue.end(), value) == kNoValue.end()) {
    std::string written(key);
    written.append(value);
    AppendWord(others, written);
  }
}

// The purpose with the SEPA keys taken out: what stands before the first
// key, the "SVWZ+" text, then the keys that have no field of their own as
// they were written.
void ReadPurpose(const CJoinedText& joined, CMt940Purpose& purpose) {
  const std::vector<CKeyAt> keys = SepaKeysOf(joined);
  const std::string_view text = joined.text;
  if (keys.empty()) {
    purpose.purpose = TrimBlanks(text);
    return;
  }
  std::string sepaPurpose;
  std::string others;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::size_t begin = keys[i].at + keys[i].key.size();
    const std::size_t end = i + 1 < keys.size() ? keys[i + 1].at : text.size();
    TakeSepaValue(keys[i].key, TrimBlanks(text.substr(begin, end - begin)), purpose, sepaPurpose, others);
  }
  AppendWord(purpose.purpose, text.substr(0, keys.front().at));
  AppendWord(purpose.purpose, sepaPurpose);
  AppendWord(purpose.purpose, others);
}

void ReadStructured(const std::vector<CSubfield>& subfields, std::string_view code, CMt940Purpose& purpose) {
  purpose.postingText = OneSubfield(subfields, 0);
  if (purpose.postingText.empty()) purpose.postingText = code;
  CJoinedText name;
  JoinSubfields(subfields, IsNameCode, name);
  purpose.counterpartName = TrimBlanks(name.text);
  purpose.counterAccount = CounterAccountOf(subfields);
  CJoinedText lines;
  JoinSubfields(subfields, IsPurposeCode, lines);
  ReadPurpose(lines, purpose);
}

}  // namespace

bool HasIbanForm(std::string_view text) {
  if (text.size() < 15 || text.size() > 34 || !IsUpper(text[0]) || !IsUpper(text[1]) || !IsDigit(text[2]) ||
      !IsDigit(text[3]))
    return false;
  return std::all_of(text.begin() + 4, text.end(), [](char c) { return IsDigit(c) || IsUpper(c); });
}

CMt940Purpose ParseMt940Purpose(const CMt940Field& field) {
  CMt940Purpose purpose;
  std::string whole;
  for (const std::string_view line : field.lines) whole.append(line);
  const char separator = SeparatorOf(whole);
  if (separator != 0) {
    const std::vector<CSubfield> subfields = SubfieldsOf(whole, separator);
    if (IsStructured(subfields, separator)) {
      ReadStructured(subfields, std::string_view(whole).substr(0, 3), purpose);
      return purpose;
    }
  }
  CJoinedText text;
  for (std::size_t i = 0; i < field.lines.size(); ++i) text.Add(field.lines[i], field.LineIsFull(i));
  ReadPurpose(text, purpose);
  return purpose;
}
