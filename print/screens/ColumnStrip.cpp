/*
 * Draws the column preview from the state `Show` hands over, and turns mouse actions into
 * `BorderDragged` and `HeadingClicked` signals for the dialog. A press near a column's right
 * border, in the band from the heading top to the arrow bottom, starts a drag. Each move while
 * dragging, and the release, emit the width measured from the column's left edge at the press. A
 * press and release on the same heading emits a click. Painting draws the used-width bar, then the
 * headings with their arrows, then the separator lines.
 */
#include "print/screens/ColumnStrip.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cstdlib>

#include "forecast/screens/ChartPainter.h"
#include "model/ColorTable.h"

namespace {

// Maps a slot of the process colour table to a `QColor`.
QColor SlotColour(int slot) { return ToQColor(ProcessColorTable().Color(slot)); }

// A double-headed arrow across the middle of the rectangle.
void PaintArrow(QPainter& painter, const QRect& area, const QColor& colour) {
  const int middle = area.center().y();
  const int left = area.left() + 4;
  // The right end is kept at least 8 pixels past the left end, so a very narrow column still gets
  // a visible arrow that can reach beyond its right edge.
  const int right = std::max(left + 8, area.right() - 4);
  painter.setPen(QPen(colour, 2));
  painter.drawLine(left, middle, right, middle);
  QPainterPath heads;
  heads.moveTo(left + 5, middle - 4);
  heads.lineTo(left, middle);
  heads.lineTo(left + 5, middle + 4);
  heads.moveTo(right - 5, middle - 4);
  heads.lineTo(right, middle);
  heads.lineTo(right - 5, middle + 4);
  painter.drawPath(heads);
}

}  // namespace

CColumnStrip::CColumnStrip(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  // Tall enough to reach 2 pixels below the last of the line preview rows.
  setMinimumHeight(kLinesTop + kLineRows * kLineDistance + 2);
  setAccessibleName(QStringLiteral("Tabellenvoransicht"));
}

// The columns are moved in, and `update` schedules a repaint with the new state.
void CColumnStrip::Show(std::vector<CStripColumn> columns, int usedWidth, bool verticalLines, bool horizontalLines) {
  columns_ = std::move(columns);
  usedWidth_ = usedWidth;
  verticalLines_ = verticalLines;
  horizontalLines_ = horizontalLines;
  update();
}

// Returns the first column whose right edge (left plus width) lies within `kBorderGrip` of x. For
// example, left 100 and width 80 give a border at 180, which x from 177 to 183 takes hold of.
const CStripColumn* CColumnStrip::BorderAt(int x) const {
  for (const CStripColumn& column : columns_)
    if (std::abs(x - (column.left + column.width)) <= kBorderGrip) return &column;
  return nullptr;
}

// Only points in the heading band count; x is tested half-open, so a column's right edge belongs
// to the next one.
const CStripColumn* CColumnStrip::HeadingAt(const QPoint& point) const {
  if (point.y() < kHeadingTop || point.y() >= kHeadingTop + kHeadingHeight) return nullptr;
  for (const CStripColumn& column : columns_)
    if (point.x() >= column.left && point.x() < column.left + column.width) return &column;
  return nullptr;
}

void CColumnStrip::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint point = event->position().toPoint();
  // A border is taken hold of only in the band from the heading top to the arrow bottom, and ahead
  // of the heading test. A press at a border therefore drags rather than clicks.
  if (point.y() >= kHeadingTop && point.y() < kArrowTop + kArrowHeight)
    if (const CStripColumn* border = BorderAt(point.x())) {
      dragged_ = border->spaltenId;
      // The column's left edge at the press stays fixed for the whole drag; each reported width is
      // x minus it.
      dragLeft_ = border->left;
      return;
    }
  const CStripColumn* heading = HeadingAt(point);
  // 0 stands for no heading pressed, as it does for `dragged_`.
  pressed_ = heading ? heading->spaltenId : 0;
}

void CColumnStrip::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  // While dragging, every move emits a width; for example, left 100 and the mouse at 250 give 150.
  if (dragged_ != 0) {
    emit BorderDragged(dragged_, point.x() - dragLeft_);
    return;
  }
  // Mouse tracking is on from the constructor, so moves without a pressed button arrive here to
  // switch the cursor over a border.
  const bool onBorder = point.y() >= kHeadingTop && point.y() < kArrowTop + kArrowHeight && BorderAt(point.x());
  setCursor(onBorder ? Qt::SplitHCursor : Qt::ArrowCursor);
}

void CColumnStrip::mouseReleaseEvent(QMouseEvent* event) {
  if (dragged_ != 0) {
    emit BorderDragged(dragged_, event->position().toPoint().x() - dragLeft_);
    dragged_ = 0;
    return;
  }
  const CStripColumn* heading = HeadingAt(event->position().toPoint());
  // A click counts only when the release lands on the same heading the press hit.
  const int clicked = heading && heading->spaltenId == pressed_ ? pressed_ : 0;
  pressed_ = 0;
  if (clicked != 0) emit HeadingClicked(clicked);
}

void CColumnStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Each paint starts from a white background before the three bands are drawn.
  painter.fillRect(rect(), Qt::white);
  PaintUsedBar(painter);
  PaintHeadings(painter);
  PaintLines(painter);
}

void CColumnStrip::PaintUsedBar(QPainter& painter) {
  const QRect bar(0, 0, width() - 1, kUsedBarHeight);
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawRect(bar);
  // The fill is clipped to the inside of the frame. The percentage uses integer division: 370 used
  // of a width of 740 shows 50, and a width of 0 shows 0.
  painter.fillRect(QRect(1, 1, std::min(usedWidth_, width() - 2), kUsedBarHeight - 1), SlotColour(18));
  painter.setPen(Qt::black);
  QFont small = font();
  small.setPointSizeF(small.pointSizeF() * 0.8);
  painter.setFont(small);
  const int percent = width() > 0 ? usedWidth_ * 100 / width() : 0;
  painter.drawText(bar, Qt::AlignCenter, QString::fromUtf8("%1 % der Seitenbreite belegt").arg(percent));
  painter.setFont(font());
}

void CColumnStrip::PaintHeadings(QPainter& painter) {
  for (const CStripColumn& column : columns_) {
    const QRect heading(column.left, kHeadingTop, column.width, kHeadingHeight);
    painter.fillRect(heading, SlotColour(19));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(heading.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    // The heading keeps 3 pixels of padding each side and is elided to fit the column width minus
    // 6, never below 0.
    painter.drawText(heading.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(QString::fromStdString(column.heading), Qt::ElideRight,
                                              std::max(0, column.width - 6)));
    PaintArrow(painter, QRect(column.left, kArrowTop, column.width, kArrowHeight),
               SlotColour(ArrowColour(column)));
  }
}

void CColumnStrip::PaintLines(QPainter& painter) {
  const int bottom = kLinesTop + kLineRows * kLineDistance;
  painter.setPen(QPen(Qt::black, 1));
  // Vertical lines are drawn at the left edge of each column after the first, so none appears
  // before the first column.
  if (verticalLines_)
    for (std::size_t i = 1; i < columns_.size(); ++i) painter.drawLine(columns_[i].left, kLinesTop, columns_[i].left, bottom);
  // Horizontal lines are drawn after each of the `kLineRows` rows and reach only across the used
  // width.
  if (horizontalLines_)
    for (int row = 1; row <= kLineRows; ++row) {
      const int y = kLinesTop + row * kLineDistance;
      painter.drawLine(0, y, std::max(0, usedWidth_ - 1), y);
    }
}
