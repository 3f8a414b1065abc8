#include "ui/ScreenRowsModel.h"

#include "ui/RowDelegate.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeView>
#include <algorithm>

CScreenRowsModel::CScreenRowsModel(std::vector<CColumn> columns, CRowCount rowCount, CCellText text, QObject* parent,
                                   CRowIcon icon)
    : QAbstractTableModel(parent),
      columns_(std::move(columns)),
      rowCount_(std::move(rowCount)),
      text_(std::move(text)),
      icon_(std::move(icon)) {}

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
  const QFontMetrics metrics(view.header()->font());
  for (int column = 0; column < static_cast<int>(columns_.size()); ++column) {
    // Room for the heading and the sort arrow, so no heading is cut.
    const int heading = metrics.horizontalAdvance(columns_[column].heading) + 28;
    view.header()->resizeSection(column, std::max(columns_[column].width, heading));
  }
}

int CScreenRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rowCount_(); }

int CScreenRowsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant CScreenRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount_() || index.column() >= columnCount()) return {};
  switch (role) {
    case Qt::DisplayRole: return text_(index.row(), index.column());
    case Qt::TextAlignmentRole: return QVariant::fromValue(columns_[index.column()].alignment);
    case Qt::DecorationRole:
      if (index.column() == 0 && icon_) return icon_(index.row());
      return {};
    default:
      if (role == kColourSlotRole && slot_) return slot_(index.row());
      return {};
  }
}

QVariant CScreenRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  if (role == Qt::DisplayRole) return columns_[section].heading;
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(columns_[section].alignment);
  return {};
}
