// The column dialog's logic over a print job of the entry list in a real
// database: the tick rules against the room left in the table strip, the
// question about a condition's target column, dragged widths, headings,
// the arrows by measured content, and the form of each template kept when
// another is shown.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "PrintTableSupport.h"
#include "PrintTemplatesFixture.h"
#include "print/ColumnLayoutEditing.h"
#include "print/PrintJob.h"
#include "support/ScriptedMessages.h"

namespace {

using ::testing::ElementsAre;

// Variable ids of the entry list's columns, as the catalogue numbers them and as Column and the
// editing calls take them.
constexpr int kDescription = 1, kDate = 2, kAmount = 3, kCategory = 4;
// A strip of 1000 pixels: a share of 0.01 is 10 pixels.
constexpr int kStrip = 1000;
// Expected word for word, and only once over all four tick cases, because only the case with 19
// pixels free is refused.
constexpr const char* kNoRoom =
    "In der Tabelle ist kein Platz mehr für eine weitere Spalte. Machen Sie zuerst eine andere Spalte schmaler "
    "oder nehmen Sie eine heraus.";

// Runs the script while the job's pages are presented (page width 1000).
class CScriptPresenter : public IPrintPresenter {
 public:
  // The script is kept and run on each Present call, so every check in it runs while the job is
  // open.
  explicit CScriptPresenter(std::function<void(CPrintJob&)> script) : script_(std::move(script)) {}
  // Portrait pages are 1000 wide and landscape pages 1400. The metrics live in a member because
  // the caller gets a reference that must outlast the call.
  const IPrintMetrics& Metrics(bool landscape) override {
    metrics_ = landscape ? CFixedPrintMetrics(1400, 1000) : CFixedPrintMetrics(1000, 1400);
    return metrics_;
  }
  void Present(CPrintJob& job) override { script_(job); }

 private:
  std::function<void(CPrintJob&)> script_;
  CFixedPrintMetrics metrics_;
};

class ColumnLayoutEditingTest : public PrintTemplatesFixture {
 protected:
  // The entry list's default template prints "Beschreibung" 30 %, "Datum"
  // 10 % and "Betrag" 10 %.
  void Edit(const std::function<void(CColumnLayoutEditing&, CPrintJob&)>& script) {
    // The editing object is built inside Present, over the job as Start has loaded it, and it goes
    // away before Start returns.
    CScriptPresenter presenter([&](CPrintJob& job) {
      CColumnLayoutEditing editing(job);
      script(editing, job);
    });
    CPrintJob job(*database_, kBook, "Buch1");
    // Start is expected to give 1. The script runs from inside it, through the presenter.
    ASSERT_EQ(job.Start(kPrintEntries, source_, presenter), 1);
  }

  // The column must exist in the job's current template, because the result of Find is
  // dereferenced without a check.
  static CSpalten& Column(CPrintJob& job, int spaltenId) {
    return *job.Templates().Columns().Find(job.Templates().CurrentId(), spaltenId);
  }

  // Gives one text per line of the editor, in its order, so headings can be compared as the list
  // shows them.
  static std::vector<std::string> LineTexts(CColumnLayoutEditing& editing) {
    std::vector<std::string> texts;
    for (const CColumnLine& line : editing.Lines()) texts.push_back(line.text);
    return texts;
  }

