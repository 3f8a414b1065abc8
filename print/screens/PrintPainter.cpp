/*
 * Draws the pages of a built CPrintTable with a QPainter, in the table's own device units.
 * CPagePainter paints one page: the header and footer texts with their lines, then the chart band,
 * then each row at a height taken from its position. PaintPrintPage guards the page number and is
 * shared with the preview widget. PrintTableDocument sets the orientation and scales the painter
 * once so the table's page fits the device. It then paints each page in turn under a progress
 * dialog that can cancel between pages.
 */
#include "print/screens/PrintPainter.h"

#include <QColor>
#include <QCoreApplication>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>
#include <QString>
#include <algorithm>

#include "forecast/screens/ChartPainter.h"
#include "model/ColorTable.h"
#include "model/Messages.h"
#include "print/PrintTable.h"
#include "print/screens/QtPrintMetrics.h"

namespace {

// The heading row's underlay: "hellgrau".
constexpr int kHeadingUnderlayColour = 19;
// Device units between the page top and the header texts, and between a
// band's line and the band's edge.
constexpr int kHeaderTop = 40;
constexpr int kLineGap = 5;
constexpr int kStringJobNotStarted = 61702;

QColor TableColour(int slot) { return ToQColor(ProcessColorTable().Color(slot)); }

// An align value of 2 means right, 1 means centred, and any other value means left; for example,
// align 5 draws left-aligned.
Qt::Alignment CellAlignment(int align) {
  const Qt::Alignment horizontal = align == 2 ? Qt::AlignRight : (align == 1 ? Qt::AlignHCenter : Qt::AlignLeft);
  return horizontal | Qt::AlignVCenter;
}

class CPagePainter {
 public:
  // pageNumber counts from 1, so page 1 is Pages()[0], and the caller must keep it in range as
  // PaintPrintPage does. The inset is the page width times kPrintCellInset.
  CPagePainter(QPainter& painter, const CPrintTable& table, int pageNumber)
      : painter_(painter), table_(table), page_(table.Pages()[static_cast<std::size_t>(pageNumber - 1)]),
        width_(table.PageWidth()), inset_(table.PageWidth() * kPrintCellInset) {}

  // Saving and restoring leaves the caller's painter as it was. This matters in the preview, where
  // the painter is translated and scaled for each sheet.
  void Paint() {
    painter_.save();
    painter_.setBackgroundMode(Qt::TransparentMode);
    PaintHeaderAndFooter();
    PaintChart();
    // Rows start below the header and chart bands, and position counts from 1. For example, with
    // headerBand 300, chartBand 0 and RowHeight 50, a row at position 3 is drawn at 300 + 2*50 =
    // 400.
    const int top = page_.headerBand + page_.chartBand;
    for (std::size_t i = 0; i < page_.rowCount; ++i) {
      const CPrintTableRow& row = table_.Rows()[page_.firstRow + i];
      PaintRow(row, top + (row.position - 1) * table_.RowHeight());
    }
    painter_.restore();
  }

 private:
  void PaintHeaderAndFooter() {
    // Header texts go in a band as tall as the taller of header and footer, starting kHeaderTop
    // below the page top. The header line sits kLineGap above the end of the header band.
    const int textHeight = std::max(page_.headerHeight, page_.footerHeight);
    painter_.setFont(PrintQFont(table_.LayoutFont(), kStyleNormal, table_.DotsPerInch()));
    painter_.setPen(TableColour(0));
    if (page_.hasHeader) {
      PaintSlots(0, QRectF(0, kHeaderTop, width_, textHeight));
      const double line = page_.headerBand - kLineGap;
      painter_.drawLine(QPointF(0, line), QPointF(width_, line));
    }
    if (page_.hasFooter) {
      // The footer band ends at the page bottom, and its line is drawn kLineGap above the band.
      const double top = table_.PageHeight() - page_.footerHeight;
      PaintSlots(3, QRectF(0, top, width_, page_.footerHeight));
      painter_.drawLine(QPointF(0, top - kLineGap), QPointF(width_, top - kLineGap));
    }
  }

  // Slots first, first+1 and first+2 are drawn left, centred and right: slots 0 to 2 for the
  // header and 3 to 5 for the footer.
  void PaintSlots(std::size_t first, const QRectF& band) {
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    for (std::size_t i = 0; i < 3; ++i)
      painter_.drawText(band, static_cast<int>(alignments[i] | Qt::AlignVCenter),
                        QString::fromStdString(page_.texts[first + i]));
  }

  // Page 1 of a graph screen's print: the chart with its legend in the
  // band above the table, its texts in the table's font.
  void PaintChart() {
    // The chart is drawn only on a page whose chart band is positive, and only when the table has
    // a chart.
    if (page_.chartBand <= 0 || !table_.Chart()) return;
    painter_.save();
    painter_.setFont(PrintQFont(table_.TextFont(), kStyleNormal, table_.DotsPerInch()));
    PrintChart(painter_, *table_.Chart(), QRectF(0, page_.headerBand, width_, page_.chartBand),
               table_.ChartInPatterns(), table_.RowHeight());
    painter_.restore();
  }

