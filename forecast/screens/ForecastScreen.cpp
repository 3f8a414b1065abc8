/*
 * Edits forecast items beside a month or day chart of the booked past and the forecast. The
 * constructor builds projection_ over the two charts and session_ over the book and projection_.
 * Every change goes through session_, after which ShowState redraws the computed figures, the last
 * forecast month and the selection. The list's selection fills the form. "Eintrag bearbeiten"
 * begins an edit that locks navigation until "OK" applies it or "abbrechen" cancels it. filling_
 * marks programmatic writes so their signals do nothing, selected_ holds the item the form shows,
 * and closing goes through StoreOnClosing, which may refuse.
 */
#include "forecast/screens/ForecastScreen.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeView>
#include <array>
#include <cmath>

#include "forecast/AnalysisPrint.h"
#include "forecast/AnalysisRows.h"
#include "forecast/chart/ChartLayout.h"
#include "forecast/screens/ChartWidget.h"
#include "forecast/screens/ForecastTreeModel.h"
#include "model/BookData.h"
#include "model/Messages.h"
#include "print/PrintTable.h"
#include "ui/EditExt.h"
#include "ui/Icons.h"
#include "ui/PellwickApplication.h"

namespace {

// Control table bound in InitDialog. Each up-down and read-only row shares its last number with
// the field it belongs to.
constexpr std::array<CControlDescriptor, 30> kForecastControls = {{
    {CGraphScreen::kVonId, ControlKind::DropDown, FieldType::Text, 0, "erster Monat der Datenbasis", 11401},
    {CGraphScreen::kBisId, ControlKind::DropDown, FieldType::Text, 0, "letzter Monat der Datenbasis", 11401},
    {CForecastScreen::kForecastMonthsId, ControlKind::Edit, FieldType::Number, 0, "Monate der Prognose", 11402},
    {CForecastScreen::kForecastMonthsUpDownId, ControlKind::Spin, FieldType::Text, 0, nullptr, 11402},
    {CForecastScreen::kLastForecastId, ControlKind::ReadOnlyEdit, FieldType::Text, 0, nullptr, 11402},
    {CForecastScreen::kMonthViewId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 11403},
    {CForecastScreen::kDayViewId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 11403},
    {CForecastScreen::kShowIgnoredId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 11404},
    {CForecastScreen::kImmediateId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 11405},
    {CGraphScreen::kListId, ControlKind::ListView, FieldType::Text, 0, nullptr, 11406},
    {CForecastScreen::kSpecialKindId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 11407},
    {CForecastScreen::kNameId, ControlKind::Edit, FieldType::Text, kItemNameChars, nullptr, 11408},
    {CForecastScreen::kPayingId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 11409},
    {CForecastScreen::kReceivingId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 11409},
    {CForecastScreen::kAmountId, ControlKind::Edit, FieldType::Number, 2, nullptr, 11410},
    {CForecastScreen::kAmountUpDownId, ControlKind::Spin, FieldType::Text, 0, "Betrag um 10 EUR ändern", 11410},
    {CForecastScreen::kPercentId, ControlKind::Edit, FieldType::Number, 0, nullptr, 11411},
    {CForecastScreen::kPercentUpDownId, ControlKind::Spin, FieldType::Text, 0, "Prozent um 1 ändern", 11411},
    {CForecastScreen::kDatedId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 11412},
    {CForecastScreen::kDateId, ControlKind::Edit, FieldType::Date, 0, nullptr, 11412},
    {CForecastScreen::kFrequencyId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 11412},
    {CForecastScreen::kSpreadId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 11413},
    {CForecastScreen::kDailyId, ControlKind::ReadOnlyEdit, FieldType::Number, 2, nullptr, 11413},
    {CForecastScreen::kCountsId, ControlKind::Button, FieldType::Text, 0, "Eintrag zählt", 11414},
    {CForecastScreen::kIgnoredId, ControlKind::Button, FieldType::Text, 0, "Eintrag ignoriert", 11414},
    {CForecastScreen::kEditId, ControlKind::Button, FieldType::Text, 0, nullptr, 11415},
    {CForecastScreen::kDeleteId, ControlKind::Button, FieldType::Text, 0, nullptr, 11415},
    {CForecastScreen::kNewId, ControlKind::Button, FieldType::Text, 0, nullptr, 11416},
    {CForecastScreen::kReloadId, ControlKind::Button, FieldType::Text, 0, "Nachladen", 11417},
    {0, ControlKind::Edit, FieldType::Text, 0, nullptr, 0},
}};

// Chart indices in the base, which the constructor asks to create two charts.
constexpr int kMonthChart = 0;
constexpr int kDayChart = 1;
// Index order equals the ESpecialKind values, since ShowForm selects the kind by index and FormNow
// reads it back by index.
constexpr const char* kSpecialKinds[] = {"Sondereinahme", "Sonderausgabe", "Sondertransaktion"};
// The index equals form.frequency; ShowForm and FormNow write and read the frequency by this
// index.
constexpr const char* kFrequencies[] = {"einmalig",      "jede Woche",    "alle 2 Wochen", "alle 3 Wochen",
                                        "monatlich",     "alle 2 Monate", "alle 3 Monate", "alle 4 Monate",
                                        "alle 6 Monate", "jährlich"};

// Sets the geometry and hands the widget back, so creating and placing a widget fit in one
// expression.
template <class Widget>
Widget* At(Widget* widget, int left, int top, int width, int height) {
  widget->setGeometry(left, top, width, height);
  return widget;
}

// Right-aligned, 24-pixel-high edit used for every numeric field.
CEditExt* NumberField(QWidget* parent, int left, int top, int width) {
  auto* field = At(new CEditExt(parent), left, top, width, 24);
  field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return field;
}

}  // namespace

