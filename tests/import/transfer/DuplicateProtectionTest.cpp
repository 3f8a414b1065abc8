#include <gtest/gtest.h>

#include <string>

#include "import/transfer/MappingTestSupport.h"
#include "import/transfer/RecordStatus.h"
#include "import/transfer/Transfer.h"
#include "import/transfer/TransferAssignment.h"
#include "import/transfer/UserImport.h"
#include "support/ScriptedMessages.h"

namespace {

class CNoConfirmation final : public ITransferConfirmation {
 public:
  bool Confirm(CImportRecord&, int) override { return false; }
};

// Statements of the test layout whose bookings all pass the shop rule, so
// that each transfers without a question.
class DuplicateProtectionTest : public ImportBookFixture {
 protected:
  void SetUp() override {
    ImportBookFixture::SetUp();
    format_ = &AddCsvFormat();
    AddAccountRule(kGiro);
    CImportRegelData& rule = AddRule(3, "", "Einkauf");
    rule.UebernahmeDirekt = 1;
  }
  int ReadAndTransfer(const std::vector<std::string>& files) {
    ReadFiles(files);
    CNoConfirmation none;
    return TransferRecords({*book_, Records(), Packet().UserImports(), Packet().Formats(), none}).imported;
  }
  int Entries(const std::string& condition = "1 = 1") {
    return CountRows(StrFormat("select count(*) as n from Vorgang where Bezeichnung = 'Einkauf' and %s;", condition));
  }

  CImportRecord* RecordOf(const std::string& description) {
    for (const auto& record : Records())
      if (record->description == description) return record.get();
    return nullptr;
  }

