#pragma once
// One file's bytes through the MT940 reading: the recognition by content,
// then the reader with its blocks, booking lines, balances and purpose
// fields, whatever the recognition said. Nothing touches a database or a
// file. Shared by the fuzzing target and the test that replays the inputs
// that once failed.

#include <cstddef>
#include <cstdint>
#include <string_view>

// Any input must come back without a crash, a leak or a hang; the records
// must keep the reader's promises (a line number, an identity, a problem
// named for every damaged record), or the process aborts. Returns how many
// records were read.
int ReadMt940Bytes(std::string_view bytes);
int ReadMt940Bytes(const std::uint8_t* data, std::size_t size);
