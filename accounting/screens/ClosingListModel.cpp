/*
 * Turns the flat, ordered closing rows into a two-level tree for Qt views. Show copies the rows
 * and builds lines_: each group row, and each summary row not of the uncaptured kind, opens a
 * top-level line, and other rows join an earlier line. An index carries its level in its internal
 * id: 0 for a top-level line, or the parent line's row plus one for a member. RowIndex turns
 * either form back into a position in rows_ or kHeading, which Text and data then render.
 */
#include "accounting/screens/ClosingListModel.h"

#include <QFont>

#include "storage/Format.h"

namespace {

constexpr int kColumns = 5;
constexpr const char* kHeadings[kColumns] = {"Bezeichnung", "Haben", "Soll", "Zuwachs", "Differenz"};
constexpr const char* kUncapturedHeadings[kColumns] = {"", "Zugänge", "Abgänge", "Zuwachs", "Differenz"};

// An uncaptured summary row is not top-level, so it ends up as a member of the uncaptured group.
bool IsTopLevel(const CClosingRow& row) {
  return row.IsGroup() || (row.state == kClosingSummary && row.kind != kClosingUncaptured);
}

// The uncaptured group accepts members of any state; every other group needs the same kind and the
// same state.
bool BelongsTo(const CClosingRow& member, const CClosingRow& group) {
  if (group.kind != member.kind) return false;
  return group.kind == kClosingUncaptured || group.state == member.state;
}

// Zero amounts show as blank cells.
QString Amount(double value) { return value == 0.0 ? QString() : QString::fromStdString(FormatAmount(value)); }

}  // namespace

CClosingListModel::CClosingListModel(QObject* parent) : QAbstractItemModel(parent) {}

void CClosingListModel::Show(std::vector<CClosingRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  lines_.clear();
  for (int at = 0; at < static_cast<int>(rows_.size()); ++at) {
    const CClosingRow& row = rows_[static_cast<std::size_t>(at)];
    if (IsTopLevel(row)) {
      // The uncaptured line gets kHeading as its first member, so its column-heading line is shown
      // above its real members.
      lines_.push_back({at, row.kind == kClosingUncaptured ? std::vector<int>{kHeading} : std::vector<int>{}});
      continue;
    }
    // The search runs backwards, so a member joins the nearest earlier matching line. A row that
    // matches no line gets no place in the tree.
    for (auto line = lines_.rbegin(); line != lines_.rend(); ++line)
      if (BelongsTo(row, rows_[static_cast<std::size_t>(line->row)])) {
        line->members.push_back(at);
        break;
      }
  }
  endResetModel();
}

QModelIndex CClosingListModel::index(int row, int column, const QModelIndex& parent) const {
  if (column < 0 || column >= kColumns || row < 0) return {};
  if (!parent.isValid())
    return row < static_cast<int>(lines_.size()) ? createIndex(row, column, quintptr(0)) : QModelIndex();
  // Only top-level lines have children, so the tree is at most two levels deep.
  if (parent.internalId() != 0 || parent.row() >= static_cast<int>(lines_.size())) return {};
  if (row >= static_cast<int>(lines_[static_cast<std::size_t>(parent.row())].members.size())) return {};
  return createIndex(row, column, quintptr(parent.row() + 1));
}

QModelIndex CClosingListModel::parent(const QModelIndex& child) const {
  if (!child.isValid() || child.internalId() == 0) return {};
  // The inverse of index(): internal id 4 gives parent row 3 in column 0.
  return createIndex(static_cast<int>(child.internalId() - 1), 0, quintptr(0));
}

int CClosingListModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return static_cast<int>(lines_.size());
  // Only a line's column-0 item reports children, matching the parent() indexes built in column 0.
  if (parent.internalId() != 0 || parent.column() != 0) return 0;
  return static_cast<int>(lines_[static_cast<std::size_t>(parent.row())].members.size());
}

int CClosingListModel::columnCount(const QModelIndex&) const { return kColumns; }

int CClosingListModel::RowIndex(const QModelIndex& index) const {
  if (index.internalId() == 0) return lines_[static_cast<std::size_t>(index.row())].row;
  return lines_[static_cast<std::size_t>(index.internalId() - 1)].members[static_cast<std::size_t>(index.row())];
}

const CClosingRow* CClosingListModel::RowAt(const QModelIndex& index) const {
  if (!index.isValid()) return nullptr;
  const int at = RowIndex(index);
  return at == kHeading ? nullptr : &rows_[static_cast<std::size_t>(at)];
}

QString CClosingListModel::Text(int rowIndex, int column) const {
  if (rowIndex == kHeading) return QString::fromUtf8(kUncapturedHeadings[column]);
  const CClosingRow& row = rows_[static_cast<std::size_t>(rowIndex)];
  if (row.IsSpacer()) {
    // A spacer with id 1 draws ten dashes under Haben and Soll, and any other spacer id draws
    // eight equals signs. Its other columns stay blank.
    if (column == 1 || column == 2) return row.id == 1 ? QString(10, QChar('-')) : QString(8, QChar('='));
    return {};
  }
  const bool profitOrTotal = row.state == kClosingSummary && row.kind != kClosingUncaptured;
  switch (column) {
    case 0: return QString::fromStdString(row.text);
    case 1:
      // A non-negative profit or total row formats Haben directly, bypassing Amount, so its Haben
      // shows even when it is zero.
      return profitOrTotal && row.value >= 0.0 ? QString::fromStdString(FormatAmount(row.haben)) : Amount(row.haben);
    case 2: return Amount(row.soll);
    case 3: return Amount(row.zuwachs);
    default: return Amount(row.differenz);
  }
}

QVariant CClosingListModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  const int at = RowIndex(index);
  const CClosingRow* row = at == kHeading ? nullptr : &rows_[static_cast<std::size_t>(at)];
  switch (role) {
    case Qt::DisplayRole: return Text(at, index.column());
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::AlignVCenter | (index.column() == 0 ? Qt::AlignLeft : Qt::AlignRight));
    case Qt::FontRole: {
      // Plain member rows keep the view's font. The heading line, groups and the summary row with
      // id 2 are bold, and only the heading line is italic.
      if (row && !row->IsGroup() && row->state != kClosingSummary) return {};
      QFont font;
      font.setBold(!row || row->IsGroup() || row->id == 2);
      font.setItalic(!row);
      return font;
    }
    case kKindRole: return row ? row->kind : 0;
    case kIdRole: return row ? row->id : 0;
    // True only for rows under a line that are not summaries; the heading line gives false.
    case kMemberRole: return row != nullptr && !IsTopLevel(*row) && row->state != kClosingSummary;
    default: return {};
  }
}

QVariant CClosingListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kColumns) return {};
  if (role == Qt::DisplayRole) return QString::fromUtf8(kHeadings[section]);
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(Qt::AlignVCenter | (section == 0 ? Qt::AlignLeft : Qt::AlignRight));
  return {};
}

Qt::ItemFlags CClosingListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // The heading line is shown but cannot be selected.
  if (RowIndex(index) == kHeading) return Qt::ItemIsEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
