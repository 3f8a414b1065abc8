#pragma once

// The list model of a screen's list over rows the screen keeps elsewhere
// (pointers into a core collection): the columns with heading, width and
// alignment, and per row its cell texts and an optional icon, asked for
// only when a row is drawn. Reset() after the rows changed. UI thread only.

#include <QAbstractTableModel>
#include <QIcon>
#include <functional>
#include <vector>

class QTreeView;

class CScreenRowsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  struct CColumn {
    QString heading;
    int width = 100;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
  };
  using CRowCount = std::function<int()>;
  using CCellText = std::function<QString(int row, int column)>;
  using CRowIcon = std::function<QIcon(int row)>;

  CScreenRowsModel(std::vector<CColumn> columns, CRowCount rowCount, CCellText text, QObject* parent,
                   CRowIcon icon = {});

  // The colour-table slot of a row (kColourSlotRole of RowDelegate.h), for
  // lists that colour their rows; 0 for the window text colour.
  using CRowSlot = std::function<int(int row)>;
  void SetRowSlot(CRowSlot slot) { slot_ = std::move(slot); }

  // The rows behind the model changed.
  void Reset();
  // Sets the view's model, column widths (at least the heading's width)
  // and the look the screens' lists share.
  void ShowIn(QTreeView& view);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  std::vector<CColumn> columns_;
  CRowCount rowCount_;
  CCellText text_;
  CRowIcon icon_;
  CRowSlot slot_;
};
