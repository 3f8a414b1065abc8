#pragma once
// One bank file's bytes through everything that reads an unknown bank file:
// decoding, the cell table with its quoting and continued lines, the number,
// date and sign tests, the three reading passes with a fixed format, and the
// recognition with its engine run. Nothing touches a database or a file.
// Shared by the fuzzing target and the test that replays the inputs that
// once failed.

#include <cstddef>
#include <cstdint>
#include <string_view>

class CFormatXML;

// The header names the shipped format.xml gives; loaded once.
const CFormatXML& FuzzHeaderNames();

// The first byte picks one of the fixed formats and the separator (choice
// modulo 4: ";", ",", tab, "|"); the rest is the file. Any input must come
// back without a crash, a leak or a hang. Returns how many records the
// recognised layout read (0 when the layout was not recognised).
int ReadBankFileBytes(std::string_view bytes);
int ReadBankFileBytes(const std::uint8_t* data, std::size_t size);