// The base has already created both charts that projection_ draws into. session_ is handed
// projection_, which must already be constructed.
CForecastScreen::CForecastScreen(QWidget* parent)
    : CGraphScreen(kForecastScreenId, 2, parent),
      projection_(Chart(kDayChart), Chart(kMonthChart), &BookData().DebugLog()),
      session_(BookData(), projection_) {
  setWindowTitle("Grafik/Prognose");
  resize(1000, 700);
  CreateRangeControls();
  CreateChartArea(10, 44, 520, 340);
  CreateList();
  CreateForm();
  CreateButtons("Speichern und\nSchließen", 644);
  CreateFormButtons();
}

void CForecastScreen::CreateRangeControls() {
  At(new QLabel("Datenbasis", this), 10, 10, 76, 24);
  CreateMonthRange(90, 10);
  // textEdited fires only for user input, not for programmatic text, so ShowLastForecastMonth can
  // rewrite this field without calling ForecastMonthsTyped again.
  auto* months = NumberField(this, 630, 10, 44);
  RegisterLabelled(kForecastMonthsId, months, At(new QLabel("Prognosebereich von", this), 490, 10, 136, 24));
  connect(months, &QLineEdit::textEdited, this, &CForecastScreen::ForecastMonthsTyped);
  // The arrows step the month count through StepForecastMonths instead of holding a value of their
  // own.
  CreateUpDown(kForecastMonthsUpDownId, "Prognosemonate", 676, 10, &CForecastScreen::StepForecastMonths);
  auto* last = At(new CEditExt(this), 780, 10, 140, 24);
  last->setReadOnly(true);
  RegisterLabelled(kLastForecastId, last, At(new QLabel("Monate bis", this), 700, 10, 76, 24));
  auto* views = At(new QGroupBox("Ansicht", this), 540, 44, 450, 56);
  int left = 10;
  for (const auto& [id, text] : {std::pair{kMonthViewId, "Monatsansicht"}, std::pair{kDayViewId, "Tagesansicht"}}) {
    auto* radio = At(new QRadioButton(QString::fromUtf8(text), views), left, 22, 160, 26);
    RegisterControl(id, radio);
    // Toggled also fires for the radio being switched off. Only the radio turned on switches the
    // chart, and never during InitDialog's fill.
    connect(radio, &QRadioButton::toggled, this, [this](bool on) {
      if (on && !filling_) ViewChosen();
    });
    left += 170;
  }
  int top = 104;
  for (const auto& [id, text] : {std::pair{kShowIgnoredId, "ignorierte Einträge anzeigen"},
                                 std::pair{kImmediateId, "Grafik sofort aktualisieren"}}) {
    auto* box = At(new QCheckBox(QString::fromUtf8(text), this), 546, top, 440, 24);
    RegisterControl(id, box);
    top += 26;
  }
  // Showing ignored items changes the computation through session_. "sofort aktualisieren" only
  // sets the session flag that FormChanged reads.
  connect(ControlAs<QCheckBox>(kShowIgnoredId), &QCheckBox::toggled, this, &CForecastScreen::ShowIgnoredChanged);
  connect(ControlAs<QCheckBox>(kImmediateId), &QCheckBox::toggled, this, [this] {
    if (!filling_) session_.Settings().immediateUpdate = IsChecked(kImmediateId);
  });
}

