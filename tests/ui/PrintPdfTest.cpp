// A grouped entry list printed into a real PDF file, read back with
// pdftotext and rendered as PNG pages with pdftoppm.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QApplication>
#include <QProcess>
#include <QProgressDialog>
#include <QTimer>
#include <QStringList>
#include <cmath>
#include <filesystem>
#include <regex>
#include <string>

#include "forecast/chart/Grafik.h"
#include "forecast/screens/ChartPainter.h"
#include "model/ColorTable.h"
#include "print/PrintTableSupport.h"
#include "print/PrintTemplatesFixture.h"
#include "print/screens/PrintPainter.h"
#include "print/screens/QtPrintMetrics.h"
#include "support/ScriptedMessages.h"

namespace {

using ::testing::HasSubstr;

// Cell keys of the rows; kCategory is also used as the template's sort key below.
constexpr int kDescription = 1, kDate = 2, kAmount = 3, kCategory = 4;

class PrintPdfTest : public PrintTemplatesFixture {
 protected:
  // Fills the standard colour table that the chart tests read series colours from.
  void SetUp() override { ProcessColorTable().FillStandard(); }

  // Entries of four categories, grouped by category with subtotals, with
  // the book and template name in the header and page numbers below.
  void GroupedEntries(int count) {
    // Clears the rows first, so each repeated call in the three-page loop starts again from
    // nothing.
    source_.rows.clear();
    const char* categories[] = {"Auto", "Haus", "Lebensmittel", "Versicherung"};
    for (int i = 0; i < count; ++i) {
      // Amounts repeat every seven rows and categories every four. For example, i = 5 gives
      // "Eintrag 6", 06.03.2009, −10.5 × 6 = −63.00 and "Haus" with number 2.
      source_.rows.emplace_back()
          .Set(kDescription, TextCell("Eintrag " + std::to_string(i + 1)))
          .Set(kDate, DateValue(CDate::FromYmd(2009, 3, 1 + i % 28)))
          .Set(kAmount, AmountValue(-10.5 * (i % 7 + 1)))
          .Set(kCategory, TextCell(categories[i % 4], i % 4 + 1));
    }
    // Sorts and groups by category with subtotals, draws both kinds of separator lines and ties
    // the template to layout 1.
    CVorlage& tpl = *templates_->Current();
    tpl.Sortierung1VarId = kCategory;
    tpl.Gruppierung1 = tpl.Zwischensumme1 = 1;
    tpl.TrenlinieW = 1;
    tpl.TrenlinieS = 1;
    tpl.LayoutId = 1;
    CLayout& layout = *templates_->Layouts().FindId(1);
    layout.Buchname = 1;
    layout.Vorlage = 1;
    layout.Datum = 3;
    layout.Seitenzahlen = 5;
    layout.SeitenzahlenMitVonMaxSeite = 1;
  }

  void Build(QPaintDevice& device) {
    // Metrics taken from the device, so the table is laid out for that device's resolution.
    CQtPrintMetrics metrics(device);
    CPrintSetup setup;
    setup.metrics = &metrics;
    setup.bookName = "Buch1";
    // A fixed date and time, so every page prints the same date, 15.03.2009.
    setup.now = {CDate::FromYmd(2009, 3, 15), 14, 7};
    table_.Build(*templates_, source_, setup);
  }

  static std::string Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // On a timeout after 30 s or a non-zero exit, returns a text naming the program, so the
    // substring checks fail with that name visible.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return "failed: " + program.toStdString();
    return process.readAllStandardOutput().toStdString();
  }

