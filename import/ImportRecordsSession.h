#pragma once
// What the import records screen (dialog 284) does, without widgets: it owns
// the import manager from opening to closing, keeps the screen's settings in
// its MaskData row, reads the bank file or folder, filters the records into
// the rows of the list, offers the context commands of a record, transfers
// and stores. The screen copies values into its widgets and back and asks
// this object for everything else. Messages go through the message sink.
// User-interface thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "import/transfer/Transfer.h"

class CBookData;
class CImportFormatData;
class CImportPacket;
class CImportRecord;
class CMaskDataList;

inline constexpr int kImportRecordsScreenId = 284;

// The screen's saved settings, kept in the MaskData row of 284 on these
// columns (the table has no columns of its own for the import):
//   FirstFilterMonatId / LastFilterMonatId  first and last month
//   GroupBy                                 "gesamter Monatsbereich"
//   InclChecked                             "schon importierte Datensätze anzeigen"
//   InclVertraege                           "zugeordnete Datensätze anzeigen"
//   InclUnchecked                           "nicht zugeordnete Datensätze anzeigen"
//   StatTyp                                 "alle Datein im Verzeichnis" (folder mode)
//   Vertragstyp                             index chosen in the format list
//   LastImportFileName                      the file or folder, never cut
struct CImportScreenSettings {
  int firstMonthId = 0;
  int lastMonthId = 0;
  int wholeRange = 1;
  int showImported = 0;
  int showAssigned = 1;
  int showUnassigned = 1;
  int folderMode = 0;
  std::string path;
  int formatIndex = 0;
};

// The settings of the row of 284, or the defaults (both months the current
// month) when the book has none yet.
CImportScreenSettings LoadImportScreenSettings(CMaskDataList& masks, int currentMonthId);
// Writes the settings into the row of 284, making it when there is none.
void SaveImportScreenSettings(CMaskDataList& masks, const CImportScreenSettings& settings);

// Whether the record passes the filter of the list. Account-information
// lines are never listed.
bool ShowsInImportList(const CImportRecord& record, const CImportScreenSettings& settings);

// The context menu of a record (menu 291).
struct CRecordMenu {
  bool shown = false;          // no menu for account lines and read balance lines
  bool newRule = false;        // "Menu Regel NEU" (no rule), else "Menu Regel BEARBEITEN"
  bool notToImport = false;    // 32788, only for an open record
  bool resetStatus = false;    // 32789, only for an assigned record
};
CRecordMenu RecordMenuOf(const CImportRecord& record);
// Whether a double-click or the menu opens the transfer screen for it.
bool OpensTransferScreen(const CImportRecord& record);

class CImportRecordsSession {
 public:
  // Creates and loads the import manager with its log lines and takes the
  // saved settings. A database error propagates with nothing created.
  explicit CImportRecordsSession(CBookData& book, std::string formatXmlFolder = ".");
  ~CImportRecordsSession();
  CImportRecordsSession(const CImportRecordsSession&) = delete;
  CImportRecordsSession& operator=(const CImportRecordsSession&) = delete;

  CImportPacket& Packet() { return *packet_; }
  CBookData& Book() { return book_; }
  CImportScreenSettings& Settings() { return settings_; }

  // "Auto-Format" followed by the format names.
  std::vector<std::string> FormatChoices() const;
  // The format of the chosen entry; null for "Auto-Format".
  const CImportFormatData* ChosenFormat() const;
  // Folder mode chooses the format by each file's name: the list stands on
  // "Auto-Format".
  void SetFolderMode(bool folder);

  // What "Formate bearbeiten" opens the format screen on: the first file
  // read (in single-file mode it is read first when none was) and the
  // format chosen in the list, else the one the file was read with; an
  // empty path and 0 when there is none.
  struct CFormatScreenTarget {
    std::string filePath;
    int formatId = 0;
  };
  CFormatScreenTarget FormatScreenTarget();

  // Reads the file or the folder again, maps the records and refilters.
  // Single file: the format chosen, else the one its name chooses, else the
  // one kept for its header line (recognised or laid down by hand), else its
  // layout is recognised into a format of its own bound to its name. Folder:
  // every file a format chooses by its name, sorted by name.
  void ReadFiles();
  // The rows of the list after the filter; each record knows its row.
  void Refilter();
  const std::vector<CImportRecord*>& Rows() const { return rows_; }
  CImportRecord* RowRecord(int row) const;

  // The context commands that change a record ("Nicht importieren",
  // "Status zurücksetzen"), each with its log line.
  void NotToImport(CImportRecord& record);
  void ResetStatus(CImportRecord& record);
  // After any context command: its log lines around reading again.
  void AfterContextCommand();

  // "Import \ndurchführen": the transfer with the confirmation screen, then
  // reading again. A record that could not be written is listed in one
  // warning. A database error propagates with memory and database as before.
  CTransferResult Transfer(ITransferConfirmation& confirmation);

  // "Reload": STRING 103; on OK the import manager is made and loaded anew
  // without storing, and the files are read again. Returns 0 when the user
  // cancelled.
  int Reload();

  // Closing: the settings and the import manager are stored in one
  // transaction; on failure nothing is stored and the CDatabaseError
  // propagates (the screen stays open with everything in memory).
  void Close();

 private:
  void CreatePacket();
  void ReadSingleFile();
  void ReadFolder();
  void ShowAssignedAccounts();

  CBookData& book_;
  std::string formatXmlFolder_;
  std::unique_ptr<CImportPacket> packet_;
  CImportScreenSettings settings_;
  std::vector<CImportRecord*> rows_;
};

// Whether path names a file or folder to read: without one, reading again
// reads nothing.
bool HasFileToRead(std::string_view path);

// The status line after a transfer (kTextTransferSummary).
std::string TransferSummary(const CTransferResult& result);
