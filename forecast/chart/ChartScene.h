#pragma once
// What a chart draws, as plain shapes in device pixels: the painter of the
// screens turns each into one drawing call, in the order of the members
// below (lines under the data, texts on top). Colours are slots of the
// colour table with a shade (CColorTable::Color); `series` names the chart
// series a shape belongs to (0: axes, wall, legend frame), so a picture
// that paints every shape in its series' own colour finds any of them.

#include <array>
#include <string>
#include <vector>

#include "forecast/chart/ChartGeometry.h"

// Colour slots the chart uses.
inline constexpr int kChartTextColor = 0;      // "schwarz", the window text colour
inline constexpr int kChartDownwardColor = 0;  // the front of a bar that grows downwards
inline constexpr int kChartBackWallColor = 14;
// The shade of a bar's side face.
inline constexpr int kChartSideShade = 2;

struct CChartLine {
  CPointF from;
  CPointF to;
  int color = kChartTextColor;
};

struct CChartPolyline {
  std::vector<CPointF> points;
  int color = 0;
  int series = 0;
};

// A filled quadrilateral: a bar's front, top or side face.
struct CChartFace {
  std::array<CPointF, 4> corners;
  int color = 0;
  int shade = 0;
  int series = 0;
};

// A rectangle of the legend: a filled colour swatch or the unfilled frame.
struct CChartBox {
  CRectF rect;
  int color = 0;
  bool filled = false;
  int series = 0;
};

// A filled pie sector; angles in degrees counter-clockwise from three
// o'clock.
struct CChartSector {
  CPointF centre;
  double radius = 0.0;
  double startDegrees = 0.0;
  double spanDegrees = 0.0;
  int color = 0;
  int series = 0;
};

enum class EHAlign { Left, Centre, Right };
enum class EVAlign { Top, Centre, Bottom };

// A text placed with its anchor point: Right/Centre means the text ends at
// / is centred on the anchor's x; likewise vertically.
struct CChartText {
  std::string text;
  CPointF anchor;
  EHAlign align = EHAlign::Left;
  EVAlign valign = EVAlign::Top;
  int color = kChartTextColor;
};

struct CChartScene {
  CRectF frame;
  // Data shapes lie within the plot, faces up to the 3D depth beyond it.
  CRectF plot;
  int textHeight = 0;
  std::vector<CChartBox> boxes;
  std::vector<CChartLine> lines;
  std::vector<CChartFace> faces;
  std::vector<CChartPolyline> polylines;
  std::vector<CChartSector> sectors;
  std::vector<CChartText> texts;
};
