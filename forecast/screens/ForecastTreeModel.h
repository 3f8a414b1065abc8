#pragma once
// The forecast's items as a tree for the list of "Grafik/Prognose": the
// columns "Bezeichnung", "Termin", "Max Betrag", "Akt Betrag", a check box
// on every account and item (ticked: it counts), an icon by direction and
// spreading, and account rows in their chart colour. It reads the tree the
// forecast session keeps; Reset() after the tree was built anew. UI thread
// only.

#include <QAbstractItemModel>
#include <functional>

#include "forecast/ForecastSession.h"

class QTreeView;

class CForecastTreeModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  using CToggle = std::function<void(CAusblick& item)>;
  using CColour = std::function<int(const CAusblick& account)>;
  // The tree must outlive the model; toggle is called when a check box is
  // clicked, colour gives an account's colour-table slot.
  CForecastTreeModel(const CForecastSession& session, CToggle toggle, CColour colour, QObject* parent);

  void Reset();
  void ShowIn(QTreeView& view);
  QModelIndex IndexOf(const CAusblick* item) const;
  CAusblick* ItemAt(const QModelIndex& index) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  const CForecastTreeRow* RowOf(const QModelIndex& index) const;
  const std::vector<int>& ChildrenOf(const QModelIndex& parent) const;

  const CForecastSession& session_;
  CToggle toggle_;
  CColour colour_;
};
