/*
 * Presents the session's forecast tree to a QTreeView as a Qt item model. Each index carries its
 * row's position in session_.Tree().rows as its internal id, so index(), parent() and data()
 * resolve a row from that number and find its children, parent and item there, with the tree's
 * roots as the top level. The model stores no rows of its own, and a check-box click is passed to
 * the toggle callback. Reset() must follow every rebuild of the tree, since existing indexes hold
 * the old row numbers.
 */
#include "forecast/screens/ForecastTreeModel.h"

#include <QHeaderView>
#include <QTreeView>
#include <array>

#include "forecast/ForecastTexts.h"
#include "forecast/screens/GraphScreen.h"
#include "ui/Icons.h"
#include "ui/RowDelegate.h"

namespace {

// One list column: its heading, its base width in pixels, and whether its cells and heading are
// right-aligned.
struct CColumn {
  const char* heading;
  int width;
  bool right;
};
constexpr std::array<CColumn, 4> kColumns = {
    {{"Bezeichnung", 170, false}, {"Termin", 55, false}, {"Max Betrag", 70, true}, {"Akt Betrag", 70, true}}};

// Each icon is built once in a function-local static and then reused. OutgoingDated breaks out to
// the final icon, and so does any value the switch does not list.
QIcon IconOf(const CAusblick& item) {
  static const QColor incoming(40, 140, 60);
  static const QColor outgoing(190, 50, 40);
  switch (RowIcon(item)) {
    case EForecastIcon::Account: {
      static const QIcon icon = SignIcon(QColor(40, 90, 180), 'K');
      return icon;
    }
    case EForecastIcon::IncomingSpread: {
      static const QIcon icon = SignIcon(incoming, '~');
      return icon;
    }
    case EForecastIcon::IncomingDated: {
      static const QIcon icon = SignIcon(incoming, 'T');
      return icon;
    }
    case EForecastIcon::OutgoingSpread: {
      static const QIcon icon = SignIcon(outgoing, '~');
      return icon;
    }
    case EForecastIcon::OutgoingDated: break;
  }
  static const QIcon icon = SignIcon(outgoing, 'T');
  return icon;
}

}  // namespace

CForecastTreeModel::CForecastTreeModel(const CForecastSession& session, CToggle toggle, CColour colour,
                                       QObject* parent)
    : QAbstractItemModel(parent), session_(session), toggle_(std::move(toggle)), colour_(std::move(colour)) {}

void CForecastTreeModel::Reset() {
  beginResetModel();
  endResetModel();
}

// Sets up single-row selection with no editing. Each section is its kColumns width plus 30 for the
// first column and plus 10 for the others, so "Bezeichnung" gets 200 and "Termin" gets 65.
void CForecastTreeModel::ShowIn(QTreeView& view) {
  view.setModel(this);
  view.setUniformRowHeights(true);
  view.setSelectionBehavior(QAbstractItemView::SelectRows);
  view.setSelectionMode(QAbstractItemView::SingleSelection);
  view.setEditTriggers(QAbstractItemView::NoEditTriggers);
  view.setAllColumnsShowFocus(true);
  for (int column = 0; column < static_cast<int>(kColumns.size()); ++column)
    view.header()->resizeSection(column, kColumns[static_cast<std::size_t>(column)].width +
                                             (column == 0 ? 30 : 10));
}

// The internal id of an index is its tree row.
const CForecastTreeRow* CForecastTreeModel::RowOf(const QModelIndex& index) const {
  // An invalid index (the invisible root) and an id that is not below rows.size() both give null.
  const auto& rows = session_.Tree().rows;
  if (!index.isValid() || index.internalId() >= rows.size()) return nullptr;
  return &rows[index.internalId()];
}

// A null row stands for the invisible root, whose children are the tree's roots.
const std::vector<int>& CForecastTreeModel::ChildrenOf(const QModelIndex& parent) const {
  const CForecastTreeRow* row = RowOf(parent);
  return row ? row->children : session_.Tree().roots;
}

CAusblick* CForecastTreeModel::ItemAt(const QModelIndex& index) const {
  const CForecastTreeRow* row = RowOf(index);
  return row ? row->item : nullptr;
}

