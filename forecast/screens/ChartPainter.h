#pragma once
// Drawing chart scenes with Qt: onto any QPainter (a widget, an image, a
// printer), into a pick image in which every shape of a series has its
// series' own colour, and a chart on a printed page. The texts are measured
// in the font they are drawn in, so the layout leaves room for them.
// User-interface thread only.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <string_view>

#include "forecast/chart/ChartLayout.h"
#include "model/ColorTable.h"

class CGrafik;

// The grey behind a chart: the scroll-bar colour of the classic desktop,
// fixed so a chart looks the same on every desktop theme.
inline const QColor kChartBackground{200, 200, 200};
// The pick image's ground: white matches no colour of the colour table.
inline const QColor kPickBackground{255, 255, 255};

// Measures texts with the metrics of a font on a paint device.
class CQtTextMeasurer : public IChartTextMeasurer {
 public:
  // device null: the screen.
  explicit CQtTextMeasurer(const QFont& font, QPaintDevice* device = nullptr);
  double TextWidth(std::string_view text) const override;

 private:
  QFontMetricsF metrics_;
};

// The chart's text font on screen: Arial (Liberation Sans where Arial is
// not installed), sized for the screen's text height.
QFont ChartScreenFont();

QColor ToQColor(CColor color);

struct CChartPaintOptions {
  // For lines, polylines, pie sectors and texts; bar faces are always
  // filled without it.
  bool antialiasing = true;
  // The width of lines and outlines in device pixels (printers are finer).
  double lineWidth = 1.0;
  // For printers without colour: bars, pie sectors and legend swatches are
  // hatched with a pattern of their colour slot on white, outlined in black.
  bool patterns = false;
};

// Draws the scene's shapes in their colours from the table, texts in the
// painter's current font. The painter's state is restored afterwards.
void PaintChartScene(QPainter& painter, const CChartScene& scene, const CColorTable& colors,
                     const CChartPaintOptions& options = {});

// The scene without texts, axes and frames, without antialiasing, every
// shape of series n in chart.Series(n).color (shade 0), on kPickBackground;
// size: the scene's frame from (0, 0).
QImage RenderPickImage(const CChartScene& scene, const CGrafik& chart, const CColorTable& colors);

// The pointer texts for (x, y) read from the pick image: the pixel's colour
// looked up in the colour table (each colour and its two shades; slot 0,
// which the table's search skips, is recognised here), then the chart's
// texts for that colour. Empty outside the image or the plot.
std::vector<std::string> PickTexts(const QImage& pick, const CGrafik& chart, const CColorTable& colors, double x,
                                   double y);

// The chart in the upper part of a printed page, with its legend: texts in
// the painter's current font (the print font of the page), the text height
// the print row height of that font on the painter's device. Draws a copy
// of the chart: the shared view shows the same window on paper but is not
// changed by printing. With patterns the shapes are hatched ("Muster")
// instead of filled with their colours ("Farbe"). rowHeight: the print
// table's row height, which the legend's rows and the labels take as their
// text height; 0 reckons it from the painter's font.
void PrintChart(QPainter& painter, const CGrafik& chart, const QRectF& pageRect, bool patterns = false,
                int rowHeight = 0);

// The hatching of a colour slot when a chart prints in patterns: the slots
// of neighbouring series get different patterns.
Qt::BrushStyle ChartPattern(int colorSlot);
