#include "forecast/screens/ChartPainter.h"

#include <QFontDatabase>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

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

QPolygonF Polygon(const CChartFace& face) {
  QPolygonF polygon;
  for (const CPointF& corner : face.corners) polygon << ToQPoint(corner);
  return polygon;
}

QRectF SectorBounds(const CChartSector& sector) {
  return {sector.centre.x - sector.radius, sector.centre.y - sector.radius, 2 * sector.radius, 2 * sector.radius};
}

// Qt measures pie angles in sixteenths of a degree, counter-clockwise from
// three o'clock like the scene.
int Sixteenths(double degrees) { return static_cast<int>(std::lround(degrees * 16.0)); }

void FillPolygon(QPainter& painter, const QPolygonF& polygon, const QColor& color) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawPolygon(polygon);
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
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, options.antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing, options.antialiasing);
  DrawBoxes(painter, scene, colors, options.lineWidth);
  DrawLines(painter, scene, colors, options.lineWidth);
  for (const CChartFace& face : scene.faces) FillPolygon(painter, Polygon(face), ToQColor(colors.Color(face.color, face.shade)));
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
  for (const CChartFace& face : scene.faces)
    if (face.series != 0) FillPolygon(painter, Polygon(face), colorOf(face.series));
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
  const int slot = colors.Find({color.red(), color.green(), color.blue()}, 2);
  return HitTest(chart, x, y, slot);
}

void PrintChart(QPainter& painter, const CGrafik& chart, const QRectF& pageRect) {
  CGrafik printed = chart;
  CGrafikView view;
  if (chart.View() != nullptr) view = *chart.View();
  printed.SetView(&view);
  const QFontMetricsF metrics(painter.font(), painter.device());
  const int rowHeight = static_cast<int>(std::ceil(metrics.height() + metrics.leading() + kPrintRowExtra));
  const CQtTextMeasurer measurer(painter.font(), painter.device());
  const CRectF page{pageRect.left(), pageRect.top(), pageRect.right(), pageRect.bottom()};
  const CChartScene scene = BuildPrintScene(printed, page, rowHeight, measurer);
  const double dpi = painter.device() != nullptr ? painter.device()->logicalDpiX() : kScreenDpi;
  PaintChartScene(painter, scene, ProcessColorTable(), {true, std::max(1.0, dpi / kScreenDpi)});
}
