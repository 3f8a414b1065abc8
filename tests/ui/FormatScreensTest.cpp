// The format screen (136) and its name dialog (273) over the import
// manager of a first book, with real bank files in the book's folder.

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <filesystem>
#include <fstream>

#include "import/ImportPacket.h"
#include "import/screens/FormatScreen.h"
#include "ui/NameDialog.h"
#include "import/LineOperators.h"
#include "model/StringTable.h"
#include "storage/Result.h"
#include "ui/ScreenRowsModel.h"
#include "ui/ScreenTestSupport.h"
#include "ui/Screenshot.h"

namespace {

using F = CFormatScreen;

class FormatScreenTest : public ::testing::Test {
 protected:
  FormatScreenTest() {
    // The packet is loaded from the book folder, so format.xml must be copied there first;
    // "Standard" is not made here and so comes from that load.
    std::filesystem::copy_file(PELLWICK_FORMAT_XML, book_.Folder().Path() / "format.xml");
    packet_ = std::make_unique<CImportPacket>(*book_.Book().Database(), book_.Book().DebugLog());
    packet_->Load(book_.Folder().Path().string());
    // The added "Sparkasse" gets ImportFormatId 2, which SavingStoresTheFormats queries, and the
    // next new format gets 3.
    CImportFormatData& bank = packet_->Formats().New();
    bank.Bezeichnung = "Sparkasse";
    bank.Seperator = ';';
    bank.SpaltenNrDatum = 1;
  }

