/*
 * Ties the forecast screen's settings, the book's forecast list and the projection together.
 * Settings are read from and written back to the screen's MaskData row. Every change of months,
 * marks or items makes the list recompute with fresh sources and the projection, and then the tree
 * is rebuilt from the list. An edit keeps a pointer to one item and a copy of its form from when
 * editing began, so that cancelling can delete a new item or undo changes that were applied live.
 */
#include "forecast/ForecastSession.h"

#include <algorithm>
#include <unordered_map>

#include "accounting/MonthEvaluation.h"
#include "forecast/AnalysisRows.h"
#include "forecast/chart/ChartScale.h"
#include "model/BookData.h"
#include "model/Messages.h"
#include "model/MonthMath.h"
#include "storage/MaskData.h"

namespace {

// GrafikTyp values; any stored value other than the day view is read as the month view.
constexpr int kMonthView = 2;
constexpr int kDayView = 1;

// Returns the screen's existing row. Without one it makes a new row with the data basis set to the
// current month and the CForecastSettings defaults.
CMaskData& ForecastRecord(CMaskDataList& masks, int currentMonthId) {
  if (CMaskData* found = masks.FindMask(kForecastScreenId)) return *found;
  CMaskData& made = masks.NewMask(kForecastScreenId);
  const CForecastSettings defaults;
  made.FirstFilterMonatId = currentMonthId;
  made.LastFilterMonatId = currentMonthId;
  made.GrafikTyp = defaults.view;
  made.ShowIgnoreKonto = defaults.showIgnored;
  made.SofortUpdate = defaults.immediateUpdate;
  made.AnzProgMonate = defaults.forecastMonths;
  return made;
}

}  // namespace

CForecastSettings ReadForecastSettings(CMaskDataList& masks, int currentMonthId) {
  const CMaskData& record = ForecastRecord(masks, currentMonthId);
  CForecastSettings settings;
  // A stored first month of 0 falls back to the current month, and the last month is never earlier
  // than the first.
  settings.firstMonth = record.FirstFilterMonatId != 0 ? record.FirstFilterMonatId : currentMonthId;
  settings.lastMonth = std::max(settings.firstMonth, record.LastFilterMonatId);
  settings.view = record.GrafikTyp == kDayView ? kDayView : kMonthView;
  settings.showIgnored = record.ShowIgnoreKonto != 0;
  settings.immediateUpdate = record.SofortUpdate != 0;
  settings.forecastMonths = std::clamp(record.AnzProgMonate, 0, kMaxForecastMonths);
  return settings;
}

void WriteForecastSettings(CMaskDataList& masks, const CForecastSettings& settings) {
  // settings.firstMonth is only used as the basis month of a newly made row, and that value is
  // overwritten on the next line anyway.
  CMaskData& record = ForecastRecord(masks, settings.firstMonth);
  record.FirstFilterMonatId = settings.firstMonth;
  record.LastFilterMonatId = settings.lastMonth;
  record.GrafikTyp = settings.view;
  record.ShowIgnoreKonto = settings.showIgnored;
  record.SofortUpdate = settings.immediateUpdate;
  record.AnzProgMonate = settings.forecastMonths;
}

std::string LastForecastLabel(int lastDataMonth, int forecastMonths) {
  if (forecastMonths <= 0 || lastDataMonth <= 0) return {};
  return MonthLabel(AddMonths(lastDataMonth, forecastMonths));
}

int ForecastMonthStep(double plotWidth, int monthsShown) {
  if (monthsShown <= 0 || plotWidth <= 0.0) return 1;
  return MonthLabelStep(plotWidth / monthsShown);
}

int SteppedForecastMonths(int count, int step, int clicks) {
  // For example, count 10, step 3 and clicks -4 give -2, which is clamped to 0.
  return std::clamp(count + step * clicks, 0, kMaxForecastMonths);
}

// Linear search by pointer; it returns -1 for an item that is not in the tree, such as a deleted
// item or a hidden ignored one.
int CForecastTree::RowOf(const CAusblick* item) const {
  for (std::size_t row = 0; row < rows.size(); ++row)
    if (rows[row].item == item) return static_cast<int>(row);
  return -1;
}