void CForecastScreen::CreateList() {
  // The tree calls back to toggle an item's ignored state and to get each account's colour. The
  // colour is the day chart's series colour by PostenId, so the list and the chart match.
  tree_ = new CForecastTreeModel(
      session_, [this](CAusblick& item) { Toggle(item); },
      [this](const CAusblick& account) { return Chart(kDayChart).SeriesColor(account.PostenId); }, this);
  QTreeView* list = CGraphScreen::CreateList("Prognosepositionen", 540, 158, 450, 268);
  tree_->ShowIn(*list);
  // While an edit is open, a cursor move is ignored so the form keeps the edited values. Otherwise
  // the new current item becomes selected_ and fills the form.
  connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
    if (filling_ || session_.IsEditing()) return;
    selected_ = Selected();
    ShowForm(selected_);
    ShowButtons();
  });
  // A double click only starts an edit; it never applies one.
  connect(list, &QTreeView::doubleClicked, this, [this] {
    if (!session_.IsEditing()) EditOrApply();
  });
}

// Returns a spin box used as a pair of step arrows. Each change reaches clicked as an offset from
// 0, and the box is then set back to 0.
QSpinBox* CForecastScreen::CreateUpDown(int id, const char* name, int left, int top,
                                        void (CForecastScreen::*clicked)(int)) {
  auto* spin = At(new QSpinBox(this), left, top, 20, 24);
  spin->setRange(-100000, 100000);
  spin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  spin->setAccessibleName(QString::fromUtf8(name));
  RegisterControl(id, spin);
  connect(spin, &QSpinBox::valueChanged, this, [this, spin, clicked](int value) {
    // Example: one click up sets the value to 1 and clicked(1) runs. The reset to 0 then raises
    // valueChanged(0), which the zero test drops.
    if (filling_ || value == 0) return;
    (this->*clicked)(value);
    // filling_ is restored rather than cleared, so a reset during an outer fill leaves that fill
    // marked.
    const bool wasFilling = filling_;
    filling_ = true;
    spin->setValue(0);
    filling_ = wasFilling;
  });
  return spin;
}

