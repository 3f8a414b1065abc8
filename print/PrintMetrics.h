#pragma once
// What the print table needs to know of the device it prints on: the page
// size in device units and the measures of a font. The Qt side measures on
// the printer or PDF device (print/screens/QtPrintMetrics); tests inject
// fixed measures. No Qt.

#include <string>

// A point-size font by face name.
struct CPrintFont {
  std::string face;
  int points = 0;

  friend bool operator==(const CPrintFont&, const CPrintFont&) = default;
};

// Cell styles (CPrintCell::style, CConstrain::Style).
inline constexpr int kStyleNormal = 0;
inline constexpr int kStyleHidden = 1;  // "nicht anzeigen"
inline constexpr int kStyleBold = 2;
inline constexpr int kStyleItalic = 3;
inline constexpr int kStyleUnderlined = 4;

// The vertical measures of a font in device units.
struct CFontMeasure {
  double height = 0;  // character height: ascent plus descent
  double internalLeading = 0;
  double externalLeading = 0;
};

class IPrintMetrics {
 public:
  virtual ~IPrintMetrics() = default;
  // The printable page in device units.
  virtual double PageWidth() const = 0;
  virtual double PageHeight() const = 0;
  virtual CFontMeasure Measure(const CPrintFont& font) const = 0;
  // The width of the text in the font with the style (bold is wider).
  virtual double TextWidth(const CPrintFont& font, int style, const std::string& text) const = 0;
  // Device units per inch: how large a point-size font is on the device.
  virtual double DotsPerInch() const { return 72; }
};
