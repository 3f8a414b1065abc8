/*
 * Covers the chart data model CGrafik, which is a matrix of series by points addressed by series
 * id. Ids are given numbers and default colours in order of first use, and values outside the
 * matrix are dropped. The tests also cover running sums and value ranges, the scale chooser with
 * its outward-rounded axis, the month label step, and Navigate moving a CGrafikView within the
 * full range that the first layout records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forecast/chart/ChartScale.h"
#include "forecast/chart/Grafik.h"
#include "tests/forecast/ChartFixture.h"

namespace {

// Init(kind, 2 series, 3 points) leaves id 9 without a number. Values for it, for the never-seen
// id 99, and for points −1, 3 and 40 are all ignored, and reading them returns 0.
TEST(ChartDataTest, ValueOperationsIgnoreCellsOutsideTheMatrix) {
  CGrafik chart;
  chart.Init(kChartMonthBars, 2, 3);
  chart.SetSeries(7, "Giro", 0);
  chart.SetSeries(8, "Spar", 0);
  chart.SetSeries(9, "beyond the series count", 0);  // number 3 of 2 rows
  chart.AddValue(7, 0, 5.0);
  chart.AddValue(7, 0, 2.5);
  chart.SetValue(8, 2, -4.0);
  for (const int point : {-1, 3, 40}) {
    chart.AddValue(7, point, 100.0);
    chart.SetValue(8, point, 100.0);
    EXPECT_EQ(chart.GetValue(7, point), 0.0) << point;
  }
  chart.AddValue(9, 1, 100.0);
  chart.AddValue(99, 1, 100.0);  // never numbered
  EXPECT_EQ(chart.Number(99), 0);
  EXPECT_EQ(chart.SeriesColor(99), 0);
  EXPECT_EQ(chart.GetValue(9, 1), 0.0);
  // AddValue accumulates: 5 + 2.5 = 7.5.
  EXPECT_EQ(chart.GetValue(7, 0), 7.5);
  EXPECT_EQ(chart.GetValue(8, 2), -4.0);
  EXPECT_EQ(chart.GetValue(7, 1) + chart.GetValue(8, 0) + chart.GetValue(8, 1), 0.0);

  chart.Clear();
  EXPECT_EQ(chart.GetValue(7, 0), 0.0);
}

// Forty series fit; the default colours below belong to numbers 1 to 40, and the fortieth gets
// colour 0. A forty-first id gets number 0.
TEST(ChartDataTest, SeriesAreNumberedInOrderOfFirstUseWithTheirDefaultColours) {
  CGrafik chart;
  chart.Init(kChartDayLines, 40, 32);
  std::vector<int> colors;
  for (int id = 100; id < 140; ++id) {
    chart.SetSeries(id, "", 0);
    colors.push_back(chart.SeriesColor(id));
  }
  const std::vector<int> expected = {2,  4,  5,  3,  6,  7,  8,  9,  10, 11, 12, 13, 16, 17, 18, 19, 20, 21, 22, 23,
                                     24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 0};
  EXPECT_EQ(colors, expected);
  EXPECT_EQ(chart.SetSeries(140, "the 41st", 0), 0);
  EXPECT_EQ(chart.SetSeries(100, "again", 9), 1);  // keeps its number, takes the colour
  EXPECT_EQ(chart.SeriesColor(100), 9);
  EXPECT_EQ(chart.HideSeries(101), 2);
  EXPECT_FALSE(chart.Series(2).shown);
  // Number 0 is a slot whose id is 0.
  EXPECT_EQ(chart.Series(0).id, 0);

  chart.SetSeries(100, std::string(50, 'x') + "äöü", 0);  // cut after the ä
  EXPECT_EQ(chart.Series(1).name, std::string(50, 'x') + "ä");
}

// Accumulate turns values into running sums from point 0 for shown series only; the hidden series
// keeps its raw 1 at point 3.
TEST(ChartDataTest, RunningSumsAndRangesIncludePointZeroAndSkipHiddenSeries) {
  CGrafik chart;
  chart.Init(kChartDayLines, 3, 4);
  FillSeries(chart, {{"a", {-500.7, 100.0, 200.0, 300.0}}, {"b", {1.0, 1.0, 1.0, 1.0}}, {"hidden", {9e6, 1, 1, 1}}});
  chart.HideSeries(3);
  chart.Accumulate();
  // −500.7 + 100 + 200 + 300 = 99.3.
  EXPECT_NEAR(chart.GetValue(1, 3), 99.3, 1e-9);
  EXPECT_EQ(chart.GetValue(2, 3), 4.0);
  EXPECT_EQ(chart.GetValue(3, 3), 1.0);
  // The ends 99.3 and −500.7 give {99, −500}; the hidden 9e6 is not counted.
  EXPECT_EQ(chart.Range(), (CValueRange{99, -500}));

  // From point 2 on, series 2 gains 1000: point 1 keeps 2, and point 3 goes from 4 to 1004.
  chart.AddFromPoint(2, 1000.0, 2, -1);
  EXPECT_EQ(chart.GetValue(2, 1), 2.0);
  EXPECT_EQ(chart.GetValue(2, 3), 1004.0);
  EXPECT_EQ(chart.Range(), (CValueRange{1004, -500}));
  chart.AddFromPoint(3, 1000.0, 0, -1);  // hidden: nothing
  EXPECT_EQ(chart.GetValue(3, 0), 9e6);

  // A stacked chart's range is that of its sums; a range chart's lower
  // bound at point 0 counts.
  CGrafik stacked;
  stacked.Init(kChartStackedMonthBars, 2, 2);
  FillSeries(stacked, {{"a", {70.0, -10.0}}, {"b", {60.0, -30.0}}});
  stacked.UpdateRange();
  // Stacked, the positives add to 70 + 60 = 130 and the negatives to −10 − 30 = −40.
  EXPECT_EQ(stacked.Range(), (CValueRange{130, -40}));
  CGrafik bands;
  bands.Init(kChartRangeBars, 1, 2);
  FillSeries(bands, {{"Guthabenzins", {-1999.0, -1000.0}}});
  EXPECT_EQ(bands.ValueRange(), (CValueRange{0, -1999}));
}

TEST(ChartDataTest, TheScaleTakesTheCoarsestCrowdedStepItAccepts) {
  struct CCase {
    CValueRange range;
    double plotHeight;
    int step;
    CValueRange axis;
  };
  for (const CCase& c : {
           CCase{{35, 0}, 200, 50, {50, 0}},
           CCase{{8000, -1200}, 200, 1000, {9000, -2000}},
           CCase{{0, 0}, 200, 50, {0, 0}},
           CCase{{0, -35}, 200, 50, {0, -50}},
           CCase{{400, 120}, 300, 50, {450, 100}},
           CCase{{8000, 0}, 100, 5000, {10000, 0}},  // 1000 leaves 12.5 pixels per step
           CCase{{60000, 0}, 400, 10000, {70000, 0}},
           CCase{{-1000, -3000}, 200, 500, {-1000, -3500}},
       }) {
    // Example: the range 8000..−1200 in 200 pixels takes step 1000, and the axis is rounded
    // outward to 9000..−2000.
    const CScaleStep step = ChooseScale(c.range, c.plotHeight);
    EXPECT_EQ(step.labelled, c.step) << c.range.maximum << ".." << c.range.minimum;
    EXPECT_EQ(AxisRange(c.range, step.labelled), c.axis) << c.range.maximum << ".." << c.range.minimum;
  }
  // FinerScale gives the next smaller step, and null below 50, the finest.
  EXPECT_EQ(FinerScale(1000)->labelled, 500);
  EXPECT_EQ(FinerScale(50), nullptr);
}

TEST(ChartDataTest, MonthLabelsCoverMoreMonthsTheNarrowerTheMonths) {
  struct CCase {
    double pixels;
    int step;
  };
  // Up to 4 pixels per month a label marks every 12th month; from 20, 30 and 50 pixels every 3rd,
  // 2nd and each month.
  for (const CCase& c : {CCase{3.9, 12}, CCase{4, 12}, CCase{4.1, 6}, CCase{9, 6}, CCase{12.5, 4}, CCase{19.9, 4},
                         CCase{20, 3}, CCase{29.9, 3}, CCase{30, 2}, CCase{49.9, 2}, CCase{50, 1}, CCase{300, 1}})
    EXPECT_EQ(MonthLabelStep(c.pixels), c.step) << c.pixels;
}

// A chart of 8000 and -1200 laid out in 200 pixels: labelled step 1000.
class ChartNavigateTest : public ::testing::Test {
 protected:
  // The first layout of ScreenScene writes the full range and first month into the shared view.
  void SetUp() override {
    chart.Init(kChartMonthBars, 1, 3);
    chart.SetMonths(kJanuary2008, kJanuary2008 + 2);
    FillSeries(chart, {{"a", {8000.0, -1200.0, 10.0}}});
    chart.SetView(&view);
    ScreenScene(chart, 300, 200);
  }
  CGrafikView view;
  CGrafik chart;
};

TEST_F(ChartNavigateTest, TheFirstLayoutFillsTheViewAndTheUpDownsStayWithinIt) {
  // The first layout sets both the full and the shown range to the data's range, starting at
  // January.
  EXPECT_EQ(view, (CGrafikView{true, {8000, -1200}, kJanuary2008, {8000, -1200}, kJanuary2008}));
  EXPECT_EQ(chart.Navigate(ENavigate::Upper, 1), 0);  // no step fits above the full maximum
  EXPECT_EQ(chart.Navigate(ENavigate::Upper, -1), 1);
  EXPECT_EQ(view.shown.maximum, 7000);
  view.shown.maximum = 7600;
  EXPECT_EQ(chart.Navigate(ENavigate::Upper, 1), 1);  // 1000 overshoots, 100 fits
  EXPECT_EQ(view.shown.maximum, 7700);

  EXPECT_EQ(chart.Navigate(ENavigate::Lower, -1), 0);
  // Eight steps of 1000 raise the lower bound from −1200 to 6800.
  EXPECT_EQ(chart.Navigate(ENavigate::Lower, 8), 1);
  EXPECT_EQ(view.shown.minimum, 6800);
  EXPECT_EQ(chart.Navigate(ENavigate::Lower, 1), 0);  // would reach the maximum

  // Month moves the first shown month and refuses any move outside January to March.
  EXPECT_EQ(chart.Navigate(ENavigate::Month, 2), 1);
  EXPECT_EQ(chart.Navigate(ENavigate::Month, 1), 0);  // after the last month
  EXPECT_EQ(chart.Navigate(ENavigate::Month, -3), 0);  // before the first
  EXPECT_EQ(view.firstMonth, kJanuary2008 + 2);

  EXPECT_EQ(chart.Navigate(ENavigate::Full, 0), 1);
  EXPECT_EQ(view.shown, view.full);
  EXPECT_EQ(view.firstMonth, kJanuary2008);
  view.Reset();
  EXPECT_EQ(chart.Navigate(ENavigate::Full, 0), 0);
}

}  // namespace
