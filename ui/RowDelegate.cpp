/*
 * Paints list rows by hand and fixes their height. TextColour and SlotColour are static, so a
 * model can use the same colour mapping for its own roles.
 */
#include "ui/RowDelegate.h"

#include <QIcon>
#include <QPainter>

#include "model/ColorTable.h"

QColor CRowDelegate::TextColour(const QModelIndex& index, const QColor& windowText) {
  // A row without the slot role gives an invalid value, whose toInt is 0, so it uses windowText.
  const int slot = index.data(kColourSlotRole).toInt();
  return slot == 0 ? windowText : SlotColour(slot);
}

QColor CRowDelegate::SlotColour(int slot) {
  const CColor colour = ProcessColorTable().Color(slot);
  return QColor(colour.red, colour.green, colour.blue);
}

void CRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const bool selected = option.state & QStyle::State_Selected;
  // Saved and restored so the pen and font set here do not carry over to the next item painted.
  painter->save();
  painter->fillRect(option.rect, option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
  painter->setPen(selected ? option.palette.color(QPalette::HighlightedText)
                           : TextColour(index, option.palette.color(QPalette::WindowText)));
  painter->setFont(option.font);
  QRect text = option.rect.adjusted(kTextInset, 0, -kTextInset, 0);
  // A row's image (the first column of the import list) stands before its text.
  const QVariant decoration = index.data(Qt::DecorationRole);
  if (decoration.canConvert<QIcon>() && !decoration.value<QIcon>().isNull()) {
    // Centred vertically: in a 30-unit row the image starts (30 - 16) / 2 = 7 below the top.
    const QRect image(text.left(), text.top() + (text.height() - kImageSize) / 2, kImageSize, kImageSize);
    decoration.value<QIcon>().paint(painter, image);
    // For a row starting at x 0 the image spans 6 to 21, so the text starts at 27.
    text.setLeft(image.right() + kTextInset);
  }
  const QString shown = option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                      text.width());
  // Vertical centring is always added to the column's alignment.
  const int alignment = index.data(Qt::TextAlignmentRole).isValid() ? index.data(Qt::TextAlignmentRole).toInt()
                                                                    : int(Qt::AlignLeft);
  painter->drawText(text, alignment | Qt::AlignVCenter, shown);
  if (option.state & QStyle::State_HasFocus) {
    painter->setPen(QPen(option.palette.color(QPalette::WindowText), 1, Qt::DotLine));
    painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
  }
  painter->restore();
}

QSize CRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  size.setHeight(kRowHeight);
  return size;
}
