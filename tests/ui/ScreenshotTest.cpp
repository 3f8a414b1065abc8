// The screens of this folder rendered for a look without a display, and
// what they show.
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <regex>

#include "Screenshot.h"
#include "model/BookData.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryDirectory.h"
#include "ui/AboutDialog.h"
#include "ui/HelpTexts.h"
#include "ui/HelpViewer.h"

namespace {

// The book data is started in a fresh folder so the about box has a database to locate. The
// creation date may be empty where the file system records no birth time; otherwise it must have
// the form dd.mm.yyyy.
TEST(ScreenshotTest, AboutBoxShowsVersionDatabaseFolderAndDate) {
  CTemporaryDirectory directory;
  CScriptedMessages messages;
  CBookData bookData(directory.Path().string());
  bookData.StartUp();
  CAboutDialog about;
  about.show();
  EXPECT_EQ(about.ControlText(CAboutDialog::kVersionId), "Version 1.200");
  EXPECT_EQ(about.ControlText(CAboutDialog::kDirectoryId).toStdString(), directory.Path().string() + "/");
  const std::string created = about.ControlText(CAboutDialog::kCreatedId).toStdString();
  EXPECT_TRUE(created.empty() || std::regex_match(created, std::regex(R"(\d\d\.\d\d\.\d{4})"))) << created;
  EXPECT_FALSE(SaveScreenshot(about, "dialog130_about").empty());
}

TEST(ScreenshotTest, HelpViewerShowsTheScreensPageOrTheStartPage) {
  CHelpViewer about(ProcessHelp().Folder(), ProcessHelp().PageOfScreen(kAboutDialogId));
  EXPECT_EQ(about.Browser()->documentTitle(), "Info über Pellwick");
  EXPECT_EQ(about.windowTitle(), "Pellwick – Hilfe – Info über Pellwick");
  // A screen id with no page of its own opens the start page, whose window title is the help's own
  // title alone.
  CHelpViewer start(ProcessHelp().Folder(), ProcessHelp().PageOfScreen(9999));
  EXPECT_EQ(start.Browser()->documentTitle(), "Pellwick – Hilfe");
  EXPECT_EQ(start.windowTitle(), "Pellwick – Hilfe") << "the start page's title is the help's own";
  CHelpViewer main(ProcessHelp().Folder(), ProcessHelp().PageOfScreen(122));
  EXPECT_EQ(main.windowTitle(), "Pellwick – Hilfe – Hauptfenster");
  EXPECT_EQ(HelpWindowTitle("Pellwick – Hauptfenster"), "Pellwick – Hilfe – Hauptfenster")
      << "the program is named once";
  EXPECT_FALSE(ProcessHelp().Texts().Text(13001).empty());
  EXPECT_FALSE(SaveScreenshot(start, "help_viewer").empty());
}

// What works is not announced as coming later: printing on the list
// screens and the band picture of the interest screen.
TEST(ScreenshotTest, HelpPagesSayLaterOnlyOfWhatIsStillMissing) {
  // Each page's whitespace is collapsed to single spaces and the text is split after ".", "!" or
  // "?" followed by a space; any sentence promising something for a later version must mention
  // neither printing nor the picture.
  for (const char* page : {"dialog103.html", "dialog104.html", "dialog105.html", "dialog113.html", "dialog129.html"}) {
    QFile file(QString::fromStdString(std::string(PELLWICK_SOURCE_HELP_DIR) + "/" + page));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page;
    const QString text = QString::fromUtf8(file.readAll()).replace(QRegularExpression("\\s+"), " ");
    for (const QString& sentence : text.split(QRegularExpression("[.!?] ")))
      if (sentence.contains(QString::fromUtf8("späteren Version"))) {
        EXPECT_FALSE(sentence.contains("Ausdruck")) << page << ": " << sentence.toStdString();
        EXPECT_FALSE(sentence.contains("Bild")) << page << ": " << sentence.toStdString();
      }
  }
}

}  // namespace
