#include "import/ImportRecordsSession.h"

#include <algorithm>
#include <filesystem>

#include "import/FormatEditing.h"
#include "import/ImportFormat.h"
#include "import/ImportPacket.h"
#include "import/ImportTexts.h"
#include "import/recognition/FormatAnalysis.h"
#include "import/recognition/FormatAnalysisAutoFormat.h"
#include "import/recognition/FormatXML.h"
#include "import/reading/StatementFiles.h"
#include "import/rules/RulesMadeByProgram.h"
#include "import/transfer/ImportRecord.h"
#include "import/transfer/MappingPhases.h"
#include "import/transfer/RecordStatus.h"
#include "import/transfer/UserImport.h"
#include "model/BookData.h"
#include "model/DebugLog.h"
#include "model/Messages.h"
#include "storage/MaskData.h"
#include "storage/StrFormat.h"
#include "storage/Transaction.h"

namespace {

constexpr int kSemicolon = 59;
constexpr int kReloadQuestion = 103;
constexpr const char* kTextTransferFailed = "Folgende Datensätze konnten nicht übernommen werden:";

bool IsAccountLine(const CImportRecord& record) { return record.kind == kImportKindAccountInfo; }

// A balance line read from the file (not one the program computed).
bool IsReadBalanceLine(const CImportRecord& record) {
  return record.kind == kImportKindBalance && record.checkState != kCheckComputedBalance;
}

bool InsideMonths(const CImportRecord& record, const CImportScreenSettings& settings) {
  if (settings.wholeRange != 0 || record.monthId == 0) return true;
  return record.monthId >= settings.firstMonthId && record.monthId <= settings.lastMonthId;
}

// The header names of the packet; an empty set when the packet reads them
// some other way (the recognition then works without header names).
const CFormatXML& HeaderNames(CImportPacket& packet) {
  static const CFormatXML none{std::filesystem::path()};
  const CFormatXML* names = HeaderNamesOf(packet);
  return names != nullptr ? *names : none;
}

constexpr std::size_t kShortestNamePattern = 3;

// A format of the layout recognised: one whose header line has the same
// column names (whoever made it, and under whatever name), else one an
// earlier recognition made for the same layout without a header.
CImportFormatData* RecognisedBefore(CImportFormat& formats, const CImportFormatData& recognised) {
  const std::string madeName = std::string(kAutoFormatText) + " ";
  for (CImportFormatData& format : formats) {
    if (format.IsDeleted() || !format.SameLayoutAs(recognised)) continue;
    if (!recognised.sKopfzeile.empty() && format.sKopfzeile == recognised.sKopfzeile) return &format;
    if (format.Bezeichnung.starts_with(madeName)) return &format;
  }
  return nullptr;
}

std::string CommonPrefix(const std::string& first, const std::string& second) {
  std::size_t length = 0;
  while (length < first.size() && length < second.size() && first[length] == second[length]) ++length;
  // Names are UTF-8: the shared part ends before a character the two differ in.
  while (length > 0 && length < first.size() && (static_cast<unsigned char>(first[length]) & 0xC0) == 0x80)
    --length;
  return first.substr(0, length);
}

// The next statement of a bank differs from the last one in the date of its
// name: the format is bound to the part the names share, so that further
// statements are chosen by name at once. Names sharing too little keep the
// binding as it is.
void BindToSharedName(CImportFormatData& format, const std::string& path) {
  const std::filesystem::path file(path);
  const std::string bound = format.DateiNameKennstring;
  const std::string shared = CommonPrefix(bound, file.stem().string());
  if (shared.size() < kShortestNamePattern) return;
  format.DateiNameTeilweiseGleich = 1;
  format.DateiNameKennstring = shared;
}

// The formats the structured statements read are read under, with their
// rules, made when a file of their kind is read for the first time.
void PrepareStatementFormats(CImportPacket& packet, int mainAccountId) {
  for (const auto& file : packet.Files()) {
    if (file->StatementReader() == nullptr) continue;
    CImportFormatData& format = packet.Formats().StatementFormat(file->StatementReader()->formatName);
    PrepareRulesForStatementFormat(packet.Rules(), format.ImportFormatId, mainAccountId);
  }
}

std::string FailureList(const CTransferResult& result) {
  std::string text = kTextTransferFailed;
  for (const CTransferFailure& failure : result.failures)
    text += StrFormat("\n%s: %s", failure.description, failure.reason);
  return text;
}

}  // namespace

bool HasFileToRead(std::string_view path) { return path.find_first_not_of(" \t") != std::string_view::npos; }

std::string TransferSummary(const CTransferResult& result) {
  return StrFormat(kTextTransferSummary, result.imported, result.left + static_cast<int>(result.failures.size()));
}

