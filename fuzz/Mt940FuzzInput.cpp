/*
 * Feeds one input to the MT940 recognition and reader, then checks each record against the
 * reader's promises and aborts on any breach: a positive line number and occurrence, an identity,
 * an amount of zero when none was read, and at least one listed problem once any record is
 * damaged.
 */
#include "fuzz/Mt940FuzzInput.h"

#include <cstdlib>

#include "import/reading/Mt940Reader.h"

namespace {

// A broken promise is a finding: abort, so the fuzzer keeps the input.
void Require(bool promise) {
  if (!promise) std::abort();
}

}  // namespace

int ReadMt940Bytes(std::string_view bytes) {
  (void)LooksLikeMt940(bytes);
  const CStatementRead read = ReadMt940(bytes, "fuzz.sta", 1);
  bool damaged = false;
  for (const auto& record : read.records) {
    Require(record->lineNumber > 0 && !record->identity.empty() && record->occurrence > 0);
    Require(record->amountRead || record->amount == 0.0);
    damaged = damaged || !record->readProblem.empty();
  }
  Require(!damaged || !read.problems.empty());
  return static_cast<int>(read.records.size());
}

int ReadMt940Bytes(const std::uint8_t* data, std::size_t size) {
  return ReadMt940Bytes(std::string_view(reinterpret_cast<const char*>(data), size));
}
