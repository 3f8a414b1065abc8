/*
 * Exercises the import records session behind the records screen: its screen settings and their
 * storage on close, the rules for which records the list and the context menu show, format
 * recognition by file name and by header, folder reading, context commands and reload. The fixture
 * first fills its own import packet. The first Session() call stores that packet, discards it and
 * opens a session that loads everything from the database. So any formats, rules or files a test
 * adds through Packet() must come before that call. Closing, resetting and re-creating the session
 * imitates leaving and reopening the screen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "import/FormatEditing.h"
#include "import/ImportRecordsSession.h"
#include "import/ImportFormat.h"
#include "import/reading/CsvTable.h"
#include "import/transfer/MappingTestSupport.h"
#include "import/transfer/RecordStatus.h"
#include "import/transfer/TransferAssignment.h"
#include "storage/DatabaseError.h"
#include "storage/MaskData.h"

namespace {

// The import records screen's work over the import book: the fixture's
// import manager stores the formats and rules a test makes, then the session
// opens with its own.
class ImportSessionTest : public ImportBookFixture {
 protected:
  void SetUp() override {
    ImportBookFixture::SetUp();
    // The main account is set on the book before Session() first builds a session from it.
    book_->Book().HauptKontoId = kGiro;
  }
  // The session is built on first use only. Storing before the reset is what lets the session,
  // which receives just the book and the directory, find the fixture's formats and rules again.
  // From then on tests reach the packet through Session().Packet().
  CImportRecordsSession& Session() {
    if (!session_) {
      packet_->Store();
      packet_.reset();
      session_ = std::make_unique<CImportRecordsSession>(*book_, dir_.Path().string());
    }
    return *session_;
  }
  // Copies a sample statement from the test data folder into the temporary directory under the
  // given name, replacing any earlier copy, so the test decides which file name recognition sees.
  // Returns the full path.
  std::string Copy(const std::string& dataFile, const std::string& name) {
    const std::filesystem::path target = dir_.Path() / name;
    std::filesystem::copy_file(std::filesystem::path(PELLWICK_IMPORT_DATA) / dataFile, target,
                               std::filesystem::copy_options::overwrite_existing);
    return target.string();
  }
  // Counts the listed format names in the session's packet, so it opens the session if none is
  // open yet.
  int FormatCount() {
    return static_cast<int>(Session().Packet().Formats().ListNames(false).size());
  }

  CScriptedMessages messages_;
  // Stays null until the first Session() call; resetting it and constructing a new one stands for
  // reopening the screen.
  std::unique_ptr<CImportRecordsSession> session_;
};

TEST_F(ImportSessionTest, SettingsStartWithTheDefaultsAndComeBackWholeAfterClosing) {
  // With nothing stored, a fresh session starts on April 2007 for both months, with the whole
  // range, assigned and unassigned records shown, imported ones hidden, file mode, format index 0
  // and no path.
  const CImportScreenSettings& defaults = Session().Settings();
  EXPECT_EQ(defaults.firstMonthId, kApril2007);
  EXPECT_EQ(defaults.lastMonthId, kApril2007);
  EXPECT_EQ(std::tie(defaults.wholeRange, defaults.showImported, defaults.showAssigned, defaults.showUnassigned,
                     defaults.folderMode, defaults.formatIndex),
            std::make_tuple(1, 0, 1, 1, 0, 0));
  EXPECT_EQ(defaults.path, "");

  // A path far beyond 80 characters, with quotes in it.
  const std::string path = "/home/jörg/Bank's \"Auszüge\"/" + std::string(100, 'u') + "/umsaetze.csv";
  CImportScreenSettings& settings = Session().Settings();
  // The first seven values line up with the fields compared after reloading: March to May, range
  // off, imported and unassigned shown, assigned hidden, folder mode on.
  settings = {kMarch2007, kMay2007, 0, 1, 0, 1, 1, path, 0};
  Session().Close();
  session_.reset();
  // Close writes exactly one row for mask 284.
  ASSERT_EQ(CountRows("select count(*) as n from MaskData where MaskId = 284;"), 1);

  // The book's mask data is loaded again from the database before the new session opens, so the
  // values read back come from the stored row.
  book_->MaskData()->Load(Database(), 1);
  session_ = std::make_unique<CImportRecordsSession>(*book_, dir_.Path().string());
  const CImportScreenSettings& loaded = Session().Settings();
  EXPECT_EQ(std::tie(loaded.firstMonthId, loaded.lastMonthId, loaded.wholeRange, loaded.showImported,
                     loaded.showAssigned, loaded.showUnassigned, loaded.folderMode),
            std::make_tuple(kMarch2007, kMay2007, 0, 1, 0, 1, 1));
  // The path, longer than 80 characters and holding quotes and non-ASCII letters, comes back
  // unchanged.
  EXPECT_EQ(loaded.path, path);
}

// Settings and import manager are one transaction: when the rules cannot
// be written, the settings are not written either, and the session keeps
// everything for another try.
TEST_F(ImportSessionTest, ClosingStoresAllOrNothing) {
  Session().Settings().path = "/daten/umsaetze.csv";
  Session().Packet().Rules().New().Kennstring = "MIETE";
  // Dropping the rules table makes storing the new rule fail inside Close. The test then expects
  // no settings row, the path still in memory and the import packet still current, so Close can be
  // tried again.
  Database().Execute("drop table ImportRegel;");
  EXPECT_THROW(Session().Close(), CDatabaseError);
  EXPECT_EQ(CountRows("select count(*) as n from MaskData where MaskId = 284;"), 0);
  EXPECT_EQ(Session().Settings().path, "/daten/umsaetze.csv");
  EXPECT_NE(CurrentImportPacket(), nullptr);
}

TEST_F(ImportSessionTest, FilterShowsCheckStatesByTheirFlagAndEveryProblemAlways) {
  struct CCase {
    int checkState;
    int showImported, showAssigned, showUnassigned;
    bool shown;
  };
  // Undetermined records follow the unassigned flag, Ok records the assigned flag and imported
  // records the imported flag. Warnings, errors, incomplete records, rule conflicts and computed
  // balances show even with all three flags off.
  const CCase cases[] = {
      {kCheckUndetermined, 1, 1, 1, true},  {kCheckUndetermined, 1, 1, 0, false},
      {kCheckOk, 0, 1, 0, true},            {kCheckOk, 1, 0, 1, false},
      {kCheckImported, 1, 0, 0, true},      {kCheckImported, 0, 1, 1, false},
      {kCheckWarning, 0, 0, 0, true},       {kCheckError, 0, 0, 0, true},
      {kCheckIncomplete, 0, 0, 0, true},    {kCheckRuleConflict, 0, 0, 0, true},
      {kCheckComputedBalance, 0, 0, 0, true},
  };
  for (const CCase& c : cases) {
    CImportRecord record;
    record.checkState = c.checkState;
    CImportScreenSettings settings;
    settings.showImported = c.showImported;
    settings.showAssigned = c.showAssigned;
    settings.showUnassigned = c.showUnassigned;
    // The state goes into the failure message so a failing row of the table can be identified.
    EXPECT_EQ(ShowsInImportList(record, settings), c.shown) << "state " << c.checkState;
  }

  // Months: outside the chosen ones only with the whole range; no month
  // always; a skipped record never.
  CImportRecord may;
  may.monthId = kMay2007;
  CImportScreenSettings april;
  april.wholeRange = 0;
  april.firstMonthId = april.lastMonthId = kApril2007;
  EXPECT_FALSE(ShowsInImportList(may, april));
  // A record whose month id is 0 shows even outside the chosen April.
  may.monthId = 0;
  EXPECT_TRUE(ShowsInImportList(may, april));
  may.monthId = kMay2007;
  april.wholeRange = 1;
  EXPECT_TRUE(ShowsInImportList(may, april));
  may.skip = 1;
  EXPECT_FALSE(ShowsInImportList(may, april));
  may.skip = 0;
  // Account-information records stay hidden as well, even with the whole range on.
  may.kind = kImportKindAccountInfo;
  EXPECT_FALSE(ShowsInImportList(may, april));
}

TEST_F(ImportSessionTest, ContextMenuOffersItsCommandsOnlyWhereTheyApply) {
  CImportRegelData rule;
  struct CCase {
    int kind, checkState, assignment;
    bool withRule;
    CRecordMenu menu;
  };
  // Each expected menu gives shown, new rule, not to import and reset status in that order. Only
  // open records offer not to import, only records without a rule offer a new rule, and only
  // assigned records offer a reset. Account information and plain balances offer nothing, while a
  // computed balance does.
  const CCase cases[] = {
      {kImportKindEntry, kCheckUndetermined, kAssignmentOpen, false, {true, true, true, false}},
      {kImportKindEntry, kCheckOk, kAssignmentOpen, true, {true, false, true, false}},
      {kImportKindEntry, kCheckOk, kAssignmentAssigned, true, {true, false, false, true}},
      {kImportKindContractPayment, kCheckImported, kAssignmentImported, true, {true, false, false, false}},
      {kImportKindAccountInfo, kCheckOk, kAssignmentOpen, true, {}},
      {kImportKindBalance, kCheckOk, kAssignmentOpen, true, {}},
      {kImportKindBalance, kCheckComputedBalance, kAssignmentOpen, true, {true, false, true, false}},
  };
  for (const CCase& c : cases) {
    CImportRecord record;
    record.kind = c.kind;
    record.checkState = c.checkState;
    record.assignment = c.assignment;
    // Only whether the record has a rule matters here, not the rule's contents.
    record.rule = c.withRule ? &rule : nullptr;
    const CRecordMenu menu = RecordMenuOf(record);
    EXPECT_EQ(std::tie(menu.shown, menu.newRule, menu.notToImport, menu.resetStatus),
              std::tie(c.menu.shown, c.menu.newRule, c.menu.notToImport, c.menu.resetStatus))
        << "kind " << c.kind << " state " << c.checkState;
    // The transfer screen opens exactly for the records whose menu is shown.
    EXPECT_EQ(OpensTransferScreen(record), c.menu.shown);
  }
}

// An unknown statement gets a format of its own, found again by its name;
// the next month's statement of the same bank finds that format by its
// layout, and from then on by the part of the name they share.
TEST_F(ImportSessionTest, UnknownFileIsRecognisedOnceAndTheNextStatementFindsItsFormat) {
  const int before = FormatCount();
  // Reading an unknown file adds one format named after it, which is found again by that file
  // name.
  Session().Settings().path = Copy("erkennung_girokonto.csv", "Umsaetze_2007-03.csv");
  Session().ReadFiles();
  ASSERT_EQ(FormatCount(), before + 1);
  const CImportFormatData* made = Session().Packet().Formats().FindForFileName(Session().Settings().path);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Bezeichnung, "Auto-Format Umsaetze_2007-03.csv");
  const int records = static_cast<int>(Session().Rows().size());
  EXPECT_GT(records, 0);

  // A second read of the same file makes no further format and yields the same rows.
  Session().ReadFiles();
  EXPECT_EQ(FormatCount(), before + 1);
  EXPECT_EQ(static_cast<int>(Session().Rows().size()), records);

  // Same content under the April name. The test expects the existing format to be found and `made`
  // to still point at it. That format then matches by name part, keeping "Umsaetze_2007-0", the
  // part both names begin with; this is what lets a May file name find it.
  Session().Settings().path = Copy("erkennung_girokonto.csv", "Umsaetze_2007-04.csv");
  Session().ReadFiles();
  EXPECT_EQ(FormatCount(), before + 1);
  EXPECT_EQ(static_cast<int>(Session().Rows().size()), records);
  EXPECT_EQ(made->DateiNameTeilweiseGleich, 1);
  EXPECT_EQ(made->DateiNameKennstring, "Umsaetze_2007-0");
  EXPECT_EQ(Session().Packet().Formats().FindForFileName(dir_.File("Umsaetze_2007-05.csv")), made);
  EXPECT_TRUE(messages_.Texts().empty());

  // "Formate bearbeiten" shows that format beside the file, or the one chosen.
  const CImportRecordsSession::CFormatScreenTarget target = Session().FormatScreenTarget();
  EXPECT_EQ(target.filePath, Session().Settings().path);
  EXPECT_EQ(target.formatId, made->ImportFormatId);
  Session().Settings().formatIndex = 1;
  EXPECT_EQ(Session().FormatScreenTarget().formatId, Session().Packet().Formats().FindName("Standard")->ImportFormatId);
}

// The header names the layout: statements of the same bank under other
// names, holding only credits or only debits, in another order or with an
// empty purpose, are read with the one format made for the first, and no
// further rules are made.
TEST_F(ImportSessionTest, EveryStatementOfALayoutFindsTheFormatOfTheFirst) {
  // Every statement below carries this same header; only their booking lines differ.
  const std::string header =
      "\"Kontonummer:\";\"DE12 1203 0000 0012 3456 78 / Girokonto\";\n\"\";\n"
      "\"Kontostand vom 30.04.2024:\";\"1.000,00\";\n\"\";\n"
      "\"Buchungstag\";\"Wertstellung\";\"Buchungstext\";\"Auftraggeber / Begünstigter\";\"Verwendungszweck\";"
      "\"IBAN\";\"Betrag (EUR)\";\n";
  const std::string credit =
      "\"04.04.2024\";\"04.04.2024\";\"Gutschrift\";\"Muster AG\";\"Gehalt 04/2024\";\"DE89370400440532013000\";"
      "\"2.480,15\";\n";
  const std::string debit =
      "\"11.04.2024\";\"12.04.2024\";\"Lastschrift\";\"Telefonanbieter Nord\";\"\";\"DE27100777770209299700\";"
      "\"-39,99\";\n";
  // The first statement, copied under a month name, makes the format that all later statements
  // must reuse. The format and rule counts taken here must not grow.
  Session().Settings().path = Copy("erkennung_girokonto.csv", "Umsaetze_2024-03.csv");
  Session().ReadFiles();
  const int formats = FormatCount();
  const int rules = Session().Packet().Rules().Count();
  const CImportFormatData* made = Session().Packet().Formats().FindForFileName(Session().Settings().path);
  ASSERT_NE(made, nullptr);

  // Credits only, two debits, and one debit ahead of two credits.
  const std::string statements[] = {header + credit, header + debit + debit, header + debit + credit + credit};
  int number = 0;
  for (const std::string& text : statements) {
    const std::string name = StrFormat("Export %d.csv", ++number);
    dir_.Write(name, text);
    Session().Settings().path = dir_.File(name);
    Session().ReadFiles();
    EXPECT_EQ(FormatCount(), formats) << name;
    EXPECT_EQ(Session().Packet().Rules().Count(), rules) << name;
    ASSERT_FALSE(Session().Packet().Records().Count() == 0) << name;
    for (const auto& record : Session().Packet().Records()) {
      // Only bookings are compared by format id; balance and account-information records are
      // passed over.
      if (record->kind == kImportKindBalance || record->kind == kImportKindAccountInfo) continue;
      EXPECT_EQ(record->formatId, made->ImportFormatId) << name;
    }
  }
  // The booking date, not the value date; the empty purpose loses no line.
  const CImportRecord* last = nullptr;
  // The loop keeps the last record naming Telefonanbieter, from the third statement. Its line
  // holds 11 and 12 April, and the first date column is expected.
  for (const auto& record : Session().Packet().Records())
    if (record->description.find("Telefonanbieter") != std::string::npos) last = record.get();
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->date, CDate::FromYmd(2024, 4, 11));
  EXPECT_TRUE(messages_.Texts().empty());
}

// A format laid down wholly by hand (here for a file divided by "|", which
// the recognition cannot read) keeps the header of its file when the format
// screen saves it: the next statement with that header is read with it at
// once, without choosing it and without a word.
TEST_F(ImportSessionTest, AFormatMadeByHandIsFoundByTheHeaderOfItsFile) {
  // A title line, an empty line and the column titles come before the bookings, all separated by
  // "|".
  const std::string header = "Kontoauszug Nr. 3\n\nTag|Vorgang|Wert\n";
  dir_.Write("maerz.txt", header + "01.03.2024|Miete|-500,00\n02.03.2024|Gehalt|2000,00\n");
  dir_.Write("april.txt", header + "03.04.2024|Strom|-80,00\n");
  CImportFormatData& byHand = Packet().Formats().New();
  byHand.Bezeichnung = "Meine Bank";
  byHand.Seperator = '|';
  byHand.SpaltenNrDatum = 1;
  byHand.PflichtDatum = 1;
  byHand.SpaltenNrBeschreibung = 2;
  byHand.SpaltenNrBetragHaben = 3;
  byHand.PflichtBetragHaben = 1;
  CCsvTable maerz;
  ASSERT_EQ(maerz.Read(dir_.File("maerz.txt"), '|'), ECsvRead::Ok);
  // A copy whose date column points at a text column reads no line of the file, so
  // TakeHeaderOfFile refuses it, while the format itself succeeds.
  CImportFormatData readsNothing = byHand;
  readsNothing.SpaltenNrDatum = 2;
  EXPECT_FALSE(TakeHeaderOfFile(readsNothing, maerz));
  ASSERT_TRUE(TakeHeaderOfFile(byHand, maerz));
  EXPECT_EQ(byHand.sKopfzeile, LineFingerprint(maerz.Line(3)));
  // The id is copied now because byHand comes from the fixture packet, which the first Session()
  // call just below stores and discards.
  const int id = byHand.ImportFormatId;

  const int formats = FormatCount();
  Session().Settings().path = dir_.File("april.txt");
  // No format is chosen: the header alone leads to the format made by hand, no format is added and
  // no message appears.
  Session().ReadFiles();
  EXPECT_EQ(FormatCount(), formats);
  ASSERT_EQ(Session().Rows().size(), 1u);
  EXPECT_EQ(Session().Rows()[0]->formatId, id);
  // "-80,00" is read with the comma as decimal separator.
  EXPECT_DOUBLE_EQ(Session().Rows()[0]->amount, -80.0);
  EXPECT_TRUE(messages_.Texts().empty());
}

// The account chosen on the transfer screen is the one the list shows
// when the file is read again.
TEST_F(ImportSessionTest, AnAssignedRecordShowsTheAccountOfItsAssignment) {
  AddCsvFormat();
  // The account rule gives Giro to records of this format, as the first read shows.
  AddAccountRule(kGiro);
  AddRule(3, "GEHALT", "Gehalt");
  dir_.Write("a.csv", "01.04.2007;GEHALT;2000,00\n");
  Session().Settings().path = dir_.File("a.csv");
  Session().ReadFiles();
  ASSERT_EQ(Session().Rows().size(), 1u);
  EXPECT_EQ(Session().RowRecord(0)->accountText, "Giro");
  CTransferAssignment assignment(*Session().RowRecord(0), Session().Packet(), *book_);
  // Choosing Sparbuch as target account on the transfer screen; CheckAndAssign returns 1 once the
  // assignment is taken.
  assignment.Input().nachKontoId = kSparbuch;
  ASSERT_EQ(assignment.CheckAndAssign(), 1);
  // The next read restores the assignment, whose account replaces the account rule's in both id
  // and text.
  Session().ReadFiles();
  EXPECT_EQ(Session().RowRecord(0)->accountText, "Sparbuch");
  EXPECT_EQ(Session().RowRecord(0)->accountId, kSparbuch);
}

TEST_F(ImportSessionTest, MissingFileSaysSoAndReadsNothing) {
  Session().Settings().path = dir_.File("fehlt.csv");
  // The missing file yields no rows and exactly one message naming it.
  Session().ReadFiles();
  EXPECT_TRUE(Session().Rows().empty());
  ASSERT_EQ(messages_.Texts().size(), 1u);
  EXPECT_NE(messages_.Texts()[0].find("fehlt.csv wurde nicht gefunden"), std::string::npos);
}

TEST_F(ImportSessionTest, FolderModeReadsTheFilesByNameAndNoneWithAChosenFormat) {
  AddCsvFormat();
  std::filesystem::create_directory(dir_.Path() / "auszuege");
  dir_.Write("auszuege/b_april.csv", "02.04.2007;GEHALT;2000,00\n");
  dir_.Write("auszuege/a_maerz.csv", "15.03.2007;REWE;-20,00\n");
  dir_.Write("auszuege/notiz.txt", "nichts\n");

  Session().Settings().formatIndex = 2;
  // Switching to folder mode sets the format index back to 0.
  Session().SetFolderMode(true);
  EXPECT_EQ(Session().Settings().formatIndex, 0);
  Session().Settings().path = (dir_.Path() / "auszuege").string();
  // The whole range keeps the March booking in the list, although it lies outside the April
  // months.
  Session().Settings().wholeRange = 1;
  Session().ReadFiles();
  // notiz.txt adds no row; only the two statements appear.
  ASSERT_EQ(Session().Rows().size(), 2u);
  EXPECT_EQ(Session().RowRecord(0)->description, "REWE");  // a_maerz.csv is read first
  EXPECT_EQ(Session().RowRecord(1)->description, "GEHALT");

  // With a format chosen in folder mode the test expects nothing to be read.
  Session().Settings().formatIndex = 2;
  Session().ReadFiles();
  EXPECT_TRUE(Session().Rows().empty());
}

TEST_F(ImportSessionTest, ContextCommandsAndReloadWriteTheirLogLinesAndNothingIsStoredBeforeClosing) {
  dir_.Write("a.csv", "02.04.2007;REWE;-20,00\n");
  AddCsvFormat();
  Session().Settings().path = dir_.File("a.csv");
  Session().ReadFiles();
  ASSERT_EQ(Session().Rows().size(), 1u);
  // Each context command is followed by AfterContextCommand. Not to import leaves the status Ok
  // with "keine Übernahme" as transfer text, and a reset brings it back to undefined.
  Session().NotToImport(*Session().RowRecord(0));
  Session().AfterContextCommand();
  ASSERT_EQ(Session().Rows().size(), 1u);
  EXPECT_EQ(RecordStatusText(*Session().RowRecord(0)), "Ok");
  EXPECT_EQ(Session().RowRecord(0)->transferText, "keine Übernahme");
  Session().ResetStatus(*Session().RowRecord(0));
  Session().AfterContextCommand();
  EXPECT_EQ(RecordStatusText(*Session().RowRecord(0)), "undefiniert");

  // Each wanted log line must appear somewhere, in any order.
  const std::vector<std::string> log = LogLines();
  const std::vector<std::string> wanted = {"No Import durchgeführt", "Kontext-Menubearbeitung abgeschlosen.",
                                           "Maskenneuinitialisierung abgeschlossen.",
                                           "Status zurücksetzen durchgeführt"};
  for (const std::string& line : wanted)
    EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line;
  // Reload: cancelled keeps everything, OK forgets what was not stored.
  Session().Packet().Formats().FindName("Testbank")->Bezeichnung = "Neu";
  // The scripted answer stands for the user's reply. Any answer other than OK cancels: Reload
  // returns 0 and the unsaved rename stays. OK returns 1 and the packet is read again from the
  // database, where the rename was never stored.
  messages_.Answer(kAnswerOther);
  EXPECT_EQ(Session().Reload(), 0);
  EXPECT_NE(Session().Packet().Formats().FindName("Neu"), nullptr);
  messages_.Answer(kAnswerOk);
  EXPECT_EQ(Session().Reload(), 1);
  EXPECT_EQ(Session().Packet().Formats().FindName("Neu"), nullptr);
  EXPECT_NE(Session().Packet().Formats().FindName("Testbank"), nullptr);
  EXPECT_EQ(CountRows("select count(*) as n from ImportFormat where Bezeichnung = 'Neu';"), 0);
}

}  // namespace
