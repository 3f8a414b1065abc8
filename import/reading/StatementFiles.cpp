/*
 * Lists the structured-statement readers in a fixed table and returns the first whose content test
 * accepts a file's bytes, CAMT asked before MT940; if none accepts them, null.
 */
#include "import/reading/StatementFiles.h"

#include "import/reading/CamtReader.h"
#include "import/reading/Mt940Reader.h"

namespace {

constexpr CStatementReader kReaders[] = {
    {kCamtFormatName, &LooksLikeCamt, &ReadCamt},
    {kMt940FormatName, &LooksLikeMt940, &ReadMt940},
};

}  // namespace

std::span<const CStatementReader> StatementReaders() { return kReaders; }

const CStatementReader* StatementReaderFor(std::string_view bytes) {
  for (const CStatementReader& reader : StatementReaders())
    if (reader.looksLike(bytes)) return &reader;
  return nullptr;
}
