#include "import/reading/StatementFiles.h"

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
