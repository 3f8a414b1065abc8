// The entry screen's modes: entering, editing, deleting, closing, reloading
// and the screens it opens.

#include <QAbstractButton>
#include <algorithm>
#include <QCloseEvent>
#include <QComboBox>

#include "accounting/screens/EntryScreen.h"
#include "model/BookData.h"
#include "model/Messages.h"
#include "model/planner/ActionPlanner.h"
#include "ui/EditExt.h"
#include "ui/PellwickApplication.h"

namespace {
// The question asked when the screen closes with an entry still open in the edit area. Its answer
// decides whether the change is taken, dropped, or the screen stays open.
constexpr int kTakeChangesString = 119;
// The controls that EnableEditArea switches on and off as one group. The due date field is not
// among them, so ShowBrowsing and ShowEntry handle it on their own.
const int kEditFields[] = {CEntryScreen::kIncomeTypeId,    CEntryScreen::kExpenseTypeId, CEntryScreen::kTransferTypeId,
                           CEntryScreen::kIncomeAmountId,  CEntryScreen::kExpenseAmountId, CEntryScreen::kCalculatorId,
                           CEntryScreen::kNameId,          CEntryScreen::kCategoryId,    CEntryScreen::kCategoriesId,
                           CEntryScreen::kFromAccountId,   CEntryScreen::kToAccountId,   CEntryScreen::kSpecialId,
                           CEntryScreen::kDateId,          CEntryScreen::kDateSpinId,    CEntryScreen::kConfirmedId,
                           CEntryScreen::kUnconfirmedEntryId};

// Editing and Creating both count as an open edit. Browsing and Deleted do not, so after a
// deletion the buttons and guards behave as they do while browsing.
bool IsEditingMode(CEntryScreen::Mode mode) {
  return mode == CEntryScreen::Mode::Editing || mode == CEntryScreen::Mode::Creating;
}

}  // namespace

// While an edit is open, Edit and Delete stay enabled because ShowEditing gives them the captions
// for taking and dropping the change. New, month choice and reload are blocked during an edit,
// since each of them replaces the listing under the edited entry.
void CEntryScreen::UpdateButtons() {
  const bool editing = IsEditingMode(mode_);
  const CVorgang* selected = EntryAt(SelectedRow());
  EnableControl(kEditId, editing || selected != nullptr);
  EnableControl(kDeleteId, editing || (selected != nullptr && EntryDeletableOnScreen(*selected)));
  EnableControl(kNewId, !editing);
  EnableControl(kMonthsId, !editing);
  EnableControl(kReloadId, !editing);
}

// A Deleted mode is kept; any other mode falls back to Browsing. The entry fields are cleared and
// disabled, and edited_ is dropped, so EntryAt and the selection are again the only way to reach
// an entry.
void CEntryScreen::ShowBrowsing() {
  edited_ = nullptr;
  if (mode_ != Mode::Deleted) mode_ = Mode::Browsing;
  SetControlText(kEditId, "Eintrag\nbearbeiten");
  SetControlText(kDeleteId, QString::fromUtf8("Eintrag\nLöschen"));
  for (int id : {kNameId, kIncomeAmountId, kExpenseAmountId, kDateId, kDueDateId}) ClearControl(id);
  EnableEditArea(false);
  UpdateButtons();
}

// Needs edited_ to be set by NewEntry or EditEntry first, because ShowEntry dereferences it.
void CEntryScreen::ShowEditing() {
  const bool creating = mode_ == Mode::Creating;
  SetControlText(kEditId, creating ? "Eintragen" : "Eintrag\nOK");
  SetControlText(kDeleteId, creating ? "Abbruch" : "Eintrag\nabbrechen");
  EnableEditArea(true);
  ShowEntry(*edited_);
  UpdateButtons();
  // The form starts top left, with the type; Tab goes on to the amount.
  for (int id : {kIncomeTypeId, kExpenseTypeId, kTransferTypeId, kConsumptionTypeId})
    if (IsChecked(id)) Control(id)->setFocus(Qt::TabFocusReason);
}

