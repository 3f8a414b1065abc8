#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PrintTableSupport.h"
#include "PrintTemplatesFixture.h"
#include "model/Clock.h"
#include "print/PrintJob.h"

namespace {

// Keeps what it was shown; switches to another template while it shows.
class CRecordingPresenter : public IPrintPresenter {
 public:
  const IPrintMetrics& Metrics(bool landscape) override {
    landscape_ = landscape;
    return metrics_;
  }
  void Present(CPrintJob& job) override {
    pages.push_back(job.Table().PageCount());
    if (switchTo != 0) {
      job.Templates().SetCurrent(switchTo);
      job.Rebuild();
      pages.push_back(job.Table().PageCount());
    }
  }

  std::vector<int> pages;
  int switchTo = 0;
  bool landscape_ = false;

 private:
  CFixedPrintMetrics metrics_;
};

class PrintJobTest : public PrintTemplatesFixture {};

TEST_F(PrintJobTest, AJobBuildsThePagesPresentsThemAndStoresTheTemplateLastShownAsUsed) {
  // Template 2 prints landscape; template 1 stays the one used before.
  auto prepared = Prepared(kPrintEntries);
  prepared->NewFromCurrent("Quer")->SeitenFormat = 1;
  prepared->MarkUsed(1);
  prepared->Store(*database_, kBook);

  CRowsSource source;
  for (int i = 0; i < 30; ++i) source.rows.emplace_back().Set(1, TextCell("Zeile"));
  CRecordingPresenter presenter;
  presenter.switchTo = 2;
  CPrintJob job(*database_, kBook, "Buch1");
  EXPECT_EQ(job.Start(kPrintEntries, source, presenter), 1);
  // 30 rows and the grand total: 24 rows per page of 1000 units.
  EXPECT_THAT(presenter.pages, ::testing::ElementsAre(2, 2));
  EXPECT_TRUE(presenter.landscape_);
  EXPECT_EQ(Count("Vorlage", "LastUsed = 1"), 1);
  EXPECT_EQ(Count("Vorlage", "LastUsed = 1 and VorlageId = 2"), 1);
  EXPECT_EQ(Count("Spalten", "VorlageId = 2"), 13);
}

// A printout is dated with the installed clock's date and time together.
TEST(PrintMomentTest, DateAndTimeComeFromTheOneInstalledClock) {
  CFixedClock clock(CDate::FromYmd(2009, 3, 15), 14, 7);
  CScopedClock installed(clock);
  const CPrintMoment moment = PrintMomentNow();
  EXPECT_EQ(moment.date, CDate::FromYmd(2009, 3, 15));
  EXPECT_EQ(moment.hour, 14);
  EXPECT_EQ(moment.minute, 7);
}

}  // namespace