  CImportFormatData* format_ = nullptr;
  CScriptedMessages messages_;
};

TEST_F(DuplicateProtectionTest, OverlappingStatementsBringEachBookingOnce) {
  dir_.Write("a.csv", "02.04.2007;REWE MARKT;-20,00\n03.04.2007;ALDI SUED;-5,00\n04.04.2007;KIOSK;-1,00\n");
  dir_.Write("b.csv", "03.04.2007;ALDI SUED;-5,00\n04.04.2007;KIOSK;-1,00\n05.04.2007;BAECKER;-2,50\n");
  EXPECT_EQ(ReadAndTransfer({"a.csv"}), 3);
  Restart();
  EXPECT_EQ(ReadAndTransfer({"b.csv"}), 1);
  Restart();
  EXPECT_EQ(Entries(), 4);

  // Read together in one go, the shared bookings of two new statements
  // are written once as well.
  dir_.Write("c.csv", "10.04.2007;POST;-3,00\n11.04.2007;APOTHEKE;-7,00\n");
  dir_.Write("d.csv", "11.04.2007;APOTHEKE;-7,00\n12.04.2007;KINO;-9,00\n");
  EXPECT_EQ(ReadAndTransfer({"c.csv", "d.csv"}), 3);
  Restart();
  EXPECT_EQ(Entries(), 7);
  EXPECT_EQ(ReadAndTransfer({"a.csv", "b.csv", "c.csv", "d.csv"}), 0);
}

// Two coffees the bank wrote alike are two bookings: the evening statement
// brings the second one and nothing else.
TEST_F(DuplicateProtectionTest, BookingsWrittenAlikeCountByTheirOccurrence) {
  dir_.Write("mittag.csv", "02.04.2007;CAFE AM MARKT;-3,20\n");
  dir_.Write("abend.csv", "02.04.2007;CAFE AM MARKT;-3,20\n02.04.2007;CAFE AM MARKT;-3,20\n");
  EXPECT_EQ(ReadAndTransfer({"mittag.csv"}), 1);
  Restart();
  EXPECT_EQ(ReadAndTransfer({"abend.csv"}), 1);
  Restart();
  EXPECT_EQ(Entries("Datum = '20070402'"), 2);
  EXPECT_EQ(ReadAndTransfer({"abend.csv"}), 0);
  EXPECT_EQ(CountRows("select count(*) as n from UserImport where iVorkommen = 2;"), 1);
}

// The identity is what the bank wrote, not what a format makes of it: the
// purpose joined from other columns, another separator or another date
// column find the bookings imported before.
TEST_F(DuplicateProtectionTest, AnEditedFormatFindsTheBookingsImportedBefore) {
  dir_.Write("april.csv", "02.04.2007;03.04.2007;REWE;MARKT 12;-20,00\n05.04.2007;06.04.2007;ALDI;SUED;-5,00\n");
  format_->SpaltenNrBeschreibung = 3;
  format_->SpaltenNrBetragHaben = 5;
  EXPECT_EQ(ReadAndTransfer({"april.csv"}), 2);
  Restart();
  CImportFormatData& edited = *Packet().Formats().FindName("Testbank");
  edited.SpaltenNrDatum = 2;
  edited.SpaltenNrBeschreibung = 4;
  edited.SpaltenNrBeschreibung2 = 3;
  EXPECT_EQ(ReadAndTransfer({"april.csv"}), 0);
  for (const auto& record : Records()) EXPECT_EQ(record->checkState, kCheckImported) << record->description;
  EXPECT_EQ(Entries(), 2);
}

// Rows written before the identity was kept match by date, amount and
// purpose text as they always did.
TEST_F(DuplicateProtectionTest, RowsWithoutIdentityStillMatch) {
  dir_.Write("april.csv", "02.04.2007;REWE MARKT;-20,00\n03.04.2007;ALDI SUED;-5,00\n");
  EXPECT_EQ(ReadAndTransfer({"april.csv"}), 2);
  Restart();
  Database().Execute("update UserImport set sKennung = null, iVorkommen = null;");
  Restart();
  EXPECT_EQ(ReadAndTransfer({"april.csv"}), 0);
  EXPECT_EQ(Entries(), 2);
}

// Rows of that time kept the purpose columns alone: a format that now joins
// further text columns still finds them.
TEST_F(DuplicateProtectionTest, RowsWithoutIdentityMatchAfterFurtherTextsWereJoined) {
  dir_.Write("april.csv", "02.04.2007;REWE MARKT;-20,00;Kartenzahlung\n03.04.2007;ALDI SUED;-5,00;Lastschrift\n");
  EXPECT_EQ(ReadAndTransfer({"april.csv"}), 2);
  Restart();
  Database().Execute("update UserImport set sKennung = null, iVorkommen = null;");
  Restart();
  Packet().Formats().FindName("Testbank")->sWeitereTextspalten = "4";
  ReadFiles({"april.csv"});
  ASSERT_NE(RecordOf("REWE MARKT Kartenzahlung"), nullptr);
  for (const auto& record : Records()) EXPECT_EQ(record->checkState, kCheckImported) << record->description;
  EXPECT_EQ(ReadAndTransfer({"april.csv"}), 0);
  EXPECT_EQ(Entries(), 2);
}

// A line without a readable amount is shown with its reason on the records
// list and the transfer screen, is never written as 0,00, and goes into the
// book with the amount the user typed, which the next read keeps.
TEST_F(DuplicateProtectionTest, ADamagedLineWaitsForTheAmountTheUserEnters) {
  dir_.Write("april.csv", "02.04.2007;REWE MARKT;\n03.04.2007;ALDI SUED;-5,00\n");
  EXPECT_EQ(ReadAndTransfer({"april.csv"}), 1);
  CImportRecord* damaged = RecordOf("REWE MARKT");
  ASSERT_NE(damaged, nullptr);
  const CImportListLine line = RecordListLine(*damaged);
  EXPECT_EQ(line.status, "Fehler: In der Zeile steht kein Betrag.");
  EXPECT_EQ(line.amount, "");
  EXPECT_EQ(Entries(), 1);

  CTransferAssignment assignment(*damaged, Packet(), *book_);
  EXPECT_TRUE(assignment.NeedsCorrection());
  EXPECT_EQ(assignment.StatusText(), "Fehler in Zeile 1:\r\nIn der Zeile steht kein Betrag.\r\n"
                                     "Der Datensatz wird erst übernommen, wenn Betrag und Datum eingegeben sind.");
  EXPECT_EQ(assignment.Input().amountText, "");
  EXPECT_EQ(assignment.Input().dateText, "02.04.2007");
  EXPECT_EQ(assignment.CheckAndAssign(), 0);
  EXPECT_EQ(messages_.Texts().back(), "Bitte geben Sie den Betrag der Buchung ein (z.B. -12,34).");
  assignment.Input().amountText = "-12,34";
  EXPECT_EQ(assignment.CheckAndAssign(), 1);
  CNoConfirmation none;
  EXPECT_EQ(TransferRecords({*book_, Records(), Packet().UserImports(), Packet().Formats(), none}).imported, 1);
  Restart();
  EXPECT_EQ(Entries("abs(Betrag - 12.34) < 0.000001 and Datum = '20070402'"), 1);

  EXPECT_EQ(ReadAndTransfer({"april.csv"}), 0);
  damaged = RecordOf("REWE MARKT");
  ASSERT_NE(damaged, nullptr);
  EXPECT_EQ(damaged->checkState, kCheckImported);
  EXPECT_EQ(RecordListLine(*damaged).amount, "-12,34");
}

}  // namespace