// Enabling also runs TypeChanged, so the unused amount field and the target account match the
// checked type right away.
void CEntryScreen::EnableEditArea(bool enabled) {
  for (int id : kEditFields) EnableControl(id, enabled);
  if (enabled) TypeChanged();
}

// Expense is the fallback when none of the other type buttons is checked.
int CEntryScreen::ChosenType() const {
  if (IsChecked(kIncomeTypeId)) return kEntryIncome;
  if (IsChecked(kTransferTypeId)) return kEntryTransfer;
  if (IsChecked(kConsumptionTypeId)) return kEntryConsumption;
  return kEntryExpense;
}

// The amount field that does not fit the type is disabled; its amount moves
// into the one that does. Only a transfer has a target account.
void CEntryScreen::TypeChanged() {
  // Outside an edit the amount fields and target account keep the disabled state that
  // EnableEditArea gave them.
  if (!IsEditingMode(mode_)) return;
  const bool income = ChosenType() == kEntryIncome;
  const int used = income ? kIncomeAmountId : kExpenseAmountId;
  const int unused = income ? kExpenseAmountId : kIncomeAmountId;
  // The typed amount follows the type. For example, an expense field holding 12.50 that is
  // switched to income moves 12.50 into the income field, with two decimals, and the expense field
  // is cleared.
  if (!ControlText(unused).isEmpty()) {
    SetNumber(used, Number(unused), 2);
    ClearControl(unused);
  }
  EnableControl(used, true);
  EnableControl(unused, false);
  EnableControl(kToAccountId, ChosenType() == kEntryTransfer);
}

// filling_ stays true while the controls are loaded and is reset before TypeChanged runs at the
// end. That call then arranges the amount fields for the loaded type.
void CEntryScreen::ShowEntry(const CVorgang& entry) {
  filling_ = true;
  const int typeId = entry.Typ == kEntryIncome     ? kIncomeTypeId
                     : entry.Typ == kEntryTransfer ? kTransferTypeId
                     : entry.Typ == kEntryConsumption ? kConsumptionTypeId
                                                      : kExpenseTypeId;
  SetChecked(typeId, true);
  ClearControl(kIncomeAmountId);
  ClearControl(kExpenseAmountId);
  // Only income uses the income field; every other type shows its amount in the expense field, the
  // same field ReadValues reads back.
  SetNumber(entry.Typ == kEntryIncome ? kIncomeAmountId : kExpenseAmountId, entry.Betrag, 2);
  SetControlText(kNameId, QString::fromStdString(entry.Bezeichnung));
  SelectCategory(kCategoryId, entry.KategorieId, 1);
  // A transfer shows its source and target accounts. Any other type shows its single booked
  // account in the from field and no target.
  SelectAccount(kFromAccountId, entry.IsTransfer() ? entry.SrcKontoId : entry.BetrKontoId);
  SelectAccount(kToAccountId, entry.IsTransfer() ? entry.TarKontoId : 0);
  SetChecked(kSpecialId, entry.Sonder != 0);
  ControlAs<CEditExt>(kDueDateId)->SetDate(entry.FaelligDatum);
  // A zero due date leaves the field empty instead of showing the zero date.
  if (entry.FaelligDatum.IsZero()) ClearControl(kDueDateId);
  ControlAs<CEditExt>(kDateId)->SetDate(entry.Datum);
  SetChecked(entry.Bestaetigt ? kConfirmedId : kUnconfirmedEntryId, true);
  filling_ = false;
  TypeChanged();
}

// The reverse of ShowEntry. The checks on these values belong to CEntryEditor::Apply, not to this
// method.
CEntryValues CEntryScreen::ReadValues() const {
  CEntryValues values;
  values.Typ = ChosenType();
  values.Betrag = Number(values.Typ == kEntryIncome ? kIncomeAmountId : kExpenseAmountId);
  values.Bezeichnung = ControlText(kNameId).toStdString();
  values.KategorieId = ChosenCategory(kCategoryId, 1);
  // The date field is normalised before it is read. An unreadable date becomes a default CDate and
  // is left to the editor's checks.
  ControlAs<CEditExt>(kDateId)->Normalise();
  values.Datum = ControlAs<CEditExt>(kDateId)->Date().value_or(CDate());
  values.Bestaetigt = IsChecked(kConfirmedId) ? 1 : 0;
  values.Sonder = IsChecked(kSpecialId) ? 1 : 0;
  const int from = ChosenAccount(kFromAccountId);
  // Only transfers fill SrcKontoId and TarKontoId; every other type fills just BetrKontoId from
  // the from-account field.
  if (values.Typ == kEntryTransfer) {
    values.SrcKontoId = from;
    values.TarKontoId = ChosenAccount(kToAccountId);
  } else {
    values.BetrKontoId = from;
  }
  return values;
}