  std::string WriteFile(const std::string& name, const std::string& text) {
    const std::filesystem::path path = book_.Folder().Path() / name;
    // Binary mode writes the "\n" endings exactly as given.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  // Answers the next name dialog with the text, then OK (and Abbrechen
  // when the name is refused).
  static void NameNext(const QString& text) {
    // Registers a handler for the next modal dialog. If TakeName refuses the name, reject closes
    // the dialog so that the call that opened it can return.
    OnNextModal([text](QWidget& modal) {
      auto& dialog = static_cast<CNameDialog&>(modal);
      dialog.SetControlText(CNameDialog::kNameId, text);
      if (!dialog.TakeName()) dialog.reject();
    });
  }

  CImportFormatData& Format(const char* name) { return *packet_->Formats().FindName(name); }

  CScreenBook book_;
  std::unique_ptr<CImportPacket> packet_;
};

TEST_F(FormatScreenTest, TheCellGridHasAColumnPerCellOfTheLongestLine) {
  const std::string nine = WriteFile("neun.csv", "a;b;c\n1;2;3;4;5;6;7;8;9\nx\n");
  CFormatScreen screen({nine, Format("Sparkasse").ImportFormatId});
  screen.show();
  QAbstractItemModelTester tester(&screen.Cells(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  // The longest line has nine cells, so the grid has nine columns headed "Spalte 1" to "Spalte 9".
  // Shorter lines show empty cells past their end.
  ASSERT_EQ(screen.Cells().columnCount(), 9);
  EXPECT_EQ(screen.Cells().headerData(0, Qt::Horizontal).toString(), "Spalte 1");
  EXPECT_EQ(screen.Cells().headerData(8, Qt::Horizontal).toString(), "Spalte 9");
  EXPECT_EQ(screen.Cells().rowCount(), 3);
  EXPECT_EQ(screen.Cells().index(1, 8).data().toString(), "9");
  EXPECT_EQ(screen.Cells().index(0, 5).data().toString(), "");
  EXPECT_EQ(screen.ControlText(F::kFileNameId), "neun.csv");
  EXPECT_EQ(screen.ControlText(F::kFormatListId), "Sparkasse");
  EXPECT_EQ(screen.ControlText(F::kDateColumnId), "Spalte 1");
  EXPECT_TRUE(screen.Control(F::kAnalyseId)->isEnabled());
  screen.reject();

  // With no file and no format the grid has 6 columns, "Standard" is chosen and Analyse stays
  // disabled.
  CFormatScreen empty({});
  empty.show();
  EXPECT_EQ(empty.Cells().columnCount(), 6);
  EXPECT_EQ(empty.Cells().rowCount(), 0);
  EXPECT_EQ(empty.ControlText(F::kFormatListId), "Standard");
  EXPECT_FALSE(empty.Control(F::kAnalyseId)->isEnabled()) << "no recognition without a file";
  empty.reject();
}

TEST_F(FormatScreenTest, StandardKeepsItsNameInAnyCase) {
  // The second pass uses a format whose name is "STANDARD" in capitals. It is locked just like
  // "Standard", and RenameFormat and DeleteFormat return 0.
  Format("Sparkasse").Bezeichnung = "STANDARD";
  for (const char* name : {"Standard", "STANDARD"}) {
    SCOPED_TRACE(name);
    CFormatScreen screen({.filePath = {}, .formatId = Format(name).ImportFormatId});
    screen.show();
    EXPECT_FALSE(screen.Control(F::kRenameId)->isEnabled());
    EXPECT_FALSE(screen.Control(F::kDeleteId)->isEnabled());
    EXPECT_EQ(screen.RenameFormat(), 0);
    EXPECT_EQ(screen.DeleteFormat(), 0);
    screen.reject();
  }
}

TEST_F(FormatScreenTest, NamesAreCheckedBeforeAFormatIsMadeOrRenamed) {
  CFormatScreen screen({.filePath = {}, .formatId = Format("Sparkasse").ImportFormatId});
  screen.show();
  const int before = packet_->Formats().Count();
  // A name that already exists and a name of blanks are both refused with a message, in that
  // order, and the number of formats does not change.
  NameNext("Standard");
  EXPECT_EQ(screen.NewFormat(), 0);
  NameNext("  ");
  EXPECT_EQ(screen.NewFormat(), 0);
  EXPECT_EQ(book_.Messages().Texts(),
            (std::vector<std::string>{"Diese Formatbezeichnung ist schon vorhanden.",
                                      "Sie haben keine Bezeichnung angegeben !"}));
  EXPECT_EQ(packet_->Formats().Count(), before);

  NameNext("Sparkasse");
  EXPECT_EQ(screen.RenameFormat(), 1) << "keeping the unchanged name is no clash";
  EXPECT_EQ(book_.Messages().Texts().size(), 2u);

  // The new format copies the settings shown at the moment, so the purpose column picked here (4)
  // and Sparkasse's date column (1) end up in "Volksbank".
  screen.SelectIndex(F::kPurposeColumnId, 4);
  NameNext("Volksbank");
  ASSERT_EQ(screen.NewFormat(), 1);
  EXPECT_EQ(screen.ControlText(F::kFormatListId), "Volksbank");
  const CImportFormatData& made = Format("Volksbank");
  EXPECT_EQ(made.ImportFormatId, 3);
  EXPECT_EQ(made.SpaltenNrDatum, 1) << "the settings of the format shown";
  EXPECT_EQ(made.SpaltenNrBeschreibung, 4);
  NameNext("Volksbank Giro");
  EXPECT_EQ(screen.RenameFormat(), 1);
  EXPECT_EQ(screen.ItemCount(F::kFormatListId), 3);
  EXPECT_EQ(made.Bezeichnung, "Volksbank Giro");

  // The answers are queued in order: No makes the first DeleteFormat return 0, and Yes lets the
  // second one mark the format deleted and switch the list back to "Standard".
  book_.Messages().Answer({kAnswerNo, kAnswerYes});
  EXPECT_EQ(screen.DeleteFormat(), 0);
  EXPECT_EQ(book_.Messages().Texts().back(), "Wollen Sie das Format Volksbank Giro wirklich löschen ?");
  EXPECT_EQ(screen.DeleteFormat(), 1);
  EXPECT_TRUE(made.IsDeleted());
  EXPECT_EQ(screen.ItemCount(F::kFormatListId), 2);
  EXPECT_EQ(screen.ControlText(F::kFormatListId), "Standard");
  screen.reject();
}

TEST_F(FormatScreenTest, SwitchingKeepsTheEditsOfTheFormatLeftEvenOnCancel) {
  CFormatScreen screen({.filePath = {}, .formatId = Format("Sparkasse").ImportFormatId});
  screen.show();
  screen.SelectIndex(F::kPurposeColumnId, 5);
  screen.SetChecked(F::kAmountSignId, true);
  EXPECT_TRUE(screen.Control(F::kDebitColumnId)->isEnabled());
  EXPECT_TRUE(screen.Control(F::kAmountSignFormatId)->isEnabled());
  screen.SetControlText(F::kSeparatorId, ",");
  // Choosing another format writes the edits into Sparkasse's record in memory, and the controls
  // then show Standard's settings. Cancelling afterwards leaves those edits in memory but writes
  // no row to the table.
  screen.ChooseFormat("Standard");
  EXPECT_EQ(screen.ControlText(F::kSeparatorId), ";");
  EXPECT_FALSE(screen.Control(F::kDebitColumnId)->isEnabled());
  EXPECT_FALSE(screen.Control(F::kAccountLineRuleId)->isEnabled());
  screen.reject();
  EXPECT_EQ(Format("Sparkasse").SpaltenNrBeschreibung, 5);
  EXPECT_EQ(Format("Sparkasse").VorzeichenBetrag, 1);
  EXPECT_EQ(Format("Sparkasse").Seperator, ',');
  CResult stored = book_.Book().Database()->Query("select count(*) as n from [ImportFormat];");
  EXPECT_EQ(stored.Int("n"), 0) << "cancelling stores nothing";
}

TEST_F(FormatScreenTest, SavingStoresTheFormats) {
  CFormatScreen screen({.filePath = {}, .formatId = Format("Sparkasse").ImportFormatId});
  screen.show();
  screen.SetChecked(F::kBalanceLineId, true);
  screen.SelectIndex(F::kBalanceLineRuleId, 2);
  screen.SetControlText(F::kBalanceLineNumberId, "3");
  screen.SaveAndClose();
  CResult stored = book_.Book().Database()->Query(
      "select m_iKontostandEinzelZeile as e, m_iKontostandZeilenOperator as o, m_iKontostandZeile as z "
      "from [ImportFormat] where ImportFormatId = 2;");
  ASSERT_FALSE(stored.AtEnd());
  EXPECT_EQ(stored.Int("e"), 1);
  // The rule is picked by its index in the list, and what gets stored is the code of that
  // LineOperators entry.
  EXPECT_EQ(stored.Int("o"), LineOperators()[2].code);
  EXPECT_EQ(stored.Int("z"), 3);
}

TEST_F(FormatScreenTest, TheAnalysisRecognisesAnUnknownFileAndAsksBeforeOverwritingStandard) {
  std::ifstream source(PELLWICK_IMPORT_DATA "/erkennung_girokonto.csv", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
  const std::string path = WriteFile("Umsaetze_2024-03.csv", text);
  CFormatScreen screen({path, Format("Standard").ImportFormatId});
  screen.show();
  // The first analysis gets No to overwriting Standard and changes nothing. The second gets Yes,
  // fills the columns and adds account rules, so exactly two questions are asked.
  book_.Messages().Answer({kAnswerNo, kAnswerYes});
  EXPECT_EQ(screen.AnalyseFile(), 0);
  EXPECT_EQ(Format("Standard").SpaltenNrDatum, 0) << "No changes nothing";
  const int rulesBefore = packet_->Rules().Count();
  EXPECT_EQ(screen.AnalyseFile(), 1);
  const CImportFormatData& standard = Format("Standard");
  EXPECT_GT(standard.SpaltenNrDatum, 0);
  EXPECT_EQ(standard.SpaltenNrBeschreibung, 5);
  EXPECT_EQ(standard.SpaltenNrBetragHaben, 7);
  EXPECT_EQ(standard.Bezeichnung, "Standard");
  EXPECT_EQ(screen.ControlText(F::kDateColumnId), QString("Spalte %1").arg(standard.SpaltenNrDatum));
  EXPECT_GT(packet_->Rules().Count(), rulesBefore) << "the format's own account rules";
  EXPECT_EQ(book_.Messages().Texts().size(), 2u);
  EXPECT_FALSE(SaveScreenshot(screen, "dialog136-import-mapping").empty());
  screen.reject();
}

}  // namespace