void CForecastScreen::CreateForm() {
  constexpr int kTop = 430;
  // The type label and the special-kind combo share one place; ShowForm shows only the one that
  // the item's fields call for.
  auto* type = At(new QLabel(this), 90, kTop, 240, 24);
  RegisterLabelled(kTypeTextId, type, At(new QLabel("Typ:", this), 10, kTop, 76, 24));
  auto* kinds = At(new QComboBox(this), 90, kTop, 240, 24);
  for (const char* kind : kSpecialKinds) kinds->addItem(QString::fromUtf8(kind));
  kinds->setAccessibleName("Typ");
  RegisterControl(kSpecialKindId, kinds);
  auto* name = At(new CEditExt(this), 440, kTop, 300, 24);
  RegisterLabelled(kNameId, name, At(new QLabel("Bezeichnung", this), 340, kTop, 96, 24));
  // These combos get their items from FillAccountChoices, each item carrying the account's
  // PostenId as its data.
  for (const auto& [id, text, left] : {std::tuple{kPayingId, "von Konto", 10}, std::tuple{kReceivingId, "nach Konto", 340}}) {
    auto* combo = At(new QComboBox(this), left + 80, kTop + 32, 240, 24);
    RegisterLabelled(id, combo, At(new QLabel(QString::fromUtf8(text), this), left, kTop + 32, 76, 24));
  }
  RegisterLabelled(kAmountId, NumberField(this, 90, kTop + 64, 100),
                   At(new QLabel("Betrag EUR", this), 10, kTop + 64, 76, 24));
  CreateUpDown(kAmountUpDownId, "Betrag ändern", 192, kTop + 64, &CForecastScreen::StepAmount);
  RegisterLabelled(kPercentId, NumberField(this, 440, kTop + 64, 60),
                   At(new QLabel("% vom Max", this), 340, kTop + 64, 96, 24));
  CreateUpDown(kPercentUpDownId, "Prozent ändern", 502, kTop + 64, &CForecastScreen::StepPercent);
  // The button group makes "Termin" and "verteilt" exclusive of each other.
  auto* schedule = new QButtonGroup(this);
  for (const auto& [id, text, top] : {std::tuple{kDatedId, "Termin", kTop + 96}, std::tuple{kSpreadId, "verteilt", kTop + 128}}) {
    auto* radio = At(new QRadioButton(QString::fromUtf8(text), this), 10, top, 80, 24);
    schedule->addButton(radio);
    RegisterControl(id, radio);
  }
  RegisterLabelled(kDateId, At(new CEditExt(this), 160, kTop + 96, 100, 24),
                   At(new QLabel("Datum", this), 100, kTop + 96, 56, 24));
  auto* frequency = At(new QComboBox(this), 270, kTop + 96, 160, 24);
  for (const char* text : kFrequencies) frequency->addItem(QString::fromUtf8(text));
  frequency->setAccessibleName("Häufigkeit");
  RegisterControl(kFrequencyId, frequency);
  auto* daily = NumberField(this, 160, kTop + 128, 100);
  daily->setReadOnly(true);
  RegisterLabelled(kDailyId, daily, At(new QLabel("täglich", this), 100, kTop + 128, 56, 24));
  At(new QLabel("EUR", this), 264, kTop + 128, 40, 24);
  // This group is exclusive, so "zählt" and "ignoriert" are never both down.
  auto* toggles = new QButtonGroup(this);
  for (const auto& [id, counts] : {std::pair{kCountsId, true}, std::pair{kIgnoredId, false}}) {
    auto* button = At(new QToolButton(this), counts ? 600 : 636, kTop + 64, 32, 32);
    button->setIcon(counts ? SignIcon(QColor(40, 140, 60), QChar(0x2713)) : SignIcon(QColor(150, 150, 150), 'x'));
    button->setCheckable(true);
    button->setAccessibleName(counts ? "Eintrag zählt" : "Eintrag ignoriert");
    toggles->addButton(button);
    RegisterControl(id, button);
  }
  // Edits from the user first make amount and percent recompute each other and the daily value;
  // then the change is passed on to FormChanged.
  for (int id : {kNameId, kAmountId, kPercentId, kDateId})
    connect(ControlAs<CEditExt>(id), &QLineEdit::textEdited, this, [this, id] {
      if (id == kAmountId) AmountTyped();
      if (id == kPercentId) PercentTyped();
      FormChanged();
    });
  // currentIndexChanged also fires for programmatic changes, which FormChanged drops while
  // filling_ is set.
  for (int id : {kSpecialKindId, kPayingId, kReceivingId, kFrequencyId})
    connect(ControlAs<QComboBox>(id), &QComboBox::currentIndexChanged, this, [this] { FormChanged(); });
  // Only the button turned on reports, so an exclusive switch causes one FormChanged rather than
  // two.
  for (int id : {kDatedId, kSpreadId, kCountsId, kIgnoredId})
    connect(ControlAs<QAbstractButton>(id), &QAbstractButton::toggled, this, [this](bool on) {
      if (on) FormChanged();
    });
}

void CForecastScreen::CreateFormButtons() {
  int left = 328;
  for (const auto& [id, text] : {std::pair{kEditId, "Eintrag\nbearbeiten"}, std::pair{kDeleteId, "Eintrag\nlöschen"},
                                 std::pair{kNewId, "Neuer\nEintrag"}, std::pair{kReloadId, "Nachladen"}}) {
    auto* button = At(new QPushButton(QString::fromUtf8(text), this), left, 644, 100, 44);
    // Not auto-default, so none of these buttons becomes the dialog's default button when it has
    // focus.
    button->setAutoDefault(false);
    RegisterControl(id, button);
    left += 106;
  }
  connect(ControlAs<QPushButton>(kEditId), &QPushButton::clicked, this, &CForecastScreen::EditOrApply);
  connect(ControlAs<QPushButton>(kDeleteId), &QPushButton::clicked, this, &CForecastScreen::DeleteOrCancel);
  connect(ControlAs<QPushButton>(kNewId), &QPushButton::clicked, this, &CForecastScreen::NewItem);
  connect(ControlAs<QPushButton>(kReloadId), &QPushButton::clicked, this, &CForecastScreen::Reload);
}

