// libFuzzer entry: every input is one CAMT file or ZIP archive (see
// CamtFuzzInput.h).
#include <cstddef>
#include <cstdint>

#include "fuzz/CamtFuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)ReadCamtBytes(data, size);
  return 0;
}
