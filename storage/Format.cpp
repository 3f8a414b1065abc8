/*
 * Converts numbers to and from text for SQL and for German display, counts and cuts UTF-8 text,
 * and quotes SQL texts and names. FormatFixed is the base of the other formatters. The German
 * parser rewrites its input into the plain form and hands it to ParseNumber, which returns 0.0 for
 * any text it cannot read.
 */
#include "storage/Format.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

namespace {

bool IsContinuationByte(char c)
{
    // UTF-8 continuation bytes have the bit pattern 10xxxxxx; every other byte starts a character.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsPlainNameCharacter(char c, bool first)
{
    // A plain name is ASCII letters and underscores, plus digits anywhere but first.
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    return letter || (!first && c >= '0' && c <= '9');
}

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Inserts a point between each group of three digits, counted from the right.
std::string GroupThousands(std::string_view digits)
{
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // For "1234567" a point goes before the indices where 6 and 3 digits remain, giving
        // "1.234.567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped.push_back('.');
        grouped.push_back(digits[i]);
    }
    return grouped;
}

}  // namespace

std::string FormatFixed(double value, int decimals)
{
    // Enough for the 309 integer digits of the largest double plus decimals.
    char buffer[400];
    // Decimals are clamped to 0..60. A result that does not fit the buffer throws below instead of
    // being cut.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                      decimals < 0 ? 0 : (decimals > 60 ? 60 : decimals));
    if (result.ec != std::errc())
        throw std::invalid_argument("FormatFixed: Zahl zu lang");
    return std::string(buffer, result.ptr);
}

std::string FormatAmount(double value)
{
    return FormatFixed(value, 2);
}

double ParseNumber(std::string_view text)
{
    std::size_t pos = 0;
    // Leading blanks are skipped; trailing ones are left to from_chars, which stops at them.
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    // from_chars would also accept "inf" and "nan"; a number text here is
    // digits and a point only.
    if (pos >= text.size() || !((text[pos] >= '0' && text[pos] <= '9') || text[pos] == '.'))
        return 0.0;
    double value = 0.0;
    const auto result = std::from_chars(text.data() + pos, text.data() + text.size(), value);
    // Overflow (an error code) and non-finite results give 0.0. Text after the number is ignored,
    // so "12abc" gives 12.
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0.0;
    return negative ? -value : value;
}

std::string FormatGermanNumber(double value, int decimals)
{
    // The absolute value is formatted so the sign stays outside the grouping: -1234.5 with 2
    // decimals gives "1234.50", then "-1.234,50".
    const std::string plain = FormatFixed(std::fabs(value), decimals);
    const std::size_t point = plain.find('.');
    std::string text = value < 0 ? "-" : "";
    // With 0 decimals there is no point, and substr(0, npos) takes all the digits.
    text += GroupThousands(std::string_view(plain).substr(0, point));
    if (point != std::string::npos) {
        text += ',';
        text += std::string_view(plain).substr(point + 1);
    }
    return text;
}

double ParseGermanNumber(std::string_view text)
{
    std::string plain;
    plain.reserve(text.size());
    for (char c : text) {
        // Points are read as grouping and dropped, and the comma becomes the decimal point:
        // "1.234,5" becomes "1234.5".
        if (c == ',')
            plain.push_back('.');
        else if (c != '.')
            plain.push_back(c);
    }
    return ParseNumber(plain);
}

std::size_t Utf8Length(std::string_view text)
{
    std::size_t length = 0;
    for (char c : text)
        length += IsContinuationByte(c) ? 0 : 1;
    return length;
}

std::string TruncateUtf8(std::string_view text, std::size_t maxChars)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsContinuationByte(text[i]))
            continue;
        // For "äbc" with maxChars 2, 'ä' and 'b' are counted, and at 'c' (byte 3) the text is cut
        // to "äb".
        if (characters == maxChars)
            return std::string(text.substr(0, i));
        ++characters;
    }
    return std::string(text);
}

std::string QuoteSqlText(std::string_view text)
{
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.push_back('\'');
    for (char c : text) {
        // NUL bytes are dropped from the quoted text.
        if (c == '\0')
            continue;
        // A single quote is doubled: it's becomes 'it''s'.
        if (c == '\'')
            quoted.push_back('\'');
        quoted.push_back(c);
    }
    quoted.push_back('\'');
    return quoted;
}

bool SameSqlName(std::string_view a, std::string_view b)
{
    // Case is folded for ASCII letters only, byte by byte.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

std::string QuoteSqlName(std::string_view name)
{
    // An empty name is never plain, so it is bracketed as "[]".
    bool plain = !name.empty();
    for (std::size_t i = 0; i < name.size() && plain; ++i)
        plain = IsPlainNameCharacter(name[i], i == 0);
    if (plain)
        return std::string(name);
    // A ']' would end the bracketed name early, so such names are refused.
    if (name.find(']') != std::string_view::npos)
        throw std::invalid_argument("QuoteSqlName: Name mit ']' nicht zulässig");
    // Appended piece by piece: GCC 12 at -O3 mistakes "[" + std::string for
    // an overlapping copy (-Wrestrict).
    std::string quoted(1, '[');
    quoted.append(name).push_back(']');
    return quoted;
}