void CForecastScreen::InitDialog() {
  BindControls(kForecastControls);
  CBookData& book = BookData();
  // Settings are read for the book's current month. The controls are filled with filling_ set, so
  // no handler runs before session_ is open.
  const CForecastSettings settings = ReadForecastSettings(LoadSettings(), book.Book().AktMonatId);
  filling_ = true;
  SetMonths(settings.firstMonth, settings.lastMonth);
  SetChecked(settings.view == kChartDayLines ? kDayViewId : kMonthViewId, true);
  SetChecked(kShowIgnoredId, settings.showIgnored);
  SetChecked(kImmediateId, settings.immediateUpdate);
  filling_ = false;
  bool read = true;
  SetWaitCursor(true);
  // read stays true if Open does not return normally inside RunGuarded. The wait cursor covers the
  // reading of the months.
  RunGuarded([&] { read = session_.Open(settings); });
  SetWaitCursor(false);
  if (!read) WarningText(RangeNotReadText(settings.firstMonth, settings.lastMonth));
  // The account combos need the session's items, so they can only be filled after Open.
  FillAccountChoices();
  // Stores the restored view in the session settings and shows its chart.
  ViewChosen();
  ShowState();
}

void CForecastScreen::FillAccountChoices() {
  filling_ = true;
  for (int id : {kPayingId, kReceivingId}) {
    auto* combo = ControlAs<QComboBox>(id);
    combo->clear();
    // Only items that are not deleted, are accounts and have a positive PostenId are offered;
    // ShowForm and FormNow find them by that id.
    for (const CAusblick& item : session_.Forecast().Items())
      if (!item.IsDeleted() && item.AusblickTyp == kItemAccount && item.PostenId > 0)
        combo->addItem(Utf8(item.Bezeichnung), item.PostenId);
  }
  filling_ = false;
}

// The month range of the base changed: the data basis.
void CForecastScreen::Recompute() {
  const CForecastSettings& settings = session_.Settings();
  // The data basis is reread only when the months differ from the session's; otherwise nothing
  // happens.
  if (FirstMonth() == settings.firstMonth && LastMonth() == settings.lastMonth) return;
  bool read = true;
  RunGuarded([&] { read = session_.SetDataBasis(FirstMonth(), LastMonth()); });
  if (!read) WarningText(RangeNotReadText(FirstMonth(), LastMonth()));
  ShowLastForecastMonth();
}

void CForecastScreen::ShowState() {
  ShowComputed();
  ShowLastForecastMonth();
  Select(session_.IsEditing() ? session_.Edited() : selected_);
}

// tree_ and the list are checked for null before use; the tree is expanded again after each reset.
void CForecastScreen::RefillList() {
  if (tree_) tree_->Reset();
  if (List()) List()->expandAll();
}

void CForecastScreen::ShowLastForecastMonth() {
  const CForecastSettings& settings = session_.Settings();
  filling_ = true;
  // The field is rewritten only when its text differs from the session's count. While typing "12",
  // after "1" the session holds 1 and the typed "1" is left alone.
  if (QString::number(settings.forecastMonths) != ControlText(kForecastMonthsId).trimmed())
    SetNumber(kForecastMonthsId, settings.forecastMonths, 0);
  SetControlText(kLastForecastId, Utf8(LastForecastLabel(settings.lastMonth, settings.forecastMonths)));
  filling_ = false;
}

// Without a list this is null; otherwise it is the item that ItemAt maps the list's current index
// to.
CAusblick* CForecastScreen::Selected() const { return List() ? tree_->ItemAt(List()->currentIndex()) : nullptr; }

void CForecastScreen::Select(const CAusblick* item) {
  // An item that is not in the tree, or null, clears the selection and leaves selected_ null.
  const QModelIndex index = tree_->IndexOf(item);
  filling_ = true;
  if (index.isValid())
    List()->setCurrentIndex(index);
  else
    List()->clearSelection();
  filling_ = false;
  selected_ = index.isValid() ? item : nullptr;
  // During an edit, the form keeps the values being edited.
  if (!session_.IsEditing()) ShowForm(selected_);
  ShowButtons();
}

