// The account screen's details and its modes: browsing, editing a record,
// creating an account, and closing.

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

#include "accounting/screens/AccountListModel.h"
#include "accounting/screens/AccountScreen.h"
#include "model/BookData.h"
#include "model/Clock.h"
#include "model/Messages.h"
#include "model/MonthMath.h"
#include "model/planner/ActionPlanner.h"
#include "storage/StrFormat.h"
#include "ui/EditExt.h"
#include "ui/PellwickApplication.h"

namespace {

// Same helper as in AccountScreen.cpp: fixes the geometry and returns the widget with its own
// type.
template <class Widget>
Widget* Placed(Widget* widget, int left, int top, int width, int height) {
  widget->setGeometry(left, top, width, height);
  return widget;
}

// Two-digit day and month and a four-digit year, separated by dots.
QString DateText(const CDate& date) {
  const CDate::CYmd day = date.ToYmd();
  return QString::fromStdString(StrFormat("%02d.%02d.%04d", day.day, day.month, day.year));
}

// The controls a record's editing opens; the rest only show.
constexpr int kEditableDetails[] = {
    CAccountScreen::kNameId,          CAccountScreen::kBalanceId,         CAccountScreen::kBalanceConfirmedId,
    CAccountScreen::kBalanceUnconfirmedId, CAccountScreen::kCorrectionId, CAccountScreen::kFirstMonthId,
    CAccountScreen::kLastMonthCheckId, CAccountScreen::kCheckRequiredId,   CAccountScreen::kActiveId,
    CAccountScreen::kMainAccountId,   CAccountScreen::kCalcInterestId,    CAccountScreen::kConditionsId,
    CAccountScreen::kIbanId};

}  // namespace

