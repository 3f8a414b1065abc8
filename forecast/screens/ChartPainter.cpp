#include "forecast/screens/ChartPainter.h"

#include <QFontDatabase>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "forecast/chart/ChartHitTest.h"
#include "forecast/chart/Grafik.h"

namespace {

// The screen's text height (20) holds a text of this many pixels with room
// above and below.
constexpr int kScreenFontPixels = 11;
// The pick image draws lines this wide, so a thin line is easy to point at.
constexpr double kPickLineWidth = 3.0;
// What the print renderer adds to a font's height for a row.
constexpr double kPrintRowExtra = 15.0;
// Lines of one pixel on a 96-dpi screen keep their width on paper.
constexpr double kScreenDpi = 96.0;

QString Text(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

QPointF ToQPoint(CPointF point) { return {point.x, point.y}; }

QRectF ToQRect(const CRectF& rect) { return {rect.left, rect.top, rect.Width(), rect.Height()}; }

// A face's corners in device pixels.
using CCorners = std::array<QPointF, 4>;

QRectF SectorBounds(const CChartSector& sector) {
  return {sector.centre.x - sector.radius, sector.centre.y - sector.radius, 2 * sector.radius, 2 * sector.radius};
}

// Qt measures pie angles in sixteenths of a degree, counter-clockwise from
// three o'clock like the scene.
int Sixteenths(double degrees) { return static_cast<int>(std::lround(degrees * 16.0)); }

// Charts of many days and series stack hundreds of thousands of faces, most
// of them painted over by the faces after them. The painter fills a pixel
// without antialiasing when its centre lies inside the face. Going through
// the faces from the last drawn to the first, each pixel column keeps the
// rows that later faces surely fill (one run: the bars of a column all
// reach the zero line, so their runs join up); a face whose rows in every
// column lie in that run, or that holds no pixel centre, is left out. The
// margin takes in the painter's rounding of edges, so the picture stays
// the same.
class CFaceCuller {
 public:
  explicit CFaceCuller(int columns) : covered_(static_cast<std::size_t>(std::max(0, columns))) {}

  // Whether the face fills a pixel that no later face fills.
  bool PaintsAnything(const CCorners& face) {
    const CBounds bounds(face);
    const int first = std::max(0, FirstCentre(bounds.left - kMargin));
    const int last = std::min(static_cast<int>(covered_.size()) - 1, LastCentre(bounds.right + kMargin));
    if (HeldWhole(bounds, first, last)) return false;
    const CEdges edges(face);
    bool paints = false;
    for (int column = first; column <= last; ++column) {
      const double x = column + 0.5;
      // A centre within the margin beyond an edge is cut at the edge.
      const CSpan span = edges.SpanAt(std::clamp(x, edges.left, edges.right));
      if (span.bottom < span.top) continue;
      CRows& covered = covered_[static_cast<std::size_t>(column)];
      paints |= !covered.Holds({FirstCentre(span.top - kMargin), LastCentre(span.bottom + kMargin) + 1});
      if (x >= edges.left + kMargin && x <= edges.right - kMargin)
        covered.Join({FirstCentre(span.top + kMargin), LastCentre(span.bottom - kMargin) + 1});
    }
    return paints;
  }

 private:
  static constexpr double kMargin = 0.05;

  // Rows top ... bottom - 1.
  struct CRows {
    int top = 0;
    int bottom = 0;
    bool Empty() const { return bottom <= top; }
    bool Holds(const CRows& rows) const { return rows.Empty() || (!Empty() && rows.top >= top && rows.bottom <= bottom); }
    void Join(const CRows& rows) {
      if (rows.Empty()) return;
      if (Empty() || (rows.top <= bottom && rows.bottom >= top))
        *this = Empty() ? rows : CRows{std::min(top, rows.top), std::max(bottom, rows.bottom)};
      else if (rows.bottom - rows.top > bottom - top)
        *this = rows;  // apart: the longer run stays known
    }
  };
  struct CSpan {
    double top = std::numeric_limits<double>::max();
    double bottom = std::numeric_limits<double>::lowest();
    void Add(double y) {
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  };

  // std::floor and std::ceil are library calls on the baseline processor;
  // the culler rounds millions of times.
  static int FloorToInt(double v) {
    const int truncated = static_cast<int>(v);
    return truncated - (v < truncated ? 1 : 0);
  }
  // The first and last pixel whose centre lies at or after / before v.
  static int FirstCentre(double v) { return -FloorToInt(0.5 - v); }
  static int LastCentre(double v) { return FloorToInt(v - 0.5); }

  struct CBounds {
    double left = std::numeric_limits<double>::max();
    double right = std::numeric_limits<double>::lowest();
    double top = std::numeric_limits<double>::max();
    double bottom = std::numeric_limits<double>::lowest();

    explicit CBounds(const CCorners& face) {
      for (const QPointF& corner : face) {
        left = std::min(left, corner.x());
        right = std::max(right, corner.x());
        top = std::min(top, corner.y());
        bottom = std::max(bottom, corner.y());
      }
    }
  };

  // The face's four edges, ready to be cut by vertical lines.
  struct CEdges {
    struct CEdge {
      double from;  // x range
      double to;
      double y;  // at from
      double slope;
      double otherY;  // a vertical edge's other end
    };
    std::array<CEdge, 4> edges;
    double left = std::numeric_limits<double>::max();
    double right = std::numeric_limits<double>::lowest();

    explicit CEdges(const CCorners& face) {
      for (std::size_t i = 0; i < face.size(); ++i) {
        QPointF a = face[i];
        QPointF b = face[(i + 1) % face.size()];
        if (b.x() < a.x()) std::swap(a, b);
        const double width = b.x() - a.x();
        edges[i] = {a.x(), b.x(), a.y(), width > 0.0 ? (b.y() - a.y()) / width : 0.0, b.y()};
        left = std::min(left, a.x());
        right = std::max(right, b.x());
      }
    }

    // The face's extent on the vertical line at x; empty outside it.
    CSpan SpanAt(double x) const {
      CSpan span;
      for (const CEdge& edge : edges) {
        if (x < edge.from || x > edge.to) continue;
        if (edge.from == edge.to) {
          span.Add(edge.y);
          span.Add(edge.otherY);
        } else {
          span.Add(edge.y + (x - edge.from) * edge.slope);
        }
      }
      return span;
    }
  };

  // Most faces of a crowded chart lie, with all their rows, in the runs of
  // their columns; a face held so needs no cut at every column (and adds
  // nothing to the runs).
  bool HeldWhole(const CBounds& bounds, int first, int last) const {
    const CRows rows{FirstCentre(bounds.top - kMargin), LastCentre(bounds.bottom + kMargin) + 1};
    for (int column = first; column <= last; ++column)
      if (!covered_[static_cast<std::size_t>(column)].Holds(rows)) return false;
    return true;
  }

  std::vector<CRows> covered_;
};

// Which faces to fill. Under a rotating, shearing or mirroring
// transformation every face is filled. The columns are the device's own
// pixels (a high-resolution screen has more of them than logical pixels),
// counted from the leftmost face: a widget painted into its window's
// backing store or into a grab of its dialog lies at an offset beyond its
// own width, so the paint device's width says nothing about where the
// faces fall.
std::vector<bool> FacesToFill(const std::vector<CChartFace>& faces, const QPainter& painter) {
  std::vector<bool> fill(faces.size(), true);
  const QTransform toDevice = painter.deviceTransform();
  if (faces.empty() || toDevice.type() > QTransform::TxScale || toDevice.m11() <= 0.0) return fill;
  std::vector<CCorners> placed(faces.size());
  double left = std::numeric_limits<double>::max();
  double right = std::numeric_limits<double>::lowest();
  for (std::size_t i = 0; i < faces.size(); ++i) {
    for (std::size_t k = 0; k < placed[i].size(); ++k) {
      const CPointF& corner = faces[i].corners[k];
      placed[i][k] = {corner.x * toDevice.m11() + toDevice.dx(), corner.y * toDevice.m22() + toDevice.dy()};
      left = std::min(left, placed[i][k].x());
      right = std::max(right, placed[i][k].x());
    }
  }
  if (!(right - left < 1e7)) return fill;  // no sane pixel grid: fill everything
  const double origin = std::floor(left) - 1.0;
  for (CCorners& corners : placed)
    for (QPointF& corner : corners) corner.rx() -= origin;
  CFaceCuller culler(static_cast<int>(std::ceil(right - origin)) + 2);
  for (std::size_t i = faces.size(); i-- > 0;) fill[i] = culler.PaintsAnything(placed[i]);
  return fill;
}

// REQUIRES: the painter's pen is Qt::NoPen and its brush has the face's
// colour.
void FillFace(QPainter& painter, const CChartFace& face) {
  std::array<QPointF, 4> corners;
  for (std::size_t k = 0; k < corners.size(); ++k) corners[k] = ToQPoint(face.corners[k]);
  painter.drawConvexPolygon(corners.data(), static_cast<int>(corners.size()));
}

void FillSector(QPainter& painter, const CChartSector& sector, const QColor& color) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawPie(SectorBounds(sector), Sixteenths(sector.startDegrees), Sixteenths(sector.spanDegrees));
}

void DrawPolyline(QPainter& painter, const CChartPolyline& line, const QColor& color, double width) {
  QPolygonF points;
  points.reserve(static_cast<qsizetype>(line.points.size()));
  for (const CPointF& point : line.points) points << ToQPoint(point);
  painter.setPen(QPen(color, width));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolyline(points);
}

// The text's top left corner for its anchor and alignment.
QPointF TextOrigin(const CChartText& text, const QFontMetricsF& metrics, const QString& shown) {
  const double width = metrics.horizontalAdvance(shown);
  const double height = metrics.height();
  double x = text.anchor.x;
  if (text.align == EHAlign::Right) x -= width;
  if (text.align == EHAlign::Centre) x -= width / 2;
  double y = text.anchor.y;
  if (text.valign == EVAlign::Bottom) y -= height;
  if (text.valign == EVAlign::Centre) y -= height / 2;
  return {x, y + metrics.ascent()};
}

// A shape hatched for a printer without colour: white beneath, so that it
// hides what lies behind it like a filled one, the pattern in the slot's
// colour scaled to the device's resolution, a black outline.
class CHatching {
 public:
  CHatching(QPainter& painter, double lineWidth) : painter_(painter), lineWidth_(lineWidth) {}

  template <class Draw>
  void Fill(const QColor& color, int slot, Draw draw) {
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(Qt::white);
    draw();
    QBrush hatch(color, ChartPattern(slot));
    hatch.setTransform(QTransform::fromScale(lineWidth_, lineWidth_));
    painter_.setBrush(hatch);
    painter_.setPen(QPen(Qt::black, lineWidth_));
    draw();
  }

 private:
  QPainter& painter_;
  double lineWidth_;
};

// Faces without antialiasing, the ones painted over left out; colorOf
// gives a face's colour.
template <class ColorOf>
void FillFaces(QPainter& painter, const std::vector<CChartFace>& faces, ColorOf colorOf) {
  const std::vector<bool> fill = FacesToFill(faces, painter);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::NoPen);
  // Changing the brush costs more than comparing colours.
  QColor brush;
  for (std::size_t i = 0; i < faces.size(); ++i) {
    if (!fill[i]) continue;
    const QColor color = colorOf(faces[i]);
    if (color != brush) painter.setBrush(brush = color);
    FillFace(painter, faces[i]);
  }
  painter.restore();
}

void DrawTexts(QPainter& painter, const CChartScene& scene, const CColorTable& colors) {
  const QFontMetricsF metrics(painter.font(), painter.device());
  for (const CChartText& text : scene.texts) {
    const QString shown = Text(text.text);
    painter.setPen(ToQColor(colors.Color(text.color)));
    painter.drawText(TextOrigin(text, metrics, shown), shown);
  }
}

void DrawBoxes(QPainter& painter, const CChartScene& scene, const CColorTable& colors, double lineWidth) {
  for (const CChartBox& box : scene.boxes) {
    const QColor color = ToQColor(colors.Color(box.color));
    if (box.filled) {
      painter.fillRect(ToQRect(box.rect), color);
    } else {
      painter.setPen(QPen(color, lineWidth));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(ToQRect(box.rect));
    }
  }
}

void DrawLines(QPainter& painter, const CChartScene& scene, const CColorTable& colors, double lineWidth) {
  for (const CChartLine& line : scene.lines) {
    painter.setPen(QPen(ToQColor(colors.Color(line.color)), lineWidth));
    painter.drawLine(ToQPoint(line.from), ToQPoint(line.to));
  }
}

// The scene for a printer without colour. Every face is drawn: a hatched
// face does not cover its pixels the way the culler reckons.
void PaintHatchedScene(QPainter& painter, const CChartScene& scene, const CColorTable& colors,
                       const CChartPaintOptions& options) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, options.antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing, options.antialiasing);
  CHatching hatching(painter, options.lineWidth);
  for (const CChartBox& box : scene.boxes) {
    const QColor color = ToQColor(colors.Color(box.color));
    if (box.filled) {
      hatching.Fill(color, box.color, [&] { painter.drawRect(ToQRect(box.rect)); });
    } else {
      painter.setPen(QPen(color, options.lineWidth));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(ToQRect(box.rect));
    }
  }
  DrawLines(painter, scene, colors, options.lineWidth);
  for (const CChartFace& face : scene.faces)
    hatching.Fill(ToQColor(colors.Color(face.color, face.shade)), face.color, [&] { FillFace(painter, face); });
  for (const CChartPolyline& line : scene.polylines)
    DrawPolyline(painter, line, ToQColor(colors.Color(line.color)), options.lineWidth);
  for (const CChartSector& sector : scene.sectors)
    hatching.Fill(ToQColor(colors.Color(sector.color)), sector.color, [&] {
      painter.drawPie(SectorBounds(sector), Sixteenths(sector.startDegrees), Sixteenths(sector.spanDegrees));
    });
  DrawTexts(painter, scene, colors);
  painter.restore();
}