// Does nothing outside an edit or when the field holds no readable date. Otherwise a step of -1
// moves the capture date back one day.
void CEntryScreen::StepDate(int days) {
  auto* field = ControlAs<CEditExt>(kDateId);
  const std::optional<CDate> date = field->Date();
  if (!IsEditingMode(mode_) || !date) return;
  field->SetDate(date->AddDays(days));
}

// The new entry exists in the collection before anything is typed. CancelEdit marks it deleted if
// the user gives up.
int CEntryScreen::NewEntry() {
  if (IsEditingMode(mode_)) return 0;
  mode_ = Mode::Creating;
  edited_ = &CEntryEditor(BookData()).NewScreenEntry();
  ShowEditing();
  return 1;
}

int CEntryScreen::EditEntry() {
  CVorgang* entry = EntryAt(SelectedRow());
  if (IsEditingMode(mode_) || entry == nullptr) return 0;
  mode_ = Mode::Editing;
  edited_ = entry;
  ShowEditing();
  return 1;
}

// Returns 0 and keeps the edit open both when the guarded Apply throws and when a check refused.
// Only an applied change is corrected, and after Refill the entry is searched among the new rows.
// If the filter hides the entry, the selection stays as Refill left it.
int CEntryScreen::ApplyEdit() {
  if (!IsEditingMode(mode_) || edited_ == nullptr) return 0;
  CEntryChange change;
  const CEntryValues values = ReadValues();
  const bool creating = mode_ == Mode::Creating;
  if (!RunGuarded([&] { change = CEntryEditor(BookData()).Apply(*edited_, values, creating); })) return 0;
  if (!change.applied) return 0;
  CorrectAccounts(*change.entry);
  mode_ = Mode::Browsing;
  ShowBrowsing();
  Refill();
  const auto found = std::find(listing_.rows.begin(), listing_.rows.end(), change.entry);
  if (found != listing_.rows.end()) SelectRow(static_cast<int>(found - listing_.rows.begin()));
  return 1;
}

// The planner books the corrections of confirmed balances the change
// touched, in the entry's month.
void CEntryScreen::CorrectAccounts(CVorgang& entry) {
  if (CActionPlanner* planner = BookData().Planner())
    RunGuarded([&] { planner->Run(CActionPlanner::kCorrectEntry, entry); });
}

// A dropped new entry is already in the collection, so it is marked deleted and the collection's
// index is invalidated. An existing entry is left untouched, because its values were never
// applied.
void CEntryScreen::CancelEdit() {
  if (!IsEditingMode(mode_)) return;
  if (mode_ == Mode::Creating && edited_) {
    edited_->MarkDeleted();
    BookData().Entries()->InvalidateIndex();
  }
  mode_ = Mode::Browsing;
  ShowBrowsing();
  Refill();
}

// The planner corrects the accounts after the deletion. The Deleted mode then survives
// ShowBrowsing.
int CEntryScreen::DeleteEntry() {
  CVorgang* entry = EntryAt(SelectedRow());
  if (IsEditingMode(mode_) || entry == nullptr || !EntryDeletableOnScreen(*entry)) return 0;
  RunGuarded([&] { CEntryEditor(BookData()).Delete(*entry); });
  CorrectAccounts(*entry);
  mode_ = Mode::Deleted;
  Refill();
  return 1;
}

