#pragma once
// CChartWidget: a chart on screen. It draws its chart's scene, built anew
// only when the values, the view or its size changed, and with mouse
// tracking shows what lies under the pointer in the information box (196):
// the series is found in a pick image of the scene, never in the pixels of
// the screen. CChartNavigation: the "[*]" button and the three up-down
// controls that zoom the value axis and scroll the months of the charts
// sharing one view. User-interface thread only.

#include <QImage>
#include <QWidget>
#include <string>
#include <vector>

#include "forecast/chart/ChartScene.h"
#include "forecast/chart/Grafik.h"

class CInfoBox;
class QToolButton;

class CChartWidget : public QWidget {
  Q_OBJECT

 public:
  // chart must outlive the widget; the widget reads it at every redraw.
  explicit CChartWidget(CGrafik& chart, QWidget* parent = nullptr);

  CGrafik& Chart() { return chart_; }
  // After the chart's values or its view changed: builds the scene anew and
  // repaints.
  void Redraw();
  // The scene for the widget's size, built when it is out of date.
  const CChartScene& Scene();
  const QImage& PickImage();
  // The pointer texts at a position of the widget; empty where no series is.
  std::vector<std::string> TextsAt(QPointF position);
  CInfoBox& InfoBox() const { return *infoBox_; }

  // Changes the shared view by delta clicks and redraws; 1 when it
  // changed, 0 when a limit or an unset view stopped it.
  int Navigate(ENavigate action, int delta);

 signals:
  // The shared view changed: the screen's other charts redraw.
  void ViewChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void ShowTextsAt(QPointF position, QPoint global);

  CGrafik& chart_;
  CInfoBox* infoBox_;  // owned by this widget
  CChartScene scene_;
  QImage pick_;
  bool sceneValid_ = false;
  bool pickValid_ = false;
};

// "[*]" and the up-downs: the upper one moves the shown maximum, the lower
// one the shown minimum, the horizontal one the first month shown. Every
// click navigates the first chart and redraws all of them.
class CChartNavigation : public QWidget {
  Q_OBJECT

 public:
  explicit CChartNavigation(QWidget* parent = nullptr);
  // The charts share one view; they must outlive the navigation.
  void AddChart(CChartWidget* chart);

  QToolButton* FullButton() const { return full_; }
  // The two arrows of an up-down: index 0 back/down, 1 on/up.
  QToolButton* Arrow(ENavigate action, int index) const;

  // What a click does.
  int Navigate(ENavigate action, int delta);

 private:
  QToolButton* AddArrow(ENavigate action, int delta, Qt::ArrowType arrow);

  std::vector<CChartWidget*> charts_;
  QToolButton* full_;
  struct CArrow {
    ENavigate action;
    int delta;
    QToolButton* button;
  };
  std::vector<CArrow> arrows_;
};
