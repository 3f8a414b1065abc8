/*
 * Holds the single book-data instance that BookData() returns and drives start-up: the database is
 * located, opened or created, checked and upgraded, then the current book row is read with its
 * collections and the months of its loading window. Collections are swapped in whole through
 * ReplaceLoaded, so a load that throws keeps the previous list. Month stores and the book save
 * write inside one transaction and settle the in-memory records only after the commit, so a failed
 * write leaves them unsettled. The daily backup hooks the database's before-write callback only
 * after an existing database has been opened.
 */
#include "model/BookData.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "accounting/ContractPlannerOperations.h"
#include "accounting/MonthClosing.h"
#include "model/planner/ActionPlanner.h"
#include "model/ColorTable.h"
#include "model/DailyBackup.h"
#include "model/DatabaseLocation.h"
#include "model/FontTable.h"
#include "model/Messages.h"
#include "print/PrintJob.h"
#include "storage/DatabaseError.h"
#include "storage/PrivateFiles.h"
#include "storage/Result.h"
#include "storage/Schema.h"
#include "storage/StrFormat.h"
#include "storage/Transaction.h"

namespace {

// Set by the constructor and cleared by the destructor only while it still names that instance;
// BookData() dereferences it unchecked, so HasBookData is the way to test it.
CBookData* g_bookData = nullptr;

// Replaces a collection only once the new one is complete, so a failing load
// leaves the old one in place.
template <class List, class LoadFunction>
void ReplaceLoaded(std::unique_ptr<List>& list, LoadFunction load) {
  auto fresh = std::make_unique<List>();
  load(*fresh);
  list = std::move(fresh);
}

// Formatted with the full database path; an answer other than Yes ends start-up with
// kStartDeclined.
constexpr std::string_view kEmptyFileQuestion =
    "Die Datenbank \"%s\" ist eine leere Datei (0 Bytes). Soll darin ein neues Haushaltsbuch angelegt werden?\n"
    "Mit \"Nein\" wird das Programm beendet und die Datei bleibt, wie sie ist.";
// Takes the newest backup path first and the database path second, the order WithNewestBackup
// passes them.
constexpr std::string_view kNewestBackupText =
    "\n\nDie neueste Sicherung ist \"%s\". Um zu ihr zurückzukehren, beenden Sie das Programm und kopieren "
    "Sie sie an die Stelle von \"%s\".";
constexpr std::string_view kFailedStatementLine = "Fehlgeschlagene Anweisung: %s";

// The error of a database that cannot be opened, with the way back to its
// newest backup when there is one; its statement is in the log already.
CDatabaseError WithNewestBackup(const CDatabaseError& error, const std::string& path) {
  // Newest yields an optional path; without a backup the hint stays empty and the text is
  // unchanged.
  const auto newest = CDailyBackup::Newest(path);
  const std::string hint = newest ? StrFormat(kNewestBackupText, newest->string(), path) : std::string();
  // The engine message and code carry over unchanged; only the user-facing text gains the hint.
  return CDatabaseError(error.what() + hint, error.EngineMessage(), error.EngineCode());
}

CDatabaseLocation LocateOrThrow(const std::string& programDirectory) {
  const CLocationRead read = CProgramDirectory(programDirectory).LocateDatabase();
  // A failed lookup becomes a CDatabaseError whose text and engine message are both the lookup's
  // message, with code 0.
  if (!read.ok) throw CDatabaseError(read.message, read.message, 0);
  return read.location;
}

}  // namespace

// Dereferences the global directly; HasBookData tells whether that is valid.
CBookData& BookData() { return *g_bookData; }
bool HasBookData() { return g_bookData != nullptr; }

CBookData::CBookData(std::string programDirectory) : programDirectory_(std::move(programDirectory)) {
  RecreateCollections();
  maskData_ = std::make_unique<CMaskDataList>();
  // The global is set only after every collection exists, so a throwing allocation leaves it
  // untouched.
  g_bookData = this;
}

CBookData::~CBookData() {
  // Nothing is stored here: every screen has stored its own changes.
  accounts_.reset();
  entries_.reset();
  contracts_.reset();
  months_.reset();
  categories_.reset();
  units_.reset();
  forecast_.reset();
  planner_.reset();
  plannerOperations_.reset();
  questions_.reset();
  maskData_.reset();
  reports_.reset();
  debugLog_.reset();
  // The database goes before the backup because its before-write callback holds a raw pointer to
  // the backup; the other order would leave that pointer dangling while the database still exists.
  database_.reset();
  backup_.reset();
  // Deleting an instance that is no longer the registered one leaves the registration alone.
  if (g_bookData == this) g_bookData = nullptr;
}

