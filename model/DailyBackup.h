#pragma once

// CDailyBackup: a copy of the database once a day, so that a mistake never
// costs more than a day's work. Before the first write of a day (by the
// installed clock) the database as it stands is copied with SQLite's online
// backup into the folder "Sicherungen" beside it, as
// "Pellwick-YYYY-MM-DD.db"; the newest kNumberOfBackups copies are kept,
// the one just made always among them.
// A copy that exists already for today counts as made, also from an earlier
// run of the program that day.
//
// A failing copy (full disk, read-only folder) goes to the debug log and is
// shown once per run as a warning; the write goes on all the same: losing
// the backup must never lose the user's input.
// User-interface thread only.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "storage/Date.h"

class CDatabase;
class CDebugLog;

inline constexpr const char* kBackupFolderName = "Sicherungen";
inline constexpr std::size_t kNumberOfBackups = 10;

class CDailyBackup {
 public:
  // REQUIRES: database and log outlive this object.
  CDailyBackup(CDatabase& database, CDebugLog& log);

  // Makes today's copy unless it was made or tried already today.
  void BeforeWrite();

  // The folder of the copies of the database at databasePath.
  static std::filesystem::path FolderFor(const std::filesystem::path& databasePath);
  // The copy of that day.
  static std::filesystem::path FileFor(const std::filesystem::path& databasePath, CDate day);
  // The copies there are, oldest first.
  static std::vector<std::filesystem::path> Existing(const std::filesystem::path& databasePath);
  // The newest copy, if any.
  static std::optional<std::filesystem::path> Newest(const std::filesystem::path& databasePath);

 private:
  void MakeCopy(const std::filesystem::path& target);
  // Keeps the copy just made and the newest others up to kNumberOfBackups.
  void RemoveOldCopies(const std::filesystem::path& made);
  void ReportFailure(const std::string& reason);

  CDatabase& database_;
  CDebugLog& log_;
  std::optional<CDate> handledDay_;
  bool failureShown_ = false;
};
