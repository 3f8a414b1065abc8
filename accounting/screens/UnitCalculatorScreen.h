#pragma once

// "Einheitenrechner" (dialog 112): an amount as a number of units of a
// unit of the book. Choosing a unit fills its price ("Wert EUR" per
// "Einheit"); every change of the unit or the count computes the total
// (CEinheitList::Calculate). "Übernehmen" hands the total back, "Abbruch"
// and the close box hand back 0; "Einheiten" opens the units screen and
// refills the unit choice. UI thread only.

#include "ui/DialogBase.h"

inline constexpr int kUnitCalculatorId = 112;

class CUnitCalculatorScreen : public CDialogBase {
  Q_OBJECT

 public:
  static constexpr int kUnitId = 1013;
  static constexpr int kValueId = 1127;
  static constexpr int kPerId = 1128;
  static constexpr int kCountId = 1129;
  static constexpr int kTotalId = 1130;
  static constexpr int kTakeId = 1;
  static constexpr int kCancelId = 2;
  static constexpr int kUnitsId = 1011;

  explicit CUnitCalculatorScreen(QWidget* parent = nullptr);

  // What the caller receives: the total after "Übernehmen", else 0.
  double Result() const;
  void ChooseUnit(int index);
  void Compute();
  void Take();
  void reject() override;
  void OpenUnits();

 protected:
  void InitDialog() override;

 private:
  void FillUnits();
};

// Opens the unit calculator and returns its result (0 when cancelled).
double CalculateWithUnits(QWidget* parent);
