// "Druckvorschau" with its bar over a print job of the entry list's print
// id in a real book: paging, one or two pages, zoom, a template switch that
// rebuilds, printing into a PDF file and the file export dialog.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCheckBox>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "print/PrintJob.h"
#include "print/PrintTableSupport.h"
#include "print/screens/ColumnLayoutDialog.h"
#include "print/screens/ColumnStrip.h"
#include "print/screens/ExportDialog.h"
#include "print/screens/GroupingDialog.h"
#include "print/screens/LayoutDialog.h"
#include "print/screens/PreviewFrame.h"
#include "print/screens/PrintPreview.h"
#include "print/screens/PrintPreviewExt.h"
#include "ui/NameDialog.h"
#include "ui/Screenshot.h"
#include "ui/ScreenTestSupport.h"

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Cell keys of the rows fed to the job; the column tests use the same numbers as column ids, where
// 1 is listed as "Beschreibung" and 3 as "Betrag".
constexpr int kDescription = 1, kDate = 2, kAmount = 3;

// Shows the preview without waiting for the user and hands it to the test.
class CScriptedPreview final : public CPrintPreviewPresenter {
 public:
  explicit CScriptedPreview(std::function<void(CPreviewFrame&)> script)
      : CPrintPreviewPresenter(nullptr), script_(std::move(script)) {}
  // Builds the frame on the stack with the presenter's printer and parent, shows it without a
  // modal loop and runs the script at once, so the frame lives only while the script runs and is
  // destroyed when Present returns.
  void Present(CPrintJob& job) override {
    CPreviewFrame frame(job, Printer(), Parent());
    frame.show();
    script_(frame);
  }

 private:
  // The test body that drives the frame; it is called once for each Present.
  std::function<void(CPreviewFrame&)> script_;
};

// Holds a screen book, a print job over that book's database and current book under the name
// "Buch1", and a row source that each test fills before calling Run.
class PreviewFrameTest : public ::testing::Test {
 protected:
  // Appends count rows: "Eintrag n" counted from 1, a March 2009 date whose day runs 1 to 28 and
  // then starts again, and an amount of -1.5 × n. For example, i = 0 gives "Eintrag 1", 01.03.2009
  // and -1.50, which is the first data line the export test expects.
  void Entries(int count) {
    for (int i = 0; i < count; ++i)
      source_.rows.emplace_back()
          .Set(kDescription, TextCell("Eintrag " + std::to_string(i + 1)))
          .Set(kDate, DateValue(CDate::FromYmd(2009, 3, 1 + i % 28)))
          .Set(kAmount, AmountValue(-1.5 * (i + 1)));
  }

  // The script runs inside Start, after the job has built its table. Start must report 1; a failed
  // ASSERT here leaves only Run, not the calling test.
  void Run(const std::function<void(CPreviewFrame&)>& script, int druckId = kPrintEntries) {
    CScriptedPreview preview(script);
    ASSERT_EQ(job_.Start(druckId, source_, preview), 1);
  }

  // A click on a missing or greyed button fails the test instead of passing silently; the ASSERTs
  // return from Press only, so the caller goes on.
  static void Press(CPreviewFrame& frame, int id) {
    auto* button = frame.ControlAs<QPushButton>(id);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled()) << id;
    button->click();
  }

  // Works for any control id, not only buttons.
  static bool Enabled(CPreviewFrame& frame, int id) { return frame.Control(id)->isEnabled(); }

  // Reads the whole file as bytes; a file that cannot be opened gives an empty string, so the
  // StartsWith checks fail instead of throwing.
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  CScreenBook book_;
  // Declared after book_ because it is initialised from book_'s database and current book id.
  CPrintJob job_{*book_.Book().Database(), book_.Book().CurrentBookId(), "Buch1"};
  // Rows, filter text and chart that the job reads when it starts.
  CRowsSource source_;
};

