#pragma once
// "Grafik/Prognose" (114) without its screen: the settings saved in the
// screen's MaskData row, the opening of the book's forecast, the tree the
// list shows, the number of forecast months, editing an item or a new
// special item, "Nachladen", and closing with the forecast stored. The
// screen copies values into its widgets and back and redraws. No Qt.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forecast/ForecastForm.h"

class CBookData;
class CGrafik;
class CMaskDataList;

inline constexpr int kForecastScreenId = 114;

struct CForecastSettings {
  int firstMonth = 0;  // the data basis
  int lastMonth = 0;
  int view = 2;                  // GrafikTyp: 2 month view, 1 day view
  bool showIgnored = true;       // "ignorierte Einträge anzeigen" (ShowIgnoreKonto)
  bool immediateUpdate = false;  // "Grafik sofort aktualisieren" (SofortUpdate)
  int forecastMonths = 0;        // AnzProgMonate, 0 ... kMaxForecastMonths

  friend bool operator==(const CForecastSettings&, const CForecastSettings&) = default;
};

// The screen's row; without one a row with the defaults and the data basis
// at the current month is made.
CForecastSettings ReadForecastSettings(CMaskDataList& masks, int currentMonthId);
void WriteForecastSettings(CMaskDataList& masks, const CForecastSettings& settings);

// The label of the last forecast month ("März 2009"), empty without
// forecast months.
std::string LastForecastLabel(int lastDataMonth, int forecastMonths);
// The up-down's step for the number of forecast months: the month label
// step of a chart plotWidth pixels wide showing that many months.
int ForecastMonthStep(double plotWidth, int monthsShown);
// The number after clicks steps, kept within 0 ... kMaxForecastMonths.
int SteppedForecastMonths(int count, int step, int clicks);

// One row of the tree list.
struct CForecastTreeRow {
  CAusblick* item = nullptr;
  int parent = -1;  // row index, -1 for an account row
  std::vector<int> children;
  int indexInParent = 0;
  // Account rows and items carry a check box (ticked: the item counts);
  // the "Zugänge"/"Abgänge" rows none.
  bool HasCheck() const { return item->AusblickTyp == kItemAccount || !item->IsGroupRow(); }
};

// Every live item under its parent; ignored items only when showIgnored. A
// row whose parent is not shown is not shown either.
struct CForecastTree {
  std::vector<CForecastTreeRow> rows;
  std::vector<int> roots;
  int RowOf(const CAusblick* item) const;
};
CForecastTree BuildForecastTree(CAusblickList& forecast, bool showIgnored);

class CForecastSession {
 public:
  // projection fills the screen's charts; both must outlive the session.
  CForecastSession(CBookData& book, IForecastProjection& projection) : book_(book), projection_(projection) {}

  // Opening: brings the data basis into memory, loads the stored items and
  // starts the forecast. False when a month of the basis could not be read
  // (the forecast is made without it).
  bool Open(const CForecastSettings& settings);
  CAusblickList& Forecast();
  CForecastSettings& Settings() { return settings_; }
  const CForecastSettings& Settings() const { return settings_; }
  const CForecastTree& Tree() const { return tree_; }

  // New data basis months: derived again, amounts at the maximum. False
  // when a month of the basis could not be read.
  bool SetDataBasis(int first, int last);
  // The number of forecast months (cut to 0 ... 240): projected again.
  void SetForecastMonths(int count);
  void SetShowIgnored(bool show);
  // Toggles an item's ignore mark from the list: derived again, amounts kept.
  void ToggleIgnored(CAusblick& item);

  // Editing. Group rows cannot be edited.
  bool IsEditing() const { return edited_ != nullptr; }
  CAusblick* Edited() const { return edited_; }
  bool EditedIsNew() const { return editedIsNew_; }
  bool BeginEdit(CAusblick& item);
  // A new special expense of the account (the first charted account when 0)
  // opened for editing; null when there is no account.
  CAusblick* BeginNew(int accountId);
  // "Eintrag\nOK": applies the form and ends editing; false (editing goes
  // on) after saying what is wrong with the form.
  bool ApplyEdit(const CForecastForm& form);
  // "Grafik sofort aktualisieren": a change of the form of an existing item
  // applied at once, editing goes on; a form that cannot be applied yet is
  // left alone without a message.
  void ApplyLive(const CForecastForm& form);
  // "Eintrag\nabbrechen": drops a new item, puts an edited one back as it
  // was when editing began.
  void CancelEdit();
  // "Eintrag\nlöschen": special items only.
  bool Delete(CAusblick& item);

  // "Nachladen": STRING 103, then the stored items read again and applied
  // and the forecast derived again. Editing ends. False on Cancel.
  bool Reload();
  // Closing: while an item is edited STRING 119 asks first (Yes applies the
  // form, No drops it, anything else keeps the screen open: false). Then the
  // settings go into the MaskData row, the forecast and the row are stored
  // and the forecast is emptied.
  bool Close(const std::function<CForecastForm()>& formNow);

 private:
  CForecastSources Sources();
  bool BringBasisIntoMemory();
  void Recompute(EForecastChange change);
  CForecastMonths Months() const;
  void RebuildTree();
  void EndEdit();

  CBookData& book_;
  IForecastProjection& projection_;
  CForecastSettings settings_;
  CForecastTree tree_;
  CAusblick* edited_ = nullptr;
  bool editedIsNew_ = false;
  bool liveApplied_ = false;
  CForecastForm before_;
};