CImportScreenSettings LoadImportScreenSettings(CMaskDataList& masks, int currentMonthId) {
  CImportScreenSettings settings;
  const CMaskData* row = masks.FindMask(kImportRecordsScreenId);
  if (row == nullptr) {
    settings.firstMonthId = currentMonthId;
    settings.lastMonthId = currentMonthId;
    return settings;
  }
  settings.firstMonthId = row->FirstFilterMonatId;
  settings.lastMonthId = row->LastFilterMonatId;
  settings.wholeRange = row->GroupBy;
  settings.showImported = row->InclChecked;
  settings.showAssigned = row->InclVertraege;
  settings.showUnassigned = row->InclUnchecked;
  settings.folderMode = row->StatTyp;
  settings.path = row->LastImportFileName;
  settings.formatIndex = std::max(0, row->Vertragstyp);
  return settings;
}

void SaveImportScreenSettings(CMaskDataList& masks, const CImportScreenSettings& settings) {
  CMaskData* row = masks.FindMask(kImportRecordsScreenId);
  if (row == nullptr) row = &masks.NewMask(kImportRecordsScreenId);
  row->FirstFilterMonatId = settings.firstMonthId;
  row->LastFilterMonatId = settings.lastMonthId;
  row->GroupBy = settings.wholeRange;
  row->InclChecked = settings.showImported;
  row->InclVertraege = settings.showAssigned;
  row->InclUnchecked = settings.showUnassigned;
  row->StatTyp = settings.folderMode;
  row->LastImportFileName = settings.path;
  row->Vertragstyp = settings.formatIndex;
}

bool ShowsInImportList(const CImportRecord& record, const CImportScreenSettings& settings) {
  // Account-information lines only name the account of the other records;
  // one no account rule recognised is no more a booking than one it did.
  if (record.skip != 0 || IsAccountLine(record) || !InsideMonths(record, settings)) return false;
  switch (record.checkState) {
    case kCheckUndetermined: return settings.showUnassigned != 0;
    case kCheckOk: return settings.showAssigned != 0;
    case kCheckImported: return settings.showImported != 0;
    default: return true;  // warnings, errors, conflicts, incomplete and computed balances
  }
}

bool OpensTransferScreen(const CImportRecord& record) { return !IsAccountLine(record) && !IsReadBalanceLine(record); }

CRecordMenu RecordMenuOf(const CImportRecord& record) {
  CRecordMenu menu;
  if (!OpensTransferScreen(record)) return menu;
  menu.shown = true;
  menu.newRule = record.rule == nullptr;
  menu.notToImport = record.assignment == kAssignmentOpen;
  menu.resetStatus = record.assignment == kAssignmentAssigned;
  return menu;
}

CImportRecordsSession::CImportRecordsSession(CBookData& book, std::string formatXmlFolder)
    : book_(book), formatXmlFolder_(std::move(formatXmlFolder)) {
  CreatePacket();
  settings_ = LoadImportScreenSettings(*book_.MaskData(), book_.Book().AktMonatId);
  if (settings_.folderMode != 0) settings_.formatIndex = 0;
}

CImportRecordsSession::~CImportRecordsSession() = default;

void CImportRecordsSession::CreatePacket() {
  CDebugLog& log = book_.DebugLog();
  rows_.clear();
  packet_.reset();
  log.Write("Vor New CImportPacket");
  auto packet = std::make_unique<CImportPacket>(*book_.Database(), log);
  log.Write("Init New CImportPacket");
  log.Write("Versuch Import laden");
  packet->Load(formatXmlFolder_);
  log.Write("Import laden erfolgreich");
  packet_ = std::move(packet);
}

std::vector<std::string> CImportRecordsSession::FormatChoices() const { return packet_->Formats().ListNames(true); }

const CImportFormatData* CImportRecordsSession::ChosenFormat() const {
  const std::vector<std::string> choices = FormatChoices();
  if (settings_.formatIndex <= 0 || settings_.formatIndex >= static_cast<int>(choices.size())) return nullptr;
  return packet_->Formats().FindName(choices[static_cast<std::size_t>(settings_.formatIndex)]);
}

void CImportRecordsSession::SetFolderMode(bool folder) {
  settings_.folderMode = folder ? 1 : 0;
  if (folder) settings_.formatIndex = 0;
}

CImportRecordsSession::CFormatScreenTarget CImportRecordsSession::FormatScreenTarget() {
  if (settings_.folderMode == 0 && packet_->Files().Count() == 0) ReadFiles();
  CFormatScreenTarget target;
  const CImportFile* file = packet_->Files().Find(1);
  const CImportFormatData* format = ChosenFormat();
  if (file != nullptr) {
    // The file set keeps names; the path is the chosen file, or the file of
    // the chosen folder.
    target.filePath = settings_.folderMode == 0
                          ? settings_.path
                          : (std::filesystem::path(settings_.path) / file->FileName()).string();
    if (format == nullptr) format = file->format;
    if (format == nullptr && file->StatementReader() != nullptr)
      format = packet_->Formats().FindName(file->StatementReader()->formatName);
    if (format == nullptr) format = packet_->Formats().FindForFileName(file->FileName());
  }
  if (format != nullptr) target.formatId = format->ImportFormatId;
  return target;
}