// The items come in key order, so a parent is always met before its rows.
CForecastTree BuildForecastTree(CAusblickList& forecast, bool showIgnored) {
  CForecastTree tree;
  std::unordered_map<CForecastKey, int> rowOfKey;
  for (const CAusblick& listed : forecast.Items()) {
    if (listed.IsDeleted() || listed.key == 0 || (listed.Ignorieren && !showIgnored)) continue;
    CForecastTreeRow row;
    row.item = const_cast<CAusblick*>(&listed);
    const std::optional<CForecastKey> parentKey = ParentKey(listed.key);
    if (parentKey) {
      const auto parent = rowOfKey.find(*parentKey);
      // A row whose parent was skipped is dropped. Because its key never enters rowOfKey, its own
      // children are dropped too.
      if (parent == rowOfKey.end()) continue;
      row.parent = parent->second;
    }
    const int index = static_cast<int>(tree.rows.size());
    // The sibling list is updated before tree.rows grows. The push_back on tree.rows could
    // reallocate and leave the `siblings` reference dangling.
    std::vector<int>& siblings = row.parent < 0 ? tree.roots : tree.rows[static_cast<std::size_t>(row.parent)].children;
    row.indexInParent = static_cast<int>(siblings.size());
    siblings.push_back(index);
    rowOfKey[listed.key] = index;
    tree.rows.push_back(std::move(row));
  }
  return tree;
}

CAusblickList& CForecastSession::Forecast() { return *book_.Forecast(); }

CForecastSources CForecastSession::Sources() { return ForecastSourcesOf(book_); }

CForecastMonths CForecastSession::Months() const {
  return {settings_.firstMonth, settings_.lastMonth, settings_.forecastMonths};
}

bool CForecastSession::BringBasisIntoMemory() {
  return BringMonthsIntoMemory(book_, settings_.firstMonth, settings_.lastMonth);
}

// The forecast opens even when part of the basis could not be read; the return value only reports
// that failure.
bool CForecastSession::Open(const CForecastSettings& settings) {
  settings_ = settings;
  settings_.forecastMonths = std::clamp(settings.forecastMonths, 0, kMaxForecastMonths);
  const bool read = BringBasisIntoMemory();
  // Sources are taken only after the basis is in memory, so they see the months that were just
  // read.
  CForecastSources sources = Sources();
  Forecast().Open(*book_.Database(), book_.CurrentBookId(), Months(), sources, &projection_);
  RebuildTree();
  return read;
}

void CForecastSession::Recompute(EForecastChange change) {
  CForecastSources sources = Sources();
  Forecast().Recompute(change, sources, &projection_);
  RebuildTree();
}

bool CForecastSession::SetDataBasis(int first, int last) {
  settings_.firstMonth = first;
  // A last month before the first is raised to the first.
  settings_.lastMonth = std::max(first, last);
  const bool read = BringBasisIntoMemory();
  CForecastSources sources = Sources();
  Forecast().ChangeMonths(Months(), sources, &projection_);
  RebuildTree();
  return read;
}

void CForecastSession::SetForecastMonths(int count) {
  settings_.forecastMonths = std::clamp(count, 0, kMaxForecastMonths);
  CForecastSources sources = Sources();
  Forecast().ChangeMonths(Months(), sources, &projection_);
  RebuildTree();
}

void CForecastSession::SetShowIgnored(bool show) {
  settings_.showIgnored = show;
  RebuildTree();
}

void CForecastSession::ToggleIgnored(CAusblick& item) {
  item.Ignorieren = item.Ignorieren ? 0 : 1;
  Recompute(EForecastChange::IgnoreMark);
}

// Tree rows hold pointers into the list, so every change to the list must be followed by a
// rebuild.
void CForecastSession::RebuildTree() { tree_ = BuildForecastTree(Forecast(), settings_.showIgnored); }

