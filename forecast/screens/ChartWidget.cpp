/*
 * CChartWidget keeps two caches, a scene laid out for its current size and a pick image drawn from
 * that scene, each guarded by a valid flag. Redraw clears both flags. Scene rebuilds on demand and
 * then marks the pick image stale, and PickImage always builds on the current scene, so picking
 * matches what was painted. Pointer moves read the pick pixel's texts into the information box.
 * CChartNavigation sends each click to its first chart only and then redraws the rest.
 */
#include "forecast/screens/ChartWidget.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include "forecast/screens/ChartPainter.h"
#include "ui/InfoBox.h"

namespace {

// The information box keeps clear of the pointer by this much.
const QPoint kInfoBoxOffset{16, 16};

}  // namespace

CChartWidget::CChartWidget(CGrafik& chart, QWidget* parent)
    : QWidget(parent), chart_(chart), infoBox_(new CInfoBox(this)) {
  setMouseTracking(true);
  setFont(ChartScreenFont());
  // paintEvent fills the whole rect itself, so Qt need not erase the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CChartWidget::Redraw() {
  sceneValid_ = false;
  pickValid_ = false;
  infoBox_->hide();
  update();
}

const CChartScene& CChartWidget::Scene() {
  if (!sceneValid_) {
    const CQtTextMeasurer measurer(font(), this);
    const CRectF frame{0.0, 0.0, static_cast<double>(width()), static_cast<double>(height())};
    scene_ = BuildChartScene(chart_, frame, kScreenMedium, measurer);
    sceneValid_ = true;
    // The pick image is drawn from the scene, so a rebuilt scene makes it stale.
    pickValid_ = false;
  }
  return scene_;
}

const QImage& CChartWidget::PickImage() {
  // Scene() runs first: a stale scene is rebuilt and clears pickValid_ before the check below.
  const CChartScene& scene = Scene();
  if (!pickValid_) {
    pick_ = RenderPickImage(scene, chart_, ProcessColorTable());
    pickValid_ = true;
  }
  return pick_;
}

std::vector<std::string> CChartWidget::TextsAt(QPointF position) {
  return PickTexts(PickImage(), chart_, ProcessColorTable(), position.x(), position.y());
}

int CChartWidget::Navigate(ENavigate action, int delta) {
  // Navigation steps by the scale this chart was last laid out with.
  Scene();
  if (!chart_.Navigate(action, delta)) return 0;
  // Redraw repaints only this widget; ViewChanged tells the screen's other charts.
  Redraw();
  emit ViewChanged();
  return 1;
}

void CChartWidget::paintEvent(QPaintEvent*) {
  const CChartScene& scene = Scene();
  QPainter painter(this);
  // Opaque painting requires covering every pixel, including those outside the scene's shapes.
  painter.fillRect(rect(), kChartBackground);
  PaintChartScene(painter, scene, ProcessColorTable());
}

void CChartWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The scene's frame is the widget's size, so any resize calls for a new layout.
  Redraw();
}

void CChartWidget::ShowTextsAt(QPointF position, QPoint global) {
  const std::vector<std::string> texts = TextsAt(position);
  // Hiding on an empty result keeps the previous series' texts from lingering over blank areas.
  if (texts.empty()) {
    infoBox_->hide();
    return;
  }
  infoBox_->SetLines(texts);
  infoBox_->ShowAtPoint(global + kInfoBoxOffset);
}

void CChartWidget::mouseMoveEvent(QMouseEvent* event) {
  ShowTextsAt(event->position(), event->globalPosition().toPoint());
  QWidget::mouseMoveEvent(event);
}

void CChartWidget::leaveEvent(QEvent* event) {
  infoBox_->hide();
  QWidget::leaveEvent(event);
}

void CChartWidget::hideEvent(QHideEvent* event) {
  infoBox_->hide();
  QWidget::hideEvent(event);
}

CChartNavigation::CChartNavigation(QWidget* parent) : QWidget(parent), full_(new QToolButton(this)) {
  full_->setText("[*]");
  full_->setToolTip("ganzer Bereich");
  connect(full_, &QToolButton::clicked, this, [this] { Navigate(ENavigate::Full, 0); });
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addWidget(full_);
  for (const ENavigate action : {ENavigate::Upper, ENavigate::Lower}) {
    auto* upDown = new QVBoxLayout;
    upDown->setSpacing(0);
    upDown->addWidget(AddArrow(action, 1, Qt::UpArrow));
    upDown->addWidget(AddArrow(action, -1, Qt::DownArrow));
    layout->addLayout(upDown);
  }
  layout->addWidget(AddArrow(ENavigate::Month, -1, Qt::LeftArrow));
  layout->addWidget(AddArrow(ENavigate::Month, 1, Qt::RightArrow));
}

QToolButton* CChartNavigation::AddArrow(ENavigate action, int delta, Qt::ArrowType arrow) {
  auto* button = new QToolButton(this);
  button->setArrowType(arrow);
  button->setAutoRepeat(true);
  connect(button, &QToolButton::clicked, this, [this, action, delta] { Navigate(action, delta); });
  arrows_.push_back({action, delta, button});
  return button;
}

void CChartNavigation::AddChart(CChartWidget* chart) { charts_.push_back(chart); }

QToolButton* CChartNavigation::Arrow(ENavigate action, int index) const {
  // Index 0 looks for delta -1 and any other index for +1, so Arrow(Month, 1) is the right arrow;
  // Full has no entry here and yields nullptr.
  const int delta = index == 0 ? -1 : 1;
  for (const CArrow& arrow : arrows_)
    if (arrow.action == action && arrow.delta == delta) return arrow.button;
  return nullptr;
}

int CChartNavigation::Navigate(ENavigate action, int delta) {
  // The charts share one view, so one Navigate moves it once; that chart redraws itself, and the
  // loop redraws the others.
  if (charts_.empty() || !charts_.front()->Navigate(action, delta)) return 0;
  for (std::size_t i = 1; i < charts_.size(); ++i) charts_[i]->Redraw();
  return 1;
}