void CImportRecordsSession::ReadFiles() {
  packet_->Records().Clear();
  rows_.clear();
  packet_->Files().Clear();
  if (settings_.folderMode != 0)
    ReadFolder();
  else
    ReadSingleFile();
  PrepareStatementFormats(*packet_, book_.Book().HauptKontoId);
  ReadAndMapFiles(*packet_, MappingContextOf(*packet_, book_));
  ShowAssignedAccounts();
  Refilter();
}

// A record assigned or imported before shows the account its UserImport
// row names (the one the transfer screen chose), not the one the account
// mapping gives a record read anew.
void CImportRecordsSession::ShowAssignedAccounts() {
  for (const auto& record : packet_->Records()) {
    if (record->assignment != kAssignmentOpen) TakeRowAccount(*record, *book_.Accounts());
  }
}

void CImportRecordsSession::ReadSingleFile() {
  if (settings_.path.empty()) return;
  CImportFormat& formats = packet_->Formats();
  const CImportFormatData* format = ChosenFormat();
  const bool chosen = format != nullptr;
  if (!chosen) format = formats.FindForFileName(settings_.path);
  CImportFile* file = packet_->Files().Add(settings_.path, format != nullptr ? format->Seperator : kSemicolon);
  // A structured statement needs neither a format nor a recognition.
  if (file == nullptr || file->StatementReader() != nullptr) return;
  if (chosen) {
    file->format = format;
    return;
  }
  if (format != nullptr) return;
  // A format laid down for a statement with this header line, by the
  // recognition or by hand, reads the next one of the layout.
  if (CImportFormatData* byHeader = FindFormatByHeader(formats, file->Table())) {
    if (byHeader->Seperator != file->Table().Separator()) {
      packet_->Files().Clear();
      file = packet_->Files().Add(settings_.path, byHeader->Seperator);
      if (file == nullptr) return;
    }
    if (byHeader->DateiNameGleich != 0) BindToSharedName(*byHeader, settings_.path);
    file->format = byHeader;
    return;
  }
  // A file no format knows: a layout recognised before for another
  // statement of the same bank is taken (and bound to the part of the names
  // they share); else the file gets a format of its own, bound to its name.
  CFormatAnalysis analysis(HeaderNames(*packet_), &book_.DebugLog());
  CImportFormatData recognised;
  if (analysis.Recognise(file->Table(), recognised) == 0) return;
  recognised.Seperator = file->Table().Separator();
  if (CImportFormatData* before = RecognisedBefore(formats, recognised)) {
    BindToSharedName(*before, settings_.path);
    file->format = before;
    return;
  }
  RecogniseAutoFormat(formats, packet_->Rules(), file->Table(), analysis, book_.Book().HauptKontoId);
}

void CImportRecordsSession::ReadFolder() {
  if (settings_.path.empty() || ChosenFormat() != nullptr) return;
  packet_->Files().AddFolder(settings_.path, packet_->Formats());
}

void CImportRecordsSession::Refilter() {
  rows_.clear();
  for (const auto& record : packet_->Records()) {
    record->listRow = -1;
    if (!ShowsInImportList(*record, settings_)) continue;
    record->listRow = static_cast<int>(rows_.size());
    rows_.push_back(record.get());
  }
}

CImportRecord* CImportRecordsSession::RowRecord(int row) const {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return nullptr;
  return rows_[static_cast<std::size_t>(row)];
}

void CImportRecordsSession::NotToImport(CImportRecord& record) {
  MarkNotToImport(record, packet_->UserImports());
  book_.DebugLog().Write("No Import durchgeführt");
}

void CImportRecordsSession::ResetStatus(CImportRecord& record) {
  ResetRecord(record);
  book_.DebugLog().Write("Status zurücksetzen durchgeführt");
}

void CImportRecordsSession::AfterContextCommand() {
  book_.DebugLog().Write("Kontext-Menubearbeitung abgeschlosen.");
  ReadFiles();
  book_.DebugLog().Write("Maskenneuinitialisierung abgeschlossen.");
}

CTransferResult CImportRecordsSession::Transfer(ITransferConfirmation& confirmation) {
  const CTransferResult result = TransferRecords(
      {book_, packet_->Records(), packet_->UserImports(), packet_->Formats(), confirmation});
  if (!result.failures.empty()) WarningText(FailureList(result));
  ReadFiles();
  return result;
}

int CImportRecordsSession::Reload() {
  if (QuestionString(kReloadQuestion, MessageButtons::OkCancel) != kAnswerOk) return 0;
  CreatePacket();
  settings_ = LoadImportScreenSettings(*book_.MaskData(), book_.Book().AktMonatId);
  ReadFiles();
  return 1;
}

void CImportRecordsSession::Close() {
  CDatabase& database = *book_.Database();
  CMaskDataList& masks = *book_.MaskData();
  SaveImportScreenSettings(masks, settings_);
  {
    CTransaction transaction(database);
    masks.Write(database, book_.CurrentBookId());
    packet_->Store();
    transaction.Commit();
  }
  masks.Settle();
  rows_.clear();
  packet_.reset();
}