// The label helper attaches each label to its field as its buddy, and the readOnly helper creates
// and registers a read-only CEditExt. Group boxes are unregistered frames. The confirmation pair
// and the month-end pair are checkable buttons in exclusive button groups, so each pair acts as
// one two-way switch.
void CAccountScreen::CreateDetails() {
  const auto label = [this](const char* text, int left, int top, int width, QWidget* buddy) {
    Placed(new QLabel(QString::fromUtf8(text), this), left, top, width, 24)->setBuddy(buddy);
  };
  const auto readOnly = [this](int id, int left, int top, int width) {
    auto* field = Placed(new CEditExt(this), left, top, width, 24);
    field->setReadOnly(true);
    RegisterControl(id, field);
    return field;
  };
  Placed(new QGroupBox("Kontobeschreibung", this), 10, 432, 330, 90);
  auto* name = Placed(new CEditExt(this), 110, 454, 220, 24);
  label("Bezeichnung", 20, 454, 88, name);
  RegisterControl(kNameId, name);
  label("Monat", 20, 486, 88, readOnly(kMonthId, 110, 486, 160));

  Placed(new QGroupBox("Stand Monatsanfang", this), 10, 528, 330, 90);
  auto* balance = Placed(new CEditExt(this), 110, 550, 120, 24);
  balance->setAlignment(Qt::AlignRight);
  label("Stand", 20, 550, 88, balance);
  RegisterControl(kBalanceId, balance);
  auto* confirmation = new QButtonGroup(this);
  for (const auto& [id, text, left] : {std::tuple{kBalanceConfirmedId, "bestätigt", 110},
                                       std::tuple{kBalanceUnconfirmedId, "unbestätigt", 220}}) {
    auto* button = Placed(new QPushButton(QString::fromUtf8(text), this), left, 584, 104, 26);
    button->setCheckable(true);
    button->setAutoDefault(false);
    confirmation->addButton(button);
    RegisterControl(id, button);
  }
  RegisterControl(kCorrectionId, Placed(new QCheckBox("Korrektur", this), 240, 550, 96, 24));

  Placed(new QGroupBox("aktuelle Information", this), 10, 624, 330, 70);
  label("Stand am:", 20, 652, 80, readOnly(kTodayId, 110, 652, 100));
  readOnly(kTodayBalanceId, 216, 652, 114)->setAlignment(Qt::AlignRight);
  // This field has no label of its own, so it is given an accessible name.
  Control(kTodayBalanceId)->setAccessibleName("Stand am Tag");

  Placed(new QGroupBox(QString::fromUtf8("Gültigkeit"), this), 350, 432, 320, 90);
  auto* firstMonth = Placed(new QComboBox(this), 470, 454, 190, 24);
  label("erster Monat", 360, 454, 108, firstMonth);
  RegisterControl(kFirstMonthId, firstMonth);
  RegisterControl(kLastMonthCheckId, Placed(new QCheckBox("letzter Monat", this), 360, 486, 108, 24));
  // The spin's values are month ids; CMonthSpinBox shows them as month labels.
  auto* lastMonth = Placed(new CMonthSpinBox(this), 470, 486, 190, 24);
  lastMonth->setAccessibleName("letzter Monat");
  RegisterControl(kLastMonthId, lastMonth);

  Placed(new QGroupBox("Stand Monatsende", this), 350, 528, 320, 90);
  auto* monthEnd = new QButtonGroup(this);
  for (const auto& [id, text, left] : {std::tuple{kCurrentResultId, "aktuell", 360},
                                       std::tuple{kExpectedResultId, "voraussichtl.", 460}}) {
    auto* button = Placed(new QPushButton(text, this), left, 550, 96, 26);
    button->setCheckable(true);
    button->setAutoDefault(false);
    monthEnd->addButton(button);
    RegisterControl(id, button);
  }
  label("Ergebnis", 360, 584, 70, readOnly(kResultId, 430, 584, 100));
  Control(kResultId)->setAccessibleName("Ergebnis");
  readOnly(kEndBalanceId, 536, 584, 124)->setAccessibleName("Stand Monatsende");
  // readOnly created these controls as CEditExt, which is what the casts rely on.
  static_cast<CEditExt*>(Control(kResultId))->setAlignment(Qt::AlignRight);
  static_cast<CEditExt*>(Control(kEndBalanceId))->setAlignment(Qt::AlignRight);

  Placed(new QGroupBox("Optionen", this), 350, 624, 320, 70);
  RegisterControl(kCheckRequiredId,
                  Placed(new QCheckBox(QString::fromUtf8("Bestätigung erforderlich"), this), 360, 642, 200, 22));
  RegisterControl(kActiveId, Placed(new QCheckBox("Konto aktiv", this), 360, 666, 120, 22));
  RegisterControl(kMainAccountId, Placed(new QCheckBox("Hauptkonto", this), 500, 666, 120, 22));

  Placed(new QGroupBox("Zinsen", this), 680, 432, 210, 150);
  RegisterControl(kCalcInterestId, Placed(new QCheckBox("Berechnung", this), 690, 454, 190, 22));
  auto* conditions = Placed(new QPushButton("Konditionen", this), 690, 482, 190, 28);
  conditions->setAutoDefault(false);
  RegisterControl(kConditionsId, conditions);
  label("diesen Monat:", 690, 516, 190, readOnly(kMonthInterestId, 690, 542, 190));
  static_cast<CEditExt*>(Control(kMonthInterestId))->setAlignment(Qt::AlignRight);

  // Statements that name this IBAN are booked to the account.
  Placed(new QGroupBox("Kontoauszug", this), 680, 588, 210, 106);
  auto* iban = Placed(new CEditExt(this), 690, 636, 190, 24);
  label("IBAN", 690, 610, 190, iban);
  RegisterControl(kIbanId, iban);
}

