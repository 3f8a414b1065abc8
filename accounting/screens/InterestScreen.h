#pragma once

// "Zinsen" (dialog 113): the interest bands of one account month record,
// their kinds, limits and rates, with the account's fixed costs and
// interest period. The account screen hands in its edited copy of the
// record; "Speichen und\nSchließen" and the close box write the bands back
// into it when something was taken over or deleted, and leave it as it was
// otherwise. Beside the list a range chart pictures the bands; it is drawn
// anew whenever the band list changes.
// UI thread only.

#include <QAbstractTableModel>

#include "accounting/InterestBandEdit.h"
#include "forecast/chart/Grafik.h"
#include "ui/DialogBase.h"

class CChartWidget;
class QTreeView;

inline constexpr int kInterestScreenId = 113;

// The band list: "Zinsart", "Untergrenze", "Obergrenze", "Zinssatz".
class CInterestBandModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit CInterestBandModel(const CInterestBandSet& bands, QObject* parent = nullptr);
  void Refresh();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  const CInterestBandSet& bands_;
};

class CInterestScreen : public CDialogBase {
  Q_OBJECT

 public:
  static constexpr int kListId = 1148;
  static constexpr int kPictureId = 1160;
  static constexpr int kKindId = 1161;
  static constexpr int kUpperId = 1162;
  static constexpr int kNoUpperId = 1163;
  static constexpr int kLowerId = 1164;
  static constexpr int kNoLowerId = 1165;
  static constexpr int kRateId = 1166;
  static constexpr int kPeriodId = 1167;
  static constexpr int kFixedCostsId = 1168;
  static constexpr int kNewId = 1008;
  static constexpr int kEditId = 1009;
  static constexpr int kDeleteId = 1010;
  static constexpr int kSaveId = 1011;

  // account must outlive the screen.
  explicit CInterestScreen(CBestandsdatenRow& account, QWidget* parent = nullptr);

  bool IsEditing() const { return editing_; }
  // Whether a band was taken over or deleted (the account is written back).
  bool Changed() const { return changed_; }
  const CInterestBandSet& Bands() const { return bands_; }
  CInterestBandModel* Model() const { return model_; }
  QTreeView* List() const { return list_; }
  CChartWidget* Picture() const { return picture_; }
  void SelectRow(int row);

  // The buttons.
  void NewBand();
  void EditBand();
  // "Eintragen": false when the band was refused and editing goes on.
  bool ApplyBand();
  void CancelBand();
  void DeleteBand();
  void SaveAndClose();
  void reject() override;

 protected:
  void InitDialog() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateControls();
  void ConnectControls();
  int SelectedRow() const;
  void FillKinds(int index, EInterestKind chosen);
  EInterestKind ChosenKind() const;
  void ShowBand(const CEditedBand& band);
  void ShowAccountValues();
  void KindChosen();
  void ShowViewing();
  void ShowEditing();
  void WriteBack();
  void ShowPicture();

  CBestandsdatenRow& account_;
  CInterestBandSet bands_;
  CInterestBandModel* model_;
  QTreeView* list_ = nullptr;
  CGrafik bandChart_;
  CChartWidget* picture_ = nullptr;  // owned by the dialog
  std::vector<EInterestKind> offered_;
  bool editing_ = false;
  bool changed_ = false;
  bool filling_ = false;
  int editIndex_ = -1;  // -1 for a new band
};
