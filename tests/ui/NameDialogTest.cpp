// "Speichern unter" in its print modes: the names a new template or layout
// is refused, and the heading of a printed column.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLabel>

#include "print/PrintTemplates.h"
#include "ui/NameDialog.h"
#include "ui/Screenshot.h"
#include "ui/ScreenTestSupport.h"

namespace {

using EMode = CNameDialog::EMode;

class NameDialogTest : public ::testing::Test {
 protected:
  // Loads the entry-print templates and layouts of the current book, which both name checks
  // consult.
  NameDialogTest() { templates_.Prepare(*book_.Book().Database(), book_.Book().CurrentBookId(), kPrintEntries); }

  // Types the name and presses OK; the messages shown, empty when the
  // dialog closed with the name.
  std::vector<std::string> Offer(CNameDialog& dialog, const std::string& name) {
    // Counts the messages shown so far, so only those caused by this offer are returned.
    const std::size_t before = book_.Messages().Texts().size();
    dialog.show();
    dialog.SetControlText(CNameDialog::kNameId, QString::fromStdString(name));
    const int taken = dialog.TakeName();
    std::vector<std::string> texts = book_.Messages().Texts();
    texts.erase(texts.begin(), texts.begin() + static_cast<long>(before));
    // Acceptance and silence must go together: TakeName returns 1 exactly when no message
    // appeared, and a refused dialog stays open.
    EXPECT_EQ(taken == 1, texts.empty());
    EXPECT_EQ(dialog.isVisible(), !texts.empty());
    return texts;
  }

  // The name field's caption is the label whose buddy is that field; empty text if there is none.
  static QString LabelText(CNameDialog& dialog) {
    for (const QLabel* label : dialog.findChildren<QLabel*>())
      if (label->buddy() == dialog.Control(CNameDialog::kNameId)) return label->text();
    return {};
  }

  CScreenBook book_;
  CPrintTemplates templates_;
};

TEST_F(NameDialogTest, NewTemplateAndLayoutNamesAreRefusedWhenEmptyOrTaken) {
  // A name of spaces only counts as empty. "Standard" is taken in both lists, and each mode
  // refuses it with its own text.
  const std::string none = "Sie haben keine Bezeichnung angegeben !";
  const struct {
    EMode mode;
    std::string name;
    std::vector<std::string> messages;
  } cases[] = {
      {EMode::NewTemplateName, "", {none}},
      {EMode::NewTemplateName, "Standard", {"Diese Vorlagenbezeichnung ist schon vorhanden. "}},
      {EMode::NewTemplateName, "Quer", {}},
      {EMode::NewLayoutName, "  ", {none}},
      {EMode::NewLayoutName, "Standard", {"Diese Seitenlayoutbezeichnung ist schon vorhanden."}},
      {EMode::NewLayoutName, "Mit Datum", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bool layout = c.mode == EMode::NewLayoutName;
    // The refusal callback picks the layout or template check by mode; no message means the name
    // is free.
    CNameDialog dialog(c.mode, {}, [&](const std::string& name) {
      return layout ? templates_.LayoutNameRefusal(name) : templates_.TemplateNameRefusal(name);
    });
    EXPECT_EQ(dialog.windowTitle(), "Speichern unter");
    EXPECT_EQ(LabelText(dialog), "Bitte geben Sie eine eindeutige Bezeichnung an.");
    EXPECT_EQ(Offer(dialog, c.name), c.messages);
  }
}

TEST_F(NameDialogTest, AColumnHeadingStartsWithTheCurrentOneAndTheCatalogueHeadingClearsTheAlternative) {
  CSpalten& column = *templates_.Columns().Find(CVorlage::kDefaultId, 1);
  ASSERT_EQ(column.catalogueHeading, "Beschreibung");
  column.SetHeading("Text");
  // The dialog opens on the current heading "Text", and its caption names the catalogue heading.
  CNameDialog dialog(EMode::ColumnHeading, QString::fromStdString(column.Heading()), {}, nullptr,
                     QString::fromStdString(column.catalogueHeading));
  EXPECT_EQ(dialog.windowTitle(), "Spaltenüberschrift");
  EXPECT_EQ(LabelText(dialog), "Spaltenüberschrift für Beschreibung");
  EXPECT_EQ(dialog.ControlText(CNameDialog::kNameId), "Text");
  SaveScreenshot(dialog, "name_dialog_heading");
  // Taking the catalogue heading itself leaves no alternative heading stored.
  EXPECT_TRUE(Offer(dialog, "Beschreibung").empty());
  column.SetHeading(dialog.Name().toStdString());
  EXPECT_EQ(column.AltBezeichnung, "");
  column.SetHeading("Verwendungszweck");
  EXPECT_EQ(column.Heading(), "Verwendungszweck");
  // An empty heading falls back to the catalogue heading.
  column.SetHeading("");
  EXPECT_EQ(column.Heading(), "Beschreibung");
}

}  // namespace
