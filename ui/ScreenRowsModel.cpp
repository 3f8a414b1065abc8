/*
 * Presents a screen's rows to Qt views as a flat table through callbacks. The columns are fixed at
 * construction, while the row count and cell text are asked anew on each call. The optional image,
 * check, colour-slot and unconfirmed callbacks each add a role only when set. The model keeps no
 * rows, so after the screen's data changes, Reset makes every view ask again. ShowIn sets a tree
 * view up as a read-only list with single-row selection and sizes its columns.
 */
#include "ui/ScreenRowsModel.h"

#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeView>
#include <algorithm>

#include "ui/RowDelegate.h"

CScreenRowsModel::CScreenRowsModel(std::vector<CColumn> columns, CRowCount rowCount, CCellText text, QObject* parent,
                                   CRowIcon icon)
    : QAbstractTableModel(parent),
      columns_(std::move(columns)),
      rowCount_(std::move(rowCount)),
      text_(std::move(text)),
      icon_(std::move(icon)) {}

// The check box appears once checked is set; ticking it also needs check, else setData refuses.
void CScreenRowsModel::SetRowCheck(CRowChecked checked, CCheckRow check) {
  checked_ = std::move(checked);
  check_ = std::move(check);
}

void CScreenRowsModel::SetRowColour(CRowColour colour) { colour_ = std::move(colour); }

void CScreenRowsModel::SetRowUnconfirmed(CRowUnconfirmed unconfirmed) { unconfirmed_ = std::move(unconfirmed); }

void CScreenRowsModel::Reset() {
  beginResetModel();
  endResetModel();
}

void CScreenRowsModel::ShowIn(QTreeView& view) {
  view.setModel(this);
  view.setRootIsDecorated(false);
  view.setUniformRowHeights(true);
  view.setSelectionBehavior(QAbstractItemView::SelectRows);
  view.setSelectionMode(QAbstractItemView::SingleSelection);
  view.setEditTriggers(QAbstractItemView::NoEditTriggers);
  view.setAllColumnsShowFocus(true);
  const QFontMetrics headingMetrics(view.header()->font());
  const QFontMetrics cellMetrics(view.font());
  for (int column = 0; column < static_cast<int>(columns_.size()); ++column) {
    const CColumn& shown = columns_[column];
    // Room for the heading and the sort arrow, so no heading is cut.
    const int heading = headingMetrics.horizontalAdvance(shown.heading) + 28;
    // Room for the sample and the cell's margins, so a usual cell is not cut
    // whatever font the platform gives the list.
    const int sample = shown.sample.isEmpty() ? 0 : cellMetrics.horizontalAdvance(shown.sample) + 16;
    // The widest of the three wins: width 80, heading 50 + 28 = 78 and sample 100 + 16 = 116 give
    // 116.
    view.header()->resizeSection(column, std::max({shown.width, heading, sample}));
  }
}

// A valid parent would be a child index; the flat table has no rows under any row.
int CScreenRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rowCount_(); }

int CScreenRowsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant CScreenRowsModel::data(const QModelIndex& index, int role) const {
  // rowCount_ is asked again, so an index left over from before the rows shrank returns nothing.
  if (!index.isValid() || index.row() >= rowCount_() || index.column() >= columnCount()) return {};
  switch (role) {
    case Qt::DisplayRole: return text_(index.row(), index.column());
    case Qt::ToolTipRole:
      if (columns_[index.column()].wholeTextTip) return text_(index.row(), index.column());
      return {};
    case Qt::TextAlignmentRole: return QVariant::fromValue(columns_[index.column()].alignment);
    case Qt::DecorationRole:
      if (index.column() == 0 && icon_) return icon_(index.row());
      return {};
    case Qt::CheckStateRole:
      if (index.column() == 0 && checked_) return checked_(index.row()) ? Qt::Checked : Qt::Unchecked;
      return {};
    case kColourSlotRole:
      if (colour_) return colour_(index.row());
      return {};
    case Qt::ForegroundRole: {
      // The standard item drawing keeps the check box and the image.
      const int slot = colour_ ? colour_(index.row()) : 0;
      // A colour slot wins over the unconfirmed colour.
      if (slot != 0) return CRowDelegate::SlotColour(slot);
      if (unconfirmed_ && unconfirmed_(index.row())) return QColor(kUnconfirmedTextColour);
      return {};
    }
    case Qt::FontRole: {
      if (!unconfirmed_ || !unconfirmed_(index.row())) return {};
      // The application's default font in italics, not the view's font.
      QFont font;
      font.setItalic(true);
      return font;
    }
    default: return {};
  }
}

Qt::ItemFlags CScreenRowsModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  // Only column 0 becomes checkable, matching the only column where data gives a check state.
  if (index.isValid() && index.column() == 0 && checked_) flags |= Qt::ItemIsUserCheckable;
  return flags;
}

bool CScreenRowsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::CheckStateRole || !index.isValid() || index.column() != 0 || !check_) return false;
  check_(index.row(), value.toInt() == Qt::Checked);
  // The whole row is announced, so views redraw every column of it, not only the box.
  emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
  return true;
}

QVariant CScreenRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Vertical headers and out-of-range sections get nothing.
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  if (role == Qt::DisplayRole) return columns_[section].heading;
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(columns_[section].alignment);
  return {};
}