// A pick pixel's colour slot. The colour table's search never yields slot 0
// (and finds black in an empty slot), yet slot 0 is series 40's default
// colour: a pixel that names no shown series through the table but is
// slot 0 or one of its shades is slot 0.
int PickedSlot(const CGrafik& chart, const CColorTable& colors, CColor pixel) {
  constexpr int kShades = 2;
  const int found = colors.Find(pixel, kShades);
  if (found != 0 && SeriesOfColor(chart, found) != 0) return found;
  for (int shade = 0; shade <= kShades; ++shade)
    if (CColorTable::Similar(colors.Color(0, shade), pixel, kColorTolerance)) return 0;
  return found != 0 ? found : kNoColorSlot;
}

// Arial where it is installed, else the metric twin every Linux desktop
// ships; registered once, before the first chart font is made.
void SubstituteArial() {
  static const bool done = [] {
    if (!QFontDatabase::families().contains("Arial")) QFont::insertSubstitution("Arial", "Liberation Sans");
    return true;
  }();
  (void)done;
}

}  // namespace

CQtTextMeasurer::CQtTextMeasurer(const QFont& font, QPaintDevice* device) : metrics_(font, device) {}

double CQtTextMeasurer::TextWidth(std::string_view text) const {
  return metrics_.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

QFont ChartScreenFont() {
  SubstituteArial();
  QFont font("Arial");
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(kScreenFontPixels);
  return font;
}

QColor ToQColor(CColor color) { return {color.red, color.green, color.blue}; }

void PaintChartScene(QPainter& painter, const CChartScene& scene, const CColorTable& colors,
                     const CChartPaintOptions& options) {
  if (options.patterns) {
    PaintHatchedScene(painter, scene, colors, options);
    return;
  }
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, options.antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing, options.antialiasing);
  DrawBoxes(painter, scene, colors, options.lineWidth);
  DrawLines(painter, scene, colors, options.lineWidth);
  FillFaces(painter, scene.faces,
            [&](const CChartFace& face) { return ToQColor(colors.Color(face.color, face.shade)); });
  for (const CChartPolyline& line : scene.polylines)
    DrawPolyline(painter, line, ToQColor(colors.Color(line.color)), options.lineWidth);
  for (const CChartSector& sector : scene.sectors) FillSector(painter, sector, ToQColor(colors.Color(sector.color)));
  DrawTexts(painter, scene, colors);
  painter.restore();
}

