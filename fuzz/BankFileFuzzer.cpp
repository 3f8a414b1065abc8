// libFuzzer entry: every input is one bank file (see BankFileFuzzInput.h).
#include <cstddef>
#include <cstdint>

#include "fuzz/BankFileFuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)ReadBankFileBytes(data, size);
  return 0;
}
