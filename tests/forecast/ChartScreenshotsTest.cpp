// Every chart kind with sample data in the chart widget, and a printed
// page, as PNG files under build/screenshots to be looked at.

#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>
#include <string>

#include "forecast/screens/ChartWidget.h"
#include "tests/forecast/ChartQtFixture.h"
#include "tests/ui/Screenshot.h"

namespace {

// FillSample indexes this by series id - 1, so it can name at most four series.
constexpr const char* kNames[] = {"Girokonto", "Sparbuch", "Kasse", "Depot"};

// Series i + 1 with values varying by point and series; some below 0.
void FillSample(CGrafik& chart, int series) {
  // Each value is 400 * sin(point * 0.45 + id * 1.3) + 150 * (3 - id); series 1 at point 0 gives
  // about 385 + 300, while series 3 and 4, with offsets 0 and -150, swing below zero.
  for (int id = 1; id <= series; ++id) {
    chart.SetSeries(id, kNames[id - 1], 0);
    for (int point = 0; point < chart.Points(); ++point) {
      const double wave = std::sin(point * 0.45 + id * 1.3);
      chart.SetValue(id, point, 400.0 * wave + 150.0 * (3 - id));
    }
  }
}

// Builds a chart of the given kind with months, series and values in the shape that kind draws,
// then updates its range once all values are set.
CGrafik SampleChart(int kind) {
  CGrafik chart;
  const int first = MonthId(2008, 1);
  switch (kind) {
    case kChartDayLines:
      chart.Init(kind, 3, 12 * kPointsPerMonth);
      chart.SetMonths(first, first + 11);
      FillSample(chart, 3);
      for (int id = 1; id <= 3; ++id)
        for (int point = 0; point < chart.Points(); ++point) chart.SetValue(id, point, chart.GetValue(id, point) / 20);
      chart.Accumulate();
      break;
    case kChartPie:
      chart.Init(kind, 4, 1);
      FillSample(chart, 4);
      for (int id = 1; id <= 4; ++id) chart.SetValue(id, 0, 100.0 * id);
      break;
    case kChartDayBars:
    case kChartStackedDayBars:
      chart.Init(kind, 3, 2 * kPointsPerMonth);
      chart.SetMonths(first, first + 1);
      FillSample(chart, 3);
      // Every third day series 2 is 0, so those days are shared by fewer bars.
      for (int point = 0; point < chart.Points(); point += 3) chart.SetValue(2, point, 0.0);
      // Stacked day bars get absolute values so every part stacks upwards.
      if (kind == kChartStackedDayBars)
        for (int id = 1; id <= 3; ++id)
          for (int point = 0; point < chart.Points(); ++point)
            chart.SetValue(id, point, std::fabs(chart.GetValue(id, point)));
      break;
    case kChartPairBars:
      chart.Init(kind, 2, 12);
      chart.SetMonths(first, first + 5);
      FillSample(chart, 2);
      break;
    case kChartRangeBars:
      chart.Init(kind, 3, 2);
      chart.SetSeries(1, "Guthabenzins", 0);
      chart.SetSeries(2, "DipsoZins", 0);
      chart.SetSeries(3, "Überziehungzins", 0);
      // Point 0 holds each band's lower bound and point 1 its upper bound.
      for (const auto& [id, lower, upper] : {std::tuple{1, 0.0, 3999.0}, {2, -2000.0, 0.0}, {3, -3999.0, -2000.0}}) {
        chart.SetValue(id, 0, lower);
        chart.SetValue(id, 1, upper);
      }
      break;
    default:
      chart.Init(kind, 3, 12);
      chart.SetMonths(first, first + 11);
      FillSample(chart, 3);
      if (kind == kChartStackedMonthBars)
        for (int id = 1; id <= 3; ++id)
          for (int point = 0; point < 12; ++point) chart.SetValue(id, point, std::fabs(chart.GetValue(id, point)));
      break;
  }
  chart.UpdateRange();
  return chart;
}

TEST(ChartScreenshotsTest, EveryKindIsDrawnWithSampleData) {
  // Fills the standard colour table before any widget paints.
  StandardColors();
  for (int kind = kChartDayLines; kind <= kChartRangeBars; ++kind) {
    CGrafik chart = SampleChart(kind);
    CChartWidget widget(chart);
    widget.resize(640, 360);
    EXPECT_FALSE(SaveScreenshot(widget, "chart-kind" + std::to_string(kind)).empty()) << kind;
    // Each kind must draw at least one face, polyline or sector.
    EXPECT_FALSE(widget.Scene().faces.empty() && widget.Scene().polylines.empty() && widget.Scene().sectors.empty())
        << kind;
  }
}

TEST(ChartScreenshotsTest, APrintedPageShowsTheChartWithItsLegend) {
  StandardColors();
  CGrafik chart = SampleChart(kChartMonthBars);
  QImage page(1240, 1754, QImage::Format_RGB32);  // A4 at 150 dpi
  // 150 dots per inch is about 5906 dots per metre (150 / 0.0254).
  page.setDotsPerMeterX(5906);
  page.setDotsPerMeterY(5906);
  page.fill(Qt::white);
  {
    // The painter is scoped so painting ends before the image is saved.
    QPainter painter(&page);
    QFont font("Arial");
    font.setPointSize(10);
    painter.setFont(font);
    PrintChart(painter, chart, QRectF(60, 60, 1120, 1634));
  }
  const std::filesystem::path folder = PELLWICK_SCREENSHOT_DIR;
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(page.save(QString::fromStdString((folder / "chart-print-page.png").string()), "PNG"));
}

}  // namespace
