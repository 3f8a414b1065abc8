#pragma once

// The contract screen's list: a table model over the core's contract rows
// (ContractListing.h), with the columns of the contract view or of the
// due-date view. Group headings span the row with their text in the first
// column. UI thread only.

#include <QAbstractTableModel>

#include "accounting/ContractListing.h"

class CContractListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // The row's PostenId and month, for finding its record.
  static constexpr int kPostenIdRole = Qt::UserRole + 1;
  static constexpr int kMonthRole = Qt::UserRole + 2;
  static constexpr int kGroupRole = Qt::UserRole + 3;

  explicit CContractListModel(QObject* parent = nullptr);

  // Replaces the rows; dueView switches the columns.
  void Show(CContractListing listing, bool dueView);
  const CContractListing& Listing() const { return listing_; }
  bool DueView() const { return dueView_; }
  // The widths of the view's columns.
  std::vector<int> ColumnWidths() const;
  // The row of the record, -1 when it is not listed.
  int RowOf(int postenId, int monthId) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  QString Text(const CContractListRow& row, int column) const;
  bool RightAligned(int column) const;

  CContractListing listing_;
  bool dueView_ = false;
};
