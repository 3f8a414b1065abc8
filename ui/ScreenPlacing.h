#pragma once

// Placing the controls of the bookkeeping screens: a widget at its place,
// a label that names its field, and the row of buttons along the bottom
// with the ones whose screens come later disabled. UI thread only.

#include <QLabel>
#include <QPushButton>
#include <initializer_list>
#include <utility>

#include "ui/DialogBase.h"
#include "ui/ScreenParts.h"

// The label is the field's buddy and gives it its name, so keyboard users
// and screen readers find the field by it (a drop-down list included, whose
// shown text is no name).
inline QLabel* LabelFor(QWidget* parent, const char* text, QWidget* field, int left, int top, int width) {
  QLabel* label = LabelFor(field, QString::fromUtf8(text), left, top, width);
  if (label->parentWidget() != parent) label->setParent(parent);
  return label;
}

// Buttons of 100 units side by side from the left edge; those in `later`
// stay disabled with a tool tip saying that they come later.
inline void PlaceButtonRow(CDialogBase& screen, std::initializer_list<std::pair<int, const char*>> buttons, int top,
                           int height, std::initializer_list<int> later) {
  int left = 10;
  for (const auto& [id, text] : buttons) {
    auto* button = Placed(new QPushButton(QString::fromUtf8(text), &screen), left, top, 100, height);
    button->setAutoDefault(false);
    screen.RegisterControl(id, button);
    left += 106;
  }
  for (int id : later) screen.DisableComingLater(id);
}
