#include "fuzz/CamtFuzzInput.h"

#include "import/reading/CamtReader.h"

int ReadCamtBytes(std::string_view bytes) {
  // The recognition and the reading each see every input: a file the
  // recognition turns away must not break the reader either.
  (void)LooksLikeCamt(bytes);
  const CStatementRead read = ReadCamt(bytes, "fuzz.xml", 1);
  return static_cast<int>(read.records.size());
}

int ReadCamtBytes(const std::uint8_t* data, std::size_t size) {
  return ReadCamtBytes(std::string_view(reinterpret_cast<const char*>(data), size));
}
