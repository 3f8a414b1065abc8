/*
 * Turns print fonts into QFonts sized in device pixels and measures them on a paint device. One
 * QFontMetricsF is cached for each combination of face, point size and style.
 */
#include "print/screens/QtPrintMetrics.h"

#include <QPaintDevice>
#include <QString>
#include <algorithm>
#include <cmath>

QFont PrintQFont(const CPrintFont& font, int style, double dotsPerInch) {
  QFont qfont(QString::fromStdString(font.face));
  // Points become pixels at the device's dots per inch. For example, 10 points at 600 dpi give
  // lround(83.33) = 83 pixels, and the size is never below 1 pixel.
  qfont.setPixelSize(std::max(1, static_cast<int>(std::lround(font.points * dotsPerInch / 72.0))));
  // Each style value turns on at most one of bold, italic or underline; any other style gives a
  // plain font.
  qfont.setBold(style == kStyleBold);
  qfont.setItalic(style == kStyleItalic);
  qfont.setUnderline(style == kStyleUnderlined);
  return qfont;
}

CQtPrintMetrics::CQtPrintMetrics(QPaintDevice& device) : device_(device) {}

double CQtPrintMetrics::PageWidth() const { return device_.width(); }
double CQtPrintMetrics::PageHeight() const { return device_.height(); }
// Only the vertical logical resolution is used, both for font sizes and for the em height.
double CQtPrintMetrics::DotsPerInch() const { return device_.logicalDpiY(); }

const QFontMetricsF& CQtPrintMetrics::Metrics(const CPrintFont& font, int style) const {
  // The map is mutable so that const measuring calls can still fill the cache on first use.
  const auto key = std::make_tuple(font.face, font.points, style);
  auto found = metrics_.find(key);
  if (found == metrics_.end())
    found = metrics_.emplace(key, QFontMetricsF(PrintQFont(font, style, DotsPerInch()), &device_)).first;
  return found->second;
}

CFontMeasure CQtPrintMetrics::Measure(const CPrintFont& font) const {
  const QFontMetricsF& metrics = Metrics(font, kStyleNormal);
  // For example, 10 points at 600 dpi give an em height of 83.33, so a metrics height of 96 gives
  // an internal leading of 12.67; the value is never below zero.
  const double emHeight = font.points * DotsPerInch() / 72.0;
  // The character height holds the internal leading: what it has beyond
  // the font's em height.
  return {metrics.height(), std::max(0.0, metrics.height() - emHeight), metrics.leading()};
}

double CQtPrintMetrics::TextWidth(const CPrintFont& font, int style, const std::string& text) const {
  return Metrics(font, style).horizontalAdvance(QString::fromStdString(text));
}
