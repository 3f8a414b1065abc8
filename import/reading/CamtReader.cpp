/*
 * Reads CAMT statements, given either as one XML document or as a ZIP archive of them, into one
 * CStatementRead. Each document goes through a CCamtDocument. Its records are finished and then
 * merged by identity and occurrence, so a booking that several documents report appears once.
 * Record numbers continue from one archive member to the next. Members that do not begin like CAMT
 * XML are skipped with a log line, and reading stops at the member where the unpacked size limit
 * is reached.
 */
#include "import/reading/CamtReader.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "import/reading/CamtDocument.h"
#include "import/reading/ZipArchive.h"
#include "storage/StrFormat.h"

namespace {

constexpr std::string_view kFormatPrefix = "CAMT ";
// Members looked at for the recognition of an archive.
constexpr int kMembersSniffed = 16;

constexpr std::string_view kTextArchiveUnreadable =
    "Das ZIP-Archiv %s ist beschädigt oder unvollständig und wurde nicht gelesen.";
constexpr std::string_view kTextMemberPlace = "%s im Archiv %s";
constexpr std::string_view kTextMemberDamaged =
    "Die Datei %s im Archiv %s ist beschädigt oder abgeschnitten; die Einträge davor wurden eingelesen.";
constexpr std::string_view kTextMemberTooTight =
    "Die Datei %s im Archiv %s ist mehr als %d-fach gepackt und wird aus Sicherheitsgründen nicht gelesen.";
constexpr std::string_view kTextArchiveTooLarge =
    "Das ZIP-Archiv %s ist entpackt größer als %d MB; die Dateien ab %s werden nicht gelesen.";
constexpr std::string_view kLogMemberSkipped = "ZIP-Archiv %s: %s ist keine CAMT-Datei und wird übersprungen.";

using COwned = CTmpFileImport::COwned;

// A member's first piece decides whether it is read at all.
bool FirstPieceIsCamt(CZipArchive& archive, const CZipArchive::CMember& member) {
  bool camt = false;
  // Returning false from the callback ends the read after the first piece, so only that piece is
  // examined.
  archive.Read(member, [&camt](std::string_view piece) {
    camt = LooksLikeCamtXml(piece);
    return false;
  });
  return camt;
}

bool ArchiveHoldsCamt(std::string_view bytes) {
  const std::unique_ptr<CZipArchive> archive = CZipArchive::Open(bytes);
  if (!archive) return false;
  int looked = 0;
  for (const CZipArchive::CMember& member : archive->Members()) {
    // Only the first kMembersSniffed (16) members count: on the 17th the loop stops, so a CAMT
    // member further back does not make the archive recognized.
    if (++looked > kMembersSniffed) break;
    if (FirstPieceIsCamt(*archive, member)) return true;
  }
  return false;
}

std::string KeyOf(const CImportRecord& record) {
  // An identity "A1" with occurrence 2 gives the key "A1#2".
  return record.identity + '#' + std::to_string(record.occurrence);
}

// Appends the finished records of one document, each booking once: one an
// earlier document reported already is dropped, unless it was pending there
// and is booked now.
class CMerge {
 public:
  explicit CMerge(COwned& merged) : merged_(merged) {}
  void Add(COwned records) {
    for (std::unique_ptr<CImportRecord>& record : records) {
      const std::string key = KeyOf(*record);
      const auto found = positions_.find(key);
      // A new key keeps its first position, so the merged order is the order of first appearance.
      // A repeated key replaces the stored record only when the stored one is pending and the new
      // one is not; otherwise the new record is dropped.
      if (found == positions_.end()) {
        positions_.emplace(key, merged_.size());
        merged_.push_back(std::move(record));
      } else if (merged_[found->second]->pending && !record->pending) {
        merged_[found->second] = std::move(record);
      }
    }
  }

