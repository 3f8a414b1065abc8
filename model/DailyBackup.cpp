/*
 * Makes a dated copy of the database before the first write of each day, keeps a bounded set of
 * copies, and reports failures. BeforeWrite checks the day against handledDay_. MakeCopy writes
 * the copy under a ".tmp" name and renames it, then RemoveOldCopies prunes by name order through
 * Existing. An exception from MakeCopy or RemoveOldCopies goes to ReportFailure. The static
 * helpers derive every path from the database path alone.
 */
#include "model/DailyBackup.h"

#include <algorithm>
#include <exception>
#include <system_error>

#include "model/Clock.h"
#include "model/DebugLog.h"
#include "model/Messages.h"
#include "storage/Database.h"
#include "storage/PrivateFiles.h"
#include "storage/StrFormat.h"

namespace {

constexpr std::string_view kFileFormat = "Pellwick-%04d-%02d-%02d.db";
constexpr std::string_view kMadeLine = "Sicherung der Datenbank erstellt: %s";
constexpr std::string_view kRemovedLine = "Alte Sicherung gelöscht: %s";
constexpr std::string_view kFailedLine = "Sicherung der Datenbank fehlgeschlagen: %s";
constexpr std::string_view kFailedText =
    "Die tägliche Sicherung der Datenbank in den Ordner \"%s\" ist fehlgeschlagen: %s\n"
    "Ihre Eingaben werden trotzdem gespeichert. Bitte prüfen Sie den freien Platz und die Rechte des Ordners.";

// "Pellwick-2009-03-15.db": the fixed letters and a date's digits.
bool IsBackupName(const std::string& name) {
  // Each '0' in the pattern stands for any digit and every other character must match exactly, so
  // a partial copy with its ".tmp" suffix already fails the size check.
  static const std::string pattern = "Pellwick-0000-00-00.db";
  if (name.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const bool digitWanted = pattern[i] == '0';
    const bool isDigit = name[i] >= '0' && name[i] <= '9';
    if (digitWanted ? !isDigit : name[i] != pattern[i]) return false;
  }
  return true;
}

}  // namespace

CDailyBackup::CDailyBackup(CDatabase& database, CDebugLog& log) : database_(database), log_(log) {}

std::filesystem::path CDailyBackup::FolderFor(const std::filesystem::path& databasePath) {
  return databasePath.parent_path() / kBackupFolderName;
}

std::filesystem::path CDailyBackup::FileFor(const std::filesystem::path& databasePath, CDate day) {
  return FolderFor(databasePath) / StrFormat(kFileFormat, day.Year(), day.Month(), day.Day());
}

std::vector<std::filesystem::path> CDailyBackup::Existing(const std::filesystem::path& databasePath) {
  std::vector<std::filesystem::path> copies;
  std::error_code error;
  // A folder that cannot be opened gives an empty list instead of an exception.
  for (std::filesystem::directory_iterator it(FolderFor(databasePath), error), end; !error && it != end;
       it.increment(error)) {
    if (IsBackupName(it->path().filename().string()) && it->is_regular_file(error)) copies.push_back(it->path());
  }
  // The date in the name sorts as text.
  std::sort(copies.begin(), copies.end());
  return copies;
}

std::optional<std::filesystem::path> CDailyBackup::Newest(const std::filesystem::path& databasePath) {
  const auto copies = Existing(databasePath);
  if (copies.empty()) return std::nullopt;
  return copies.back();
}

void CDailyBackup::BeforeWrite() {
  const CDate today = Today();
  // handledDay_ is set before the copy is tried, so a failed copy is not tried again by this
  // object until the date changes.
  if (handledDay_ == today) return;
  handledDay_ = today;
  const std::filesystem::path target = FileFor(database_.Path(), today);
  std::error_code error;
  // A copy for today left by an earlier run counts as made. When exists fails it returns false
  // with error set, and the copy is attempted.
  if (std::filesystem::exists(target, error)) return;
  try {
    MakeCopy(target);
    RemoveOldCopies(target);
  } catch (const std::exception& failure) {
    ReportFailure(failure.what());
  }
}

void CDailyBackup::MakeCopy(const std::filesystem::path& target) {
  if (!CreatePrivateFolder(target.parent_path()))
    throw std::system_error(errno, std::generic_category(),
                            StrFormat("Der Ordner \"%s\" kann nicht angelegt werden", target.parent_path().string()));
  // Under another name until complete, so a copy cut short by a full disk
  // or a crash is never taken for today's.
  std::filesystem::path partial = target;
  partial += ".tmp";
  std::error_code error;
  std::filesystem::remove(partial, error);
  database_.BackupTo(partial.string());
  std::filesystem::rename(partial, target, error);
  // When the rename fails, the partial file is removed and the error is thrown on to BeforeWrite.
  if (error) {
    std::filesystem::remove(partial, error);
    throw std::system_error(error, StrFormat("Die Sicherung \"%s\" kann nicht angelegt werden", target.string()));
  }
  log_.WriteFormatted(kMadeLine, target.string());
}

void CDailyBackup::RemoveOldCopies(const std::filesystem::path& made) {
  // The copy just made stays whatever the names of the others say: copies
  // dated after today (a clock that was once ahead) sort behind it.
  auto copies = Existing(database_.Path());
  // Taking the new copy out of the list first keeps it out of the pruning, wherever its name
  // sorts.
  std::erase(copies, made);
  if (copies.size() < kNumberOfBackups) return;
  // This keeps the newest kNumberOfBackups - 1 others besides the new copy. For example, with 12
  // others, resize leaves 12 - 9 = 3, the oldest, for removal.
  copies.resize(copies.size() - (kNumberOfBackups - 1));
  for (const auto& old : copies) {
    std::error_code error;
    // Only removals that succeed are logged.
    if (std::filesystem::remove(old, error)) log_.WriteFormatted(kRemovedLine, old.string());
  }
}

void CDailyBackup::ReportFailure(const std::string& reason) {
  log_.WriteFormatted(kFailedLine, reason);
  // The warning is shown once per object; later failures only reach the log.
  if (failureShown_) return;
  failureShown_ = true;
  WarningText(StrFormat(kFailedText, FolderFor(database_.Path()).string(), reason));
}
