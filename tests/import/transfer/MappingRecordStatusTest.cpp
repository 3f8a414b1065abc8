/*
 * Checks how one import record is turned into what the list shows: its status text and colour for
 * each check state, and its list line with formatted columns and kind image. The remaining tests
 * cover the UserImport rows that keep a user's assignment. Resetting deletes the row and "not to
 * import" creates a fresh one. Rows stored and reloaded are found again by purpose text, date and
 * amount. A second Store writes only new, changed or deleted rows, which a direct database update
 * made between the two stores shows.
 */
#include <gtest/gtest.h>

#include <string>

#include "import/transfer/RecordStatus.h"
#include "import/transfer/UserImport.h"
#include "import/transfer/MappingTestSupport.h"

namespace {

// One row of the table: the check state, kind and assignment put on a fresh record, then the
// status text and colour expected for it.
struct CStatusCase {
  int checkState;
  int kind;
  int assignment;
  const char* text;
  int colour;
};

TEST(MappingRecordStatus, StatusTextAndColourFollowTheCheckState) {
  // The same check state can give different texts. An undetermined record that is already assigned
  // reads "Eingabe Ok", and an imported record reads "nicht importiert" for kind 1 but
  // "importiert" for kind 3. A computed balance shows no text and no colour.
  const CStatusCase cases[] = {
      {kCheckUndetermined, 3, kAssignmentOpen, "undefiniert", kNoColour},
      {kCheckUndetermined, 3, kAssignmentAssigned, "Eingabe Ok", kNoColour},
      {kCheckOk, 3, kAssignmentOpen, "Ok", kNoColour},
      {kCheckWarning, 3, kAssignmentOpen, "Warnung", 9},
      {kCheckError, 3, kAssignmentOpen, "Fehler", 2},
      {kCheckIncomplete, 2, kAssignmentOpen, "unvollständig", 2},
      {kCheckRuleConflict, 3, kAssignmentOpen, "Regelkonflikt", 2},
      {kCheckImported, 1, kAssignmentImported, "nicht importiert", 1},
      {kCheckImported, 3, kAssignmentImported, "importiert", 1},
      {kCheckComputedBalance, 6, kAssignmentOpen, "", kNoColour},
  };
  for (const CStatusCase& c : cases) {
    CImportRecord record;
    record.checkState = c.checkState;
    record.kind = c.kind;
    record.assignment = c.assignment;
    // The check state is streamed into the failure message so that a failing row of the table can
    // be told apart.
    EXPECT_EQ(RecordStatusText(record), c.text) << c.checkState;
    EXPECT_EQ(RecordStatusColour(record), c.colour) << c.checkState;
  }
}

TEST(MappingRecordStatus, ListLineShowsTheColumnsAndTheImageOfTheKind) {
  CImportRecord record;
  record.description = std::string(150, 'x') + std::string(100, 'y');
  record.accountText = "Giro";
  record.date = Day(2, 4);
  record.amount = -1234.5;
  record.kind = kImportKindContractPayment;
  record.checkState = kCheckOk;
  record.transferText = "Miete";
  const CImportListLine line = RecordListLine(record);
  EXPECT_EQ(line.description.size(), 200u);
  EXPECT_EQ(line.accountText, "Giro");
  EXPECT_EQ(line.date, "02.04.2007");
  // The amount is formatted with a dot for thousands and a comma and two digits for cents.
  EXPECT_EQ(line.amount, "-1.234,50");
  EXPECT_EQ(line.status, "Ok");
  EXPECT_EQ(line.transferText, "Miete");
  EXPECT_EQ(line.image, 17);
  record.amount = 0.0;
  record.kind = kImportKindBalance;
  // An empty date leaves the date column empty instead of formatting a default date.
  record.date = CDate();
  EXPECT_EQ(RecordListLine(record).image, 12);
  EXPECT_TRUE(RecordListLine(record).date.empty());
}

class MappingUserImportTest : public ImportBookFixture {};

TEST_F(MappingUserImportTest, ResetDeletesTheRowAndNotToImportAssignsNoTransfer) {
  CImportRecord& record = AddRecord(Day(2, 4), -20.0, "REWE");
  // The row is created for the record and linked by hand, as an assignment would leave it, so that
  // the reset has a row to delete.
  CUserImportData& row = Packet().UserImports().NewForRecord(record);
  record.userImport = &row;
  record.assignment = kAssignmentAssigned;
  record.kind = kImportKindEntry;
  record.checkState = kCheckOk;
  record.transferText = "Einkauf";
  record.accountId = kGiro;

  // The reset marks the row deleted, unlinks it and returns kind, assignment, transfer text and
  // account to their open values. Afterwards FindForRecord no longer finds the deleted row.
  ResetRecord(record);
  EXPECT_TRUE(row.IsDeleted());
  EXPECT_EQ(record.userImport, nullptr);
  EXPECT_EQ(record.kind, kImportKindUndetermined);
  EXPECT_EQ(record.assignment, kAssignmentOpen);
  EXPECT_TRUE(record.transferText.empty());
  EXPECT_EQ(record.accountId, 0);
  EXPECT_EQ(Packet().UserImports().FindForRecord(record), nullptr);

  MarkNotToImport(record, Packet().UserImports());
  ASSERT_NE(record.userImport, nullptr);
  EXPECT_NE(record.userImport, &row);
  EXPECT_EQ(record.userImport->ImportType, kImportKindNoTransfer);
  EXPECT_EQ(record.userImport->UserImportStatus, kUserImportAssigned);
  EXPECT_EQ(record.userImport->sUebernahmeText, "keine Übernahme");
  EXPECT_EQ(record.transferText, "keine Übernahme");
  EXPECT_EQ(record.kind, kImportKindNoTransfer);
  EXPECT_EQ(record.checkState, kCheckOk);
  EXPECT_EQ(record.assignment, kAssignmentAssigned);
}

// The database keeps 80 characters of the purpose text and every
// apostrophe: a record read again finds the row that was stored for it.
TEST_F(MappingUserImportTest, RowsStoredForApostrophesAndLongTextsAreFoundAgain) {
  const std::string longText = "Überweisung an Müller's Gärtnerei für Pflanzen, Erde, Töpfe und die Lieferung "
                               "am Wochenende, Rechnung 2007-0815";
  // The three texts are one with apostrophes, one longer than 80 characters and one of 81
  // characters.
  const std::string texts[] = {"Kauf bei O'Neill's", longText, std::string(79, 'a') + "bc"};
  for (const std::string& text : texts) Packet().UserImports().NewForRecord(AddRecord(Day(2, 4), -20.0, text));
  Packet().Store();
  // A second packet loads from the same database, so every match below comes from the stored rows
  // and not from the rows in memory.
  CImportPacket reloaded(Database(), book_->DebugLog());
  reloaded.Load(dir_.Path().string());
  ASSERT_EQ(reloaded.UserImports().Count(), 3);

  for (const std::string& text : texts) {
    // A copy of the first record keeps that record's date and amount, so only the purpose text
    // changes between the lookups.
    CImportRecord again = *Records().At(0);
    again.description = text;
    EXPECT_NE(reloaded.UserImports().FindForRecord(again), nullptr) << text;
  }
  CImportRecord sameStart = *Records().At(0);
  sameStart.description = std::string(79, 'a') + "zz";  // differs after 79 characters only
  // A purpose that agrees with the third text in its first 79 characters finds row 3. One that
  // differs at character 79 finds none, and so does a matching text with an amount off by one
  // cent.
  EXPECT_EQ(reloaded.UserImports().FindForRecord(sameStart), reloaded.UserImports().FindId(3));
  sameStart.description = std::string(78, 'a') + "zz";
  EXPECT_EQ(reloaded.UserImports().FindForRecord(sameStart), nullptr);
  sameStart.description = texts[0];
  sameStart.amount = -20.01;
  EXPECT_EQ(reloaded.UserImports().FindForRecord(sameStart), nullptr);
}

// Storing writes the new, changed and deleted rows only.
TEST_F(MappingUserImportTest, StoringWritesOnlyWhatChanged) {
  CUserImportData& kept = Packet().UserImports().NewForRecord(AddRecord(Day(2, 4), -20.0, "REWE"));
  CUserImportData& changed = Packet().UserImports().NewForRecord(AddRecord(Day(3, 4), -30.0, "ALDI"));
  CUserImportData& deleted = Packet().UserImports().NewForRecord(AddRecord(Day(4, 4), -40.0, "LIDL"));
  Packet().Store();
  // Changing every row behind the packet's back shows which rows the second Store rewrites.
  Database().Execute("update UserImport set sUebernahmeText = 'von aussen';");
  changed.sUebernahmeText = "Lebensmittel";
  deleted.MarkDeleted();
  Packet().Store();
  const auto text = [&](int id) {
    return Database().Query(StrFormat("select sUebernahmeText from UserImport where UserImportId = %d;", id))
        .Text("sUebernahmeText");
  };
  // The kept row still shows the outside text, so it was not written again. The changed row has
  // its new text, and the deleted row is gone from both the table and the packet.
  EXPECT_EQ(text(kept.UserImportId), "von aussen");
  EXPECT_EQ(text(changed.UserImportId), "Lebensmittel");
  EXPECT_EQ(CountRows("select count(*) as n from UserImport;"), 2);
  EXPECT_EQ(Packet().UserImports().Count(), 2);
}

}  // namespace
