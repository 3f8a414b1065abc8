#pragma once

// The month closing screen's list: a tree model over the core's closing
// rows (MonthClosing.h). Group rows and the summary rows stand at the top;
// a group opens into its members; the uncaptured group's members come under
// a line with their own column headings. Spacer rows are drawn as lines in
// the amount columns. UI thread only.

#include <QAbstractItemModel>
#include <vector>

#include "accounting/MonthClosing.h"

class CClosingListModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  static constexpr int kKindRole = Qt::UserRole + 1;
  static constexpr int kIdRole = Qt::UserRole + 2;
  static constexpr int kMemberRole = Qt::UserRole + 3;

  explicit CClosingListModel(QObject* parent = nullptr);

  void Show(std::vector<CClosingRow> rows);
  void Clear() { Show({}); }
  // The core's row behind an index; null for the heading line.
  const CClosingRow* RowAt(const QModelIndex& index) const;
  // The core's rows, groups and members, in their order.
  const std::vector<CClosingRow>& Rows() const { return rows_; }

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  // A top-level line and its members (indexes into rows_, kHeading for the
  // uncaptured group's column headings).
  struct CLine {
    int row = 0;
    std::vector<int> members;
  };
  static constexpr int kHeading = -1;

  int RowIndex(const QModelIndex& index) const;
  QString Text(int rowIndex, int column) const;

  std::vector<CClosingRow> rows_;
  std::vector<CLine> lines_;
};
