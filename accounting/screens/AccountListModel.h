#pragma once

// The account screen's list: a table model over the rows of the core's
// CAccountOverview (group headings and account records) with the columns
// "Bezeichnung", "Stand", "Ergebnis", "Ergebnis nur unbe." and
// "Erfassungslücke". Headings are bold; an account that needs confirmation
// and is unconfirmed is drawn grey and italic; each record shows whether
// its balance is negative. UI thread only.

#include <QAbstractTableModel>
#include <QIcon>

#include "accounting/AccountOverview.h"

class CAccountListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  static constexpr int kColumns = 5;
  static constexpr int kColumnWidths[kColumns] = {210, 80, 85, 130, 125};

  explicit CAccountListModel(QObject* parent = nullptr);

  void SetOverview(CAccountOverview overview);
  const CAccountOverview& Overview() const { return overview_; }
  // The row's line; null outside the rows.
  const CAccountRow* Row(int row) const;
  // The row of the account record of the month, -1 when it is not listed.
  int RowOf(int postenId, int monthId) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  QVariant Display(const CAccountRow& row, int column) const;

  CAccountOverview overview_;
  QIcon positive_;
  QIcon negative_;
};