  void PaintRow(const CPrintTableRow& row, double top) {
    const double height = table_.RowHeight();
    // Column heading rows get the underlay across the full page width before any text is drawn on
    // them.
    if (row.IsColumnHeading()) painter_.fillRect(QRectF(0, top, width_, height), TableColour(kHeadingUnderlayColour));
    const std::vector<CPrintColumn>& columns = table_.Columns();
    const bool heading = row.kind == kRowHeading1 || row.kind == kRowHeading2;
    for (std::size_t j = 0; j < row.cells.size() && j < columns.size(); ++j) {
      // Each column except the first starts inset_ right of its left edge, and each ends inset_
      // before its right edge. The box width is clamped at zero for very narrow columns.
      const double left = columns[j].left + (j == 0 ? 0.0 : inset_);
      // A group heading's one cell reaches across the page.
      const double right = heading ? width_ - inset_ : columns[j].left + columns[j].width - inset_;
      PaintCell(row.cells[j], QRectF(left, top, std::max(0.0, right - left), height));
      // After the one wide cell of a group heading the loop stops, so the heading's other cells
      // are not drawn.
      if (heading) break;
    }
    painter_.setPen(TableColour(0));
    // Column lines are drawn only on data rows, at the left edge of each column from the second
    // on. Row lines sit kLineGap above the bottom of the row.
    if (table_.LinesBetweenColumns() && row.kind == kRowData)
      for (std::size_t j = 1; j < columns.size(); ++j)
        painter_.drawLine(QPointF(columns[j].left, top), QPointF(columns[j].left, top + height));
    if (table_.LinesBetweenRows())
      painter_.drawLine(QPointF(0, top + height - kLineGap), QPointF(width_, top + height - kLineGap));
  }

  void PaintCell(const CPrintCell& cell, const QRectF& box) {
    if (cell.kind == kCellEmpty) return;
    // Font and pen are set for each cell because cells can differ in style and colour.
    painter_.setFont(PrintQFont(table_.TextFont(), cell.style, table_.DotsPerInch()));
    painter_.setPen(TableColour(cell.colour));
    painter_.drawText(box, static_cast<int>(CellAlignment(cell.align)) | Qt::TextSingleLine,
                      QString::fromStdString(table_.CellText(cell)));
  }

  QPainter& painter_;
  const CPrintTable& table_;
  const CPrintPage& page_;
  double width_;
  double inset_;
};

}  // namespace

void PaintPrintPage(QPainter& painter, const CPrintTable& table, int pageNumber) {
  // A page number outside 1 to the page count draws nothing.
  if (pageNumber < 1 || pageNumber > table.PageCount()) return;
  CPagePainter(painter, table, pageNumber).Paint();
}

void SetPrintOrientation(QPagedPaintDevice& device, bool landscape) {
  device.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

int PrintTableDocument(QPagedPaintDevice& device, const CPrintTable& table, QWidget* progressParent) {
  // The template decides portrait or landscape, whatever the device was
  // left at; the pages are then scaled into it.
  SetPrintOrientation(device, table.Landscape());
  QPainter painter;
  if (!painter.begin(&device)) {
    ErrorString(kStringJobNotStarted);
    return 0;
  }
  if (table.PageWidth() > 0 && table.PageHeight() > 0) {
    // The smaller ratio keeps the page's aspect. For example, a table page of 4000 by 6000 units
    // on a device of 4960 by 7016 scales by min(1.24, 1.169) = 1.169.
    const double scale = std::min(device.width() / static_cast<double>(table.PageWidth()),
                                  device.height() / static_cast<double>(table.PageHeight()));
    painter.scale(scale, scale);
  }
  // The range runs from 0 to the page count, so setValue(page) after the last page reaches the
  // maximum.
  QProgressDialog progress(QStringLiteral("Drucken ..."), QStringLiteral("Abbrechen"), 0, table.PageCount(),
                           progressParent);
  progress.setWindowModality(Qt::WindowModal);
  // The dialog appears after half a second; "Abbrechen" is heard between
  // any two pages.
  progress.setMinimumDuration(500);
  for (int page = 1; page <= table.PageCount(); ++page) {
    if (progress.wasCanceled()) {
      // Cancelling aborts the job on a QPrinter; any other paged device only has its painter
      // ended.
      if (auto* printer = dynamic_cast<QPrinter*>(&device)) printer->abort();
      painter.end();
      return 0;
    }
    // newPage is called only between pages, so no blank page comes before the first page or after
    // the last.
    if (page > 1) device.newPage();
    PaintPrintPage(painter, table, page);
    progress.setValue(page);
    // Processing events lets the progress dialog appear and receive the cancel click before the
    // next page is drawn.
    QCoreApplication::processEvents();
  }
  painter.end();
  return 1;
}