TEST_F(PreviewFrameTest, PagingStepsByThePagesInViewAndTheButtonNamesTheOtherChoice) {
  Entries(300);
  Run([&](CPreviewFrame& frame) {
    // Read inside the script, because the table exists only once the job has started.
    const int pages = job_.Table().PageCount();
    // At least five pages, so that steps of two pages can be seen.
    ASSERT_GE(pages, 5);
    // The button is labelled with the mode it switches to, not the mode in view.
    EXPECT_EQ(frame.ControlText(CPreviewFrame::kTwoPagesId), "&Zwei Seiten");
    EXPECT_FALSE(Enabled(frame, CPreviewFrame::kPreviousId));
    Press(frame, CPreviewFrame::kNextId);
    // In single-page view, Next steps by one page.
    EXPECT_EQ(frame.Paging().Page(), 2);
    EXPECT_TRUE(Enabled(frame, CPreviewFrame::kPreviousId));
    Press(frame, CPreviewFrame::kTwoPagesId);
    EXPECT_EQ(frame.ControlText(CPreviewFrame::kTwoPagesId), "&Eine Seite");
    SaveScreenshot(frame, "preview_two_pages");
    Press(frame, CPreviewFrame::kNextId);
    // With pages 2 and 3 in view, Next moves to 4: the step equals the number of pages shown.
    EXPECT_EQ(frame.Paging().Page(), 4);
    while (Enabled(frame, CPreviewFrame::kNextId)) Press(frame, CPreviewFrame::kNextId);
    // After stepping to the end, the last page in view is the table's final page.
    EXPECT_EQ(frame.Paging().LastPage(pages), pages);
    Press(frame, CPreviewFrame::kPreviousId);
    Press(frame, CPreviewFrame::kTwoPagesId);
    EXPECT_EQ(frame.ControlText(CPreviewFrame::kTwoPagesId), "&Zwei Seiten");
    // The scale at first showing is the lowest one, since Zoom out is greyed there.
    const double fit = frame.PageView().Scale();
    EXPECT_FALSE(Enabled(frame, CPreviewFrame::kZoomOutId));
    Press(frame, CPreviewFrame::kZoomInId);
    Press(frame, CPreviewFrame::kZoomInId);
    // Each zoom step adds a quarter of the fitting scale: two steps give fit × 1.5 and one step
    // back gives fit × 1.25.
    EXPECT_DOUBLE_EQ(frame.PageView().Scale(), fit * 1.5);
    Press(frame, CPreviewFrame::kZoomOutId);
    EXPECT_DOUBLE_EQ(frame.PageView().Scale(), fit * 1.25);
  });
}

TEST_F(PreviewFrameTest, ChoosingAnotherTemplateRebuildsTheTableAndIsRememberedAsUsed) {
  Entries(60);
  Run([&](CPreviewFrame& frame) {
    // Copies the current template under a new name; SeitenFormat = 1 is what the landscape checks
    // below rely on.
    CVorlage* landscape = job_.Templates().NewFromCurrent("Quer");
    ASSERT_NE(landscape, nullptr);
    landscape->SeitenFormat = 1;
    const int quer = landscape->VorlageId;
    job_.Templates().SetCurrent(CVorlage::kDefaultId);
    frame.ChooseTemplate(CVorlage::kDefaultId);  // fills the combo again
    auto* combo = frame.ControlAs<QComboBox>(CPreviewFrame::kTemplateId);
    // The default template and the copy.
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentText(), "Standard");
    // Moves to page 2 first, so the test can see whether the rebuild keeps the page in view.
    Press(frame, CPreviewFrame::kNextId);
    frame.ChooseTemplate(quer);
    EXPECT_TRUE(job_.Table().Landscape());
    EXPECT_GT(job_.Table().PageWidth(), job_.Table().PageHeight());
    // The page in view stays.
    EXPECT_EQ(frame.Paging().Page(), 2);
    EXPECT_EQ(combo->currentText(), "Quer");
    SaveScreenshot(frame, "preview");
    Press(frame, CPreviewFrame::kCloseId);
  });
  // After the preview closes, the template stored as last used is expected to be id 2, the copy
  // chosen last in the preview.
  EXPECT_EQ(book_.Book().Database()->Query("select VorlageId from [Vorlage] where LastUsed = 1;").Int("VorlageId"), 2);
}

