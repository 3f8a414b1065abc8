/*
 * Presents a CContractListing as a flat table whose columns depend on dueView_, which Show sets
 * together with the rows in one model reset. The two constant column tables supply headings,
 * widths and alignment, and Text maps each column to a row field for the chosen view. Group rows
 * put their name in column 0 only and are drawn bold. Three custom roles expose each row's
 * PostenId, month and group flag, so the screen can find the record behind a row.
 */
#include "accounting/screens/ContractListModel.h"

#include <QFont>

#include "storage/StrFormat.h"

namespace {

// One column's heading, width in pixels, and whether its cells are right-aligned.
struct CColumn {
  const char* heading;
  int width;
  bool right;
};

// The order here must match the column switch in Text for the contract view; kDueColumns matches
// the due-date switch.
constexpr CColumn kContractColumns[] = {{"Bezeichnung", 220, false}, {"Kategorie", 160, false},
                                        {"Einahmen", 70, true},      {"Ausgaben", 70, true},
                                        {"Zahlungsweise", 100, false}, {"Konto", 100, false}};
constexpr CColumn kDueColumns[] = {{"Fälligkeit", 80, false}, {"Bezeichnung", 190, false}, {"Kategorie", 100, false},
                                   {"Einahmen", 75, true},     {"Ausgaben", 95, true}};

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Formats as day.month.year, with day and month padded to two digits and the year to four.
QString DueText(const CDate& date) {
  const CDate::CYmd day = date.ToYmd();
  return Q(StrFormat("%02d.%02d.%04d", day.day, day.month, day.year));
}

}  // namespace

CContractListModel::CContractListModel(QObject* parent) : QAbstractTableModel(parent) {}

// A full reset, because the column count can change along with the rows.
void CContractListModel::Show(CContractListing listing, bool dueView) {
  beginResetModel();
  listing_ = std::move(listing);
  dueView_ = dueView;
  endResetModel();
}

std::vector<int> CContractListModel::ColumnWidths() const {
  std::vector<int> widths;
  if (dueView_)
    for (const CColumn& column : kDueColumns) widths.push_back(column.width);
  else
    for (const CColumn& column : kContractColumns) widths.push_back(column.width);
  return widths;
}

// A linear scan that skips group rows, so a group sharing ids with a record is never returned. The
// first matching record row wins.
int CContractListModel::RowOf(int postenId, int monthId) const {
  for (std::size_t row = 0; row < listing_.rows.size(); ++row) {
    const CContractListRow& line = listing_.rows[row];
    if (!line.isGroup && line.postenId == postenId && line.monthId == monthId) return static_cast<int>(row);
  }
  return -1;
}

int CContractListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(listing_.rows.size());
}

int CContractListModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return dueView_ ? static_cast<int>(std::size(kDueColumns)) : static_cast<int>(std::size(kContractColumns));
}

// Column must lie within the active table. data() checks indexes first and headerData bounds the
// section, so both stay in range.
bool CContractListModel::RightAligned(int column) const {
  return dueView_ ? kDueColumns[column].right : kContractColumns[column].right;
}

QString CContractListModel::Text(const CContractListRow& row, int column) const {
  // Group rows leave every column but the first blank; the screen spans their first column across
  // the row.
  if (row.isGroup) return column == 0 ? Q(row.name) : QString();
  if (dueView_) {
    switch (column) {
      case 0: return DueText(row.due);
      case 1: return Q(row.name);
      case 2: return Q(row.category);
      case 3: return Q(row.income);
      // The default branch covers the due view's last column, column 4.
      default: return Q(row.expense);
    }
  }
  switch (column) {
    case 0: return Q(row.name);
    case 1: return Q(row.category);
    case 2: return Q(row.income);
    case 3: return Q(row.expense);
    case 4: return Q(row.frequency);
    // The default branch covers the contract view's last column, column 5.
    default: return Q(row.account);
  }
}

QVariant CContractListModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  const CContractListRow& row = listing_.rows[static_cast<std::size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole: return Text(row, index.column());
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::AlignVCenter | (RightAligned(index.column()) ? Qt::AlignRight : Qt::AlignLeft));
    case Qt::FontRole: {
      if (!row.isGroup) return {};
      QFont bold;
      bold.setBold(true);
      return bold;
    }
    // Group rows also answer these roles, so callers check kGroupRole before trusting the ids.
    case kPostenIdRole: return row.postenId;
    case kMonthRole: return row.monthId;
    case kGroupRole: return row.isGroup;
    default: return {};
  }
}

QVariant CContractListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  if (role == Qt::DisplayRole)
    return QString::fromUtf8(dueView_ ? kDueColumns[section].heading : kContractColumns[section].heading);
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(Qt::AlignVCenter | (RightAligned(section) ? Qt::AlignRight : Qt::AlignLeft));
  return {};
}

Qt::ItemFlags CContractListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
