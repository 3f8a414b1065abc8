// The contract screen's details and modes: showing a record, reading the
// fields back, creating, editing, applying, deleting and closing.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeView>
#include <cmath>

#include "accounting/ContractChecks.h"
#include "accounting/ContractEdit.h"
#include "accounting/DueDates.h"
#include "accounting/screens/ContractListModel.h"
#include "accounting/screens/ContractScreen.h"
#include "model/BookData.h"
#include "model/MonthMath.h"
#include "ui/EditExt.h"
#include "ui/PellwickApplication.h"

namespace {

// The question SaveAndClose asks while a contract is being edited or created; the name typed in
// the details goes with it.
constexpr int kTakeChangesString = 119;
// The payments per year behind the entries of the cycle list; the empty
// last entry stands for none chosen.
constexpr int kPaymentsPerYear[] = {1, 2, 3, 4, 6, 12};
// Index of the empty last entry, one past the six counts; it is also the loop bound in
// PaymentsEntry and the range check in DetailValues.
constexpr int kNoPaymentsEntry = 6;

// Maps a payments-per-year count to its list entry: 4 gives entry 3 and 12 gives entry 5, while a
// count not in the table, such as 0 or 5, gives entry 6, the empty one.
int PaymentsEntry(int payments) {
  for (int entry = 0; entry < kNoPaymentsEntry; ++entry)
    if (kPaymentsPerYear[entry] == payments) return entry;
  return kNoPaymentsEntry;
}

}  // namespace

// Every handler checks filling_, so that ShowRecord and ClearDetails can set the controls without
// recomputing halfway through; ShowRecord calls UpdateTypeFields once at the end instead.
void CContractScreen::ConnectDetails() {
  for (int id : {kIncomeTypeId, kExpenseTypeId, kTransferTypeId})
    connect(ControlAs<QRadioButton>(id), &QRadioButton::toggled, this, [this](bool on) {
      // toggled also fires for the button being switched off, so without the check on `on` each
      // change of type would update twice.
      if (on && !filling_) UpdateTypeFields();
    });
  connect(ControlAs<QToolButton>(kDayCycleId), &QToolButton::toggled, this, [this] {
    if (!filling_) UpdateDerivedFields();
  });
  connect(ControlAs<QCheckBox>(kTermId), &QCheckBox::toggled, this, [this] {
    if (!filling_) UpdateDerivedFields();
  });
  connect(ControlAs<QComboBox>(kPaymentsPerYearId), &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) UpdateDerivedFields();
  });
  connect(ControlAs<QComboBox>(kFirstMonthId), &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) UpdateDerivedFields();
  });
  // The amounts, the day count and the term months recompute the share and "bis" on each
  // keystroke, not only when the field is left.
  for (int id : {kIncomeAmountId, kExpenseAmountId, kDaysId, kTermMonthsId})
    connect(ControlAs<CEditExt>(id), &CEditExt::Typed, this, [this] {
      if (!filling_) UpdateDerivedFields();
    });
  connect(ControlAs<QPushButton>(kCategoryButtonId), &QPushButton::clicked, this, &CContractScreen::ChooseCategories);
}

void CContractScreen::ShowRecord(const CVertrag& record) {
  filling_ = true;
  // Any type other than income or transfer is shown as an expense.
  const int typeId = record.Typ == kContractIncome     ? kIncomeTypeId
                     : record.Typ == kContractTransfer ? kTransferTypeId
                                                       : kExpenseTypeId;
  SetChecked(typeId, true);
  // Both amount fields are cleared first, so a field left over from the previous record never
  // stays filled; transfers use the expense field.
  ClearControl(kIncomeAmountId);
  ClearControl(kExpenseAmountId);
  SetNumber(record.Typ == kContractIncome ? kIncomeAmountId : kExpenseAmountId, record.Betrag, 2);
  SetControlText(kNameId, QString::fromStdString(record.Bezeichnung));
  SetControlText(kRecordMonthId, QString::fromStdString(MonthLabel(record.MonatId)));
  // A zero first due date leaves the field empty rather than showing a zero date.
  if (record.ErsteFaelligkeit.IsZero())
    ClearControl(kFirstDueId);
  else
    ControlAs<CEditExt>(kFirstDueId)->SetDate(record.ErsteFaelligkeit);
  SelectId(kCategoryId, record.KategorieId);
  SetChecked(kDayCycleId, record.ZahlungInTagen != 0);
  // With the day cycle, AnzZahlungen holds the days between payments (30 shows as 30 in the days
  // field) and the per-year list goes to its empty entry; otherwise it holds the payments per
  // year.
  if (record.ZahlungInTagen != 0) {
    SetNumber(kDaysId, record.AnzZahlungen, 0);
    SelectIndex(kPaymentsPerYearId, kNoPaymentsEntry);
  } else {
    ClearControl(kDaysId);
    SelectIndex(kPaymentsPerYearId, PaymentsEntry(record.AnzZahlungen));
  }
  // Stored inverted: the box is ticked when CheckErforderlich is 0, and DetailValues turns it
  // back.
  SetChecked(kDirectConfirmId, record.CheckErforderlich == 0);
  SetChecked(kTermId, record.LaufZeit != 0);
  if (record.LaufZeit != 0)
    SetNumber(kTermMonthsId, record.LaufZeitMonate, 0);
  else
    ClearControl(kTermMonthsId);
  SelectId(kFromAccountId, record.KontoId);
  SelectId(kToAccountId, record.Typ == kContractTransfer ? record.TarKontoId : 0);
  // A FirstMonat of 0 falls back to the record's own month.
  SelectMonthChoice(firstMonthChoice_, record.FirstMonat != 0 ? record.FirstMonat : record.MonatId);
  SelectIndex(kFirstMonthId, firstMonthChoice_.selected);
  // filling_ is reset before UpdateTypeFields so that this single call sets the enabling and the
  // derived fields.
  filling_ = false;
  UpdateTypeFields();
}