TEST_F(PreviewFrameTest, DruckenPrintsEveryPageIntoTheChosenPdfFileAndClosesThePreview) {
  Entries(80);
  const std::filesystem::path pdf = book_.Folder().Path() / "Ausdruck.pdf";
  Run([&](CPreviewFrame& frame) {
    int asked = 0;
    // Stands in for the print dialog: it points the printer at the PDF file and returns true as an
    // accepted dialog would. The counter shows that the choice is asked for once.
    frame.SetPrinterChoice([&](QPrinter& printer, QWidget*) {
      ++asked;
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(QString::fromStdString(pdf.string()));
      return true;
    });
    Press(frame, CPreviewFrame::kPrintId);
    EXPECT_EQ(asked, 1);
    // Printing ends the preview as accepted and hides it.
    EXPECT_EQ(frame.result(), QDialog::Accepted);
    EXPECT_FALSE(frame.isVisible());
  });
  // Read after Run returns, once the frame is gone and the file is written.
  EXPECT_THAT(Read(pdf), StartsWith("%PDF"));
}

TEST_F(PreviewFrameTest, TheExportDialogWritesTheTableStaysOpenAndRemembersItsChoices) {
  Entries(3);
  const std::string folder = book_.Folder().Path().string();
  Run([&](CPreviewFrame& frame) {
    bool stayedOpen = false;
    // The handler is set before the button that opens the dialog is pressed; it receives that
    // dialog as a plain widget.
    OnNextModal([&](QWidget& modal) {
      auto& dialog = static_cast<CExportDialog&>(modal);
      // The dialog starts out with the csv extension and the decimal comma ticked.
      EXPECT_EQ(dialog.ControlAs<QComboBox>(CExportDialog::kExtensionId)->currentText(), "csv");
      EXPECT_TRUE(dialog.IsChecked(CExportDialog::kDecimalCommaId));
      dialog.SetControlText(CExportDialog::kFolderId, QString::fromStdString(folder));
      dialog.SetControlText(CExportDialog::kNameId, "Ausgaben");
      dialog.ControlAs<QComboBox>(CExportDialog::kExtensionId)->setCurrentText("txt");
      // With the decimal comma off, the amounts are written with a point, as the expected "-1.50"
      // shows.
      dialog.SetChecked(CExportDialog::kDecimalCommaId, false);
      SaveScreenshot(dialog, "export_dialog");
      dialog.ControlAs<QPushButton>(CExportDialog::kExportId)->click();
      // Export writes the file but leaves the dialog open; only Close ends it.
      stayedOpen = dialog.isVisible();
      dialog.ControlAs<QPushButton>(CExportDialog::kCloseId)->click();
    });
    Press(frame, CPreviewFrame::kExportId);
    EXPECT_TRUE(stayedOpen);
    Press(frame, CPreviewFrame::kCloseId);
  });
  // Fields are separated by semicolons, each line ends with one, and dates are written as
  // dd.mm.yyyy.
  EXPECT_THAT(Read(folder + "/Ausgaben.txt"), StartsWith("Beschreibung;Datum;Betrag;\nEintrag 1;01.03.2009;-1.50;\n"));
  // Opened again, the dialog shows what was chosen.
  CPrintTable table;
  // A new dialog over an empty table still shows the first dialog's folder, name, extension and
  // comma choice, so these are kept beyond the dialog object.
  CExportDialog again(table);
  EXPECT_EQ(again.ControlText(CExportDialog::kFolderId).toStdString(), folder);
  EXPECT_EQ(again.ControlText(CExportDialog::kNameId), "Ausgaben");
  EXPECT_EQ(again.ControlAs<QComboBox>(CExportDialog::kExtensionId)->currentText(), "txt");
  EXPECT_FALSE(again.IsChecked(CExportDialog::kDecimalCommaId));
}

}  // namespace

namespace {

using Ids = CLayoutDialog;

class LayoutDialogTest : public PreviewFrameTest {
 protected:
  // Runs the script on the page layout dialog opened from the preview's bar.
  void InLayoutDialog(const std::function<void(CLayoutDialog&)>& script) {
    // Three entries and a filter text; the layout previews show the filter beside the book name.
    Entries(3);
    source_.filter = "März 2009";
    Run([&](CPreviewFrame& frame) {
      OnNextModal([&](QWidget& modal) { script(static_cast<CLayoutDialog&>(modal)); });
      Press(frame, CPreviewFrame::kPageLayoutId);
    });
  }

  // item is an index into kItemIds. place is the combo index; it is the same as the slot index in
  // CPageTexts, and it is stored as index + 1.
  static void Tick(CLayoutDialog& dialog, int item, int place, bool extra) {
    const auto& ids = CLayoutDialog::kItemIds[static_cast<std::size_t>(item)];
    dialog.ControlAs<QCheckBox>(ids.check)->setChecked(true);
    dialog.ControlAs<QComboBox>(ids.place)->setCurrentIndex(place);
    dialog.ControlAs<QCheckBox>(ids.extra)->setChecked(extra);
  }