// Null when planner_ is empty or holds another IReloadPlanner implementation, since the cast
// checks the dynamic type.
CActionPlanner* CBookData::Planner() { return dynamic_cast<CActionPlanner*>(planner_.get()); }

int CBookData::StartUp() {
  // Locating comes first, so a failed lookup throws before any folder is made or the log is
  // opened.
  const CDatabaseLocation location = LocateOrThrow(programDirectory_);
  ProcessColorTable().FillStandard();
  ProcessFontTable().FillStandard();
  // A folder that cannot be made fails below, naming the file.
  CreatePrivateFolder(location.directory);
  // The log is open before the database is touched, so a failed open can record its statement.
  debugLog_->Open(CProgramDirectory(programDirectory_).DebugLogPath());
  // Start-up installs its own planner and planner operations, replacing anything set earlier
  // through SetPlanner or SetPlannerOperations.
  planner_ = std::make_unique<CActionPlanner>(*this);
  plannerOperations_ = MakePlannerOperations(*this);
  // Stays 1 on every path but a fully loaded book: the declined empty file, the newly created
  // database, a missing book row and every throw.
  noBook_ = 1;
  std::error_code error;
  const bool emptyFile = IsEmptyFile(location.fullPath);
  if (emptyFile && QuestionText(StrFormat(kEmptyFileQuestion, location.fullPath), MessageButtons::YesNo) != kAnswerYes)
    return kStartDeclined;
  // Taken for an accepted empty file or a missing one; exists with an error_code returns false
  // when the check itself fails, so that case takes this branch too.
  if (emptyFile || !std::filesystem::exists(location.fullPath, error)) {
    // A database made in this run holds nothing to lose yet: no backups.
    backup_.reset();
    // Returns 0 without reading a book, leaving NoBook() at 1.
    database_ = CreateDatabase(location.fullPath);
    return 0;
  }
  try {
    OpenDatabase(location.fullPath);
  } catch (const CDatabaseError& failure) {
    // The rebuilt error is made only from text, engine message and code, so the statement is
    // logged here before the rethrow.
    if (!failure.Statement().empty()) debugLog_->WriteFormatted(kFailedStatementLine, failure.Statement());
    throw WithNewestBackup(failure, location.fullPath);
  }
  // Armed only after an existing database opened successfully; the create path above resets
  // backup_ and never reaches this.
  StartDailyBackup();
  // The database stays open and the backup armed even without a book row; LoadCurrentBook then
  // sets NoBook() to 1.
  if (!LoadCurrentBook()) return 0;
  noBook_ = 0;
  debugLog_->Write("Laden der Datenbank erfolgreich");
  return 1;
}

void CBookData::StartDailyBackup() {
  backup_ = std::make_unique<CDailyBackup>(*database_, *debugLog_);
  // The lambda captures the raw backup pointer, which stays valid only while backup_ holds the
  // same object; the destructor's order keeps that.
  database_->SetBeforeWrite([backup = backup_.get()] { backup->BeforeWrite(); });
}

void CBookData::OpenDatabase(const std::string& path) {
  // The connection stays in this local until the last line, so a throw from the integrity check,
  // the foreign-table check or the upgrade leaves database_ as it was.
  auto database = CDatabase::Open(path);
  // Damage on a page the start does not read would otherwise only show at
  // the first write, after "Laden der Datenbank erfolgreich".
  database->CheckIntegrity();
  debugLog_->Write("Connect zur Datenbank erfolgreich");
  // A database of another program is not turned into a household book.
  if (!database->TableNames().empty() && !database->TableExists("Haushaltsbuch"))
    throw CDatabaseError(StrFormat("Die Datei \"%s\" ist keine Datenbank des Haushaltsbuchs", path), {}, 0);
  // Write-ahead logging is on before the upgrade, so the schema upgrade already runs in that mode.
  database->EnableWriteAheadLog();
  UpgradeSchema(*database);
  database_ = std::move(database);
}

void CBookData::EnsureMonthCollections() {
  // Only missing collections are created; existing ones keep the months they hold.
  if (!accounts_) accounts_ = std::make_unique<CBestandsdatenList>();
  if (!entries_) entries_ = std::make_unique<CVorgangList>();
  if (!contracts_) contracts_ = std::make_unique<CVertragList>();
  if (!months_) months_ = std::make_unique<CMonatList>();
}

