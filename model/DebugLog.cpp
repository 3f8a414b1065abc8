/*
 * Writes one-line entries to a log file that is truncated on opening and flushed after each line,
 * with a line marking the open and the close.
 */
#include "model/DebugLog.h"

#include <string>

#include "storage/PrivateFiles.h"

namespace {

constexpr std::string_view kOpenedLine = "Debugdatei geöffnet.";
constexpr std::string_view kClosedLine = "Debugdatei geschlossen.";

std::string OneLine(std::string_view text) {
  std::string line(text);
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return line;
}

}  // namespace

CDebugLog::~CDebugLog() {
  if (IsOpen()) Write(kClosedLine);
}

int CDebugLog::Open(const std::filesystem::path& fileName) {
  file_ = OpenPrivateForWriting(fileName);
  // fileName_ is recorded even when opening fails, so FileName reports the path that was tried.
  fileName_ = fileName;
  if (!IsOpen()) return 0;
  Write(kOpenedLine);
  return 1;
}

void CDebugLog::Write(std::string_view line) {
  if (!IsOpen()) return;
  // The line feed is appended after OneLine, so it is the only break in the written text.
  const std::string text = OneLine(line) + '\n';
  std::fwrite(text.data(), 1, text.size(), file_.get());
  std::fflush(file_.get());
}