  // Reads one integer column of a Layout row, from layout 1 unless another id is given.
  int Stored(const std::string& column, int layoutId = 1) {
    return book_.Book()
        .Database()
        ->Query("select " + column + " as v from [Layout] where LayoutId = " + std::to_string(layoutId) + ";")
        .Int("v");
  }
};

TEST_F(LayoutDialogTest, ThePreviewShowsTheFirstAndTheFurtherPagesOfThreeOnEveryChange) {
  InLayoutDialog([&](CLayoutDialog& dialog) {
    const auto& pages = CLayoutDialog::kItemIds[1];
    // The place and extra choices stay greyed until their item is ticked.
    EXPECT_FALSE(dialog.Control(pages.place)->isEnabled());
    EXPECT_FALSE(dialog.Control(pages.extra)->isEnabled());
    Tick(dialog, 1, 5, true);  // "Seitenzahlen", "Fußzeile rechts", "von max Seiten"
    EXPECT_TRUE(dialog.Control(pages.place)->isEnabled());
    Tick(dialog, 2, 0, true);  // "Buchname", "Kopfzeile links", "nur erste Seite"
    Tick(dialog, 4, 0, false);  // "Filterbeschreibung" beside it
    Tick(dialog, 3, 2, false);  // "Vorlagenbezeichnung", "Kopfzeile rechts"
    // The preview pages through three pages even though the job has only one. Book name and filter
    // share the first slot, and the page number is padded with two blanks.
    EXPECT_EQ(dialog.ShownPreview(), (CPageTexts{"Buch1, März 2009", "", "Standard", "", "", "Seite  1 von 3"}));
    SaveScreenshot(dialog, "layout_dialog");
    dialog.ControlAs<QRadioButton>(Ids::kFurtherPagesId)->setChecked(true);
    // On further pages the book name is gone, because its "nur erste Seite" option was ticked, and
    // the number reads 2.
    EXPECT_EQ(dialog.ShownPreview(), (CPageTexts{"März 2009", "", "Standard", "", "", "Seite  2 von 3"}));
    dialog.ControlAs<QCheckBox>(Ids::kFontFromTemplateId)->setChecked(true);
    // Taking the font from the template greys the font and size choices.
    EXPECT_FALSE(dialog.Control(Ids::kFontId)->isEnabled());
    EXPECT_FALSE(dialog.Control(Ids::kSizeId)->isEnabled());
    dialog.ControlAs<QPushButton>(Ids::kCancelId)->click();
  });
  // "Abbruch" stores nothing.
  EXPECT_EQ(Stored("Seitenzahlen"), 0);
}

TEST_F(LayoutDialogTest, SavingStoresTheItemsAndTheTemplatePrintsWithTheLayout) {
  InLayoutDialog([&](CLayoutDialog& dialog) {
    Tick(dialog, 1, 4, true);
    dialog.ControlAs<QPushButton>(Ids::kSaveId)->click();
  });
  // Place index 4 is stored as 5, and the text appears in slot 4 of the page texts.
  EXPECT_EQ(Stored("Seitenzahlen"), 5);
  EXPECT_EQ(Stored("SeitenzahlenMitVonMaxSeite"), 1);
  // The real table has one page, so the text reads "von 1", not the three of the dialog's preview.
  EXPECT_EQ(job_.Table().Pages()[0].texts[4], "Seite  1 von 1");
  EXPECT_EQ(book_.Book().Database()->Query("select LayoutId from [Vorlage] where VorlageId = 1;").Int("LayoutId"), 1);
}

TEST_F(LayoutDialogTest, ACopyIsNamedBecomesCurrentAndDeletingItShowsLayoutOne) {
  InLayoutDialog([&](CLayoutDialog& dialog) {
    // Layout 1 cannot be deleted.
    EXPECT_FALSE(dialog.Control(Ids::kDeleteId)->isEnabled());
    Tick(dialog, 0, 1, true);
    // The taken name is refused, then "Mit Datum" is given.
    OnNextModal([](QWidget& modal) {
      auto& names = static_cast<CNameDialog&>(modal);
      names.SetControlText(CNameDialog::kNameId, "Standard");
      // TakeName returns 0 for a name already in use and shows the refusal message that is checked
      // after Run.
      EXPECT_EQ(names.TakeName(), 0);
      names.SetControlText(CNameDialog::kNameId, "Mit Datum");
      EXPECT_EQ(names.TakeName(), 1);
    });
    dialog.ControlAs<QPushButton>(Ids::kSaveAsId)->click();
    EXPECT_EQ(dialog.ControlText(Ids::kLayoutId), "Mit Datum");
    // The copy keeps the tick, with place index 1 stored as 2, while layout 1 stays at 0.
    EXPECT_EQ(Stored("Datum", dialog.Editing().LayoutId()), 2);
    EXPECT_EQ(Stored("Datum"), 0);
    dialog.ControlAs<QPushButton>(Ids::kDeleteId)->click();
    // Deleting the copy falls back to layout 1, with its item 0 not ticked.
    EXPECT_EQ(dialog.Editing().LayoutId(), 1);
    EXPECT_EQ(dialog.ControlText(Ids::kLayoutId), "Standard");
    EXPECT_FALSE(dialog.IsChecked(CLayoutDialog::kItemIds[0].check));
    dialog.ControlAs<QPushButton>(Ids::kCancelId)->click();
  });
  EXPECT_THAT(book_.Messages().Texts(), ::testing::ElementsAre("Diese Seitenlayoutbezeichnung ist schon vorhanden."));
  // The copy was removed from the database, not only from the dialog.
  EXPECT_EQ(book_.Book().Database()->Query("select count(*) as n from [Layout];").Int("n"), 1);
}

}  // namespace

