/*
 * Turns a bank file's bytes into UTF-8. DecodeBankFileText first checks for a UTF-16 byte order
 * mark, then strips a UTF-8 one, keeps input that passes the strict UTF-8 check, and otherwise
 * maps each byte through Windows-1252. The UTF-16 and Windows-1252 paths both write through
 * AppendUtf8. Because the UTF-8 check runs SequenceLength over the whole input, one bad sequence
 * sends the entire file down the Windows-1252 path. LooksLikeBinary is a separate test on raw
 * 8-bit bytes.
 */
#include "import/reading/TextDecoding.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The characters of the bytes 0x80 ... 0x9F in Windows-1252; 0xA0 ... 0xFF
// are the Latin-1 characters of the same number.
constexpr std::array<char32_t, 32> kCp1252Upper = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // € ‚ ƒ „ … † ‡
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,  // ˆ ‰ Š ‹ Œ   Ž
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //   ‘ ’ “ ” • – —
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,  // ˜ ™ š › œ   ž Ÿ
};

// Only 0x80 to 0x9F differ from Latin-1; any other byte is its own code point, so 0xE4 gives
// U+00E4.
char32_t Cp1252Character(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kCp1252Upper[byte - 0x80];
  return byte;
}

// The byte count depends on the size of the code point; for example, U+20AC is below 0x10000 and
// gives the three bytes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";
constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The text after a UTF-16 byte order mark; a lone surrogate and an odd last
// byte become U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  const auto unitAt = [&](std::size_t at) -> char32_t {
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    // Builds a 16-bit unit from two bytes in the order the mark named; callers must keep at + 1
    // inside the bytes.
    return bigEndian ? (first << 8) | second : (second << 8) | first;
  };
  std::string out;
  out.reserve(bytes.size() / 2);
  std::size_t at = 0;
  for (; at + 1 < bytes.size(); at += 2) {
    const char32_t unit = unitAt(at);
    // A high surrogate joins a following low one: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
    // 0x1F600, and the second unit is skipped.
    if (IsHighSurrogate(unit) && at + 3 < bytes.size() && IsLowSurrogate(unitAt(at + 2))) {
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(at + 2) - 0xDC00));
      at += 2;
    } else {
      AppendUtf8(out, IsHighSurrogate(unit) || IsLowSurrogate(unit) ? kReplacement : unit);
    }
  }
  // The loop stops with at below the size only when the byte count is odd.
  if (at < bytes.size()) AppendUtf8(out, kReplacement);
  return out;
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed sequence starting at `at`, or 0.
std::size_t SequenceLength(std::string_view bytes, std::size_t at) {
  const auto lead = static_cast<unsigned char>(bytes[at]);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;  // the range of the second byte, which rules
  unsigned char high = 0xBF; // out overlong forms and surrogates
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // E0 needs a second byte from A0 up, so nothing below U+0800 is written in three bytes; ED
    // stops at 9F, which excludes the surrogates.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    // F0 from 90 up rules out overlong four-byte forms, and F4 up to 8F caps at U+10FFFF; leads
    // C0, C1 and F5 up fall to the else branch.
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the input counts as malformed.
  if (at + length > bytes.size()) return 0;
  const auto second = static_cast<unsigned char>(bytes[at + 1]);
  if (second < low || second > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (!IsContinuation(static_cast<unsigned char>(bytes[at + i]))) return 0;
  return length;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  // The extra eighth makes room for bytes that grow to two or three UTF-8 bytes; it is only a
  // hint.
  out.reserve(bytes.size() + bytes.size() / 8);
  for (std::size_t at = 0; at < bytes.size();) {
    // Runs of ASCII are the same in both encodings.
    std::size_t end = at;
    while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) < 0x80) ++end;
    out.append(bytes.substr(at, end - at));
    if (end == bytes.size()) break;
    AppendUtf8(out, Cp1252Character(static_cast<unsigned char>(bytes[end])));
    at = end + 1;
  }
  return out;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = SequenceLength(bytes, at);
    // One malformed sequence makes the whole input invalid.
    if (length == 0) return false;
    at += length;
  }
  return true;
}

bool IsUtf16Text(std::string_view bytes) {
  return bytes.starts_with(kUtf16LittleEndianMark) || bytes.starts_with(kUtf16BigEndianMark);
}

std::string DecodeBankFileText(std::string_view bytes) {
  // UTF-16 is decided by the mark alone, and the two mark bytes are skipped before conversion.
  if (IsUtf16Text(bytes)) return Utf16ToUtf8(bytes.substr(2), bytes.starts_with(kUtf16BigEndianMark));
  if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());
  if (IsValidUtf8(bytes)) return std::string(bytes);
  return Cp1252ToUtf8(bytes);
}

bool LooksLikeBinary(std::string_view bytes) {
  std::size_t controls = 0;
  for (const char byte : bytes) {
    const auto c = static_cast<unsigned char>(byte);
    if (c == 0) return true;
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') ++controls;
  }
  // Two controls in 150 bytes give 200 > 150, so true; empty input gives 0 > 0, so false.
  return controls * 100 > bytes.size();
}
