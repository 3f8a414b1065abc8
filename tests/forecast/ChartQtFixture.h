#pragma once
// Charts drawn with Qt for the tests: the standard colours, the screen's
// chart font, and scenes painted into images without antialiasing.

#include <QImage>
#include <QPainter>

#include "forecast/screens/ChartPainter.h"
#include "tests/forecast/ChartFixture.h"

inline const CColorTable& StandardColors() {
  ProcessColorTable().FillStandard();
  return ProcessColorTable();
}

inline CChartScene QtScene(CGrafik& chart, int width, int height) {
  const CQtTextMeasurer measurer(ChartScreenFont());
  return BuildChartScene(chart, {0.0, 0.0, static_cast<double>(width), static_cast<double>(height)}, kScreenMedium,
                         measurer);
}

// The scene as the screen draws it, on the chart grey, antialiasing off.
inline QImage PaintedImage(const CChartScene& scene) {
  QImage image(static_cast<int>(scene.frame.right), static_cast<int>(scene.frame.bottom), QImage::Format_RGB32);
  image.fill(kChartBackground);
  QPainter painter(&image);
  painter.setFont(ChartScreenFont());
  PaintChartScene(painter, scene, StandardColors(), {false, 1.0});
  return image;
}

inline QColor SlotColor(int slot, int shade = 0) { return ToQColor(StandardColors().Color(slot, shade)); }

inline QPointF Centre(const CChartFace& face) {
  double x = 0.0;
  double y = 0.0;
  for (const CPointF& corner : face.corners) {
    x += corner.x / 4;
    y += corner.y / 4;
  }
  return {x, y};
}