  CScriptedMessages messages_;
  CRowsSource source_;
};

// "Kategorie" (25 %) ticked with "Beschreibung" widened until the strip has
// the room given left.
TEST_F(ColumnLayoutEditingTest, ATickIsRefusedUnderTwentyPixelsFreeAndAWideColumnIsCutToTheRoom) {
  const struct {
    int free;
    int ticked;
    double width;  // of "Kategorie" afterwards
  } cases[] = {{19, 0, 0.25}, {20, 1, 0.02}, {100, 1, 0.10}, {300, 1, 0.25}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.free);
    Edit([&](CColumnLayoutEditing& editing, CPrintJob& job) {
      // The default widths are 300 + 100 + 100. Setting "Beschreibung" to 800 − free pixels leaves
      // 1000 − free used: for free 100, 700 + 100 + 100 = 900.
      Column(job, kDescription).BreiteProz = (800.0 - c.free) / kStrip;
      // As the catalogue has it, whatever the case before stored.
      Column(job, kCategory).Checked = 0;
      Column(job, kCategory).BreiteProz = 0.25;
      EXPECT_EQ(editing.UsedWidth(kStrip), kStrip - c.free);
      // Tick returns 1 when the column was taken and 0 when it was refused, and the stored Checked
      // flag follows it.
      EXPECT_EQ(editing.Tick(kCategory, kStrip), c.ticked);
      EXPECT_EQ(Column(job, kCategory).Checked, c.ticked);
      EXPECT_DOUBLE_EQ(Column(job, kCategory).BreiteProz, c.width);
    });
  }
  EXPECT_THAT(messages_.Texts(), ElementsAre(kNoRoom));
}

TEST_F(ColumnLayoutEditingTest, UntickingAConditionsTargetAsksWhetherTheConditionTakesTheWholeRow) {
  // Answers are used in order: the first question gets No and the second Yes. Unticking "Datum"
  // asks nothing, so it uses no answer.
  messages_.Answer({kAnswerNo, kAnswerYes});
  Edit([&](CColumnLayoutEditing& editing, CPrintJob& job) {
    // The condition names "Betrag" through GanzeZeile, and this is what makes unticking that
    // column ask.
    CConstrain& condition = job.Templates().NewCondition(job.Templates().CurrentId(), kAmount);
    condition.GanzeZeile = kAmount;
    // A column no condition acts on goes without a question.
    EXPECT_EQ(editing.Untick(kDate), 1);
    // No: the column stays.
    EXPECT_EQ(editing.Untick(kAmount), 0);
    EXPECT_EQ(Column(job, kAmount).Checked, 1);
    EXPECT_EQ(condition.GanzeZeile, kAmount);
    // Yes: the condition acts on the whole row.
    EXPECT_EQ(editing.Untick(kAmount), 1);
    EXPECT_EQ(Column(job, kAmount).Checked, 0);
    EXPECT_EQ(condition.GanzeZeile, 0);
  });
  // Exactly two questions are shown, both with the same Yes/No text, one for each untick of
  // "Betrag".
  ASSERT_EQ(messages_.Shown().size(), 2U);
  EXPECT_EQ(messages_.Shown()[0].text,
            "Es existiert mindestes eine Bedingung, in der diese Spalte als Ausgabespalte angegeben wurde. Wollen Sie "
            "für die Ausgabe die ganze Zeile verwenden ?");
  EXPECT_EQ(messages_.Shown()[0].buttons, MessageButtons::YesNo);
  // After the job ends, the database holds one condition with GanzeZeile 0, so the Yes answer
  // reached the store.
  EXPECT_EQ(Count("Constrain", "GanzeZeile = 0"), 1);
}

// "Datum" is 100 pixels of the strip, 500 are free.
TEST_F(ColumnLayoutEditingTest, ADraggedBorderGivesTheWidthBetweenTwentyPixelsAndTheRoomLeft) {
  const struct {
    int dragged;
    int given;
  } cases[] = {{150, 150}, {5, 20}, {600, 600}, {900, 600}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dragged);
    Edit([&](CColumnLayoutEditing& editing, CPrintJob& job) {
      // SetStripWidth returns the pixels it gave. The share stored is those pixels over the
      // 1000-pixel strip.
      EXPECT_EQ(editing.SetStripWidth(kDate, c.dragged, kStrip), c.given);
      EXPECT_DOUBLE_EQ(Column(job, kDate).BreiteProz, c.given / 1000.0);
      const std::vector<CStripColumn> strip = editing.Strip(kStrip);
      ASSERT_EQ(strip.size(), 3U);
      EXPECT_EQ(strip[1].width, c.given);
      // "Beschreibung" starts at 0 and is 300 wide, so "Datum" starts at 300 and "Betrag" starts
      // right after the width "Datum" was given.
      EXPECT_EQ(strip[2].left, 300 + c.given);
    });
  }
}

