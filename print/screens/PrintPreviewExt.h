#pragma once
// The page view of the print preview: one or two pages of a built print
// table side by side on a grey ground, drawn by the page painter that
// prints them, at the size that fits the window times the zoom.

#include <QWidget>

class CPrintTable;
class CPreviewPaging;

class CPrintPreviewExt : public QWidget {
  Q_OBJECT

 public:
  CPrintPreviewExt(const CPrintTable& table, const CPreviewPaging& paging, QWidget* parent = nullptr);

  // Sizes itself for the pages in view within the visible area and redraws.
  void Refresh(const QSize& visibleArea);
  // Device pixels per table unit of the pages shown.
  double Scale() const { return scale_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int PagesInView() const;

  const CPrintTable& table_;
  const CPreviewPaging& paging_;
  double scale_ = 0;
};
