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

// How a list shows what is not confirmed yet (a record, an entry): grey
// italic text.
inline constexpr Qt::GlobalColor kUnconfirmedTextColour = Qt::darkGray;

class CScreenRowsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  struct CColumn {
    QString heading;
    int width = 100;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // A usual content of the column (a date, the longest status): the
    // column is at least as wide as this text in the list's font.
    QString sample = {};
    // The cell's whole text as its tool tip, for a column whose texts can
    // be longer than the column is wide.
    bool wholeTextTip = false;
  };
  using CRowCount = std::function<int()>;
  using CCellText = std::function<QString(int row, int column)>;
  using CRowIcon = std::function<QIcon(int row)>;

  CScreenRowsModel(std::vector<CColumn> columns, CRowCount rowCount, CCellText text, QObject* parent,
                   CRowIcon icon = {});

  using CRowChecked = std::function<bool(int row)>;
  using CCheckRow = std::function<void(int row, bool checked)>;
  using CRowColour = std::function<int(int row)>;
  // Column 0 carries a check box the user can tick; ticking calls check,
  // and the row is drawn anew.
  void SetRowCheck(CRowChecked checked, CCheckRow check);
  // The colour-table slot of each row (kColourSlotRole, for CRowDelegate).
  void SetRowColour(CRowColour colour);
  using CRowUnconfirmed = std::function<bool(int row)>;
  // Rows shown as unconfirmed (kUnconfirmedTextColour, italic) unless
  // their colour slot says otherwise.
  void SetRowUnconfirmed(CRowUnconfirmed unconfirmed);

  // The rows behind the model changed.
  void Reset();
  // Sets the view's model, column widths (at least the heading's and the
  // sample's width) and the look the screens' lists share.
  void ShowIn(QTreeView& view);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  std::vector<CColumn> columns_;
  CRowCount rowCount_;
  CCellText text_;
  CRowIcon icon_;
  CRowChecked checked_;
  CCheckRow check_;
  CRowColour colour_;
  CRowUnconfirmed unconfirmed_;
};