TEST_F(ColumnLayoutEditingTest, AHeadingShowsInBracketsUntilTheCatalogueHeadingIsGivenBack) {
  Edit([&](CColumnLayoutEditing& editing, CPrintJob& job) {
    // The alternative heading is stored and printed in the strip, while the list line pairs it
    // with the catalogue heading.
    editing.Rename(kDescription, "Text");
    EXPECT_EQ(LineTexts(editing)[0], "Beschreibung (Text)");
    EXPECT_EQ(editing.Strip(kStrip)[0].heading, "Text");
    editing.Rename(kDescription, "Beschreibung");
    EXPECT_EQ(LineTexts(editing)[0], "Beschreibung");
    // Renaming back to the catalogue heading clears the stored alternative instead of storing a
    // copy of the catalogue heading.
    EXPECT_EQ(Column(job, kDescription).AltBezeichnung, "");
    editing.Rename(kAmount, "Euro");
    // An empty name also clears the alternative.
    editing.Rename(kAmount, "");
    EXPECT_EQ(Column(job, kAmount).AltBezeichnung, "");
  });
}

TEST_F(ColumnLayoutEditingTest, LinesFollowTheOrderAndTheMoves) {
  Edit([&](CColumnLayoutEditing& editing, CPrintJob&) {
    // Both selected columns go to the top in the order given, whether ticked or not.
    editing.Move({kAmount, kCategory}, EColumnMove::Top);
    const std::vector<CColumnLine> lines = editing.Lines();
    // There is one line per catalogue column of the entry list's first set, whether printed or
    // not.
    ASSERT_EQ(lines.size(), 13U);
    EXPECT_EQ(lines[0].text, "Betrag");
    EXPECT_TRUE(lines[0].checked);
    EXPECT_EQ(lines[1].text, "Kategorie");
    EXPECT_FALSE(lines[1].checked);
    // "Kategorie" is not ticked, so the strip starts with "Betrag", not with the first line.
    EXPECT_EQ(editing.Strip(kStrip)[0].heading, "Betrag");
  });
}

// Page width 1000 portrait: "Datum" gets 100 units, a date with its margin
// 112; the descriptions fit their 300.
TEST_F(ColumnLayoutEditingTest, TheArrowsSayWhetherTheMeasuredContentIsWiderThanTheColumn) {
  // One row whose date is measured wider than the 100 units "Datum" has in portrait.
  source_.rows.emplace_back()
      .Set(kDescription, TextCell("Miete"))
      .Set(kDate, DateValue(CDate::FromYmd(2009, 3, 1)))
      .Set(kAmount, AmountValue(-500));
  Edit([&](CColumnLayoutEditing& editing, CPrintJob&) {
    std::vector<bool> wider;
    for (const CStripColumn& column : editing.Strip(kStrip)) wider.push_back(column.contentWider);
    EXPECT_THAT(wider, ElementsAre(false, true, false));
    // Landscape pages are wider: the date fits.
    editing.Form().landscape = true;
    editing.Measure();
    EXPECT_FALSE(editing.Strip(kStrip)[1].contentWider);
  });
}