// closed_ makes any later call, for example Escape after the close box, return true without asking
// or storing again. An open edit is settled first: Yes applies it and stays open on a refusal, No
// drops it, and Cancel stays open.
bool CEntryScreen::SaveAndClose() {
  if (closed_) return true;
  if (IsEditingMode(mode_) && edited_) {
    const int answer = QuestionString(kTakeChangesString, MessageButtons::YesNoCancel, ReadValues().Bezeichnung);
    if (answer == kAnswerYes) {
      if (ApplyEdit() == 0) return false;
    } else if (answer == kAnswerNo) {
      CancelEdit();
    } else {
      return false;
    }
  }
  // If storing fails, the screen stays open with its listing intact.
  if (!RunGuarded([this] { StoreEverything(); })) return false;
  // Storing let the deleted entries go: the list holds none of them.
  listing_ = {};
  // The model is reset together with the emptied listing, so the view reads no released rows.
  model_->Reset();
  closed_ = true;
  return true;
}

// The month states follow the settled entries; then the entries of every
// loaded month (with the corrections of their accounts) and the filter.
void CEntryScreen::StoreEverything() {
  CBookData& book = BookData();
  book.Months()->UpdateStatistics(book.MonthCollections());
  book.StoreMonths(book.CurrentBookId(), kAllLoadedMonths);
  SaveFilter();
}

// The filter is written into the screen record of the book's current month. The mask data is then
// stored for the current book.
void CEntryScreen::SaveFilter() {
  CBookData& book = BookData();
  WriteEntryFilter(Filter(), EntryScreenRecord(*book.MaskData(), book.Book().AktMonatId));
  book.MaskData()->Store(*book.Database(), book.CurrentBookId());
}

// The event is ignored first, so the window closes only through accept, once SaveAndClose agrees.
void CEntryScreen::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (SaveAndClose()) accept();
}

// Escape takes the same path; the dialog is rejected only after saving succeeded.
void CEntryScreen::reject() {
  if (SaveAndClose()) QDialog::reject();
}

// Reloading replaces the entries collection: nothing of the old one may be
// held afterwards.
void CEntryScreen::Reload() {
  if (IsEditingMode(mode_)) return;
  const CEntryFilter filter = Filter();
  int reloaded = 0;
  // A failing or empty reload keeps the old list and selection as they were.
  if (!RunGuarded([&] { reloaded = ReloadScreen(); }) || reloaded == 0) return;
  // The listing and model are emptied first, because their rows point into the old collection.
  // Contracts are then linked again, the choices refilled, and the filter read before the reload
  // shown again.
  listing_ = {};
  model_->Reset();
  CBookData& book = BookData();
  book.Entries()->LinkContracts(*book.Contracts());
  FillChoices();
  ShowFilter(filter);
  ShowBrowsing();
  Refill();
}

// The month archive drops the months that leave the loading window without
// storing them; what the user changed there is stored first.
void CEntryScreen::ChooseMonths() {
  if (IsEditingMode(mode_)) return;
  CBookData& book = BookData();
  // If storing fails, the month archive is not opened and nothing is reset.
  if (!RunGuarded([&] { book.StoreMonths(book.CurrentBookId(), kAllLoadedMonths); })) return;
  // The filter is captured before the months change and shown again afterwards.
  const CEntryFilter filter = Filter();
  listing_ = {};
  model_->Reset();
  openers_.months(this);
  book.Entries()->LinkContracts(*book.Contracts());
  FillChoices();
  ShowFilter(filter);
  Refill();
}

// After the categories screen closes, the category choices and the list are refilled, so they show
// the categories as that screen left them.
void CEntryScreen::OpenCategories() {
  openers_.categories(this);
  FillCategoryChoices();
  Refill();
}

void CEntryScreen::TakeCalculatorResult() {
  if (!IsEditingMode(mode_)) return;
  const double total = openers_.calculator(this);
  // "Abbruch" hands back 0: the amount already typed stays.
  if (total == 0.0) return;
  // The result goes into the amount field of the checked type. For example, 37.5 for an expense
  // becomes 37.50 in the expense field.
  SetNumber(ChosenType() == kEntryIncome ? kIncomeAmountId : kExpenseAmountId, total, 2);
}
