// Charts drawn with Qt into images (antialiasing off, the chart font in
// Liberation Sans), the pointer texts read from the pick image, the chart
// widget with its information box and navigation, and a printed chart.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QToolButton>
#include <cmath>
#include <set>

#include "forecast/chart/ChartHitTest.h"
#include "forecast/screens/ChartWidget.h"
#include "tests/forecast/ChartQtFixture.h"
#include "ui/InfoBox.h"

namespace {

// toPoint rounds the position to the nearest pixel.
QColor PixelAt(const QImage& image, QPointF at) { return image.pixelColor(at.toPoint()); }

// Lines without antialiasing may land a pixel beside the exact point.
bool ColorNear(const QImage& image, QPointF at, const QColor& color) {
  // Checks the 3×3 pixels around the point, truncated to whole pixels.
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (image.pixelColor(static_cast<int>(at.x()) + dx, static_cast<int>(at.y()) + dy) == color) return true;
  return false;
}

// Keeps scene order; the bar tests read each bar's faces as front, top, side.
std::vector<CChartFace> FacesOf(const CChartScene& scene, int series) {
  std::vector<CChartFace> faces;
  for (const CChartFace& face : scene.faces)
    if (face.series == series) faces.push_back(face);
  return faces;
}

// Every colour the chart's series are drawn in: their colours with both
// shades.
std::set<QRgb> SeriesColors(const CGrafik& chart) {
  std::set<QRgb> colors;
  // Three shades per shown series; hidden series add no colours.
  for (const int number : chart.ShownSeries())
    for (int shade = 0; shade <= 2; ++shade) colors.insert(SlotColor(chart.Series(number).color, shade).rgb());
  return colors;
}

// Pixel positions in these tests depend on the chart font resolving to one of these metric twins.
TEST(ChartPainterTest, TheChartFontIsArialOrItsLiberationTwin) {
  const QFontInfo font(ChartScreenFont());
  EXPECT_TRUE(font.family() == "Arial" || font.family() == "Liberation Sans") << font.family().toStdString();
}

TEST(ChartPainterTest, ABarsFrontIsInItsColourOrColourZeroDownwardsAndItsSideFaceInTheShade) {
  struct CCase {
    double value;
    int frontColor;
  };
  // Series 1's default colour is 2; a negative bar takes kChartDownwardColor for its front only.
  for (const CCase& c : {CCase{300.0, 2}, CCase{-300.0, kChartDownwardColor}}) {
    CGrafik chart;
    chart.Init(kChartMonthBars, 1, 2);
    chart.SetMonths(kJanuary2008, kJanuary2008 + 1);
    FillSeries(chart, {{"Giro", {c.value, c.value / 2}}});
    const CChartScene scene = QtScene(chart, 400, 300);
    const QImage image = PaintedImage(scene);
    const std::vector<CChartFace> faces = FacesOf(scene, 1);
    // Two bars of three faces each.
    ASSERT_EQ(faces.size(), 6u) << c.value;
    EXPECT_EQ(PixelAt(image, Centre(faces[0])), SlotColor(c.frontColor)) << c.value;
    EXPECT_EQ(PixelAt(image, Centre(faces[1])), SlotColor(2)) << "top face, " << c.value;
    EXPECT_EQ(PixelAt(image, Centre(faces[2])), SlotColor(2, kChartSideShade)) << "side face, " << c.value;
  }
}

TEST(ChartPainterTest, DayLinesDrawTheTwentyNinthOfFebruaryAndNoThirtiethOrThirtyFirst) {
  CGrafik chart;
  chart.Init(kChartDayLines, 1, 3 * kPointsPerMonth);
  chart.SetMonths(kJanuary2008, kJanuary2008 + 2);
  chart.SetSeries(1, "Giro", 0);
  // February starts at point kPointsPerMonth, so offset 28 is its 29th. 2008 is a leap year, so
  // that day is drawn, while points 29 and 30 of February lie past its end.
  const int leapDay = kPointsPerMonth + 28;
  chart.SetValue(1, leapDay, 1000.0);
  chart.SetValue(1, leapDay + 1, -1000.0);  // 30 February
  chart.SetValue(1, leapDay + 2, -1000.0);  // 31 February
  const CChartScene scene = QtScene(chart, 460, 300);
  const QImage image = PaintedImage(scene);
  const CChartGeometry& geometry = chart.Geometry();
  const QColor line = SlotColor(2);

  // A month's 29 days share its position's width, so the 29th day's vertex lies 28/29 of the way
  // across position 1.
  const QPointF peak(geometry.PositionX(1) + 28 * geometry.pixelsPerPosition / 29, geometry.Y(1000.0));
  EXPECT_TRUE(ColorNear(image, peak, line)) << "the vertex of 29 February";
  // Nothing of the line below the zero line: the -1000 of the 30th and 31st
  // are never drawn.
  for (int y = static_cast<int>(geometry.Y(0.0)) + 2; y < static_cast<int>(geometry.plot.bottom); ++y)
    for (int x = static_cast<int>(geometry.plot.left); x < static_cast<int>(geometry.plot.right); ++x)
      ASSERT_NE(image.pixelColor(x, y), line) << x << "," << y;
}

TEST(ChartPainterTest, NothingOfTheDataIsDrawnOutsideThePlotWhenZoomedIn) {
  for (const int kind : {kChartDayLines, kChartMonthBars, kChartStackedMonthBars, kChartDayBars}) {
    CGrafik chart;
    // Day kinds need kPointsPerMonth points per month; month kinds need one per month.
    const int points = IsDayKind(kind) ? 3 * kPointsPerMonth : 3;
    chart.Init(kind, 2, points);
    chart.SetMonths(kJanuary2008, kJanuary2008 + 2);
    chart.SetSeries(1, "Giro", 0);
    chart.SetSeries(2, "Kasse", 0);
    for (int point = 0; point < points; ++point) {
      chart.SetValue(1, point, point % 2 == 0 ? 5000.0 : -4000.0);
      chart.SetValue(2, point, 3000.0);
    }
    // A view far inside the values: every bar and line runs beyond the plot.
    CGrafikView view{true, {1000, -1000}, kJanuary2008 + 1, {8000, -4000}, kJanuary2008};
    chart.SetView(&view);
    const CChartScene scene = QtScene(chart, 500, 300);
    const QImage image = PaintedImage(scene);
    const CChartGeometry& geometry = chart.Geometry();
    // Faces reach the 3D depth beyond the plot's right and top.
    const QRectF allowed(QPointF(geometry.plot.left, geometry.plot.top + geometry.medium.depth.y),
                         QPointF(geometry.plot.right + geometry.medium.depth.x + 1, geometry.plot.bottom + 1));
    const std::set<QRgb> colors = SeriesColors(chart);
    int outside = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (!allowed.contains(x, y) && colors.count(image.pixel(x, y) | 0xff000000u) != 0) ++outside;
    EXPECT_EQ(outside, 0) << "kind " << kind;
  }
}

TEST(ChartPainterTest, FacesPaintedOverAreLeftOutWithoutChangingThePicture) {
  struct CCase {
    int kind;
    int months;
    int series;
  };
  for (const CCase& c : {CCase{kChartDayBars, 24, 12}, CCase{kChartStackedDayBars, 6, 5}, CCase{kChartMonthBars, 12, 4}}) {
    CGrafik chart;
    // Culled painting must give exactly the picture of painting every face in scene order. The
    // stacked values 40·sin + 45 stay at 5 or above, so every stack is positive.
    const int points = IsDayKind(c.kind) ? c.months * kPointsPerMonth : c.months;
    chart.Init(c.kind, c.series, points);
    chart.SetMonths(kJanuary2008, kJanuary2008 + c.months - 1);
    for (int id = 1; id <= c.series; ++id) {
      chart.SetSeries(id, "Konto", 0);
      for (int point = 0; point < points; ++point)
        chart.SetValue(id, point, 40.0 * std::sin(point * 0.3 + id) + (c.kind == kChartStackedDayBars ? 45.0 : 0.0));
    }
    CChartScene scene = QtScene(chart, 640, 360);
    // Lines and texts are cleared so only the faces are compared.
    scene.lines.clear();
    scene.texts.clear();
    // On a screen of twice the resolution the faces are culled by its own
    // pixels.
    for (const double ratio : {1.0, 2.0}) {
      const auto image = [&] {
        // The image has ratio times the pixels, while painting uses the logical 640×360
        // coordinates.
        QImage ground(static_cast<int>(640 * ratio), static_cast<int>(360 * ratio), QImage::Format_RGB32);
        ground.setDevicePixelRatio(ratio);
        ground.fill(kChartBackground);
        return ground;
      };
      QImage culled = image();
      {
        QPainter painter(&culled);
        PaintChartScene(painter, scene, StandardColors(), {false, 1.0});
      }
      QImage every = image();
      {
        QPainter painter(&every);
        painter.setPen(Qt::NoPen);
        for (const CChartFace& face : scene.faces) {
          QPolygonF polygon;
          for (const CPointF& corner : face.corners) polygon << QPointF(corner.x, corner.y);
          painter.setBrush(SlotColor(face.color, face.shade));
          painter.drawPolygon(polygon);
        }
      }
      int differing = 0;
      for (int y = 0; y < every.height(); ++y)
        for (int x = 0; x < every.width(); ++x) differing += culled.pixel(x, y) != every.pixel(x, y) ? 1 : 0;
      EXPECT_EQ(differing, 0) << "kind " << c.kind << ", ratio " << ratio << ", " << scene.faces.size() << " faces";
    }
  }
}

// A month bar chart of Giro (up) and Kasse (down) over two months.
CGrafik UpAndDownBars() {
  CGrafik chart;
  chart.Init(kChartMonthBars, 2, 2);
  chart.SetMonths(kJanuary2008, kJanuary2008 + 1);
  FillSeries(chart, {{"Giro", {500.0, 250.0}}, {"Kasse", {-300.0, -150.0}}});
  return chart;
}

TEST(ChartPainterTest, TheHitTestOfADownwardBarNamesItsSeriesFromThePickImage) {
  CGrafik chart = UpAndDownBars();
  const CChartScene scene = QtScene(chart, 400, 300);
  const QPointF front = Centre(FacesOf(scene, 2)[0]);
  // The on-screen colour cannot name the series, since downward fronts share colour 0; the pick
  // image must.
  ASSERT_EQ(PixelAt(PaintedImage(scene), front), SlotColor(kChartDownwardColor))
      << "on screen the front is in colour 0";

  // PickTexts gives the series name, the month and the amount at a point, and nothing where no
  // series is drawn.
  const QImage pick = RenderPickImage(scene, chart, StandardColors());
  EXPECT_EQ(PickTexts(pick, chart, StandardColors(), front.x(), front.y()),
            (std::vector<std::string>{"Kasse", "Januar 2008", "EUR -300.00"}));
  const QPointF up = Centre(FacesOf(scene, 1)[0]);
  EXPECT_EQ(PickTexts(pick, chart, StandardColors(), up.x(), up.y()).front(), "Giro");
  // The ground, the axes' labels and points off the image name nothing.
  for (const QPointF& nothing : {QPointF(scene.plot.left + 2, scene.plot.top + 2), QPointF(5, 5), QPointF(-1, 10),
                                 QPointF(scene.frame.right + 3, 10)})
    EXPECT_TRUE(PickTexts(pick, chart, StandardColors(), nothing.x(), nothing.y()).empty())
        << nothing.x() << "," << nothing.y();
}

// Series 40 takes colour 0 by default, which the colour table's search
// never yields; the pick image still names it, up and down.
TEST(ChartPainterTest, TheHitTestNamesSeriesFortyInColourZero) {
  CGrafik chart;
  chart.Init(kChartMonthBars, 40, 2);
  chart.SetMonths(kJanuary2008, kJanuary2008 + 1);
  // Hiding ids 1 to 39 leaves series 40, which takes colour 0 by default, as the only one shown.
  for (int id = 1; id < 40; ++id) chart.HideSeries(id);
  chart.SetSeries(40, "Bargeld", 0);
  chart.SetValue(40, 0, 400.0);
  chart.SetValue(40, 1, -200.0);
  ASSERT_EQ(chart.SeriesColor(40), 0);
  const CChartScene scene = QtScene(chart, 400, 300);
  const QImage pick = RenderPickImage(scene, chart, StandardColors());
  const std::vector<CChartFace> faces = FacesOf(scene, 40);
  ASSERT_FALSE(faces.empty());
  // The first face must give January's 400; the last face is checked only for the series name.
  EXPECT_EQ(PickTexts(pick, chart, StandardColors(), Centre(faces.front()).x(), Centre(faces.front()).y()),
            (std::vector<std::string>{"Bargeld", "Januar 2008", "EUR 400.00"}));
  EXPECT_EQ(PickTexts(pick, chart, StandardColors(), Centre(faces.back()).x(), Centre(faces.back()).y()).front(),
            "Bargeld");
  EXPECT_TRUE(PickTexts(pick, chart, StandardColors(), scene.plot.left + 2, scene.plot.top + 2).empty());
}

void MoveMouse(QWidget& widget, QPointF at) {
  // The event is delivered synchronously, with no button pressed.
  QMouseEvent move(QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&widget, &move);
}

TEST(ChartWidgetTest, ThePointerOverASeriesShowsItsTextsInTheInformationBox) {
  StandardColors();
  CGrafik chart = UpAndDownBars();
  CChartWidget widget(chart);
  widget.resize(400, 300);
  // The widget is shown before the pointer moves, so the information box can appear.
  widget.show();
  const QPointF front = Centre(FacesOf(widget.Scene(), 2)[0]);
  MoveMouse(widget, front);
  ASSERT_TRUE(widget.InfoBox().isVisible());
  EXPECT_EQ(widget.InfoBox().Lines(), (QStringList{"Kasse", "Januar 2008", "EUR -300.00"}));
  MoveMouse(widget, QPointF(widget.Scene().plot.left + 2, widget.Scene().plot.top + 2));
  EXPECT_FALSE(widget.InfoBox().isVisible());

  // New values: the scene and the pick image follow.
  chart.SetValue(2, 0, 400.0);
  // Redraw rebuilds the scene and pick image; without it the pointer would still read the old
  // −300.
  widget.Redraw();
  MoveMouse(widget, Centre(FacesOf(widget.Scene(), 2)[0]));
  ASSERT_TRUE(widget.InfoBox().isVisible());
  EXPECT_EQ(widget.InfoBox().Lines().last(), "EUR 400.00");
}

TEST(ChartWidgetTest, TheNavigationMovesTheSharedViewOfBothChartsAndTheStarShowsAllAgain) {
  StandardColors();
  // Both charts share this one view, so a navigation step moves both.
  CGrafikView view;
  CGrafik lines;
  lines.Init(kChartDayLines, 1, 24 * kPointsPerMonth);
  lines.SetMonths(kJanuary2008, kJanuary2008 + 23);
  lines.SetSeries(1, "Giro", 0);
  for (int point = 0; point < lines.Points(); ++point) lines.SetValue(1, point, point * 5.0);
  lines.SetView(&view);
  CGrafik bars;
  bars.Init(kChartMonthBars, 1, 24);
  bars.SetMonths(kJanuary2008, kJanuary2008 + 23);
  bars.SetSeries(1, "Giro", 0);
  bars.SetView(&view);
  CChartWidget first(lines);
  CChartWidget second(bars);
  for (CChartWidget* widget : {&first, &second}) widget->resize(500, 300);
  CChartNavigation navigation;
  navigation.AddChart(&first);
  navigation.AddChart(&second);
  // Scene lays out the first chart, which fills the shared view before its full state is copied.
  first.Scene();
  const CGrafikView full = view;

  // Arrow 1 of Month moves one month forward; after it, Arrow 0 of Upper lowers the shown maximum.
  navigation.Arrow(ENavigate::Month, 1)->click();
  navigation.Arrow(ENavigate::Upper, 0)->click();
  EXPECT_EQ(view.firstMonth, kJanuary2008 + 1);
  EXPECT_LT(view.shown.maximum, full.full.maximum);
  EXPECT_EQ(lines.Geometry().firstPosition, 1);
  // The second chart's geometry is updated only when its scene is built again.
  second.Scene();
  EXPECT_EQ(bars.Geometry().firstPosition, 1) << "the second chart was drawn anew";

  navigation.Arrow(ENavigate::Month, 0)->click();
  // Arrow 0 of Month has moved back to January, so a further step back is refused.
  EXPECT_EQ(navigation.Navigate(ENavigate::Month, -1), 0) << "not before the first month";
  navigation.FullButton()->click();
  EXPECT_EQ(view, full);
}

TEST(ChartPrintTest, APrintedChartHasItsLegendAndLeavesTheScreensViewAlone) {
  StandardColors();
  CGrafik chart = UpAndDownBars();
  // A zoomed view whose shown range and first month differ from the full ones.
  CGrafikView view{true, {300, -100}, kJanuary2008 + 1, {500, -300}, kJanuary2008};
  chart.SetView(&view);
  const CGrafikView before = view;
  QImage page(800, 1100, QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    QPainter painter(&page);
    painter.setFont(ChartScreenFont());
    PrintChart(painter, chart, QRectF(0, 0, 800, 1100));
  }
  EXPECT_EQ(view, before);
  // The band ends at half the page's width; the legend's swatches lie below
  // its plot, in the series' colours.
  int giro = 0;
  int kasse = 0;
  // Colours 2 and 4 are the defaults of series 1 and 2, as the numbering test's colour list shows.
  for (int y = 400; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      const QColor pixel = page.pixelColor(x, y);
      giro += pixel == SlotColor(2) ? 1 : 0;
      kasse += pixel == SlotColor(4) ? 1 : 0;
    }
  EXPECT_GT(giro, 100);
  EXPECT_GT(kasse, 100);
}

}  // namespace
