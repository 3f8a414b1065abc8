#pragma once
// One file's bytes through the CAMT reader: the recognition by content, the
// XML document read with expat, and the ZIP archive with its members
// unpacked in pieces. Nothing touches a database or a file. Shared by the
// fuzzing target and the test that replays the inputs that once failed.

#include <cstddef>
#include <cstdint>
#include <string_view>

// Any input must come back without a crash, a leak or a hang. Returns how
// many records were read.
int ReadCamtBytes(std::string_view bytes);
int ReadCamtBytes(const std::uint8_t* data, std::size_t size);