TEST_F(ColumnLayoutEditingTest, ShowingAnotherTemplateKeepsTheFormOfTheOneLeft) {
  // Two templates are stored before the job opens: the default, marked used, and a copy named
  // "Zweite" as template 2.
  auto prepared = Prepared(kPrintEntries);
  prepared->NewFromCurrent("Zweite");
  prepared->MarkUsed(CVorlage::kDefaultId);
  prepared->Store(*database_, kBook);
  Edit([&](CColumnLayoutEditing& editing, CPrintJob& job) {
    CColumnLayoutForm& form = editing.Form();
    form.landscape = true;
    form.font = "Courier";
    form.size = 14;
    // TickLayout with true picks layout 1 from the template list's layouts.
    form.TickLayout(true, job.Templates().Layouts());
    EXPECT_EQ(form.layoutId, 1);
    // Show returns 1 for an existing template and makes it current. Template 2 comes with its own
    // stored form: portrait, size 10 and no layout.
    EXPECT_EQ(editing.Show(2), 1);
    EXPECT_EQ(job.Templates().CurrentId(), 2);
    EXPECT_FALSE(editing.Form().landscape);
    EXPECT_EQ(editing.Form().size, 10);
    EXPECT_EQ(editing.Form().layoutId, 0);
    // Returning to the default gives back the form as it was left, not as it is stored.
    editing.Show(CVorlage::kDefaultId);
    EXPECT_TRUE(editing.Form().landscape);
    EXPECT_EQ(editing.Form().font, "Courier");
    EXPECT_EQ(editing.Form().size, 14);
    EXPECT_EQ(editing.Form().layoutId, 1);
    editing.Form().TickLayout(false, job.Templates().Layouts());
    EXPECT_EQ(editing.Form().layoutId, 0);
    // There is no template 7, so Show returns 0.
    EXPECT_EQ(editing.Show(7), 0);
  });
}

TEST_F(ColumnLayoutEditingTest, SavingStoresTheFormACopyBecomesCurrentDeletingShowsTemplateOne) {
  Edit([&](CColumnLayoutEditing& editing, CPrintJob& job) {
    // With only one template there is nothing to delete, and the entry list offers no chart.
    EXPECT_FALSE(editing.CanDelete());
    EXPECT_FALSE(editing.OffersChart());
    editing.Form().horizontalLines = true;
    // The name is taken, so SaveAsNew refuses with the one message checked at the end and returns
    // 0.
    EXPECT_EQ(editing.SaveAsNew("Standard"), 0);
    // The copy gets id 2, becomes current and takes the form; its horizontal lines are stored as
    // TrenlinieW.
    EXPECT_EQ(editing.SaveAsNew("Linien"), 1);
    EXPECT_EQ(editing.VorlageId(), 2);
    EXPECT_EQ(job.Templates().CurrentId(), 2);
    EXPECT_EQ(job.Templates().Current()->TrenlinieW, 1);
    // The template copied keeps its own form until it is saved.
    EXPECT_EQ(job.Templates().Templates().FindId(1)->TrenlinieW, 0);
    editing.Form().verticalLines = true;
    // Save writes the current form. Vertical lines are stored as TrenlinieS.
    editing.Save(job.Database(), job.BookId());
    EXPECT_EQ(Count("Vorlage", "VorlageId = 2 and TrenlinieS = 1 and TrenlinieW = 1"), 1);
    EXPECT_TRUE(editing.CanDelete());
    // Deleting the shown template shows template 1 with its own form. The second delete returns 0
    // because only one template is left.
    EXPECT_EQ(editing.DeleteShown(), 1);
    EXPECT_EQ(editing.VorlageId(), 1);
    EXPECT_FALSE(editing.Form().verticalLines);
    EXPECT_EQ(editing.DeleteShown(), 0);
  });
  EXPECT_THAT(messages_.Texts(), ElementsAre("Diese Vorlagenbezeichnung ist schon vorhanden. "));
  // Only one template row is left in the database after the job.
  EXPECT_EQ(Count("Vorlage"), 1);
}

TEST_F(ColumnLayoutEditingTest, ResettingBringsBackTheCataloguesColumnsAndKeepsTheRestOfTheForm) {
  Edit([&](CColumnLayoutEditing& editing, CPrintJob& job) {
    editing.Form().landscape = true;
    editing.Rename(kDate, "Tag");
    editing.SetStripWidth(kDate, 50, kStrip);
    editing.Tick(kCategory, kStrip);
    // Reset undoes the heading, the dragged width and the tick, but it leaves the form's landscape
    // choice.
    editing.Reset();
    EXPECT_THAT(LineTexts(editing), ::testing::Contains("Datum"));
    EXPECT_DOUBLE_EQ(Column(job, kDate).BreiteProz, 0.10);
    EXPECT_EQ(Column(job, kCategory).Checked, 0);
    EXPECT_TRUE(editing.Form().landscape);
  });
}

}  // namespace