namespace {

using Columns = CColumnLayoutDialog;

class ColumnLayoutDialogTest : public PreviewFrameTest {
 protected:
  // Runs the script on the column dialog opened from the preview's bar.
  void InColumnDialog(const std::function<void(CColumnLayoutDialog&)>& script, int druckId = kPrintEntries) {
    // Three entries, then the column dialog opened from the bar of the print given by druckId.
    Entries(3);
    Run(
        [&](CPreviewFrame& frame) {
          OnNextModal([&](QWidget& modal) { script(static_cast<CColumnLayoutDialog&>(modal)); });
          Press(frame, CPreviewFrame::kColumnLayoutId);
        },
        druckId);
  }

  CSpalten& Column(int spaltenId) {
    // Returns the stored column of the current template by reference, so a test can change its
    // width directly.
    return *job_.Templates().Columns().Find(job_.Templates().CurrentId(), spaltenId);
  }

  static void SetTicked(CColumnLayoutDialog& dialog, int spaltenId, bool ticked) {
    // Sets the tick in the list's first column; the dialog may refuse it and put the old state
    // back, which Ticked then shows.
    dialog.ColumnLine(spaltenId)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
  }
  static bool Ticked(CColumnLayoutDialog& dialog, int spaltenId) {
    return dialog.ColumnLine(spaltenId)->checkState(0) == Qt::Checked;
  }