QImage RenderPickImage(const CChartScene& scene, const CGrafik& chart, const CColorTable& colors) {
  const int width = std::max(1, static_cast<int>(std::ceil(scene.frame.right)));
  const int height = std::max(1, static_cast<int>(std::ceil(scene.frame.bottom)));
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(kPickBackground);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  const auto colorOf = [&](int series) { return ToQColor(colors.Color(chart.Series(series).color)); };
  std::vector<CChartFace> faces;
  for (const CChartFace& face : scene.faces)
    if (face.series != 0) faces.push_back(face);
  FillFaces(painter, faces, [&](const CChartFace& face) { return colorOf(face.series); });
  for (const CChartPolyline& line : scene.polylines)
    if (line.series != 0) DrawPolyline(painter, line, colorOf(line.series), kPickLineWidth);
  for (const CChartSector& sector : scene.sectors)
    if (sector.series != 0) FillSector(painter, sector, colorOf(sector.series));
  return image;
}

std::vector<std::string> PickTexts(const QImage& pick, const CGrafik& chart, const CColorTable& colors, double x,
                                   double y) {
  const QPoint pixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
  if (!pick.valid(pixel)) return {};
  const QColor color = pick.pixelColor(pixel);
  return HitTest(chart, x, y, PickedSlot(chart, colors, {color.red(), color.green(), color.blue()}));
}