void CForecastScreen::ShowForm(const CAusblick* item) {
  filling_ = true;
  // With no item, a default form and default fields are shown, and the name and date are cleared.
  const CForecastForm form = item ? FormOf(*item) : CForecastForm{};
  const CForecastFormFields fields = item ? FieldsOf(*item, form) : CForecastFormFields{};
  ShowControl(kTypeTextId, !fields.special);
  ShowControl(kSpecialKindId, fields.special);
  SetControlText(kTypeTextId, Utf8(form.typeText));
  SelectIndex(kSpecialKindId, static_cast<int>(form.special));
  SetControlText(kNameId, item ? Utf8(form.name) : QString());
  for (const auto& [id, account] : {std::pair{kPayingId, form.payingAccount}, std::pair{kReceivingId, form.receivingAccount}}) {
    auto* combo = ControlAs<QComboBox>(id);
    // findData gives -1 for an account that is not in the combo, leaving the combo without a
    // choice.
    combo->setCurrentIndex(combo->findData(account));
  }
  SetNumber(kAmountId, form.amount, 2);
  // The percent is shown rounded to a whole number.
  SetNumber(kPercentId, std::round(form.percent), 0);
  SetChecked(form.spread ? kSpreadId : kDatedId, true);
  if (item && !form.date.IsZero())
    ControlAs<CEditExt>(kDateId)->SetDate(form.date);
  else
    ClearControl(kDateId);
  SelectIndex(kFrequencyId, form.frequency);
  SetNumber(kDailyId, form.daily, 2);
  SetChecked(form.ignored ? kIgnoredId : kCountsId, true);
  filling_ = false;
  // Fields are enabled only during an edit; otherwise default fields are passed.
  EnableForm(session_.IsEditing() ? fields : CForecastFormFields{});
}

void CForecastScreen::EnableForm(const CForecastFormFields& fields) {
  EnableControl(kSpecialKindId, fields.special);
  EnableControl(kNameId, fields.name);
  EnableControl(kPayingId, fields.payingAccount);
  EnableControl(kReceivingId, fields.receivingAccount);
  for (int id : {kAmountId, kAmountUpDownId}) EnableControl(id, fields.amount);
  for (int id : {kPercentId, kPercentUpDownId}) EnableControl(id, fields.percent);
  for (int id : {kDatedId, kSpreadId}) EnableControl(id, fields.schedule);
  for (int id : {kDateId, kFrequencyId}) EnableControl(id, fields.dateAndFrequency);
  for (int id : {kCountsId, kIgnoredId}) EnableControl(id, fields.toggles);
}

void CForecastScreen::ShowButtons() {
  const bool editing = session_.IsEditing();
  SetControlText(kEditId, editing ? "Eintrag\nOK" : "Eintrag\nbearbeiten");
  SetControlText(kDeleteId, editing ? "Eintrag\nabbrechen" : "Eintrag\nlöschen");
  const CAusblick* item = selected_;
  // Outside an edit, "bearbeiten" needs a selected editable item and "löschen" a selected special
  // item. During an edit both buttons act as OK and cancel and stay enabled.
  EnableControl(kEditId, editing || (item && FieldsOf(*item, FormOf(*item)).editable));
  EnableControl(kDeleteId, editing || (item && item->AusblickTyp == kItemSpecial));
  // Navigation, new, reload and the range controls are locked while an edit is open.
  for (int id : {kNewId, kReloadId, kListId, kVonId, kBisId, kForecastMonthsId, kForecastMonthsUpDownId})
    EnableControl(id, !editing);
}

