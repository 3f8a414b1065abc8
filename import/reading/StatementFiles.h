#pragma once
// The readers of structured bank statements: files that say exactly what
// each booking is (CAMT documents and their ZIP archives, MT940 and MT942 files), recognised by
// their content and read without a format, the engine or "format.xml".
//
// Each reader names the import format its records are read under: a format
// the program keeps for that kind of file (made on demand, bound to no file
// name and chosen by none), so that the import rules, their format
// criterion and the UserImport rows treat its records as those of any
// other format. A further reader is one more entry in the list.

#include <span>
#include <string>
#include <string_view>

#include "import/reading/StatementRead.h"

inline constexpr std::string_view kCamtFormatName = "CAMT (ISO 20022)";
inline constexpr std::string_view kMt940FormatName = "MT940";

struct CStatementReader {
  // The name of the import format the records are read under.
  std::string_view formatName;
  // Whether the bytes are a file of this kind.
  bool (*looksLike)(std::string_view bytes);
  // Reads the file's bytes; `fileName` names it in the messages.
  CStatementRead (*read)(std::string_view bytes, const std::string& fileName, int fileNumber);
};

// Every reader, in the order they are asked.
std::span<const CStatementReader> StatementReaders();

// The reader that takes the bytes; null when they are no structured
// statement (a CSV file, say).
const CStatementReader* StatementReaderFor(std::string_view bytes);