void CAccountScreen::ConnectDetails() {
  // The confirmation buttons write only into the edited copy; the stored record changes first in
  // Apply. With no edit open, a click changes nothing.
  connect(ControlAs<QPushButton>(kBalanceConfirmedId), &QPushButton::clicked, this, [this] {
    if (edited_) edited_->Bestaetigt = 1;
  });
  connect(ControlAs<QPushButton>(kBalanceUnconfirmedId), &QPushButton::clicked, this, [this] {
    if (edited_) edited_->Bestaetigt = 0;
  });
  connect(ControlAs<QCheckBox>(kCorrectionId), &QCheckBox::toggled, this, &CAccountScreen::CorrectionToggled);
  connect(ControlAs<QCheckBox>(kMainAccountId), &QCheckBox::clicked, this, &CAccountScreen::MainAccountClicked);
  connect(ControlAs<QCheckBox>(kCalcInterestId), &QCheckBox::toggled, this, &CAccountScreen::CalcInterestToggled);
  connect(ControlAs<QPushButton>(kConditionsId), &QPushButton::clicked, this, &CAccountScreen::OpenConditions);
  // Ticking shows the edited record's last month, or the book's last existing month when the
  // record has none; unticking shows "unbegrenzt". The filling_ guard matters because
  // ShowLastMonth sets this check box itself.
  connect(ControlAs<QCheckBox>(kLastMonthCheckId), &QCheckBox::toggled, this, [this](bool on) {
    if (filling_ || !edited_) return;
    const int last = edited_->LastMonatId != 0 ? edited_->LastMonatId : BookData().Book().LastExistMonatId;
    ShowLastMonth(on ? last : 0, true);
  });
  // expectedResult_ stays set across selection changes, so the choice holds for every record shown
  // afterwards.
  for (int id : {kCurrentResultId, kExpectedResultId})
    connect(ControlAs<QPushButton>(id), &QPushButton::clicked, this, [this, id] {
      expectedResult_ = id == kExpectedResultId;
      ShowMonthEnd();
    });
  // Leaving the balance field recomputes the end balance from the balance as typed.
  connect(ControlAs<CEditExt>(kBalanceId), &CEditExt::Left, this, &CAccountScreen::ShowMonthEnd);
}

// In an exclusive group the checked button refuses to be unchecked on its own. When switching to
// unconfirmed, the second call is the one that moves the check.
void CAccountScreen::ShowBalanceConfirmation(bool confirmed) {
  ControlAs<QPushButton>(kBalanceConfirmedId)->setChecked(confirmed);
  ControlAs<QPushButton>(kBalanceUnconfirmedId)->setChecked(!confirmed);
}

// A value of 0 means no last month: the range collapses to 0..0 and the spin shows its special
// text. Otherwise the range covers the book's existing months, widened to include lastMonthId;
// existing months 100..130 with a last month of 95 give 95..130. The special text is cleared first
// so the minimum shows as a month label. filling_ keeps the check box handler from reacting to
// SetChecked.
void CAccountScreen::ShowLastMonth(int lastMonthId, bool enabled) {
  auto* spin = ControlAs<CMonthSpinBox>(kLastMonthId);
  filling_ = true;
  SetChecked(kLastMonthCheckId, lastMonthId != 0);
  if (lastMonthId == 0) {
    spin->setSpecialValueText("unbegrenzt");
    spin->setRange(0, 0);
  } else {
    const CHaushaltsbuchRow& book = BookData().Book();
    spin->setSpecialValueText(QString());
    spin->setRange(std::min(book.FirstExistMonatId, lastMonthId), std::max(book.LastExistMonatId, lastMonthId));
    spin->setValue(lastMonthId);
  }
  spin->setEnabled(enabled && lastMonthId != 0);
  filling_ = false;
}

void CAccountScreen::ShowMonthEnd() {
  ControlAs<QPushButton>(kCurrentResultId)->setChecked(!expectedResult_);
  ControlAs<QPushButton>(kExpectedResultId)->setChecked(expectedResult_);
  const CAccountRow* row = model_->Row(SelectedRow());
  const CBestandsdaten* record = record_ ? record_ : (row ? row->record : nullptr);
  if (!record) {
    ClearControl(kResultId);
    ClearControl(kEndBalanceId);
    return;
  }
  const double result = AccountMonthResult(*record, expectedResult_);
  const double start = mode_ == Mode::Browsing ? record->Betrag : Number(kBalanceId);
  SetNumber(kResultId, result, 2);
  SetNumber(kEndBalanceId, start + result, 2);
}

void CAccountScreen::ShowInterest() {
  // The edited copy is read through its row base. Without an edit open, the selected row's record
  // is used instead.
  const CBestandsdatenRow* values = edited_ ? static_cast<const CBestandsdatenRow*>(&*edited_) : nullptr;
  if (!values) {
    const CAccountRow* row = model_->Row(SelectedRow());
    values = row ? row->record : nullptr;
  }
  // filling_ keeps CalcInterestToggled from reacting to this SetChecked.
  filling_ = true;
  SetChecked(kCalcInterestId, values && values->CalcZins != 0);
  filling_ = false;
  if (values && values->CalcZins != 0)
    SetNumber(kMonthInterestId, values->ZinsenMonat, 2);
  else
    ClearControl(kMonthInterestId);
}

