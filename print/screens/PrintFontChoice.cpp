/*
 * Fills and reads the family and size combos of the print dialogs. The family combo holds scalable
 * families by name, and the size combo holds point sizes as item data. A stored font is shown by
 * adding it to a list that lacks it.
 */
#include "print/screens/PrintFontChoice.h"

#include <QComboBox>
#include <QFontDatabase>

#include "print/LayoutEditing.h"

QStringList ScalableFamilies() {
  QStringList families;
  for (const QString& family : QFontDatabase::families())
    if (QFontDatabase::isScalable(family)) families << family;
  return families;
}

void FillPrintFontChoice(QComboBox& family, QComboBox& size) {
  family.addItems(ScalableFamilies());
  for (const int points : kPrintFontSizes) size.addItem(QString::number(points), points);
}

void ShowPrintFont(QComboBox& family, QComboBox& size, const CPrintFont& font) {
  const QString face = QString::fromStdString(font.face);
  // Adding a missing family or size before selecting it makes the selection succeed, so
  // ShownPrintFont returns the stored font unchanged.
  if (family.findText(face) < 0) family.addItem(face);
  family.setCurrentText(face);
  if (size.findData(font.points) < 0) size.addItem(QString::number(font.points), font.points);
  size.setCurrentIndex(size.findData(font.points));
}

CPrintFont ShownPrintFont(const QComboBox& family, const QComboBox& size) {
  return {family.currentText().toStdString(), size.currentData().toInt()};
}
