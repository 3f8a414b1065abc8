#include "import/reading/StatementFiles.h"

#include <algorithm>

#include "import/reading/CamtReader.h"

namespace {

constexpr CStatementReader kReaders[] = {
    {kCamtFormatName, &LooksLikeCamt, &ReadCamt},
};

}  // namespace

std::span<const CStatementReader> StatementReaders() { return kReaders; }

const CStatementReader* StatementReaderFor(std::string_view bytes) {
  for (const CStatementReader& reader : StatementReaders())
    if (reader.looksLike(bytes)) return &reader;
  return nullptr;
}

bool IsStatementFormatName(std::string_view name) {
  const std::span<const CStatementReader> readers = StatementReaders();
  return std::any_of(readers.begin(), readers.end(),
                     [name](const CStatementReader& reader) { return reader.formatName == name; });
}