CMonthCollections CBookData::MonthCollections() {
  // The references point into the owned lists and stay valid only until a collection is replaced
  // or freed, as ReloadWholeBook does.
  EnsureMonthCollections(); return {*accounts_, *entries_, *contracts_}; }

void CBookData::RecreateCollections() {
  // Every book collection becomes empty; mask data, planner, database and log are left alone.
  accounts_ = std::make_unique<CBestandsdatenList>();
  entries_ = std::make_unique<CVorgangList>();
  contracts_ = std::make_unique<CVertragList>();
  months_ = std::make_unique<CMonatList>();
  categories_ = std::make_unique<CKategorieList>();
  units_ = std::make_unique<CEinheitList>();
  forecast_ = std::make_unique<CAusblickList>();
  reports_ = std::make_unique<CReportList>();
}

void CBookData::FreeCollections() {
  // forecast_ and maskData_ survive; the other accessors return null until recreated.
  categories_.reset();
  units_.reset();
  months_.reset();
  accounts_.reset();
  entries_.reset();
  contracts_.reset();
  reports_.reset();
}

int CBookData::LoadCurrentBook() {
  // With no book row nothing else is read, so the collections in memory stay as they were.
  if (!LoadBookRow()) {
    noBook_ = 1;
    return 0;
  }
  LoadBookCollections();
  ReloadMonthsToWindow();
  return 1;
}

bool CBookData::LoadBookRow() {
  std::optional<CHaushaltsbuchRow> row =
      ReadBookRow([](const CHaushaltsbuchRow& book) { return book.IsCurrentBook == 1; }, true);
  if (!row) return false;
  book_ = *row;
  // Later loads and stores use the row's own id from here on.
  currentBookId_ = book_.BuchId;
  return true;
}

std::optional<CHaushaltsbuchRow> CBookData::ReadBookRow(
    const std::function<bool(const CHaushaltsbuchRow&)>& wanted, bool lastWhenNone) {
  // One row object is reused, so after the loop it still holds the last row read, which the
  // lastWhenNone case returns.
  CHaushaltsbuchRow row;
  bool read = false;
  for (CResult result = database_->Query("select * from [Haushaltsbuch]"); !result.AtEnd(); result.MoveNext()) {
    row.ReadRow(result);
    read = true;
    if (wanted(row)) return row;
  }
  // With no rows at all nothing is returned, even when lastWhenNone is set.
  if (read && lastWhenNone) return row;
  return std::nullopt;
}

void CBookData::LoadBookCollections() {
  CDatabase& database = *database_;
  const int bookId = currentBookId_;
  // Each collection is replaced on its own; a throw in a later one leaves the earlier ones already
  // replaced.
  ReplaceLoaded(categories_, [&](CKategorieList& list) { list.LoadBook(database, bookId); });
  ReplaceLoaded(units_, [&](CEinheitList& list) { list.LoadBook(database, bookId); });
  LoadReports();
  // Months receive book_, so they see the row LoadBookRow just read.
  ReplaceLoaded(months_, [&](CMonatList& list) { list.Load(database, bookId, book_); });
}

// The two built-in rules are always there while a book is loaded, even
// when the user deleted or switched one off, also after a reload.
void CBookData::LoadReports() {
  // EnsureBuiltInRules runs inside the load, so reports_ is replaced only when both steps
  // succeeded.
  ReplaceLoaded(reports_, [&](CReportList& list) {
    list.LoadBook(*database_, currentBookId_);
    list.EnsureBuiltInRules();
  });
}

// Every month of the window is loaded, the others are not.
void CBookData::ReloadMonthsToWindow() {
  EnsureMonthCollections();
  // Month ids are counted as consecutive integers: a window of 5 to 7 loads 5, 6 and 7; a first id
  // of 0 or less, or one above the last, loads nothing.
  for (int monthId = book_.FirstLoadMonatId; monthId > 0 && monthId <= book_.LastLoadMonatId; ++monthId)
    LoadMonth(currentBookId_, monthId);
}

void CBookData::LoadMonth(int bookId, int monthId) {
  EnsureMonthCollections();
  // Each list is checked on its own, so a month held by one list is completed in the others
  // without rereading it there.
  if (!accounts_->HasMonth(monthId)) accounts_->LoadMonth(*database_, bookId, monthId);
  if (!entries_->HasMonth(monthId)) entries_->LoadMonth(*database_, bookId, monthId);
  if (!contracts_->HasMonth(monthId)) contracts_->LoadMonth(*database_, bookId, monthId);
  // The flag is set only when months_ has the month; LoadMonth does not create one.
  if (months_)
    if (CMonat* month = months_->FindMonth(monthId)) month->loaded = true;
}