CForecastForm CForecastScreen::FormNow() const {
  const CAusblick* item = session_.Edited();
  // Starts from the edited item's form, so values that the controls do not cover keep the item's
  // values.
  CForecastForm form = item ? FormOf(*item) : CForecastForm{};
  // A combo with no choice reports -1, which is clamped to 0.
  form.special = static_cast<ESpecialKind>(std::max(0, SelectedIndex(kSpecialKindId)));
  form.name = ControlText(kNameId).trimmed().toStdString();
  // An account combo without a choice gives invalid data, which reads as 0.
  form.payingAccount = ControlAs<QComboBox>(kPayingId)->currentData().toInt();
  form.receivingAccount = ControlAs<QComboBox>(kReceivingId)->currentData().toInt();
  form.amount = Number(kAmountId);
  form.percent = Number(kPercentId);
  form.spread = IsChecked(kSpreadId);
  form.daily = Number(kDailyId);
  // An empty or unreadable date becomes a default CDate.
  form.date = ControlAs<CEditExt>(kDateId)->Date().value_or(CDate());
  form.frequency = std::max(0, SelectedIndex(kFrequencyId));
  form.ignored = IsChecked(kIgnoredId);
  return form;
}

void CForecastScreen::EditOrApply() {
  // When ApplyEdit refuses, the edit stays open with the form as typed.
  if (session_.IsEditing()) {
    bool applied = false;
    RunGuarded([&] { applied = session_.ApplyEdit(FormNow()); });
    if (applied) ShowState();
    return;
  }
  CAusblick* item = Selected();
  // With no selection, or if BeginEdit refuses, everything stays as it was.
  if (!item || !session_.BeginEdit(*item)) return;
  ShowForm(item);
  ShowButtons();
}

void CForecastScreen::DeleteOrCancel() {
  if (session_.IsEditing()) {
    const bool wasNew = session_.EditedIsNew();
    session_.CancelEdit();
    // Cancelling a new item also drops the selection, so selected_ does not keep the cancelled
    // item.
    if (wasNew) selected_ = nullptr;
  } else {
    CAusblick* item = Selected();
    if (!item || !session_.Delete(*item)) return;
    selected_ = nullptr;
  }
  ShowState();
}

void CForecastScreen::NewItem() {
  const CAusblick* shown = Selected();
  // The new item takes the KontoId of the selected item, or 0 when nothing is selected.
  CAusblick* made = session_.BeginNew(shown ? shown->KontoId : 0);
  if (!made) return;
  // ShowState's Select does not fill the form during an edit, so the new item's form is shown
  // explicitly afterwards.
  ShowState();
  ShowForm(made);
}

void CForecastScreen::Reload() {
  bool reloaded = false;
  RunGuarded([&] { reloaded = session_.Reload(); });
  // On success the selection is dropped and the account combos are refilled from the reloaded
  // items.
  if (!reloaded) return;
  selected_ = nullptr;
  FillAccountChoices();
  ShowState();
}

void CForecastScreen::ForecastMonthsTyped() {
  if (filling_) return;
  // The typed number is truncated to an int.
  session_.SetForecastMonths(static_cast<int>(Number(kForecastMonthsId)));
  ShowState();
}

// The step follows the crowding of the chart: the months one label of the
// month axis covers at the chart's width.
void CForecastScreen::StepForecastMonths(int clicks) {
  const CForecastSettings& settings = session_.Settings();
  // Example: base months 100 to 111 with 6 forecast months give shown = 111 − 100 + 1 + 6 = 18.
  const int shown = settings.lastMonth - settings.firstMonth + 1 + settings.forecastMonths;
  // The plot width is the shown chart widget's width minus the plot's left and right insets.
  const double plotWidth = ShownWidget()->width() - kPlotLeftInset - kPlotRightInset;
  const int step = ForecastMonthStep(plotWidth, shown);
  session_.SetForecastMonths(SteppedForecastMonths(settings.forecastMonths, step, clicks));
  ShowState();
}

// Steps the amount, then updates percent and daily as if the new amount had been typed.
void CForecastScreen::StepAmount(int clicks) {
  SetNumber(kAmountId, SteppedAmount(Number(kAmountId), clicks), 2);
  AmountTyped();
  FormChanged();
}

// Percent steps work on whole numbers.
void CForecastScreen::StepPercent(int clicks) {
  SetNumber(kPercentId, SteppedPercent(static_cast<int>(Number(kPercentId)), clicks), 0);
  PercentTyped();
  FormChanged();
}

