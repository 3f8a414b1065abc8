#pragma once
// The measures of a printer, a PDF file or an image for the print table:
// its page in device units and the metrics of fonts on it.

#include <QFont>
#include <QFontMetricsF>
#include <map>
#include <tuple>

#include "print/PrintMetrics.h"

class QPaintDevice;

// The font of a print cell on a device of that resolution: the face at the
// point size (in device pixels, so that a painter scaled to another device
// draws it the same size) with the style's weight, slant or underline.
QFont PrintQFont(const CPrintFont& font, int style, double dotsPerInch);

class CQtPrintMetrics final : public IPrintMetrics {
 public:
  // The device must outlive the measures.
  explicit CQtPrintMetrics(QPaintDevice& device);

  double PageWidth() const override;
  double PageHeight() const override;
  CFontMeasure Measure(const CPrintFont& font) const override;
  double TextWidth(const CPrintFont& font, int style, const std::string& text) const override;
  double DotsPerInch() const override;

 private:
  // Measuring a whole list asks for the same few fonts over and over.
  const QFontMetricsF& Metrics(const CPrintFont& font, int style) const;

  QPaintDevice& device_;
  mutable std::map<std::tuple<std::string, int, int>, QFontMetricsF> metrics_;
};