// The type buttons keep their state; only the fields and choices are emptied.
void CContractScreen::ClearDetails() {
  filling_ = true;
  for (int id : {kIncomeAmountId, kExpenseAmountId, kNameId, kRecordMonthId, kFirstDueId, kTermMonthsId, kDaysId,
                 kShareId, kLastMonthId})
    ClearControl(id);
  for (int id : {kCategoryId, kFromAccountId, kToAccountId, kFirstMonthId}) SelectIndex(id, -1);
  for (int id : {kTermId, kDirectConfirmId, kDayCycleId}) SetChecked(id, false);
  filling_ = false;
}

CVertragRow CContractScreen::DetailValues() const {
  // Starting from the record's row keeps every field the form does not show, such as PostenId and
  // MonatId; without a record, a default row is used.
  CVertragRow values = record_ ? static_cast<const CVertragRow&>(*record_) : CVertragRow{};
  values.Typ = IsChecked(kIncomeTypeId) ? kContractIncome : IsChecked(kTransferTypeId) ? kContractTransfer : kContractExpense;
  values.Betrag = Number(values.Typ == kContractIncome ? kIncomeAmountId : kExpenseAmountId);
  values.Bezeichnung = ControlText(kNameId).trimmed().toStdString();
  values.KategorieId = ChosenId(kCategoryId);
  values.ErsteFaelligkeit = ControlAs<CEditExt>(kFirstDueId)->Date().value_or(CDate());
  values.ZahlungInTagen = IsChecked(kDayCycleId) ? 1 : 0;
  const int entry = SelectedIndex(kPaymentsPerYearId);
  // Days from the days field with the day cycle, otherwise the count behind the chosen entry; the
  // empty entry or no selection (-1) gives 0.
  values.AnzZahlungen = values.ZahlungInTagen != 0            ? static_cast<int>(Number(kDaysId))
                        : entry >= 0 && entry < kNoPaymentsEntry ? kPaymentsPerYear[entry]
                                                                 : 0;
  values.CheckErforderlich = IsChecked(kDirectConfirmId) ? 0 : 1;
  values.LaufZeit = IsChecked(kTermId) ? 1 : 0;
  values.LaufZeitMonate = values.LaufZeit != 0 ? static_cast<int>(Number(kTermMonthsId)) : 0;
  values.KontoId = ChosenId(kFromAccountId);
  values.TarKontoId = values.Typ == kContractTransfer ? ChosenId(kToAccountId) : 0;
  values.FirstMonat = ChosenMonth(kFirstMonthId, firstMonthChoice_);
  // Any cycle but 12 a year sets Rueckstellung: quarterly (4) gives 1, monthly (12) gives 0, and
  // the day cycle always gives 1.
  values.Rueckstellung = values.ZahlungInTagen != 0 || values.AnzZahlungen != 12 ? 1 : 0;
  // Computed only when a term is ticked with a positive month count; 0 otherwise, which
  // UpdateDerivedFields shows as "unbegrenzt".
  values.LastMonat = values.LaufZeit != 0 && values.LaufZeitMonate > 0 ? LastMonatOfTerm(values) : 0;
  return values;
}