// When ShowRecord runs during an edit it passes record_, so today's balance comes from the stored
// record, not from the fields.
void CAccountScreen::ShowToday(const CBestandsdaten& record) {
  const CDate today = Today();
  SetControlText(kTodayId, DateText(today));
  SetNumber(kTodayBalanceId, BalanceOnDay(Context(), record, today), 2);
}

// filling_ covers the fields set here and is cleared before ShowLastMonth, which sets its own
// guard. The first-month choice starts at the earlier of the book's first existing month and the
// record's first month, so an older first month can still be selected; a first month of 0 leaves
// no selection. The correction box shows correction_, not a field of the record. The main-account
// box compares the record with the book's HauptKontoId.
void CAccountScreen::ShowRecord(const CBestandsdaten& record) {
  filling_ = true;
  SetControlText(kNameId, QString::fromStdString(record.Bezeichnung));
  SetControlText(kIbanId, QString::fromStdString(record.IBAN));
  SetControlText(kMonthId, QString::fromStdString(MonthLabel(record.MonatId)));
  SetNumber(kBalanceId, record.Betrag, 2);
  ShowBalanceConfirmation(record.Bestaetigt != 0);
  SetChecked(kCorrectionId, correction_.IsOn());
  const CHaushaltsbuchRow& book = BookData().Book();
  firstMonthChoice_ = ::FillMonthChoice(*BookData().Months(), std::min(book.FirstExistMonatId, record.FirstMonatId),
                                        book.LastExistMonatId);
  SelectMonthChoice(firstMonthChoice_, record.FirstMonatId);
  if (record.FirstMonatId == 0) firstMonthChoice_.selected = -1;
  FillMonthChoice(kFirstMonthId, firstMonthChoice_);
  SetChecked(kCheckRequiredId, record.CheckErforderlich != 0);
  SetChecked(kActiveId, record.KontoAktiv != 0);
  SetChecked(kMainAccountId, book.HauptKontoId == record.PostenId);
  filling_ = false;
  ShowLastMonth(record.LastMonatId, mode_ != Mode::Browsing);
  ShowToday(record_ ? *record_ : record);
  ShowMonthEnd();
  ShowInterest();
}

// The check boxes are cleared under filling_ so their handlers stay quiet. ShowLastMonth(0, false)
// shows "unbegrenzt" with the spin disabled.
void CAccountScreen::ClearDetails() {
  for (int id : {kNameId, kIbanId, kMonthId, kBalanceId, kTodayId, kTodayBalanceId, kResultId, kEndBalanceId,
                 kMonthInterestId})
    ClearControl(id);
  filling_ = true;
  for (int id : {kCorrectionId, kCheckRequiredId, kActiveId, kMainAccountId, kCalcInterestId}) SetChecked(id, false);
  ControlAs<QComboBox>(kFirstMonthId)->clear();
  filling_ = false;
  ShowLastMonth(0, false);
}

void CAccountScreen::EnableDetails(bool enabled) {
  for (int id : kEditableDetails) EnableControl(id, enabled);
  // The last-month spin is not in kEditableDetails; it opens only when its check box is also
  // ticked.
  Control(kLastMonthId)->setEnabled(enabled && IsChecked(kLastMonthCheckId));
}

void CAccountScreen::SelectionChanged() {
  // Outside browsing the details show the edited copy, and a selection event must not overwrite
  // them.
  if (mode_ != Mode::Browsing) return;
  const CAccountRow* row = model_->Row(SelectedRow());
  if (row && row->record)
    ShowRecord(*row->record);
  else
    ClearDetails();
  // Editing needs an account record in the row; deleting only needs a nonzero account id.
  EnableControl(kEditId, row && row->record);
  EnableControl(kDeleteId, row && row->postenId != 0);
}

void CAccountScreen::ShowBrowsing() {
  // record_ and edited_ are cleared before SelectionChanged, so ShowMonthEnd and ShowInterest fall
  // back to the selected row.
  mode_ = Mode::Browsing;
  record_ = nullptr;
  edited_.reset();
  correction_ = CAccountCorrectionMode();
  interestEdited_ = false;
  SetControlText(kEditId, "Eintrag\nbearbeiten");
  SetControlText(kDeleteId, QString::fromUtf8("Eintrag\nlöschen"));
  EnableControl(kNewId, true);
  EnableControl(kSaveId, true);
  EnableControl(kReloadId, true);
  list_->setEnabled(true);
  EnableDetails(false);
  SelectionChanged();
}

