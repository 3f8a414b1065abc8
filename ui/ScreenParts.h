#pragma once

// Small pieces the bookkeeping screens build their windows from: placing a
// widget, a label that names its field (for keyboard users and screen
// readers), buttons that do not react to Enter, and the buttons whose
// screens come in a later version of the program.

#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "ui/DialogBase.h"

template <class Widget>
Widget* Placed(Widget* widget, int left, int top, int width, int height) {
  widget->setGeometry(left, top, width, height);
  return widget;
}

// A label left of (or above) field that names it.
inline QLabel* LabelFor(QWidget* field, const QString& text, int left, int top, int width, int height = 24) {
  auto* label = Placed(new QLabel(text, field->parentWidget()), left, top, width, height);
  label->setBuddy(field);
  field->setAccessibleName(NameOfLabel(text));
  return label;
}

inline QPushButton* PlacedButton(QWidget* parent, const QString& text, int left, int top, int width, int height) {
  auto* button = Placed(new QPushButton(text, parent), left, top, width, height);
  button->setAutoDefault(false);
  return button;
}

// Present, disabled, with a tool tip saying it comes later.
inline QPushButton* LaterButton(QWidget* parent, const QString& text, int left, int top, int width, int height) {
  QPushButton* button = PlacedButton(parent, text, left, top, width, height);
  button->setEnabled(false);
  button->setToolTip(QString::fromUtf8(kComingLaterToolTip));
  return button;
}
