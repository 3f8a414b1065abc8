#pragma once
// What the print preview shows of the built pages: the first page in view,
// one or two pages side by side, and the zoom over the size that fits the
// window. No Qt.

#include <string>

class CPreviewPaging {
 public:
  // The first page in view, from 1.
  int Page() const { return page_; }
  // The last page in view: the page itself, or the next one beside it.
  int LastPage(int pageCount) const;
  bool TwoPages() const { return twoPages_; }
  double Zoom() const;

  bool HasPrevious() const { return page_ > 1; }
  bool HasNext(int pageCount) const { return LastPage(pageCount) < pageCount; }
  // A step by as many pages as are in view, never past the ends.
  void Previous();
  void Next(int pageCount);
  // The caption of the button names the other choice.
  void ToggleTwoPages() { twoPages_ = !twoPages_; }
  std::string TwoPagesCaption() const { return twoPages_ ? "&Eine Seite" : "&Zwei Seiten"; }

  bool CanZoomIn() const;
  bool CanZoomOut() const { return zoomStep_ > 0; }
  void ZoomIn();
  void ZoomOut();

  // After a rebuild with another page count: a page past the end goes to
  // the last one.
  void Clamp(int pageCount);

 private:
  int Step() const { return twoPages_ ? 2 : 1; }

  int page_ = 1;
  bool twoPages_ = false;
  int zoomStep_ = 0;  // 0: the pages fit the window
};