Qt::BrushStyle ChartPattern(int colorSlot) {
  static constexpr std::array<Qt::BrushStyle, 8> kPatterns = {
      Qt::Dense4Pattern, Qt::BDiagPattern,    Qt::FDiagPattern, Qt::CrossPattern,
      Qt::HorPattern,    Qt::DiagCrossPattern, Qt::VerPattern,   Qt::Dense6Pattern};
  return kPatterns[static_cast<std::size_t>(std::abs(colorSlot)) % kPatterns.size()];
}

void PrintChart(QPainter& painter, const CGrafik& chart, const QRectF& pageRect, bool patterns, int rowHeight) {
  CGrafik printed = chart;
  CGrafikView view;
  if (chart.View() != nullptr) view = *chart.View();
  printed.SetView(&view);
  const QFontMetricsF metrics(painter.font(), painter.device());
  if (rowHeight <= 0) rowHeight = static_cast<int>(std::ceil(metrics.height() + metrics.leading() + kPrintRowExtra));
  const CQtTextMeasurer measurer(painter.font(), painter.device());
  const CRectF page{pageRect.left(), pageRect.top(), pageRect.right(), pageRect.bottom()};
  const CChartScene scene = BuildPrintScene(printed, page, rowHeight, measurer);
  const double dpi = painter.device() != nullptr ? painter.device()->logicalDpiX() : kScreenDpi;
  PaintChartScene(painter, scene, ProcessColorTable(), {true, std::max(1.0, dpi / kScreenDpi), patterns});
}
