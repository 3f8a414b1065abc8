/*
 * Tracks the first page in view, the one- or two-page step and an index into fixed zoom factors;
 * the page count is passed in on each call rather than kept.
 */
#include "print/PreviewPaging.h"

#include <algorithm>
#include <array>

namespace {

// Factors over the size that fits the window.
constexpr std::array<double, 7> kZoomSteps = {1.0, 1.25, 1.5, 2.0, 2.5, 3.0, 4.0};

}  // namespace

// E.g. page 5 of 5 in two-page view: min(5, 6) is 5.
int CPreviewPaging::LastPage(int pageCount) const { return std::min(pageCount, page_ + Step() - 1); }

double CPreviewPaging::Zoom() const { return kZoomSteps[static_cast<std::size_t>(zoomStep_)]; }

void CPreviewPaging::Previous() { page_ = std::max(1, page_ - Step()); }

void CPreviewPaging::Next(int pageCount) {
  if (HasNext(pageCount)) page_ += Step();
}

bool CPreviewPaging::CanZoomIn() const { return zoomStep_ + 1 < static_cast<int>(kZoomSteps.size()); }

void CPreviewPaging::ZoomIn() {
  if (CanZoomIn()) ++zoomStep_;
}

void CPreviewPaging::ZoomOut() {
  if (CanZoomOut()) --zoomStep_;
}

// Zero pages still leave page 1.
void CPreviewPaging::Clamp(int pageCount) { page_ = std::clamp(page_, 1, std::max(1, pageCount)); }