  // A point on the heading row of the strip.
  static QPoint OnHeadings(int x) { return {x, CColumnStrip::kHeadingTop + 8}; }
};

TEST_F(ColumnLayoutDialogTest, TheBarOpensItAndTheTemplateChosenThereBecomesCurrentInThePreview) {
  Entries(3);
  Run([&](CPreviewFrame& frame) {
    CVorlage* landscape = job_.Templates().NewFromCurrent("Quer");
    landscape->SeitenFormat = 1;
    const int quer = landscape->VorlageId;
    job_.Templates().SetCurrent(CVorlage::kDefaultId);
    OnNextModal([&](QWidget& modal) {
      auto& dialog = static_cast<CColumnLayoutDialog&>(modal);
      EXPECT_EQ(dialog.windowTitle(), "Spaltenlayout");
      EXPECT_EQ(dialog.ControlAs<QComboBox>(Columns::kTemplateId)->count(), 2);
      EXPECT_EQ(dialog.ColumnLine(1)->text(0), "Beschreibung");
      // No chart on the entry list's printouts.
      EXPECT_FALSE(dialog.Control(Columns::kChartGroupId)->isVisible());
      EXPECT_FALSE(dialog.Control(Columns::kWithChartId)->isVisible());
      // Grouping, sorting and row conditions open for the template shown.
      std::string groupingTemplate;
      // A nested handler for the dialog that the grouping button opens; it reads the template
      // shown there and rejects the dialog.
      OnNextModal([&](QWidget& grouping) {
        EXPECT_EQ(grouping.windowTitle(), "Gruppierung / Sortierung / Zeilenbedingungen");
        groupingTemplate = static_cast<CDialogBase&>(grouping).ControlAs<QComboBox>(CGroupingDialog::kTemplateId)->currentText().toStdString();
        static_cast<QDialog&>(grouping).reject();
      });
      dialog.ControlAs<QPushButton>(Columns::kGroupingId)->click();
      EXPECT_EQ(groupingTemplate, "Standard");
      // The default template cannot be deleted here.
      EXPECT_FALSE(dialog.Control(Columns::kDeleteId)->isEnabled());
      SaveScreenshot(dialog, "column_layout_dialog");
      // The form of the template left is kept.
      dialog.ControlAs<QCheckBox>(Columns::kVerticalLinesId)->setChecked(true);
      dialog.ChooseTemplate(quer);
      EXPECT_TRUE(dialog.IsChecked(Columns::kLandscapeId));
      // Choosing the copy shows that template's own settings: landscape, and no vertical lines.
      EXPECT_FALSE(dialog.IsChecked(Columns::kVerticalLinesId));
      EXPECT_TRUE(dialog.Control(Columns::kDeleteId)->isEnabled());
      dialog.ChooseTemplate(CVorlage::kDefaultId);
      // Switching back shows the vertical lines tick again, so a template's form is kept while
      // another template is shown.
      EXPECT_TRUE(dialog.IsChecked(Columns::kVerticalLinesId));
      EXPECT_TRUE(dialog.IsChecked(Columns::kPortraitId));
      dialog.ChooseTemplate(quer);
      dialog.ControlAs<QPushButton>(Columns::kCancelId)->click();
    });
    Press(frame, CPreviewFrame::kColumnLayoutId);
    // Although the dialog was cancelled, the template chosen in it becomes current in the preview,
    // and the table is rebuilt in landscape.
    EXPECT_EQ(frame.ControlAs<QComboBox>(CPreviewFrame::kTemplateId)->currentText(), "Quer");
    EXPECT_EQ(job_.Templates().CurrentId(), quer);
    EXPECT_TRUE(job_.Table().Landscape());
    Press(frame, CPreviewFrame::kCloseId);
  });
  // "Abbruch" took no form, but the one left was kept with its template.
  EXPECT_EQ(book_.Book().Database()->Query("select TrenlinieS from [Vorlage] where VorlageId = 1;").Int("TrenlinieS"),
            1);
}

TEST_F(ColumnLayoutDialogTest, TheChartSettingsShowWhereTheDefaultTemplatePrintsAChart) {
  InColumnDialog(
      [&](CColumnLayoutDialog& dialog) {
        // With this print id, the chart settings are shown and ticked.
        EXPECT_TRUE(dialog.Control(Columns::kChartGroupId)->isVisible());
        EXPECT_TRUE(dialog.IsChecked(Columns::kWithChartId));
        EXPECT_TRUE(dialog.Control(Columns::kPatternId)->isEnabled());
        dialog.ControlAs<QCheckBox>(Columns::kWithChartId)->setChecked(false);
        // The pattern choice is greyed once the chart is unticked.
        EXPECT_FALSE(dialog.Control(Columns::kPatternId)->isEnabled());
        dialog.ControlAs<QPushButton>(Columns::kSaveId)->click();
      },
      kPrintEntryAnalysis);
  // Saving stores the untick as InclGrafik = 0.
  EXPECT_EQ(book_.Book().Database()->Query("select InclGrafik from [Vorlage] where DruckId = 116;").Int("InclGrafik"),
            0);
}

// The strip is 740 pixels: "Beschreibung" 30 % is 222, "Datum" and "Betrag"
// 74 each; "Kategorie" is 25 %.
TEST_F(ColumnLayoutDialogTest, TicksAreRefusedWithoutRoomCutToTheRoomAndAConditionsTargetAsks) {
  InColumnDialog([&](CColumnLayoutDialog& dialog) {
    const int strip = dialog.Strip().StripWidth();
    ASSERT_EQ(strip, 740);
    // Leaves 740 − 222 − 148 = 19 pixels behind the three columns, which is less than the 20-pixel
    // least width, so the tick on "Kategorie" is refused.
    Column(1).BreiteProz = (strip - 148.0 - 19) / strip;
    SetTicked(dialog, 4, true);
    EXPECT_FALSE(Ticked(dialog, 4));
    EXPECT_EQ(Column(4).Checked, 0);
    Column(1).BreiteProz = (strip - 148.0 - 20) / strip;
    SetTicked(dialog, 4, true);
    EXPECT_TRUE(Ticked(dialog, 4));
    // With exactly 20 pixels free, the new column is cut from its 25 % to 20 pixels, and the strip
    // is filled to 740.
    EXPECT_DOUBLE_EQ(Column(4).BreiteProz, 20.0 / strip);
    EXPECT_EQ(dialog.Strip().Columns().back().width, 20);
    EXPECT_EQ(dialog.Strip().UsedWidth(), strip);

    // A row condition that targets column 3 makes unticking that column ask first. The scripted
    // answers are No, then Yes.
    job_.Templates().NewCondition(job_.Templates().CurrentId(), 3).GanzeZeile = 3;
    book_.Messages().Answer({kAnswerNo, kAnswerYes});
    SetTicked(dialog, 3, false);
    EXPECT_TRUE(Ticked(dialog, 3));
    SetTicked(dialog, 3, false);
    EXPECT_FALSE(Ticked(dialog, 3));
    // Back to three columns after "Betrag" is unticked.
    EXPECT_EQ(dialog.Strip().Columns().size(), 3U);
    dialog.ControlAs<QPushButton>(Columns::kCancelId)->click();
  });
  const std::vector<std::string> texts = book_.Messages().Texts();
  // Three messages in all: the refusal for lack of room first, then the question about the
  // condition.
  ASSERT_EQ(texts.size(), 3U);
  EXPECT_THAT(texts[0], HasSubstr("kein Platz mehr"));
  EXPECT_THAT(texts[1], StartsWith("Es existiert mindestes eine Bedingung"));
  // The list's changes stay after "Abbruch" and are stored with the preview.
  EXPECT_EQ(book_.Book().Database()->Query("select Checked from [Spalten] where SpaltenId = 4 and VorlageId = 1;")
                .Int("Checked"),
            1);
}

TEST_F(ColumnLayoutDialogTest, ADraggedBorderWidensTheColumnAndAHeadingClickRenamesIt) {
  // Wider than 30 % of the page, narrower than two thirds.
  source_.rows.emplace_back().Set(kDescription, TextCell(std::string(45, 'x')));
  InColumnDialog([&](CColumnLayoutDialog& dialog) {
    CColumnStrip& strip = dialog.Strip();
    // A 45-character text is too wide for 30 % of the strip, while "Betrag" fits its column.
    EXPECT_EQ(CColumnStrip::ArrowColour(strip.Columns()[0]), CColumnStrip::kTooNarrowColour);
    EXPECT_EQ(CColumnStrip::ArrowColour(strip.Columns()[2]), CColumnStrip::kFitsColour);
    dialog.ControlAs<QCheckBox>(Columns::kVerticalLinesId)->setChecked(true);
    dialog.ControlAs<QCheckBox>(Columns::kHorizontalLinesId)->setChecked(true);
    SaveScreenshot(dialog, "column_layout_strip");
    // "Beschreibung" ends at 222.
    QTest::mousePress(&strip, Qt::LeftButton, {}, OnHeadings(222));
    QTest::mouseMove(&strip, OnHeadings(490));
    // The border ends where the button is released, not at the last move: 500 of 740 is stored as
    // the width share, and the next column starts at 500.
    QTest::mouseRelease(&strip, Qt::LeftButton, {}, OnHeadings(500));
    EXPECT_DOUBLE_EQ(Column(1).BreiteProz, 500.0 / 740);
    EXPECT_EQ(strip.Columns()[1].left, 500);
    EXPECT_EQ(CColumnStrip::ArrowColour(strip.Columns()[0]), CColumnStrip::kFitsColour);
    // Never narrower than 20 pixels: "Datum" ends at 574.
    QTest::mousePress(&strip, Qt::LeftButton, {}, OnHeadings(574));
    // After the first drag, "Datum" runs from 500 to 574. Releasing at 510 would leave 10 pixels,
    // so the width is held at 20.
    QTest::mouseRelease(&strip, Qt::LeftButton, {}, OnHeadings(510));
    EXPECT_EQ(strip.Columns()[1].width, 20);

    // A click on the first heading, at x = 50, opens the name dialog for that column.
    const auto rename = [&](const QString& heading) {
      OnNextModal([heading](QWidget& modal) {
        auto& names = static_cast<CNameDialog&>(modal);
        EXPECT_EQ(names.windowTitle(), QString::fromUtf8("Spaltenüberschrift"));
        EXPECT_EQ(names.Mode(), CNameDialog::EMode::ColumnHeading);
        names.SetControlText(CNameDialog::kNameId, heading);
        names.TakeName();
      });
      QTest::mouseClick(&strip, Qt::LeftButton, {}, OnHeadings(50));
    };
    rename("Text");
    // An alternative heading is listed after the column's own name in brackets, and it is printed
    // as the heading.
    EXPECT_EQ(dialog.ColumnLine(1)->text(0), "Beschreibung (Text)");
    EXPECT_EQ(strip.Columns()[0].heading, "Text");
    rename("Beschreibung");
    EXPECT_EQ(dialog.ColumnLine(1)->text(0), "Beschreibung");
    // Giving the column's own name back clears the stored alternative.
    EXPECT_EQ(Column(1).AltBezeichnung, "");
    // A line of the list opened gets its heading the same way.
    OnNextModal([](QWidget& modal) {
      auto& names = static_cast<CNameDialog&>(modal);
      EXPECT_EQ(names.Name(), "Kategorie");
      names.SetControlText(CNameDialog::kNameId, "Art");
      names.TakeName();
    });
    QTreeWidget& list = dialog.ColumnList();
    const QPoint line = list.visualItemRect(dialog.ColumnLine(4)).center();
    // The line is selected with a click, then opened with a double click.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, line);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, line);
    EXPECT_EQ(dialog.ColumnLine(4)->text(0), "Kategorie (Art)");
    dialog.ControlAs<QPushButton>(Columns::kSaveId)->click();
  });
}

TEST_F(ColumnLayoutDialogTest, MovedLinesStaySelectedAndTheHeaderButtonEditsTheLayoutChosen) {
  InColumnDialog([&](CColumnLayoutDialog& dialog) {
    // Top is greyed while no line is selected.
    EXPECT_FALSE(dialog.Control(Columns::kTopId)->isEnabled());
    dialog.ColumnLine(3)->setSelected(true);
    dialog.ControlAs<QPushButton>(Columns::kTopId)->click();
    EXPECT_EQ(dialog.ColumnList().topLevelItem(0)->text(0), "Betrag");
    // A moved line stays selected, and the strip follows the new order.
    EXPECT_TRUE(dialog.ColumnList().topLevelItem(0)->isSelected());
    EXPECT_EQ(dialog.Strip().Columns()[0].heading, "Betrag");

    // The layout choice is greyed until its check is ticked.
    EXPECT_FALSE(dialog.Control(Columns::kLayoutId)->isEnabled());
    dialog.ControlAs<QCheckBox>(Columns::kLayoutCheckId)->setChecked(true);
    EXPECT_EQ(dialog.ControlText(Columns::kLayoutId), "Standard");
    OnNextModal([](QWidget& modal) {
      auto& layout = static_cast<CLayoutDialog&>(modal);
      EXPECT_EQ(layout.Editing().LayoutId(), 1);
      // Ticks the page number item and leaves its place at index 0.
      layout.ControlAs<QCheckBox>(CLayoutDialog::kItemIds[1].check)->setChecked(true);
      layout.ControlAs<QPushButton>(CLayoutDialog::kSaveId)->click();
    });
    dialog.ControlAs<QPushButton>(Columns::kHeaderFooterId)->click();
    EXPECT_TRUE(dialog.IsChecked(Columns::kLayoutCheckId));
    dialog.ControlAs<QPushButton>(Columns::kSaveId)->click();
  });
  EXPECT_EQ(job_.Table().Columns().front().heading, "Betrag");
  // The saved order and layout reach the table: "Betrag" comes first, and the page number, without
  // "von", is in slot 0.
  EXPECT_EQ(job_.Table().Pages()[0].texts[0], "Seite  1");
}

}  // namespace
