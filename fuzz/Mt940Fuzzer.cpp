// libFuzzer entry: every input is one MT940 file (see Mt940FuzzInput.h).
#include <cstddef>
#include <cstdint>

#include "fuzz/Mt940FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)ReadMt940Bytes(data, size);
  return 0;
}