// createIndex needs the row's position within its parent, which is indexInParent, while the id is
// the tree row. An item not found in the tree gives an invalid index.
QModelIndex CForecastTreeModel::IndexOf(const CAusblick* item) const {
  const int row = session_.Tree().RowOf(item);
  if (row < 0) return {};
  return createIndex(session_.Tree().rows[static_cast<std::size_t>(row)].indexInParent, 0, row);
}

// Row and column are bounds-checked against the parent's children. The id is the child's tree row:
// row 2 under a parent with children {4, 7, 9} gets id 9.
QModelIndex CForecastTreeModel::index(int row, int column, const QModelIndex& parent) const {
  const std::vector<int>& children = ChildrenOf(parent);
  if (row < 0 || row >= static_cast<int>(children.size()) || column < 0 || column >= columnCount()) return {};
  return createIndex(row, column, static_cast<quintptr>(children[static_cast<std::size_t>(row)]));
}

// A parent index always points at column 0. A row whose parent is negative is top-level, so it
// gets the root index.
QModelIndex CForecastTreeModel::parent(const QModelIndex& child) const {
  const CForecastTreeRow* row = RowOf(child);
  if (!row || row->parent < 0) return {};
  const CForecastTreeRow& parent = session_.Tree().rows[static_cast<std::size_t>(row->parent)];
  return createIndex(parent.indexInParent, 0, static_cast<quintptr>(row->parent));
}

// Only cells in column 0 have children.
int CForecastTreeModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() && parent.column() != 0) return 0;
  return static_cast<int>(ChildrenOf(parent).size());
}

int CForecastTreeModel::columnCount(const QModelIndex&) const { return static_cast<int>(kColumns.size()); }

// Column 0 to 3 selects name, termin, maximum or current amount from RowTexts. The check state is
// the inverse of Ignorieren, so a ticked box means the item counts.
QVariant CForecastTreeModel::data(const QModelIndex& index, int role) const {
  const CForecastTreeRow* row = RowOf(index);
  if (!row) return {};
  const CAusblick& item = *row->item;
  const bool first = index.column() == 0;
  switch (role) {
    case Qt::DisplayRole: {
      const CForecastRowTexts texts = RowTexts(item);
      const std::array<const std::string*, 4> cells = {&texts.name, &texts.termin, &texts.maxAmount, &texts.amount};
      return Utf8(*cells[static_cast<std::size_t>(index.column())]);
    }
    case Qt::CheckStateRole:
      if (first && row->HasCheck()) return item.Ignorieren ? Qt::Unchecked : Qt::Checked;
      return {};
    case Qt::DecorationRole:
      if (first && row->HasCheck()) return IconOf(item);
      return {};
    case Qt::ForegroundRole:
      // The colour applies only to account rows and only when a colour callback was given.
      if (item.AusblickTyp == kItemAccount && colour_) return CRowDelegate::SlotColour(colour_(item));
      return {};
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(kColumns[static_cast<std::size_t>(index.column())].right
                                     ? Qt::AlignRight | Qt::AlignVCenter
                                     : Qt::AlignLeft | Qt::AlignVCenter);
    default: return {};
  }
}

Qt::ItemFlags CForecastTreeModel::flags(const QModelIndex& index) const {
  const CForecastTreeRow* row = RowOf(index);
  if (!row) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (index.column() == 0 && row->HasCheck()) flags |= Qt::ItemIsUserCheckable;
  return flags;
}

// The new value is ignored: any check-state edit calls toggle_ on the item. The call returns false
// when the row has no box or there is no callback.
bool CForecastTreeModel::setData(const QModelIndex& index, const QVariant&, int role) {
  const CForecastTreeRow* row = RowOf(index);
  if (role != Qt::CheckStateRole || !row || !row->HasCheck() || !toggle_) return false;
  toggle_(*row->item);
  return true;
}

QVariant CForecastTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Headings exist only for horizontal sections in range, and their alignment matches the cells
  // below them.
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  if (role == Qt::DisplayRole) return QString::fromUtf8(kColumns[static_cast<std::size_t>(section)].heading);
  if (role == Qt::TextAlignmentRole && kColumns[static_cast<std::size_t>(section)].right)
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}
