/*
 * Paints the preview pages itself. Refresh works out one scale from the visible area, the one- or
 * two-page mode and the zoom, and sizes the widget so the scroll area can scroll. paintEvent then
 * draws each sheet centred, with a shadow, and hands the translated and scaled painter to
 * PaintPrintPage.
 */
#include "print/screens/PrintPreviewExt.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "print/PreviewPaging.h"
#include "print/PrintTable.h"
#include "print/screens/PrintPainter.h"

namespace {

// Pixels of ground around and between the pages.
constexpr int kMargin = 12;

}  // namespace

CPrintPreviewExt::CPrintPreviewExt(const CPrintTable& table, const CPreviewPaging& paging, QWidget* parent)
    : QWidget(parent), table_(table), paging_(paging) {
  setAccessibleName(QStringLiteral("Seitenansicht"));
}

int CPrintPreviewExt::PagesInView() const {
  // Counts the pages from the current one up to LastPage, and never returns fewer than 1.
  return std::max(1, paging_.LastPage(table_.PageCount()) - paging_.Page() + 1);
}

void CPrintPreviewExt::Refresh(const QSize& visibleArea) {
  const int pages = paging_.TwoPages() ? 2 : 1;
  if (table_.PageWidth() > 0 && table_.PageHeight() > 0) {
    // The width left after the margins is shared among the pages. For example, with a 1000 by 760
    // viewport and two pages of 4960 by 7016 units, fitWidth = (1000-36)/9920 ≈ 0.0972 and
    // fitHeight = (760-24)/7016 ≈ 0.1049. The scale is therefore 0.0972 times the zoom.
    const double fitWidth = (visibleArea.width() - kMargin * (pages + 1)) / (pages * double(table_.PageWidth()));
    const double fitHeight = (visibleArea.height() - 2 * kMargin) / double(table_.PageHeight());
    // The floor of 0.01 keeps a tiny viewport from producing a zero or negative scale. When the
    // page size is zero, the previous scale stays.
    scale_ = std::max(0.01, std::min(fitWidth, fitHeight)) * paging_.Zoom();
  }
  const int pageWidth = static_cast<int>(table_.PageWidth() * scale_);
  const int pageHeight = static_cast<int>(table_.PageHeight() * scale_);
  // The widget is never smaller than the viewport, so pages that fit are centred and larger zooms
  // make it scroll.
  resize(std::max(visibleArea.width(), pages * pageWidth + (pages + 1) * kMargin),
         std::max(visibleArea.height(), pageHeight + 2 * kMargin));
  update();
}

void CPrintPreviewExt::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(128, 128, 128));
  if (table_.PageCount() == 0 || scale_ <= 0) return;
  const int pages = paging_.TwoPages() ? 2 : 1;
  const double pageWidth = table_.PageWidth() * scale_;
  const double pageHeight = table_.PageHeight() * scale_;
  // The pages and the gaps between them are centred as one block, but never closer than kMargin to
  // the widget's edge.
  const double used = pages * pageWidth + (pages - 1) * kMargin;
  double left = std::max<double>(kMargin, (width() - used) / 2);
  const double top = std::max<double>(kMargin, (height() - pageHeight) / 2);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  for (int i = 0; i < PagesInView(); ++i) {
    const QRectF sheet(left, top, pageWidth, pageHeight);
    // A dark copy offset by 3 pixels gives each sheet a shadow.
    painter.fillRect(sheet.translated(3, 3), QColor(60, 60, 60));
    painter.fillRect(sheet, Qt::white);
    painter.save();
    painter.translate(sheet.topLeft());
    painter.scale(scale_, scale_);
    // The painter is translated to the sheet and scaled, so PaintPrintPage draws in table units.
    PaintPrintPage(painter, table_, paging_.Page() + i);
    painter.restore();
    left += pageWidth + kMargin;
  }
}