bool CForecastSession::BeginEdit(CAusblick& item) {
  // Refuses while another edit is open or when the item's fields are not editable. before_ is the
  // snapshot that CancelEdit restores.
  if (IsEditing() || !FieldsOf(item, FormOf(item)).editable) return false;
  edited_ = &item;
  editedIsNew_ = false;
  liveApplied_ = false;
  before_ = FormOf(item);
  return true;
}

CAusblick* CForecastSession::BeginNew(int accountId) {
  if (IsEditing()) return nullptr;
  // Without an account, the first live account item with a positive PostenId, in list order, is
  // used.
  if (accountId <= 0)
    for (const CAusblick& item : Forecast().Items())
      if (!item.IsDeleted() && item.AusblickTyp == kItemAccount && item.PostenId > 0) {
        accountId = item.PostenId;
        break;
      }
  if (accountId <= 0) return nullptr;
  CAusblick& made = Forecast().NewSpecialItem(accountId);
  edited_ = &made;
  editedIsNew_ = true;
  liveApplied_ = false;
  before_ = FormOf(made);
  // The rebuild lets the new item appear in the tree at once.
  RebuildTree();
  return &made;
}

bool CForecastSession::ApplyEdit(const CForecastForm& form) {
  if (!edited_) return false;
  const std::string problem = FormProblem(*edited_, form);
  if (!problem.empty()) {
    WarningText(problem);
    return false;
  }
  ApplyForm(Forecast(), *edited_, form);
  // Editing ends before the recompute, so the session is no longer editing when the list is
  // derived again.
  EndEdit();
  Recompute(EForecastChange::ItemEdit);
  return true;
}

void CForecastSession::ApplyLive(const CForecastForm& form) {
  // Only existing items change live; a new item waits for ApplyEdit. A form with problems is
  // silently ignored here.
  if (!edited_ || editedIsNew_ || !FormProblem(*edited_, form).empty()) return;
  ApplyForm(Forecast(), *edited_, form);
  liveApplied_ = true;
  Recompute(EForecastChange::ItemEdit);
}

void CForecastSession::CancelEdit() {
  if (!edited_) return;
  CAusblick& item = *edited_;
  // The flags are copied because EndEdit clears them.
  const bool wasNew = editedIsNew_;
  const bool restore = liveApplied_;
  EndEdit();
  // A new item is removed. An existing item is only restored when live changes reached it;
  // otherwise it was never altered.
  if (wasNew)
    Forecast().DeleteItem(item);
  else if (restore)
    ApplyForm(Forecast(), item, before_);
  Recompute(EForecastChange::ItemEdit);
}

void CForecastSession::EndEdit() {
  edited_ = nullptr;
  editedIsNew_ = false;
  liveApplied_ = false;
}

bool CForecastSession::Delete(CAusblick& item) {
  if (IsEditing() || !Forecast().DeleteItem(item)) return false;
  Recompute(EForecastChange::ItemEdit);
  return true;
}

// The book data replaces the forecast list: nothing of the old one is kept.
bool CForecastSession::Reload() {
  // The edit pointer is dropped without restoring, because Start rebuilds the list and the old
  // item is not kept.
  if (!book_.ReloadPart(kForecastScreenId)) return false;
  EndEdit();
  CForecastSources sources = Sources();
  Forecast().Start(Months(), sources, &projection_);
  RebuildTree();
  return true;
}

bool CForecastSession::Close(const std::function<CForecastForm()>& formNow) {
  if (edited_) {
    const int answer = QuestionString(119, MessageButtons::YesNoCancel, edited_->Bezeichnung);
    if (answer == kAnswerYes) {
      // A form that ApplyEdit rejects keeps the screen open.
      if (!ApplyEdit(formNow())) return false;
    } else if (answer == kAnswerNo) {
      CancelEdit();
    } else {
      return false;
    }
  }
  CMaskDataList& masks = *book_.MaskData();
  WriteForecastSettings(masks, settings_);
  Forecast().Store(*book_.Database(), book_.CurrentBookId());
  masks.Store(*book_.Database(), book_.CurrentBookId());
  // The tree is emptied with the list because its rows point into it.
  Forecast().Clear();
  tree_ = {};
  return true;
}