// "Durchschnittsbetrag" (the monthly share, as a positive amount beside the
// payment), "bis" and the cycle's field.
void CContractScreen::UpdateDerivedFields() {
  // The days field and the per-year list swap places; the label's text and buddy follow, so its
  // shortcut reaches the visible control.
  const bool days = IsChecked(kDayCycleId);
  ShowControl(kDaysId, days);
  ShowControl(kPaymentsPerYearId, !days);
  if (auto* label = findChild<QLabel*>("cycleLabel")) {
    label->setText(QString::fromUtf8(days ? "Zahlung alle x Tage:" : "Zahlungen pro Jahr:"));
    label->setBuddy(Control(days ? kDaysId : kPaymentsPerYearId));
  }
  // With no record being edited and no row selected there is nothing to derive from.
  if (!record_ && !SelectedRecord()) {
    ClearControl(kShareId);
    ClearControl(kLastMonthId);
    return;
  }
  // Read from the form rather than from the stored record, so the share and "bis" follow edits
  // that are not yet applied.
  const CVertragRow values = DetailValues();
  // The share stays empty for 12 payments a year, for no entry chosen, and for a day cycle without
  // a positive day count; every other cycle shows MonthlyShare made positive.
  const bool monthly = values.ZahlungInTagen == 0 && (values.AnzZahlungen == 12 || values.AnzZahlungen == 0);
  if (monthly || (values.ZahlungInTagen != 0 && values.AnzZahlungen <= 0))
    ClearControl(kShareId);
  else
    SetNumber(kShareId, std::fabs(MonthlyShare(values)), 2);
  const std::string last = values.LastMonat != 0 ? MonthLabel(values.LastMonat) : "unbegrenzt";
  SetControlText(kLastMonthId, QString::fromStdString(last));
  // EnableDetails always disables the term months; they are enabled again here only while editing
  // with the term ticked.
  EnableControl(kTermMonthsId, mode_ != Mode::Browsing && values.LaufZeit != 0);
}

void CContractScreen::UpdateTypeFields() {
  const bool editing = mode_ != Mode::Browsing;
  const bool income = IsChecked(kIncomeTypeId);
  const bool transfer = IsChecked(kTransferTypeId);
  const int shown = income ? kIncomeAmountId : kExpenseAmountId;
  const int other = income ? kExpenseAmountId : kIncomeAmountId;
  // Switching type while editing moves the amount: an expense of 50,00 switched to income finds
  // the income field empty, copies 50,00 into it and clears the expense field. From transfer to
  // expense both use the same field, so nothing moves.
  if (editing && ControlText(shown).isEmpty() && !ControlText(other).isEmpty()) {
    SetControlText(shown, ControlText(other));
    ClearControl(other);
  }
  EnableControl(kIncomeAmountId, editing && income);
  EnableControl(kExpenseAmountId, editing && !income);
  EnableControl(kToAccountId, editing && transfer);
  if (!transfer) SelectIndex(kToAccountId, -1);
  if (auto* label = findChild<QLabel*>("fromAccountLabel"))
    label->setText(QString::fromUtf8(income ? "auf Konto" : "von Konto"));
  UpdateDerivedFields();
}

// The amounts, the to-account and the term months always start disabled here; UpdateTypeFields and
// UpdateDerivedFields then enable them by type and term.
void CContractScreen::EnableDetails(bool enabled) {
  for (int id : {kIncomeTypeId, kExpenseTypeId, kTransferTypeId, kNameId, kCategoryId, kCategoryButtonId,
                 kFirstMonthId, kFirstDueId, kTermId, kDayCycleId, kPaymentsPerYearId, kDaysId, kDirectConfirmId,
                 kFromAccountId})
    EnableControl(id, enabled);
  for (int id : {kIncomeAmountId, kExpenseAmountId, kToAccountId, kTermMonthsId}) EnableControl(id, false);
  // The category button needs a category-screen callback as well.
  EnableControl(kCategoryButtonId, enabled && categoryScreen_);
  EnableControl(kRecordMonthId, true);
  EnableControl(kShareId, true);
}

void CContractScreen::ShowBrowsing() {
  // Browsing is set and record_ dropped before ShowRecord, so the type and derived updates it
  // triggers leave every field read-only.
  mode_ = Mode::Browsing;
  record_ = nullptr;
  EnableDetails(false);
  list_->setEnabled(true);
  for (int id : {kCurrentOnlyId, kCategoryFilterId, kAccountFilterId, kDueUntilId}) EnableControl(id, true);
  ShowFilter();
  if (CVertrag* selected = SelectedRecord())
    ShowRecord(*selected);
  else
    ClearDetails();
  UpdateButtons();
}

// Needs record_ set and mode_ already Editing or Creating, since ShowRecord's updates enable
// fields by mode; the list and filter are locked so the selection cannot change underneath.
void CContractScreen::ShowEditing() {
  EnableDetails(true);
  list_->setEnabled(false);
  for (int id : {kCurrentOnlyId, kFromId, kToId, kMonthsButtonId, kByMonthsId, kByContractsId, kCategoryFilterId,
                 kAccountFilterId, kDueUntilId, kDueEndId, kDueCountId, kDueUnitId})
    EnableControl(id, false);
  ShowRecord(*record_);
  UpdateButtons();
  // The form starts top left, with the type; Tab goes on to the amount.
  for (int id : {kIncomeTypeId, kExpenseTypeId, kTransferTypeId})
    if (IsChecked(id)) Control(id)->setFocus(Qt::TabFocusReason);
}

