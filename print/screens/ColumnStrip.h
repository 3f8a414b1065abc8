#pragma once
// The "Tabellenvoransicht" of the column dialog (heading strip 1149): the
// printed columns side by side at their width in the strip, a bar above
// showing how much of the width they take, below each heading an arrow in
// red when the column's content is wider than the column and in green when
// it fits, and under them the separator lines the template prints. A
// heading's right border can be dragged; a click on a heading asks for
// another heading. The strip only shows what the dialog hands it.
// UI thread only.

#include <QWidget>
#include <vector>

#include "print/ColumnLayoutEditing.h"

class CColumnStrip : public QWidget {
  Q_OBJECT

 public:
  // Heights of the bands from the top: the used-width bar, the headings,
  // the arrows, and the five rows of the line preview.
  static constexpr int kUsedBarHeight = 14;
  static constexpr int kHeadingTop = 20;
  static constexpr int kHeadingHeight = 24;
  static constexpr int kArrowTop = kHeadingTop + kHeadingHeight + 2;
  static constexpr int kArrowHeight = 14;
  static constexpr int kLinesTop = kArrowTop + kArrowHeight + 4;
  static constexpr int kLineRows = 5;
  static constexpr int kLineDistance = 20;
  // Pixels either side of a border where a press takes hold of it.
  static constexpr int kBorderGrip = 3;
  // Colour table slots of the arrows.
  static constexpr int kTooNarrowColour = 2;
  static constexpr int kFitsColour = 5;

  explicit CColumnStrip(QWidget* parent = nullptr);

  void Show(std::vector<CStripColumn> columns, int usedWidth, bool verticalLines, bool horizontalLines);
  // The width the columns are laid out over.
  int StripWidth() const { return width(); }
  const std::vector<CStripColumn>& Columns() const { return columns_; }
  int UsedWidth() const { return usedWidth_; }
  // The colour slot of a column's arrow.
  static int ArrowColour(const CStripColumn& column) {
    return column.contentWider ? kTooNarrowColour : kFitsColour;
  }

 signals:
  // The right border of the column was dragged to give it that width.
  void BorderDragged(int spaltenId, int width);
  void HeadingClicked(int spaltenId);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // The column whose right border lies at x, or null.
  const CStripColumn* BorderAt(int x) const;
  const CStripColumn* HeadingAt(const QPoint& point) const;
  void PaintUsedBar(QPainter& painter);
  void PaintHeadings(QPainter& painter);
  void PaintLines(QPainter& painter);

  std::vector<CStripColumn> columns_;
  int usedWidth_ = 0;
  bool verticalLines_ = false;
  bool horizontalLines_ = false;
  int dragged_ = 0;  // the column whose border is held
  int dragLeft_ = 0;
  int pressed_ = 0;  // the heading pressed, for a click
};