void CBookData::StoreMonths(int bookId, int monthId) {
  {
    CTransaction transaction(*database_);
    WriteMonthCollections(bookId, monthId);
    transaction.Commit();
  }
  // Settling runs only after Commit; if a write or the commit throws, it is skipped and the
  // records keep their pending changes.
  SettleMonthCollections(monthId);
}

void CBookData::WriteMonthCollections(int bookId, int monthId) const {
  // A list that was freed is simply not written.
  if (accounts_) accounts_->WriteMonth(*database_, bookId, monthId);
  if (entries_) entries_->WriteMonth(*database_, bookId, monthId);
  if (contracts_) contracts_->WriteMonth(*database_, bookId, monthId);
}

void CBookData::SettleMonthCollections(int monthId) {
  if (accounts_) accounts_->SettleMonth(monthId);
  if (entries_) entries_->SettleMonth(monthId);
  if (contracts_) contracts_->SettleMonth(monthId);
}

void CBookData::DropMonth(int monthId) {
  if (accounts_) accounts_->DropMonth(monthId);
  if (entries_) entries_->DropMonth(monthId);
  if (contracts_) contracts_->DropMonth(monthId);
  // Clearing the flag makes ApplyWindow treat the month as unread.
  if (months_)
    if (CMonat* month = months_->FindMonth(monthId)) month->loaded = false;
}

int CBookData::ReloadPart(int screenId) {
  // Nothing is replaced unless the answer is OK.
  if (QuestionString(103, MessageButtons::OkCancel) != kAnswerOk) return 0;
  CDatabase& database = *database_;
  const int bookId = currentBookId_;
  switch (screenId) {
    case 108: ReplaceLoaded(categories_, [&](CKategorieList& list) { list.LoadBook(database, bookId); }); break;
    case 114: ReplaceLoaded(forecast_, [&](CAusblickList& list) { list.Load(database, bookId); }); break;
    case 121: LoadReports(); break;
    // Any other screen id, including unknown ones, reloads the whole book.
    default: ReloadWholeBook(); break;
  }
  return 1;
}

void CBookData::ReloadWholeBook() {
  accounts_ = std::make_unique<CBestandsdatenList>();
  entries_ = std::make_unique<CVorgangList>();
  contracts_ = std::make_unique<CVertragList>();
  categories_ = std::make_unique<CKategorieList>();
  units_ = std::make_unique<CEinheitList>();
  months_ = std::make_unique<CMonatList>();
  // forecast_ is kept; reports_ is replaced only when a book row is found, and a missing row still
  // leaves ReloadPart returning 1.
  LoadCurrentBook();
}

void CBookData::SaveCurrentBook(int bookId) {
  // The stored month rows carry the closing sums of what is stored with
  // them, so every save brings them up to date.
  if (months_) CloseLoadedMonths(*months_, MonthCollections());
  {
    CTransaction transaction(*database_);
    WriteCurrentBook(bookId);
    transaction.Commit();
  }
  SettleCurrentBook();
}

void CBookData::WriteCurrentBook(int bookId) {
  // A copy of book_ is stored with the new versions; book_ itself gets them only in
  // SettleCurrentBook after the commit.
  CHaushaltsbuchRow row = book_;
  row.ProgVers = kProgramVersion;
  row.DBVers = kDatabaseVersion;
  row.Store(*database_, bookId);
  WriteMonthCollections(bookId, kAllLoadedMonths);
  // After the collections: a deleted month's rows go whatever memory holds.
  if (months_) months_->Write(*database_, bookId);
  // The statements SetRange collected for months before the window run last in the same
  // transaction; they are cleared only on settle, so a failed save keeps them for the next one.
  for (const std::string& statement : earlierMonthStatements_) database_->Execute(statement);
}

void CBookData::SettleCurrentBook() {
  book_.ProgVers = kProgramVersion;
  book_.DBVers = kDatabaseVersion;
  if (months_) months_->Settle();
  SettleMonthCollections(kAllLoadedMonths);
  earlierMonthStatements_.clear();
}

CPrintJob& CBookData::NewPrintJob() {
  // The previous job is destroyed before the new one is built, so two never exist at once.
  printJob_.reset();
  // Uses database_ unchecked, hence the open database it requires.
  printJob_ = std::make_unique<CPrintJob>(*database_, currentBookId_, book_.Bezeichnung);
  return *printJob_;
}