void CForecastScreen::AmountTyped() {
  const CAusblick* item = session_.Edited();
  // Only an item being edited has a MaxBetrag to relate the amount to.
  if (!item) return;
  CForecastForm form = FormNow();
  // Derives percent and daily from the amount and the item's MaxBetrag; they are written back with
  // filling_ set.
  SetFormAmount(form, form.amount, item->MaxBetrag);
  filling_ = true;
  SetNumber(kPercentId, std::round(form.percent), 0);
  SetNumber(kDailyId, form.daily, 2);
  filling_ = false;
}

// Mirrors AmountTyped: the whole-number percent sets amount and daily against MaxBetrag.
void CForecastScreen::PercentTyped() {
  const CAusblick* item = session_.Edited();
  if (!item) return;
  CForecastForm form = FormNow();
  SetFormPercent(form, static_cast<int>(form.percent), item->MaxBetrag);
  filling_ = true;
  SetNumber(kAmountId, form.amount, 2);
  SetNumber(kDailyId, form.daily, 2);
  filling_ = false;
}

// The form's fields follow the kind and schedule chosen; with "Grafik sofort
// aktualisieren" an existing item takes every change at once.
void CForecastScreen::FormChanged() {
  // Drops programmatic changes and any change made outside an edit.
  if (filling_ || !session_.IsEditing()) return;
  const CForecastForm form = FormNow();
  EnableForm(FieldsOf(*session_.Edited(), form));
  // A new item only takes the form on OK, never live.
  if (!session_.Settings().immediateUpdate || session_.EditedIsNew()) return;
  session_.ApplyLive(form);
  ShowComputed();
  // Re-selects the edited item after the computed figures are redrawn.
  Select(session_.Edited());
}

void CForecastScreen::ViewChosen() {
  const bool days = IsChecked(kDayViewId);
  // Stored in the session settings, which PrintFilterText reads.
  session_.Settings().view = days ? kChartDayLines : kChartMonthBars;
  ShowChart(days ? kDayChart : kMonthChart);
}

void CForecastScreen::ShowIgnoredChanged() {
  if (filling_) return;
  session_.SetShowIgnored(IsChecked(kShowIgnoredId));
  ShowState();
}

// Ignored while an edit is open, so the edited item and the list stay as they are.
void CForecastScreen::Toggle(CAusblick& item) {
  if (session_.IsEditing()) return;
  session_.ToggleIgnored(item);
  ShowState();
}

// Copies the two check boxes into the session settings.
void CForecastScreen::SaveSettings() {
  session_.Settings().showIgnored = IsChecked(kShowIgnoredId);
  session_.Settings().immediateUpdate = IsChecked(kImmediateId);
}

bool CForecastScreen::StoreOnClosing() {
  SaveSettings();
  bool closed = false;
  // Returns false when RunGuarded reports a failure, which keeps the dialog open. Close gets the
  // current form through a callback.
  if (!RunGuarded([&] { closed = session_.Close([this] { return FormNow(); }); })) return false;
  // If the session does not close, the dialog stays open and shows the current state.
  if (!closed) ShowState();
  return closed;
}

void CForecastScreen::FillPrintTable(CPrintTable& table, const CVorlage&, CSpaltenList&) {
  // Rows come from the shown chart, so the print follows the chosen view; the base's last month is
  // passed as well.
  const std::vector<CForecastPrintRow> rows = ForecastPrintRows(ShownChart(), session_.Settings().lastMonth);
  table.Fill(PrintRowPointers(rows), false);
}

void CForecastScreen::MeasurePrintColumns(const CVorlage& tpl, CSpaltenList& columns, const IPrintMetrics& metrics) {
  const std::vector<CForecastPrintRow> rows = ForecastPrintRows(ShownChart(), session_.Settings().lastMonth);
  MeasurePrintRows(PrintRowPointers(rows), tpl, columns, metrics);
}

// "von Januar 2008 bis März 2008 Monatsansicht, Prognose bis Juni 2008".
std::string CForecastScreen::PrintFilterText() const {
  const CForecastSettings& settings = session_.Settings();
  std::string text = RangeDescription(settings.firstMonth, settings.lastMonth);
  text += settings.view == kChartDayLines ? " Tagesansicht" : " Monatsansicht";
  // The forecast end is added only when months are forecast.
  if (settings.forecastMonths > 0) text += ", Prognose bis " + LastForecastLabel(settings.lastMonth, settings.forecastMonths);
  return text;
}