  // The words of the page number line, a blank per gap as wide as the
  // narrowest gap of the line.
  static std::string PageNumberLine(const std::string& pdf, int page) {
    const QString number = QString::number(page);
    const std::string boxes =
        Run("pdftotext", {"-bbox", "-f", number, "-l", number, QString::fromStdString(pdf), "-"});
    // Captures each word's xMin, yMin and xMax and its text from the -bbox output.
    const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)"[^>]*>([^<]*)</word>)re");
    struct CWord {
      double left, right;
      std::string text;
    };
    std::vector<CWord> line;
    std::string lineTop;
    for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word); it != std::sregex_iterator(); ++it) {
      const std::smatch& match = *it;
      // The line is found by the yMin of the word "Seite". Only words read after it whose yMin
      // text is the same are kept.
      if (match[4] == "Seite") lineTop = match[2];
      if (!lineTop.empty() && match[2] == lineTop)
        line.push_back({std::stod(match[1]), std::stod(match[3]), match[4]});
    }
    // Empty when the page has no "Seite".
    if (line.empty()) return {};
    double narrowest = 1e9;
    for (std::size_t i = 1; i < line.size(); ++i) narrowest = std::min(narrowest, line[i].left - line[i - 1].right);
    std::string text = line[0].text;
    for (std::size_t i = 1; i < line.size(); ++i) {
      // Each gap is divided by the narrowest gap and rounded. For example, gaps of 8.2, 4.1 and
      // 4.1 give 2, 1 and 1 blanks.
      const auto blanks = static_cast<std::size_t>(std::lround((line[i].left - line[i - 1].right) / narrowest));
      text += std::string(blanks, ' ') + line[i].text;
    }
    return text;
  }

  // Templates for the entry list; the tests change its current template before each Build.
  std::unique_ptr<CPrintTemplates> templates_ = Prepared(kPrintEntries);
  CRowsSource source_;
  CPrintTable table_;
};

