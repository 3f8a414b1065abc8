/*
 * Presents an account overview as a five-column table. Heading rows show only their label, in bold
 * on a tinted background; record rows are indented and show balance, result, unconfirmed result
 * and the gap. SetOverview replaces the whole overview under a model reset so that attached views
 * fetch everything again. Row and RowOf map between view rows and overview records, and
 * unconfirmed rows get italics and their own text colour.
 */
#include "accounting/screens/AccountListModel.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPixmap>

#include "storage/Format.h"
#include "ui/ScreenRowsModel.h"

namespace {

// Titles are indexed by column, so their order must match the cases in Display.
constexpr const char* kTitles[CAccountListModel::kColumns] = {"Bezeichnung", "Stand", "Ergebnis",
                                                              "Ergebnis nur unbe.", "Erfassungslücke"};

// Draws a 10-pixel antialiased disc in the middle of a transparent 16×16 pixmap, outlined in a
// darker shade of the same colour.
QIcon BalanceIcon(const QColor& colour) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(colour.darker(140));
  painter.setBrush(colour);
  painter.drawEllipse(3, 3, 10, 10);
  return QIcon(pixmap);
}

QString Amount(double value) { return QString::fromStdString(FormatAmount(value)); }

}  // namespace

// Both icons are drawn once per model, not on every data call.
CAccountListModel::CAccountListModel(QObject* parent)
    : QAbstractTableModel(parent), positive_(BalanceIcon(QColor(60, 160, 60))), negative_(BalanceIcon(QColor(200, 50, 50))) {}

void CAccountListModel::SetOverview(CAccountOverview overview) {
  beginResetModel();
  overview_ = std::move(overview);
  endResetModel();
}

const CAccountRow* CAccountListModel::Row(int row) const {
  if (row < 0 || row >= static_cast<int>(overview_.rows.size())) return nullptr;
  return &overview_.rows[static_cast<std::size_t>(row)];
}

int CAccountListModel::RowOf(int postenId, int monthId) const {
  for (int row = 0; row < static_cast<int>(overview_.rows.size()); ++row) {
    const CAccountRow& line = overview_.rows[static_cast<std::size_t>(row)];
    // Headings are skipped, so a heading that carries the same ids never matches; the result is -1
    // when no record row matches.
    if (!line.heading && line.postenId == postenId && line.monthId == monthId) return row;
  }
  return -1;
}

int CAccountListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(overview_.rows.size());
}

int CAccountListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant CAccountListModel::Display(const CAccountRow& row, int column) const {
  // Record labels are indented by three spaces so they stand beneath their heading.
  if (column == 0) return QString::fromStdString(row.heading ? row.label : "   " + row.label);
  if (row.heading) return {};
  switch (column) {
    case 1:
      return Amount(row.balance);
    case 2:
      return Amount(row.result);
    case 3:
      return Amount(row.unconfirmedResult);
    default:
      // The gap column stays blank unless hasGap is set, so a flagged gap of 0 still prints.
      return row.hasGap ? Amount(row.gap) : QString();
  }
}

QVariant CAccountListModel::data(const QModelIndex& index, int role) const {
  const CAccountRow* row = index.isValid() ? Row(index.row()) : nullptr;
  if (!row || index.column() >= kColumns) return {};
  switch (role) {
    case Qt::DisplayRole:
      return Display(*row, index.column());
    case Qt::TextAlignmentRole:
      return index.column() == 0 ? QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter)
                                 : QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::DecorationRole:
      if (index.column() != 0 || row->heading) return {};
      // A zero balance gets the positive icon.
      return row->balance < 0.0 ? negative_ : positive_;
    case Qt::FontRole: {
      // With neither style, no font is returned and the view keeps its default.
      if (!row->heading && !row->unconfirmedStyle) return {};
      QFont font;
      font.setBold(row->heading);
      font.setItalic(row->unconfirmedStyle);
      return font;
    }
    case Qt::ForegroundRole:
      return row->unconfirmedStyle ? QVariant(QColor(kUnconfirmedTextColour)) : QVariant();
    case Qt::BackgroundRole:
      return row->heading ? QVariant(QColor(232, 238, 247)) : QVariant();
    default:
      return {};
  }
}

QVariant CAccountListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kColumns) return {};
  if (role == Qt::DisplayRole) return QString::fromUtf8(kTitles[section]);
  // Every header except the label column is right-aligned, to match the amount cells.
  if (role == Qt::TextAlignmentRole && section > 0) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}