 private:
  COwned& merged_;
  std::unordered_map<std::string, std::size_t> positions_;
};

void AddFormatName(std::string& names, const std::string& messageName) {
  // Duplicates are found by substring search, so reading the same message name twice adds it once.
  // An empty name adds nothing.
  if (messageName.empty() || names.find(messageName) != std::string::npos) return;
  // The first name gives "CAMT camt.053.001.08", and a later one appends ", camt.052.001.08".
  names += names.empty() ? std::string(kFormatPrefix) : std::string(", ");
  names += messageName;
}

void TakeDocument(CStatementRead& read, CMerge& merge, CCamtDocument& document) {
  AddFormatName(read.formatName, document.MessageName());
  read.problems.insert(read.problems.end(), document.Problems().begin(), document.Problems().end());
  COwned records = document.TakeRecords();
  // Records are finished before merging, so the merge compares finished records.
  FinishStatementRecords(records);
  merge.Add(std::move(records));
}

// Reads one member into the merge; `number` is the number the next record
// gets. Returns false when no further member may be read.
bool ReadMember(CZipArchive& archive, const CZipArchive::CMember& member, const std::string& fileName,
                int fileNumber, int& number, CStatementRead& read, CMerge& merge) {
  // The document numbers its records from `number`, continuing after the previous member.
  CCamtDocument document(StrFormat(kTextMemberPlace, member.name, fileName), fileNumber, number);
  bool first = true;
  bool skipped = false;
  const EZipRead result = archive.Read(member, [&](std::string_view piece) {
    // A member is judged by its first piece alone. A skipped member contributes nothing and leaves
    // `number` unchanged.
    if (first && !LooksLikeCamtXml(piece)) {
      skipped = true;
      return false;
    }
    first = false;
    // A false return from Feed stops the archive read, which then reports kStopped.
    return document.Feed(piece, false);
  });
  if (skipped) {
    read.logLines.push_back(StrFormat(kLogMemberSkipped, fileName, member.name));
    return true;
  }
  bool goOn = true;
  switch (result) {
    // The empty final piece with `last` set ends the document.
    case EZipRead::kOk: document.Feed({}, true); break;
    case EZipRead::kStopped: break;  // the document said why
    case EZipRead::kDamaged: document.Abandon(StrFormat(kTextMemberDamaged, member.name, fileName)); break;
    // Nothing of this member is taken, and `number` is not advanced; the following members are
    // still read.
    case EZipRead::kTooTight:
      read.problems.push_back(StrFormat(kTextMemberTooTight, member.name, fileName, static_cast<int>(kZipMaxRatio)));
      return true;
    // Records read before the limit are kept, but no further member is read.
    case EZipRead::kTooLarge:
      document.Abandon(StrFormat(kTextArchiveTooLarge, fileName, static_cast<int>(kZipMaxUnpacked >> 20), member.name));
      goOn = false;
      break;
  }
  TakeDocument(read, merge, document);
  number = document.NextNumber();
  return goOn;
}

CStatementRead ReadArchive(std::string_view bytes, const std::string& fileName, int fileNumber) {
  CStatementRead read;
  const std::unique_ptr<CZipArchive> archive = CZipArchive::Open(bytes);
  if (!archive) {
    read.formatName = "CAMT";
    read.problems.push_back(StrFormat(kTextArchiveUnreadable, fileName));
    return read;
  }
  CMerge merge(read.records);
  // Numbering starts at 1 for the first member.
  int next = 1;
  for (const CZipArchive::CMember& member : archive->Members())
    if (!ReadMember(*archive, member, fileName, fileNumber, next, read, merge)) break;
  // When no member yielded a message name, the plain format name is used.
  if (read.formatName.empty()) read.formatName = "CAMT";
  return read;
}

}  // namespace

bool LooksLikeCamt(std::string_view bytes) {
  // A ZIP is recognized only through its members; any other input must itself look like CAMT XML.
  if (LooksLikeZip(bytes)) return ArchiveHoldsCamt(bytes);
  return LooksLikeCamtXml(bytes);
}

CStatementRead ReadCamt(std::string_view bytes, const std::string& fileName, int fileNumber) {
  CStatementRead read;
  if (LooksLikeZip(bytes)) {
    read = ReadArchive(bytes, fileName, fileNumber);
  } else {
    CMerge merge(read.records);
    CCamtDocument document(fileName, fileNumber, 1);
    document.FeedAll(bytes);
    TakeDocument(read, merge, document);
    if (read.formatName.empty()) read.formatName = "CAMT";
  }
  // Applied once to all merged records, after every document has been taken.
  KeepOuterBalances(read.records);
  return read;
}