TEST_F(PrintPdfTest, AGroupedEntryListPrintsIntoAThreePagePdfWithHeadingsOnEveryPage) {
  const std::string pdf = dir_.File("Einnahmen.pdf");
  QPdfWriter writer(QString::fromStdString(pdf));
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setResolution(300);
  SetPrintOrientation(writer, false);
  // As many entries as make three pages.
  int count = 40;
  do {
    GroupedEntries(count += 10);
    Build(writer);
  } while (table_.PageCount() < 3);
  ASSERT_EQ(table_.PageCount(), 3);
  // PrintTableDocument returns 1 when every page was printed.
  ASSERT_EQ(PrintTableDocument(writer, table_), 1);

  for (int page = 1; page <= 3; ++page) {
    SCOPED_TRACE(page);
    const QString number = QString::number(page);
    const std::string text =
        Run("pdftotext", {"-layout", "-f", number, "-l", number, QString::fromStdString(pdf), "-"});
    EXPECT_THAT(text, HasSubstr("Beschreibung"));
    EXPECT_THAT(text, HasSubstr("Betrag"));
    EXPECT_THAT(text, HasSubstr("Buch1, Standard"));
    EXPECT_THAT(text, HasSubstr("15.03.2009"));
    // -layout writes a single blank where the page number has two, so only one is expected here.
    EXPECT_THAT(text, HasSubstr("Seite " + number.toStdString() + " von 3"));
    // pdftotext writes one blank for any gap: the page number's two places
    // show in the word positions.
    EXPECT_EQ(PageNumberLine(pdf, page), "Seite  " + number.toStdString() + " von 3");
  }
  // Whole document: a subtotal for a category and the grand total.
  const std::string all = Run("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
  EXPECT_THAT(all, HasSubstr("Summe über Auto"));
  EXPECT_THAT(all, HasSubstr("Gesamtsumme"));

  const std::filesystem::path folder = PELLWICK_SCREENSHOT_DIR;
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(pdf, folder / "print_entries.pdf", std::filesystem::copy_options::overwrite_existing);
  const QString prefix = QString::fromStdString((folder / "print_entries_page").string());
  // pdftoppm writes one PNG per page at 60 dpi under the given prefix.
  Run("pdftoppm", {"-png", "-r", "60", QString::fromStdString(pdf), prefix});
  for (int page = 1; page <= 3; ++page)
    EXPECT_TRUE(std::filesystem::exists(folder / ("print_entries_page-" + std::to_string(page) + ".png")));
}

TEST_F(PrintPdfTest, APageDrawsIntoAnImageOfItsOwnResolution) {
  // 5906 dots per metre is 150 dpi (150 / 0.0254 ≈ 5905.5), so 1240 × 1754 pixels is an A4 page.
  QImage image(1240, 1754, QImage::Format_RGB32);  // A4 at 150 dpi
  image.setDotsPerMeterX(5906);
  image.setDotsPerMeterY(5906);
  image.fill(Qt::white);
  GroupedEntries(20);
  Build(image);
  QPainter painter(&image);
  PaintPrintPage(painter, table_, 1);
  painter.end();
  // The heading row lies on the light grey underlay below the header band.
  const int headingY = table_.Pages()[0].headerBand + table_.RowHeight() / 2;
  EXPECT_EQ(image.pixelColor(image.width() - 5, headingY), QColor(220, 220, 220));
  const std::filesystem::path folder = PELLWICK_SCREENSHOT_DIR;
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(image.save(QString::fromStdString((folder / "print_entries_150dpi.png").string())));
}

// Month bars of two accounts over 2009, as a graph screen hands them in.
CGrafik TwoAccountsOverAYear() {
  CGrafik chart;
  // Two series of twelve points; the third argument of SetSeries is a colour number, and 2 is
  // looked up below as the first series' colour.
  chart.Init(kChartMonthBars, 2, 12);
  chart.SetMonths(97, 108);
  chart.SetSeries(1, "Girokonto", 2);
  chart.SetSeries(2, "Sparbuch", 4);
  for (int point = 0; point < 12; ++point) {
    // The first series rises from 100 to 1200 and the second falls from 600 to 50; UpdateRange
    // runs after all values are set.
    chart.SetValue(1, point, 100.0 * (point + 1));
    chart.SetValue(2, point, 50.0 * (12 - point));
  }
  chart.UpdateRange();
  return chart;
}

TEST_F(PrintPdfTest, AGraphScreensPrintCarriesItsChartAboveTheTableOnPageOne) {
  CGrafik chart = TwoAccountsOverAYear();
  // The chart is read when the table is built and when it is painted, so it must live until
  // painting ends.
  source_.chart = &chart;
  GroupedEntries(60);
  templates_->Current()->InclGrafik = 1;
  QImage image(1240, 1754, QImage::Format_RGB32);  // A4 at 150 dpi
  image.setDotsPerMeterX(5906);
  image.setDotsPerMeterY(5906);
  image.fill(Qt::white);
  Build(image);
  ASSERT_GT(table_.Pages()[0].chartBand, 0);
  // The chart band is on the first page only.
  EXPECT_EQ(table_.Pages()[1].chartBand, 0);
  QPainter painter(&image);
  PaintPrintPage(painter, table_, 1);
  painter.end();
  // Something is drawn in the band, and the table's heading row lies below it.
  const CPrintPage& first = table_.Pages()[0];
  int drawn = 0;
  // Samples every fourth pixel of the band and counts those that are not white.
  for (int y = first.headerBand; y < first.headerBand + first.chartBand; y += 4)
    for (int x = 0; x < image.width(); x += 4) drawn += image.pixelColor(x, y) != QColor(Qt::white);
  EXPECT_GT(drawn, 1000);
  // The heading row moves down by the chart band's height.
  const int headingY = first.headerBand + first.chartBand + table_.RowHeight() / 2;
  EXPECT_EQ(image.pixelColor(image.width() - 5, headingY), QColor(220, 220, 220));
  const std::filesystem::path folder = PELLWICK_SCREENSHOT_DIR;
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(image.save(QString::fromStdString((folder / "print_chart_page1_150dpi.png").string())));
}

// "Muster": the bars are hatched in their colour on white, so fewer of the
// band's pixels carry the series colour than when they are filled, but some do.
TEST_F(PrintPdfTest, AChartPrintedInPatternsHatchesItsBars) {
  CGrafik chart = TwoAccountsOverAYear();
  source_.chart = &chart;
  GroupedEntries(20);
  templates_->Current()->InclGrafik = 1;
  // The first series' colour, compared as an exact pixel colour.
  const QColor giro = ToQColor(ProcessColorTable().Color(2));
  // Builds and paints page 1 with design 0 (filled) or 1 (patterns), and counts the band's pixels
  // in the first series' colour.
  const auto colouredPixels = [&](int design, const char* file) {
    templates_->Current()->GrafikDesign = design;
    QImage image(1240, 1754, QImage::Format_RGB32);
    image.setDotsPerMeterX(5906);
    image.setDotsPerMeterY(5906);
    image.fill(Qt::white);
    Build(image);
    QPainter painter(&image);
    PaintPrintPage(painter, table_, 1);
    painter.end();
    const CPrintPage& first = table_.Pages()[0];
    int coloured = 0;
    for (int y = first.headerBand; y < first.headerBand + first.chartBand; ++y)
      for (int x = 0; x < image.width(); ++x) coloured += image.pixelColor(x, y) == giro;
    const std::filesystem::path folder = PELLWICK_SCREENSHOT_DIR;
    std::filesystem::create_directories(folder);
    image.save(QString::fromStdString((folder / file).string()));
    return coloured;
  };
  const int filled = colouredPixels(0, "print_chart_colour_150dpi.png");
  const int hatched = colouredPixels(1, "print_chart_patterns_150dpi.png");
  EXPECT_GT(hatched, 100);
  // Hatched bars cover less than half the pixels of filled ones.
  EXPECT_LT(hatched * 2, filled);
  // The two colour numbers get different patterns.
  EXPECT_NE(ChartPattern(2), ChartPattern(4));
}

// "Querformat" in the template turns the pages, whatever the device was
// left at.
TEST_F(PrintPdfTest, ALandscapeTemplatePrintsLandscapePages) {
  const std::string pdf = dir_.File("Quer.pdf");
  QPdfWriter writer(QString::fromStdString(pdf));
  writer.setPageSize(QPageSize(QPageSize::A4));
  // The device is left in portrait, so that only the template turns the pages.
  SetPrintOrientation(writer, false);
  GroupedEntries(5);
  templates_->Current()->SeitenFormat = 1;
  Build(writer);
  ASSERT_EQ(PrintTableDocument(writer, table_), 1);
  // A4 in landscape is 842 × 595 points.
  EXPECT_THAT(Run("pdfinfo", {QString::fromStdString(pdf)}), HasSubstr("842 x 595 pts"));
}

TEST_F(PrintPdfTest, AbbrechenInTheProgressDialogStopsThePrint) {
  QPdfWriter writer(QString::fromStdString(dir_.File("Abbruch.pdf")));
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setResolution(150);
  // 400 entries give more than three pages, so the print is still under way when the cancel
  // arrives.
  GroupedEntries(400);
  Build(writer);
  ASSERT_GT(table_.PageCount(), 3);
  // The user presses "Abbrechen" while the first page is printed.
  QTimer::singleShot(0, [] {
    // The timer fires only once the event loop runs, which happens inside PrintTableDocument while
    // its progress dialog is up.
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* progress = qobject_cast<QProgressDialog*>(widget)) progress->cancel();
  });
  // A cancelled print returns 0.
  EXPECT_EQ(PrintTableDocument(writer, table_), 0);
}

TEST_F(PrintPdfTest, ADocumentThatCannotStartSaysSoAndPrintsNothing) {
  CScriptedMessages messages;
  // The file lies in a folder that does not exist, so the writer cannot start the document.
  QPdfWriter writer(QString::fromStdString((dir_.Path() / "fehlt" / "x.pdf").string()));
  GroupedEntries(3);
  Build(writer);
  EXPECT_EQ(PrintTableDocument(writer, table_), 0);
  // Exactly one message is shown, and nothing is printed.
  EXPECT_THAT(messages.Texts(), ::testing::ElementsAre("Der Druckauftrag konnte nicht gestartet werden."));
}

}  // namespace
