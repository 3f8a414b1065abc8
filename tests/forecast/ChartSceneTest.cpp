/*
 * Tests how BuildChartScene, BuildPrintScene and ScreenScene turn a CGrafik into lines, faces,
 * polylines, sectors, texts and legend boxes, checking exact pixel positions. In the screen scenes
 * checked here the plot begins at x 60 and runs from y 27 down to 227 for a height of 200, so a
 * value v on an axis lo ... hi lies at 27 + (hi - v) * 200 / (hi - lo). Each test fills a chart
 * with Init, SetMonths, FillSeries or SetValue, builds a scene, then filters it with FacesOf or
 * TextsAligned. HitTest and PointAtX are only called on charts for which a scene was built first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "forecast/chart/ChartHitTest.h"
#include "storage/StrFormat.h"
#include "forecast/chart/ChartLayout.h"
#include "forecast/chart/Grafik.h"
#include "tests/forecast/ChartFixture.h"

namespace {

using CCorners = std::array<CPointF, 4>;

// Keeps one series' faces in scene order, so a bar's front, top and side face come out as indices
// 0, 1 and 2.
std::vector<CChartFace> FacesOf(const CChartScene& scene, int series) {
  std::vector<CChartFace> faces;
  for (const CChartFace& face : scene.faces)
    if (face.series == series) faces.push_back(face);
  return faces;
}

// In these scenes right-aligned texts are the value-axis labels and centred ones the month labels,
// so this separates the two by alignment.
std::vector<std::string> TextsAligned(const CChartScene& scene, EHAlign align) {
  std::vector<std::string> texts;
  for (const CChartText& text : scene.texts)
    if (text.align == align) texts.push_back(text.text);
  return texts;
}

// Compares all four corners to within 1e-9 and tags any failure with the corner's index.
void ExpectCorners(const CChartFace& face, const CCorners& expected) {
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(face.corners[i].x, expected[i].x, 1e-9) << i;
    EXPECT_NEAR(face.corners[i].y, expected[i].y, 1e-9) << i;
  }
}

// True only if no coordinate in lines, faces, polylines or text anchors is NaN or infinite; a
// scene with nothing in it passes.
bool AllFinite(const CChartScene& scene) {
  auto finite = [](CPointF p) { return std::isfinite(p.x) && std::isfinite(p.y); };
  for (const CChartLine& line : scene.lines)
    if (!finite(line.from) || !finite(line.to)) return false;
  for (const CChartFace& face : scene.faces)
    for (const CPointF& p : face.corners)
      if (!finite(p)) return false;
  for (const CChartPolyline& line : scene.polylines)
    for (const CPointF& p : line.points)
      if (!finite(p)) return false;
  for (const CChartText& text : scene.texts)
    if (!finite(text.anchor)) return false;
  return true;
}

// Values 8000 and -1200 widen to an axis of -2000 ... 9000 in steps of 1000: twelve labels, eleven
// intervals.
TEST(ChartSceneTest, TheValueAxisLabelsEveryStepAndTicksTheMiddleAndSmallSteps) {
  CGrafik chart;
  chart.Init(kChartMonthBars, 1, 2);
  chart.SetMonths(kJanuary2008, kJanuary2008 + 1);
  FillSeries(chart, {{"a", {8000.0, -1200.0}}});
  const CChartScene scene = ScreenScene(chart, 300, 200);

  EXPECT_EQ(TextsAligned(scene, EHAlign::Right),
            (std::vector<std::string>{"-2000", "-1000", "0", "1000", "2000", "3000", "4000", "5000", "6000", "7000",
                                      "8000", "9000"}));
  // Ticks end at the plot's left edge, x 60, so a tick's length is 60 - from.x: 15 for each of the
  // 12 labels, 11 for each of the 11 midpoints, 6 for the 8 small steps in each interval, 88 in
  // all.
  std::map<double, int> ticksByLength;
  for (const CChartLine& line : scene.lines)
    if (line.to.x == 60.0 && line.from.y == line.to.y && line.from.x < 60.0) ++ticksByLength[60.0 - line.from.x];
  EXPECT_EQ(ticksByLength, (std::map<double, int>{{6.0, 88}, {11.0, 11}, {15.0, 12}}));
  for (const CChartText& text : scene.texts) {
    if (text.text == "0") {
      // The zero label sits 9000 of the 11000 units below the top: 27 + 9000 * 200 / 11000, about
      // 190.6.
      EXPECT_NEAR(text.anchor.y, 27.0 + 9000.0 * 200.0 / 11000.0, 1e-9);
    }
  }
}

TEST(ChartSceneTest, MonthLabelsAndTicksFollowTheLabelStep) {
  CGrafik months;
  months.Init(kChartMonthBars, 1, 24);
  months.SetMonths(kJanuary2008, kJanuary2008 + 23);
  FillSeries(months, {{"a", {1.0}}});
  // 24 months at 12.5 pixels give a label every fourth month, six labels.
  const CChartScene scene = ScreenScene(months, 300, 200);  // 12.5 pixels a month
  EXPECT_EQ(TextsAligned(scene, EHAlign::Centre),
            (std::vector<std::string>{"Januar 2008", "Mai 2008", "September 2008", "Januar 2009", "Mai 2009",
                                      "September 2009"}));
  // The last label, September 2009, is month 20; it is centred over its four months, 60 + 20 *
  // 12.5 + 2 * 12.5.
  EXPECT_NEAR(scene.texts.back().anchor.x, 60.0 + 20 * 12.5 + 25.0, 1e-9);

  months.Init(kChartMonthBars, 1, 120);
  // With 120 months in the same 300 pixels no month label is drawn.
  EXPECT_TRUE(TextsAligned(ScreenScene(months, 300, 200), EHAlign::Centre).empty());  // 30-pixel slots

  CGrafik days;
  days.Init(kChartDayLines, 1, kPointsPerMonth);
  days.SetMonths(kJanuary2008, kJanuary2008);
  std::map<double, int> ticksByLength;
  // Day ticks start at the plot's bottom, y 227, and point down; of January's 31 days, 24 get 3
  // pixels, 6 get 6 and 1 gets 15.
  for (const CChartLine& line : ScreenScene(days, 310, 200).lines)
    if (line.from.y == 227.0 && line.from.x == line.to.x) ++ticksByLength[line.to.y - line.from.y];
  EXPECT_EQ(ticksByLength, (std::map<double, int>{{3.0, 24}, {6.0, 6}, {15.0, 1}}));
}

// A printer's pixels are finer than a screen's while its labels are as wide
// on paper: a page takes the coarser step at which the labels fit.
TEST(ChartSceneTest, PrintedMonthLabelsTakeACoarserStepUntilTheyFit) {
  CGrafik months;
  months.Init(kChartMonthBars, 1, 12);
  months.SetMonths(kJanuary2008, kJanuary2008 + 11);
  FillSeries(months, {{"a", {1.0}}});
  // 12 months in a plot of 890 pixels: about 74 a month, step 1 by the
  // table; "September 2008" is 140 pixels wide with the ten-pixel measurer.
  const CRectF band{0.0, 0.0, 1000.0, 2000.0};
  // PrintMedium(40) with a measurer of ten pixels a character makes labels far wider than on
  // screen.
  const CChartScene scene = BuildChartScene(months, band, PrintMedium(40), TenPixelMeasurer());
  const std::vector<std::string> labels = TextsAligned(scene, EHAlign::Centre);
  EXPECT_EQ(labels, (std::vector<std::string>{"Januar 2008", "März 2008", "Mai 2008", "Juli 2008", "September 2008",
                                              "November 2008"}));
  // The step from the table alone is 1, so the step of 2 above comes from checking that the labels
  // fit.
  EXPECT_EQ(MonthLabelStep(74.0), 1);
}

TEST(ChartSceneTest, ABarHasAFrontATopAndASideFaceInTheSecondShade) {
  CGrafik chart;
  chart.Init(kChartMonthBars, 2, 1);
  chart.SetMonths(kJanuary2008, kJanuary2008);
  FillSeries(chart, {{"up", {100.0}}});
  // 0 ... 100 gives an axis of 0 ... 150 in 200 pixels; the bar is 20 wide
  // in the middle of its 100-pixel month.
  const double top = 27.0 + 50.0 * 200.0 / 150.0;
  // The 100-pixel month starts at x 60; a 20-wide bar centred at 110 runs from 100 to 120, and its
  // depth shifts top and side 10 right and 5 up.
  std::vector<CChartFace> faces = FacesOf(ScreenScene(chart, 100, 200), 1);
  ASSERT_EQ(faces.size(), 3u);
  ExpectCorners(faces[0], {{{100, top}, {120, top}, {120, 227}, {100, 227}}});
  ExpectCorners(faces[1], {{{100, top}, {110, top - 5}, {130, top - 5}, {120, top}}});
  ExpectCorners(faces[2], {{{120, top}, {130, top - 5}, {130, 222}, {120, 227}}});
  // All three faces use the series' colour 2; front and top keep shade 0 and only the side takes
  // shade 2.
  EXPECT_EQ(faces[0].color, 2);
  EXPECT_EQ(faces[1].color, 2);
  EXPECT_EQ(faces[2].color, 2);
  EXPECT_EQ(faces[0].shade + faces[1].shade, 0);
  EXPECT_EQ(faces[2].shade, 2);

  // Growing downwards: the front in colour 0, top and side in the series'.
  chart.SetValue(1, 0, -100.0);
  // With -100 alone the axis is -150 ... 0, so the front runs from y 27 at zero down to 27 + 100 *
  // 200 / 150.
  faces = FacesOf(ScreenScene(chart, 100, 200), 1);
  ASSERT_EQ(faces.size(), 3u);
  EXPECT_NEAR(faces[0].corners[0].y, 27.0, 1e-9);
  EXPECT_NEAR(faces[0].corners[2].y, 27.0 + 100.0 * 200.0 / 150.0, 1e-9);
  EXPECT_EQ(faces[0].color, 0);
  EXPECT_EQ(faces[1].color, 2);
  EXPECT_EQ(faces[2].color, 2);
}

TEST(ChartSceneTest, AfterZoomingBarsStartAtTheZeroLineClampedToThePlot) {
  CGrafik chart;
  chart.Init(kChartMonthBars, 2, 1);
  chart.SetMonths(kJanuary2008, kJanuary2008);
  FillSeries(chart, {{"in view", {100.0}}, {"below the view", {40.0}}});
  // The view narrows the axis to 50 ... 150, so the zero line lies below the plot.
  CGrafikView view{true, {100, 50}, kJanuary2008, {100, 0}, kJanuary2008};
  chart.SetView(&view);
  const CChartScene scene = ScreenScene(chart, 100, 200);  // axis 50 ... 150
  const std::vector<CChartFace> faces = FacesOf(scene, 1);
  ASSERT_EQ(faces.size(), 3u);
  // The top of the 100 bar lies 50 units under 150: 27 + 50 * 2; its foot is clamped to the plot's
  // bottom, 227.
  EXPECT_NEAR(faces[0].corners[0].y, 27.0 + 50.0 * 2.0, 1e-9);
  EXPECT_NEAR(faces[0].corners[2].y, 227.0, 1e-9);
  // The 40 bar lies wholly below the view and gets no faces.
  EXPECT_TRUE(FacesOf(scene, 2).empty());
}

TEST(ChartSceneTest, DayLinesRunThroughEachMonthsRealDays) {
  CGrafik chart;
  chart.Init(kChartDayLines, 1, 3 * kPointsPerMonth);
  chart.SetMonths(kJanuary2008, kJanuary2008 + 2);
  chart.SetSeries(1, "Giro", 0);
  for (int point = 0; point < chart.Points(); ++point) chart.SetValue(1, point, point);
  // 0 ... 95 gives an axis of 0 ... 100 in 200 pixels: y = 27 + (100 - v) * 2.
  CChartScene scene = ScreenScene(chart, 300, 200);
  ASSERT_EQ(scene.polylines.size(), 1u);
  const std::vector<CPointF>& points = scene.polylines[0].points;
  // Only real days become points: 31 + 29 + 31, not three full blocks of kPointsPerMonth.
  ASSERT_EQ(points.size(), 31u + 29u + 31u);
  // February starts at x 160 and its 100 pixels are split over 29 days, so its 29th day, index 28,
  // is at 160 + 28 * 100 / 29.
  EXPECT_NEAR(points[59].x, 160.0 + 28.0 * 100.0 / 29.0, 1e-9);  // 29 February
  EXPECT_NEAR(points[59].y, 27.0 + (100 - 60) * 2.0, 1e-9);
  EXPECT_NEAR(points[60].x, 260.0, 1e-9);  // 1 March follows: no 30th or 31st
  EXPECT_NEAR(points[60].y, 27.0 + (100 - 64) * 2.0, 1e-9);
  EXPECT_EQ(scene.polylines[0].color, 2);

  // Zoomed to 0 ... 50 the line is cut where it leaves the plot.
  CGrafikView view{true, {40, 0}, kJanuary2008, {95, 0}, kJanuary2008};
  chart.SetView(&view);
  scene = ScreenScene(chart, 300, 200);
  ASSERT_EQ(scene.polylines.size(), 1u);
  for (const CPointF& p : scene.polylines[0].points) {
    EXPECT_GE(p.y, 27.0);
    EXPECT_LE(p.y, 227.0);
  }
  EXPECT_NEAR(scene.polylines[0].points.back().y, 27.0, 1e-9);
}

TEST(ChartSceneTest, DayBarsShareTheDayAmongNonZeroSeriesOrStack) {
  CGrafik chart;
  chart.Init(kChartDayBars, 3, kPointsPerMonth);
  chart.SetMonths(kJanuary2008, kJanuary2008);
  // The second series is 0 on day 1 and 5 on day 2, so it takes no share of day 1.
  FillSeries(chart, {{"a", {10.0}}, {"zero", {0.0, 5.0}}, {"c", {5.0}}});
  // 310 pixels for 31 days: 10 a day, 8 after the gap, 4 for each of two.
  CChartScene scene = ScreenScene(chart, 310, 200);
  // Three faces per bar: a and c on day 1, the second series alone on day 2.
  ASSERT_EQ(scene.faces.size(), 9u);  // a and c on the 1st, the second series on the 2nd
  // Day 1 spans 60 ... 70; its 8 usable pixels start at 61 and give 4 each, so a covers 61 ... 65
  // and c 65 ... 69.
  EXPECT_NEAR(scene.faces[0].corners[0].x, 61.0, 1e-9);
  EXPECT_NEAR(scene.faces[0].corners[1].x, 65.0, 1e-9);
  EXPECT_EQ(scene.faces[3].series, 3);
  EXPECT_NEAR(scene.faces[3].corners[1].x, 69.0, 1e-9);
  EXPECT_EQ(scene.faces[6].series, 2);
  // Day 2 spans 70 ... 80; alone, the bar fills 71 ... 79.
  EXPECT_NEAR(scene.faces[6].corners[1].x, 79.0, 1e-9);  // alone on the 2nd: all 8 pixels

  // Stacked, the second series starts where the first ended; a negative
  // part grows downwards from there.
  for (const int kind : {kChartStackedDayBars, kChartStackedMonthBars}) {
    chart.Init(kind, 2, kind == kChartStackedDayBars ? kPointsPerMonth : 1);
    FillSeries(chart, {{"a", {100.0}}, {"b", {-30.0}}});
    scene = ScreenScene(chart, 310, 200);  // axis 0 ... 150
    ASSERT_EQ(scene.faces.size(), 6u) << kind;
    // Geometry() is read after ScreenScene, so Y maps values with the scale this scene used.
    const CChartGeometry& g = chart.Geometry();
    EXPECT_NEAR(scene.faces[0].corners[0].y, g.Y(100), 1e-9);
    EXPECT_NEAR(scene.faces[0].corners[2].y, g.Y(0), 1e-9);
    EXPECT_NEAR(scene.faces[3].corners[0].y, g.Y(100), 1e-9);
    // b's -30 starts at a's top, 100, and reaches down to 70; drawn downwards, its front takes
    // colour 0.
    EXPECT_NEAR(scene.faces[3].corners[2].y, g.Y(70), 1e-9);
    EXPECT_EQ(scene.faces[3].color, 0) << kind;
  }
}

TEST(ChartSceneTest, APieSkipsValuesNotAboveZeroAndNamesShares) {
  CGrafik chart;
  chart.Init(kChartPie, 4, 2);
  // Only Miete and Strom are above zero at point 1; Erstattung is negative and nichts has no
  // values.
  FillSeries(chart, {{"Miete", {0.0, 180.0}}, {"Strom", {0.0, 60.0}}, {"Erstattung", {0.0, -20.0}}, {"nichts", {}}});
  const CChartScene scene = ScreenScene(chart, 300, 200);
  EXPECT_TRUE(scene.lines.empty());
  ASSERT_EQ(scene.sectors.size(), 2u);
  EXPECT_EQ(scene.sectors[0].series, 1);
  // 180 of 240 is three quarters, 270 degrees; the second sector starts where the first's span
  // ends, at 360, and spans 90.
  EXPECT_NEAR(scene.sectors[0].spanDegrees, 270.0, 1e-9);
  EXPECT_NEAR(scene.sectors[1].startDegrees, 360.0, 1e-9);
  EXPECT_NEAR(scene.sectors[1].spanDegrees, 90.0, 1e-9);
  // The radius is half the plot height of 200.
  EXPECT_NEAR(scene.sectors[0].radius, 100.0, 1e-9);
  // The share printed beside the value is 180 / 240 = 75 %.
  EXPECT_EQ(HitTest(chart, 210, 127, chart.SeriesColor(1)), (std::vector<std::string>{"Miete", "EUR 180.00 (75.00 %)"}));

  chart.HideSeries(1);
  chart.HideSeries(2);
  // With both positive series hidden no sector remains.
  EXPECT_TRUE(ScreenScene(chart, 300, 200).sectors.empty());
  // A series without a sector still answers the hit test, with its value but no share.
  EXPECT_EQ(HitTest(chart, 210, 127, chart.SeriesColor(3)), (std::vector<std::string>{"Erstattung", "EUR -20.00"}));
}

TEST(ChartSceneTest, EmptyFlatAndSqueezedChartsDrawNothingUnsound) {
  // Every kind from kChartDayLines to kChartRangeBars is checked with no values, all-zero values
  // and a plot too small to hold.
  for (int kind = kChartDayLines; kind <= kChartRangeBars; ++kind) {
    CGrafik chart;
    chart.Init(kind, 2, 2 * kPointsPerMonth);
    chart.SetMonths(kJanuary2008, kJanuary2008 + 1);
    const CChartScene empty = ScreenScene(chart, 300, 200);
    EXPECT_TRUE(AllFinite(empty)) << kind;
    EXPECT_TRUE(empty.faces.empty() && empty.polylines.empty() && empty.sectors.empty()) << kind;

    FillSeries(chart, {{"flat", {}}});
    EXPECT_TRUE(AllFinite(ScreenScene(chart, 300, 200))) << kind;
    chart.SetValue(1, 0, 500.0);
    // A 120 x 50 rectangle leaves no room for a plot, and then not even texts are drawn.
    const CChartScene squeezed = BuildChartScene(chart, {0, 0, 120, 50}, kScreenMedium, TenPixelMeasurer());
    EXPECT_TRUE(squeezed.lines.empty() && squeezed.faces.empty() && squeezed.polylines.empty() &&
                squeezed.sectors.empty() && squeezed.texts.empty())
        << kind;
    CGrafik noPoints;
    // A chart of zero points must still yield finite coordinates.
    noPoints.Init(kind, 1, 0);
    FillSeries(noPoints, {{"none", {}}});
    EXPECT_TRUE(AllFinite(ScreenScene(noPoints, 300, 200))) << kind;
  }
}

TEST(ChartSceneTest, TheBackWallStandsBehindBarsOnlyAndKindEightHasNoAxes) {
  for (int kind = kChartDayLines; kind <= kChartRangeBars; ++kind) {
    CGrafik chart;
    chart.Init(kind, 1, kPointsPerMonth);
    chart.SetMonths(kJanuary2008, kJanuary2008);
    FillSeries(chart, {{"a", {10.0, 20.0}}});
    const CChartScene scene = ScreenScene(chart, 300, 200);
    int wall = 0;
    for (const CChartLine& line : scene.lines) wall += line.color == kChartBackWallColor;
    // Pie and range bars draw no axes; of the axis kinds only day lines have no back wall.
    const bool axes = kind != kChartPie && kind != kChartRangeBars;
    EXPECT_EQ(wall > 0, axes && kind != kChartDayLines) << kind;
    EXPECT_EQ(!scene.lines.empty(), axes) << kind;
    // Range bars begin the plot at x 40, all other kinds at 60.
    EXPECT_EQ(scene.plot.left, kind == kChartRangeBars ? 40.0 : 60.0) << kind;
  }
}

TEST(ChartSceneTest, HitTextsNameTheSeriesTheDateOrMonthAndTheValue) {
  CGrafik days;
  days.Init(kChartDayLines, 2, 3 * kPointsPerMonth);
  days.SetMonths(kJanuary2008, kJanuary2008 + 2);
  FillSeries(days, {{"Giro", {}}, {"Spar", {}}});
  days.SetValue(1, kPointsPerMonth + 28, 1234.5);
  days.HideSeries(2);
  // The scene is built only so the chart holds its layout for HitTest and PointAtX below.
  ScreenScene(days, 300, 200);  // 100 pixels a month

  CGrafik months;
  months.Init(kChartMonthBars, 1, 3);
  months.SetMonths(kJanuary2008, kJanuary2008 + 2);
  FillSeries(months, {{"Miete", {-700.0, -710.0, -720.0}}});
  CGrafikView view;
  months.SetView(&view);
  ScreenScene(months, 300, 200);
  // Shifting the view one month puts February at the left, so 150-pixel months run February 60 ...
  // 210 and March 210 ... 360.
  months.Navigate(ENavigate::Month, 1);  // February at the left
  ScreenScene(months, 300, 200);         // 150 pixels a month

  CGrafik bands;
  bands.Init(kChartRangeBars, 1, 2);
  FillSeries(bands, {{"DipsoZins", {-1000.0, 0.0}}});
  ScreenScene(bands, 300, 200);

  struct CCase {
    const CGrafik* chart;
    double x;
    double y;
    int color;
    std::vector<std::string> texts;
  };
  const int giro = days.SeriesColor(1);
  for (const CCase& c : {
           // The x lies half a day into February's 29th slot, where series 1 holds 1234.5.
           CCase{&days, 160.0 + 28.5 * 100.0 / 29.0, 100, giro, {"Giro", "29.02.2008", "EUR 1234.50"}},
           CCase{&days, 60.5, 100, giro, {"Giro", "01.01.2008", "EUR 0.00"}},
           CCase{&days, 59.0, 100, giro, {}},                    // left of the plot
           CCase{&days, 100, 20, giro, {}},                      // above it
           CCase{&days, 100, 100, days.SeriesColor(2), {}},      // a hidden series
           CCase{&days, 100, 100, 0, {}},                        // no series colour
           CCase{&months, 300, 100, months.SeriesColor(1), {"Miete", "März 2008", "EUR -720.00"}},
           CCase{&bands, 100, 100, bands.SeriesColor(1),
                 {"DipsoZins", "Obere Schranke EUR 0.00", "Untere Schranke EUR -1000.00"}},
       })
    EXPECT_EQ(HitTest(*c.chart, c.x, c.y, c.color), c.texts) << c.x << "/" << c.y;
  // Just left of 360 is the end of March, its last real day at index 2 * kPointsPerMonth + 30.
  EXPECT_EQ(PointAtX(days, 360.0 - 0.01), 2 * kPointsPerMonth + 30);
  // x 100 lies in the first shown month, which after navigating is point 1, February.
  EXPECT_EQ(PointAtX(months, 100), 1);
}

TEST(ChartSceneTest, APrintedChartMakesRoomForItsLabelsAndAddsALegend) {
  CGrafik chart;
  chart.Init(kChartMonthBars, 3, 2);
  chart.SetMonths(kJanuary2008, kJanuary2008 + 1);
  FillSeries(chart, {{"Girokonto", {8000.0}}, {"Sparbuch", {-1200.0}}, {"versteckt", {}}});
  chart.HideSeries(3);
  // The band of a 1000 x 1400 page is 500 high; its axis -2000 ... 9000,
  // whose widest label "-2000" is 50 pixels wide.
  const CChartScene scene = BuildPrintScene(chart, {0, 0, 1000, 1400}, 40, TenPixelMeasurer());
  // The plot starts 110 pixels in, room for the 50-pixel "-2000" label, and ends at 468 inside the
  // 500-high band.
  EXPECT_EQ(scene.plot, (CRectF{110, 27, 960, 468}));
  EXPECT_EQ(scene.textHeight, 40);
  // One unfilled frame plus a box for each visible series; the hidden third series gets none.
  ASSERT_EQ(scene.boxes.size(), 3u);
  // Columns of 90 + 60 + 4 * 10 pixels, two entries in one row.
  EXPECT_EQ(scene.boxes[0].rect, (CRectF{110, 533, 490, 593}));
  EXPECT_FALSE(scene.boxes[0].filled);
  // Each entry box is 60 x 40, inset 10 in the frame; the second column starts 190 further right.
  EXPECT_EQ(scene.boxes[1].rect, (CRectF{120, 543, 180, 583}));
  EXPECT_EQ(scene.boxes[2].rect, (CRectF{310, 543, 370, 583}));
  EXPECT_EQ(scene.boxes[2].color, chart.SeriesColor(2));
  EXPECT_TRUE(scene.boxes[2].filled);
  EXPECT_EQ(scene.texts.back().text, "Sparbuch");
  // Print bars: up to 100 wide, 40 / 20 deep.
  const std::vector<CChartFace> faces = FacesOf(scene, 1);
  ASSERT_FALSE(faces.empty());
  // faces[1] is a top face: its back edge lies 40 to the right and 20 up.
  EXPECT_NEAR(faces[1].corners[1].x - faces[1].corners[0].x, 40.0, 1e-9);
  EXPECT_NEAR(faces[1].corners[1].y - faces[1].corners[0].y, -20.0, 1e-9);
}

// The print table reserves four rows below the chart's half page; a legend
// of 30 accounts needs more, so the plot gives up height and the legend
// still ends inside the rectangle it was given.
TEST(ChartSceneTest, APrintedLegendOfManySeriesStaysInsideItsBand) {
  CGrafik chart;
  chart.Init(kChartMonthBars, 30, 2);
  chart.SetMonths(kJanuary2008, kJanuary2008 + 1);
  for (int id = 1; id <= 30; ++id) {
    chart.SetSeries(id, StrFormat("Konto %02d", id), 0);
    chart.SetValue(id, 0, 100.0 * id);
  }
  chart.UpdateRange();
  // Four legend rows of 40 below a half page of 500.
  const CRectF band{0, 0, 1000, 4 * 40 + 500};
  const CChartScene scene = BuildPrintScene(chart, band, 40, TenPixelMeasurer());
  // The frame plus one box for each of the 30 series.
  ASSERT_EQ(scene.boxes.size(), 31u);
  EXPECT_LE(scene.boxes[0].rect.bottom, band.bottom);
  EXPECT_GT(scene.boxes[0].rect.top, scene.plot.bottom);
  EXPECT_GT(scene.plot.Height(), 50.0);
  EXPECT_EQ(scene.texts.back().text, "Konto 30");
  // A legend that fits leaves the plot its half page.
  chart.Init(kChartMonthBars, 2, 2);
  chart.SetMonths(kJanuary2008, kJanuary2008 + 1);
  FillSeries(chart, {{"Girokonto", {800.0}}, {"Sparbuch", {100.0}}});
  // With two entries the plot keeps the full half page, less kPlotBottomInset.
  EXPECT_EQ(BuildPrintScene(chart, band, 40, TenPixelMeasurer()).plot.bottom, 500 - kPlotBottomInset);
}

}  // namespace