// The list is disabled so the selection cannot move during an edit. Save stays enabled because
// SaveAndClose first asks how to finish the edit.
void CAccountScreen::ShowEditingMode() {
  SetControlText(kEditId, "Eintrag\nOK");
  SetControlText(kDeleteId, "Eintrag\nabbrechen");
  EnableControl(kEditId, true);
  EnableControl(kDeleteId, true);
  EnableControl(kNewId, false);
  EnableControl(kReloadId, false);
  list_->setEnabled(false);
  EnableDetails(true);
  Control(kNameId)->setFocus();
}

// record_ points at the record in the accounts list; all edits go to the copy in edited_ until
// Apply. mode_ is set before ShowRecord so the last-month spin opens and ShowMonthEnd reads the
// typed balance.
void CAccountScreen::StartEditing(CBestandsdaten& record, Mode mode) {
  mode_ = mode;
  record_ = &record;
  edited_.emplace(record);
  correction_ = CAccountCorrectionMode();
  interestEdited_ = false;
  ShowRecord(*edited_);
  ShowEditingMode();
}

void CAccountScreen::Edit() {
  const CAccountRow* row = model_->Row(SelectedRow());
  if (mode_ != Mode::Browsing || !row || !row->record) return;
  StartEditing(*row->record, Mode::Editing);
}

// NewAccount adds the record to the accounts list at once, for the current month. Cancel marks it
// deleted again.
void CAccountScreen::New() {
  if (mode_ != Mode::Browsing) return;
  CBookData& bookData = BookData();
  const CHaushaltsbuchRow& book = bookData.Book();
  CBestandsdaten& account =
      bookData.Accounts()->NewAccount(*bookData.Database(), bookData.CurrentBookId(), book.AktMonatId, book.FirstLoadMonatId);
  StartEditing(account, Mode::Creating);
}

// Requires an open edit (edited_ set). The IBAN is trimmed, and an unticked last month is stored
// as 0.
void CAccountScreen::TakeFields() {
  CBestandsdaten& edited = *edited_;
  edited.Bezeichnung = ControlText(kNameId).toStdString();
  edited.IBAN = ControlText(kIbanId).trimmed().toStdString();
  edited.Betrag = Number(kBalanceId);
  edited.FirstMonatId = ChosenMonth(kFirstMonthId, firstMonthChoice_);
  edited.LastMonatId = IsChecked(kLastMonthCheckId) ? ControlAs<CMonthSpinBox>(kLastMonthId)->value() : 0;
  edited.CheckErforderlich = IsChecked(kCheckRequiredId) ? 1 : 0;
  edited.KontoAktiv = IsChecked(kActiveId) ? 1 : 0;
  edited.CalcZins = IsChecked(kCalcInterestId) ? 1 : 0;
}

// While browsing there is nothing to apply, so it reports success. The account and month ids are
// saved before ShowBrowsing clears record_. After FillList they select the applied record, which
// for a new account had no row before.
bool CAccountScreen::Apply() {
  if (mode_ == Mode::Browsing || !record_) return true;
  TakeFields();
  correction_.AskToFinish(*edited_);
  if (!ApplyEditedAccount(BookData(), *record_, *edited_, interestEdited_, mode_ == Mode::Creating)) {
    ShowRecord(*edited_);  // with what the checks restored
    return false;
  }
  const int postenId = record_->PostenId;
  const int monthId = record_->MonatId;
  ShowBrowsing();
  FillList();
  SelectRow(model_->RowOf(postenId, monthId));
  return true;
}

void CAccountScreen::Cancel() {
  // A new account exists in the accounts list from New onwards, so cancelling it marks it deleted.
  // Changes to an existing account lived only in edited_ and simply go away.
  if (mode_ == Mode::Creating && record_) record_->MarkDeleted();
  ShowBrowsing();
  FillList();
}