// While editing, the edit and delete buttons act as OK and cancel and are always enabled; while
// browsing they need a selected row.
void CContractScreen::UpdateButtons() {
  const bool browsing = mode_ == Mode::Browsing;
  SetControlText(kEditId, QString::fromUtf8(browsing ? "Eintrag\nbearbeiten" : "Eintrag\nOK"));
  SetControlText(kDeleteId, QString::fromUtf8(browsing ? "Eintrag\nlöschen" : "Eintrag\nabbrechen"));
  const bool selected = browsing && SelectedRecord();
  EnableControl(kEditId, !browsing || selected);
  EnableControl(kDeleteId, !browsing || selected);
  EnableControl(kNewId, browsing);
  EnableControl(kReloadId, browsing);
}

int CContractScreen::NewContract() {
  if (mode_ != Mode::Browsing) return 0;
  CVertrag* made = nullptr;
  // A guarded failure or a null record leaves the screen browsing and returns 0.
  if (!RunGuarded([&] { made = &NewScreenContract(BookData(), opening_.importRecord); }) || !made) return 0;
  record_ = made;
  mode_ = Mode::Creating;
  ShowEditing();
  return 1;
}

int CContractScreen::EditContract() {
  CVertrag* record = SelectedRecord();
  if (mode_ != Mode::Browsing || !record) return 0;
  record_ = record;
  mode_ = Mode::Editing;
  ShowEditing();
  return 1;
}

int CContractScreen::ApplyDetails() {
  if (mode_ == Mode::Browsing || !record_) return 0;
  const bool isNew = mode_ == Mode::Creating;
  bool applied = false;
  // Kept in a local, since the lambda runs while record_ is still set; on refusal the screen stays
  // in editing with the form as it was typed.
  CVertrag* record = record_;
  if (!RunGuarded([&] { applied = ApplyContractEdit(BookData(), *record, DetailValues(), isNew); }) || !applied)
    return 0;
  if (isNew && opening_.importRecord) newPostenId_ = record->PostenId;
  // The ids are taken before FillList rebuilds the rows, so the applied contract can be found and
  // selected again.
  const int postenId = record->PostenId;
  const int monthId = record->MonatId;
  mode_ = Mode::Browsing;
  record_ = nullptr;
  FillList();
  SelectRow(model_->RowOf(postenId, monthId));
  ShowBrowsing();
  return 1;
}

// The details were never written into the record; a new one goes again.
void CContractScreen::CancelEdit() {
  // An edited record was never changed, so only a new one has to be taken out of the book's
  // contract list.
  if (mode_ == Mode::Creating && record_) BookData().Contracts()->Remove(*record_);
  record_ = nullptr;
  ShowBrowsing();
}

int CContractScreen::DeleteContract() {
  CVertrag* record = SelectedRecord();
  if (mode_ != Mode::Browsing || !record) return 0;
  const int postenId = record->PostenId;
  int deleted = 0;
  // The list is refilled and browsing shown even when the guarded call fails, and the result is
  // returned as it stands.
  RunGuarded([&] { deleted = DeleteContractCompletely(BookData(), postenId); });
  FillList();
  ShowBrowsing();
  return deleted;
}

bool CContractScreen::SaveAndClose() {
  // A second call returns true at once, without asking or storing again.
  if (closed_) return true;
  if (mode_ != Mode::Browsing && record_) {
    const int answer = QuestionString(kTakeChangesString, MessageButtons::YesNoCancel, DetailValues().Bezeichnung);
    if (answer == kAnswerYes) {
      // If the check refuses the details, the screen stays open in editing.
      if (!ApplyDetails()) return false;
    } else if (answer == kAnswerNo) {
      CancelEdit();
    } else {
      return false;
    }
  }
  // A failed store keeps the screen open and leaves closed_ unset, so closing can be tried again.
  if (!RunGuarded([] { StoreContractScreen(BookData()); })) return false;
  closed_ = true;
  return true;
}

void CContractScreen::Reload() {
  // A pending edit is dropped before reloading.
  if (mode_ != Mode::Browsing) CancelEdit();
  int reloaded = 0;
  if (!RunGuarded([&] { reloaded = ReloadScreen(); }) || !reloaded) return;
  // The choices, filter, list and details are rebuilt in this order, each from the freshly loaded
  // book.
  BeginContractScreen(BookData());
  FillMonthChoices();
  FillNameChoices();
  ShowFilter();
  FillList();
  ShowBrowsing();
}

void CContractScreen::ChooseCategories() {
  if (!categoryScreen_) return;
  categoryScreen_();
  // The category choices are refilled so any categories changed there show up.
  FillNameChoices();
}