bool CAccountScreen::Delete() {
  const CAccountRow* row = model_->Row(SelectedRow());
  if (mode_ != Mode::Browsing || !row || row->postenId == 0) return false;
  const bool deleted = DeleteAccountCompletely(BookData(), row->postenId) != 0;
  if (deleted) {
    // The current index is cleared before FillList so that it does not look for the deleted
    // account's row.
    list_->setCurrentIndex(QModelIndex());
    FillList();
    SelectionChanged();
  }
  return deleted;
}

// Switching the correction on or off through correction_ can change Bestaetigt in the copy, so the
// confirmation buttons are shown again afterwards.
void CAccountScreen::CorrectionToggled(bool on) {
  if (filling_ || !edited_) return;
  if (on)
    correction_.SwitchOn(*edited_);
  else
    correction_.Finish(*edited_);
  ShowBalanceConfirmation(edited_->Bestaetigt != 0);
}

// Ticking asks ChooseMainAccount, and its result decides the box. Either way the box is set back
// to the actual outcome.
void CAccountScreen::MainAccountClicked(bool checked) {
  if (filling_ || !edited_) return;
  CBookData& bookData = BookData();
  const bool main = checked ? ChooseMainAccount(*bookData.Database(), bookData.Book(), edited_->PostenId)
                            : bookData.Book().HauptKontoId == edited_->PostenId;
  // The book always keeps a main account: unticking it changes nothing.
  SetChecked(kMainAccountId, main);
}

// The month's interest is recomputed for the edited copy from the stored record as soon as the box
// changes.
void CAccountScreen::CalcInterestToggled(bool on) {
  if (filling_ || !edited_ || !record_) return;
  edited_->CalcZins = on ? 1 : 0;
  edited_->ZinsenMonat = EditedMonthInterest(Context(), *record_, *edited_);
  ShowInterest();
}

// TakeFields runs first so the interest screen sees the values as typed. interestEdited_ is set
// only when the opener reports a change, and Apply passes it on.
void CAccountScreen::OpenConditions() {
  if (!edited_ || !record_) return;
  TakeFields();
  if (!interestOpener_(*edited_, this)) return;
  interestEdited_ = true;
  edited_->ZinsenMonat = EditedMonthInterest(Context(), *record_, *edited_);
  ShowInterest();
}

void CAccountScreen::Reload() {
  if (mode_ != Mode::Browsing) return;
  // A result of 0 from ReloadScreen leaves the screen as it is.
  if (ReloadScreen() == 0) return;
  // The model's rows hold pointers to account records (row->record), so they are dropped before
  // the accounts are recomputed.
  model_->SetOverview({});
  if (CActionPlanner* planner = BookData().Planner()) planner->Questions().Clear();
  Recompute(Context(), kAllAccounts, kFromFirstLoadedMonth);
  FillList();
  ShowBrowsing();
}

// Yes applies, which a check can refuse and so leave editing open. No cancels. Any other answer
// keeps editing.
void CAccountScreen::FinishEditing() {
  if (mode_ == Mode::Browsing) return;
  const int answer = QuestionString(119, MessageButtons::YesNoCancel, ControlText(kNameId).toStdString());
  if (answer == kAnswerYes)
    Apply();
  else if (answer == kAnswerNo)
    Cancel();
}

// Both the close box and Escape end up here. closing_ makes a second call return once accept() has
// been reached. If editing is still open after FinishEditing, closing stops. Account changes and
// the filter are stored inside RunGuarded; if that fails the dialog stays open. The filter goes
// into the screen's existing mask, or into a new one.
void CAccountScreen::SaveAndClose() {
  if (closing_) return;
  if (mode_ != Mode::Browsing) {
    FinishEditing();
    if (mode_ != Mode::Browsing) return;  // cancelled, or a check refused the change
  }
  const bool saved = RunGuarded([this] {
    CBookData& bookData = BookData();
    const int bookId = bookData.CurrentBookId();
    StoreAccountChanges(bookData);
    CMaskDataList& masks = *bookData.MaskData();
    CMaskData* record = masks.FindMask(kAccountScreenId);
    WriteAccountFilter(filter_, record ? *record : masks.NewMask(kAccountScreenId));
    masks.Store(*bookData.Database(), bookId);
  });
  if (!saved) return;
  closing_ = true;
  accept();
}
