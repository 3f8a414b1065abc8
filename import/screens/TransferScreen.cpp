/*
 * Runs the import-transfer dialog for one import record and keeps its widgets in step with a
 * CTransferAssignment. The constructor only creates and registers the widgets. InitDialog binds
 * them, fills the category and account lists and shows the record. The Show methods copy the
 * assignment's record and input into the widgets, and TakeInput copies widget values back into the
 * input before an action uses it. The showing_ flag is raised while widgets are refilled, so the
 * index-change signals that refilling fires do not run RuleChosen or DateChosen.
 */
#include "import/screens/TransferScreen.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>

#include "accounting/Bestandsdaten.h"
#include "accounting/Kategorie.h"
#include "import/ImportPacket.h"
#include "import/transfer/ImportRecord.h"
#include "model/BookData.h"
#include "model/MonthRecordList.h"
#include "storage/Format.h"
#include "ui/EditExt.h"
#include "ui/Icons.h"
#include "ui/PellwickApplication.h"
#include "ui/ScreenPlacing.h"

namespace {

// Thirteen control descriptors for BindControls plus a closing entry with id 0. Each gives an id,
// a kind, a field type, a length (99 for the transfer text, 0 elsewhere), an optional text and a
// number. The von/nach lists share one number, and so do the two confirmation buttons.
constexpr std::array<CControlDescriptor, 14> kTransferControls = {{
    {CTransferScreen::kDescriptionId, ControlKind::ReadOnlyEdit, FieldType::Text, 0, "Verwendungszweck der Buchung",
     14001},
    {CTransferScreen::kRuleId, ControlKind::DropDown, FieldType::Text, 0, "Regel, nach der der Datensatz übernommen wird",
     14002},
    {CTransferScreen::kDateListId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 14003},
    {CTransferScreen::kTransferTextId, ControlKind::Edit, FieldType::Text, 99, "Bezeichnung des Eintrags im Buch",
     14004},
    {CTransferScreen::kCategoryId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 14005},
    {CTransferScreen::kVonKontoId, ControlKind::DropDown, FieldType::Text, 0, "Konto einer Ausgabe", 14006},
    {CTransferScreen::kNachKontoId, ControlKind::DropDown, FieldType::Text, 0, "Konto einer Einnahme", 14006},
    {CTransferScreen::kConfirmedId, ControlKind::Button, FieldType::Text, 0, "bestätigt", 14007},
    {CTransferScreen::kUnconfirmedId, ControlKind::Button, FieldType::Text, 0, "nicht bestätigt", 14007},
    {CTransferScreen::kStatusId, ControlKind::Group, FieldType::Text, 0, nullptr, 14008},
    {CTransferScreen::kAssignId, ControlKind::Button, FieldType::Text, 0, nullptr, 14009},
    {CTransferScreen::kNotToImportId, ControlKind::Button, FieldType::Text, 0, nullptr, 14010},
    {CTransferScreen::kEditRuleId, ControlKind::Button, FieldType::Text, 0, nullptr, 14011},
    {0, ControlKind::Edit, FieldType::Text, 0, nullptr, 0},
}};

// The assign button shows this text while the assignment is open and kResetText once it is not
// (see ShowInput).
constexpr const char* kAssignText = "Prüfung und\n Zuweisung";
constexpr const char* kResetText = "Zuweisung\nzurücksetzen";

// fromStdString reads the bytes as UTF-8, so the book's std::string texts keep their umlauts.
QString Utf8(const std::string& text) { return QString::fromStdString(text); }

// The combo is cleared first so a refill replaces its rows; both clearing and adding can emit
// currentIndexChanged, which is why callers raise showing_.
void FillCombo(QComboBox& combo, const std::vector<std::string>& texts) {
  combo.clear();
  for (const std::string& text : texts) combo.addItem(Utf8(text));
}

// The accounts the lists offer: none ("") and the active accounts.
std::vector<std::string> AccountNames() {
  CBookData& book = BookData();
  std::vector<std::string> names{""};
  for (std::string& name : book.Accounts()->ChoiceNames(book.Book().AktMonatId, AccountChoice::NoStocks))
    names.push_back(std::move(name));
  return names;
}

// An empty name gives 0. A name found in no loaded month also gives 0, so an unknown text clears
// the account instead of failing.
int AccountIdOfName(const QString& name) {
  if (name.isEmpty()) return 0;
  const CBestandsdaten* account = BookData().Accounts()->FindAccountByName(name.toStdString(), kAllLoadedMonths);
  return account != nullptr ? account->PostenId : 0;
}

// Categories by position: none ("") first, then the categories in list
// order (ChoiceLabels' order).
std::vector<int> CategoryIds() {
  std::vector<int> ids{0};
  for (const CKategorie& category : *BookData().Categories())
    if (!category.IsDeleted()) ids.push_back(category.KategorieId);
  return ids;
}

}  // namespace

// assignment_ is built from the record, the packet and the global book data. The widgets stay
// empty until InitDialog fills them.
CTransferScreen::CTransferScreen(CImportRecord& record, CImportPacket& packet, CTransferScreenOpeners openers,
                                 QWidget* parent)
    : CDialogBase(kTransferScreenId, parent), assignment_(record, packet, BookData()), openers_(std::move(openers)) {
  setWindowTitle(QString::fromUtf8("Import-Übernahme"));
  resize(640, 560);
  CreateRecordGroup();
  CreateTransferGroup();
  CreateButtons();
  ConnectControls();
}

// The four edits start read-only; ShowAll makes date and amount writable while a damaged record is
// corrected. The label left of 232 puts the amount label between the date and amount edits on the
// same row.
void CTransferScreen::CreateRecordGroup() {
  Placed(new QGroupBox("Importdatensatz", this), 10, 6, 620, 110);
  const std::array<std::pair<int, const char*>, 4> fields = {
      {{kDescriptionId, "Beschreibung"}, {kDateId, "Datum"}, {kAmountId, "Betrag"}, {kAccountId, "Konto"}}};
  const std::array<QRect, 4> places = {
      {QRect(110, 26, 510, 24), QRect(110, 56, 110, 24), QRect(300, 56, 110, 24), QRect(110, 86, 300, 24)}};
  const std::array<int, 4> labelLeft = {20, 20, 232, 20};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    auto* edit = new CEditExt(this);
    edit->setGeometry(places[i]);
    edit->setReadOnly(true);
    LabelFor(this, fields[i].second, edit, labelLeft[i], places[i].top(), 80);
    RegisterControl(fields[i].first, edit);
  }
  Placed(new QLabel("EUR", this), 416, 56, 40, 24);
}

// The date label is registered as well, because ShowInput retitles it with the assignment's
// DateLabel.
void CTransferScreen::CreateTransferGroup() {
  Placed(new QGroupBox(QString::fromUtf8("Übernahme als"), this), 10, 122, 620, 250);
  auto* rule = Placed(new QComboBox(this), 110, 142, 300, 24);
  LabelFor(this, "Regel", rule, 20, 142, 80);
  RegisterControl(kRuleId, rule);
  auto* number = Placed(new CEditExt(this), 520, 142, 100, 24);
  number->setReadOnly(true);
  LabelFor(this, "RegelNr", number, 440, 142, 70);
  RegisterControl(kRuleNumberId, number);
  auto* dates = Placed(new QComboBox(this), 110, 172, 140, 24);
  RegisterControl(kDateLabelId, LabelFor(this, "Datum", dates, 20, 172, 90));
  RegisterControl(kDateListId, dates);
  auto* text = Placed(new CEditExt(this), 110, 202, 510, 24);
  LabelFor(this, "Beschreibung", text, 20, 202, 90);
  RegisterControl(kTransferTextId, text);
  auto* category = Placed(new QComboBox(this), 110, 232, 300, 24);
  LabelFor(this, "Kategorie", category, 20, 232, 90);
  RegisterControl(kCategoryId, category);
  auto* categories = Placed(new QPushButton(". . . ", this), 416, 232, 40, 24);
  categories->setAutoDefault(false);
  RegisterControl(kCategoryScreenId, categories);
  auto* von = Placed(new QComboBox(this), 110, 262, 200, 24);
  LabelFor(this, "von Konto", von, 20, 262, 90);
  RegisterControl(kVonKontoId, von);
  auto* nach = Placed(new QComboBox(this), 420, 262, 200, 24);
  LabelFor(this, "nach Konto", nach, 330, 262, 90);
  RegisterControl(kNachKontoId, nach);
  auto* amount = Placed(new CEditExt(this), 110, 292, 110, 24);
  amount->setReadOnly(true);
  LabelFor(this, "Betrag", amount, 20, 292, 90);
  RegisterControl(kTransferAmountId, amount);
  Placed(new QLabel("EUR", this), 226, 292, 40, 24);
  // Checkable and auto-exclusive, so checking one unchecks the other; TakeInput reads only the
  // confirmed button. autoDefault is off so Enter does not press them.
  auto* confirmed = Placed(new QPushButton(SignIcon(QColor(17, 116, 3), QChar(0x2713)), "", this), 110, 326, 36, 36);
  auto* unconfirmed = Placed(new QPushButton(SignIcon(QColor(196, 11, 29), '?'), "", this), 152, 326, 36, 36);
  for (QPushButton* button : {confirmed, unconfirmed}) {
    button->setCheckable(true);
    button->setAutoExclusive(true);
    button->setAutoDefault(false);
  }
  confirmed->setAccessibleName(QString::fromUtf8("bestätigt"));
  unconfirmed->setAccessibleName(QString::fromUtf8("nicht bestätigt"));
  RegisterControl(kConfirmedId, confirmed);
  RegisterControl(kUnconfirmedId, unconfirmed);

  Placed(new QGroupBox(QString::fromUtf8("Übernahme-Status"), this), 10, 378, 620, 110);
  auto* status = Placed(new QLabel(this), 20, 398, 600, 84);
  status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  status->setWordWrap(true);
  // A screen reader reads the status itself; the group names what it is.
  status->setAccessibleDescription(QString::fromUtf8("Übernahme-Status"));
  // Mouse and keyboard selection let the user copy the status text.
  status->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  RegisterControl(kStatusId, status);
}

void CTransferScreen::CreateButtons() {
  // The action buttons form one row at y 500 with height 46; the help button is placed separately
  // at the right end of that row.
  PlaceButtonRow(*this,
                 {{kOkId, "OK"},
                  {kCancelId, "Abbrechen"},
                  {kEditRuleId, "Regel\n bearbeiten"},
                  {kAssignId, kAssignText},
                  {kNotToImportId, "nicht \nimportieren"}},
                 500, 46, {});
  CreateHelpButton()->setGeometry(540, 500, 90, 46);
}

void CTransferScreen::ConnectControls() {
  // OK goes through the accept override, which can refuse to close.
  connect(ControlAs<QPushButton>(kOkId), &QPushButton::clicked, this, &CTransferScreen::accept);
  connect(ControlAs<QPushButton>(kCancelId), &QPushButton::clicked, this, &CTransferScreen::reject);
  connect(ControlAs<QPushButton>(kAssignId), &QPushButton::clicked, this, &CTransferScreen::CheckAndAssign);
  connect(ControlAs<QPushButton>(kNotToImportId), &QPushButton::clicked, this, &CTransferScreen::NotToImport);
  connect(ControlAs<QPushButton>(kEditRuleId), &QPushButton::clicked, this, &CTransferScreen::EditRule);
  connect(ControlAs<QPushButton>(kCategoryScreenId), &QPushButton::clicked, this, &CTransferScreen::OpenCategories);
  connect(ControlAs<QComboBox>(kRuleId), &QComboBox::currentIndexChanged, this, &CTransferScreen::RuleChosen);
  connect(ControlAs<QComboBox>(kDateListId), &QComboBox::currentIndexChanged, this, &CTransferScreen::DateChosen);
}

void CTransferScreen::InitDialog() {
  BindControls(kTransferControls);
  // Rule editing is disabled only when neither opener exists; EditRule picks the rule screen or
  // the rule list depending on whether a rule is chosen.
  if (!openers_.ruleScreen && !openers_.ruleList) DisableComingLater(kEditRuleId);
  if (!openers_.categoryScreen) DisableComingLater(kCategoryScreenId);
  FillChoices();
  ShowAll();
}

void CTransferScreen::FillChoices() {
  // The previous flag is saved and restored rather than cleared, so a nested call leaves the outer
  // caller's guard raised.
  const bool was = std::exchange(showing_, true);
  // The leading "" makes row 0 mean "no category", matching the leading 0 in CategoryIds.
  FillCombo(*ControlAs<QComboBox>(kCategoryId), [] {
    std::vector<std::string> labels{""};
    for (std::string& label : BookData().Categories()->ChoiceLabels(CategoryChoice::Plain))
      labels.push_back(std::move(label));
    return labels;
  }());
  const std::vector<std::string> accounts = AccountNames();
  FillCombo(*ControlAs<QComboBox>(kVonKontoId), accounts);
  FillCombo(*ControlAs<QComboBox>(kNachKontoId), accounts);
  showing_ = was;
}

void CTransferScreen::ShowAll() {
  const bool was = std::exchange(showing_, true);
  const CImportRecord& record = assignment_.Record();
  SetControlText(kDescriptionId, Utf8(record.description));
  // A damaged record's date and amount are entered here before it can be
  // assigned.
  const bool correcting = assignment_.NeedsCorrection() && assignment_.IsOpen();
  const CTransferInput& input = assignment_.Input();
  // While correcting, the input's date text is shown. Otherwise the record's date is shown, or
  // nothing if it has none. The amount also falls back to the input's text when the record's
  // amount could not be read, and is otherwise formatted with two decimals.
  SetControlText(kDateId, Utf8(correcting ? input.dateText : record.HasDate() ? record.date.ToScreenText() : ""));
  SetControlText(kAmountId, Utf8(correcting || !record.amountRead ? input.amountText
                                                                  : FormatGermanNumber(record.amount, 2)));
  // Date and amount are editable only while correcting.
  for (int id : {kDateId, kAmountId}) ControlAs<CEditExt>(id)->setReadOnly(!correcting);
  SetControlText(kAccountId, Utf8(record.accountText));
  // The transfer amount repeats whatever the record's amount edit now shows.
  SetControlText(kTransferAmountId, ControlText(kAmountId));
  auto* rules = ControlAs<QComboBox>(kRuleId);
  // Refilled under showing_, so setting the index does not trigger RuleChosen.
  FillCombo(*rules, assignment_.RuleEntries());
  rules->setCurrentIndex(assignment_.RuleIndex());
  EnableControl(kRuleId, assignment_.RuleListEnabled());
  ShowInput();
  showing_ = was;
}

void CTransferScreen::ShowInput() {
  const bool was = std::exchange(showing_, true);
  const CTransferInput& input = assignment_.Input();
  const CImportRecord& record = assignment_.Record();
  // A rule number of 0 or less is shown as empty.
  SetControlText(kRuleNumberId, assignment_.RuleNumber() > 0 ? QString::number(assignment_.RuleNumber()) : "");
  SetControlText(kDateLabelId, Utf8(assignment_.DateLabel()));
  Control(kDateListId)->setAccessibleName(Utf8(assignment_.DateLabel()));
  auto* dates = ControlAs<QComboBox>(kDateListId);
  FillCombo(*dates, assignment_.DateEntries());
  dates->setCurrentIndex(input.dateIndex);
  SetControlText(kTransferTextId, Utf8(input.transferText));
  const std::vector<int> categories = CategoryIds();
  const auto category = std::find(categories.begin(), categories.end(), input.categoryId);
  // An id not in the list, for example a deleted category, selects row 0.
  SelectIndex(kCategoryId, category != categories.end() ? static_cast<int>(category - categories.begin()) : 0);
  CBookData& book = BookData();
  // Account 0 selects the empty text. A name missing from the combo also falls back to row 0.
  for (const auto& [id, account] : {std::pair{kVonKontoId, input.vonKontoId}, std::pair{kNachKontoId, input.nachKontoId}})
    if (!SelectText(id, account > 0 ? Utf8(book.Accounts()->AccountName(account)) : QString())) SelectIndex(id, 0);
  SetChecked(input.confirmed != 0 ? kConfirmedId : kUnconfirmedId, true);
  // Once the record is imported, its inputs and the not-to-import button are locked; the rule list
  // and the assign button are not in this list.
  const bool imported = record.assignment == kAssignmentImported;
  for (int id : {kDateListId, kTransferTextId, kCategoryId, kVonKontoId, kNachKontoId,
                 kConfirmedId, kUnconfirmedId, kNotToImportId})
    EnableControl(id, !imported);
  SetControlText(kAssignId, QString::fromUtf8(assignment_.IsOpen() ? kAssignText : kResetText));
  ShowStatus();
  showing_ = was;
}

void CTransferScreen::ShowStatus() {
  // The status keeps the line breaks of its texts.
  SetControlText(kStatusId, Utf8(assignment_.StatusText()).replace("\r\n", "\n"));
}

// Takes the widget values into the assignment's input and is called before any action that reads
// that input. Date and amount texts are taken only when the record needs correction.
void CTransferScreen::TakeInput() {
  CTransferInput& input = assignment_.Input();
  input.transferText = ControlText(kTransferTextId).toStdString();
  const std::vector<int> categories = CategoryIds();
  const int category = SelectedIndex(kCategoryId);
  // A row outside the vector, such as -1 for an empty combo, becomes 0.
  input.categoryId = category >= 0 && category < static_cast<int>(categories.size()) ? categories[category] : 0;
  input.vonKontoId = AccountIdOfName(ControlText(kVonKontoId));
  input.nachKontoId = AccountIdOfName(ControlText(kNachKontoId));
  input.confirmed = IsChecked(kConfirmedId) ? 1 : 0;
  input.dateIndex = SelectedIndex(kDateListId);
  if (assignment_.NeedsCorrection()) {
    input.amountText = ControlText(kAmountId).toStdString();
    input.dateText = ControlText(kDateId).toStdString();
  }
}

// ChooseRule gets no TakeInput beforehand. ShowInput then rewrites every input widget from the
// assignment's input, so edits made since the last TakeInput are not kept.
void CTransferScreen::RuleChosen(int index) {
  if (showing_) return;
  assignment_.ChooseRule(index);
  ShowInput();
}

// The chosen date index is taken explicitly, and only the status is refreshed, because the other
// widgets are unchanged.
void CTransferScreen::DateChosen(int index) {
  if (showing_) return;
  TakeInput();
  assignment_.Input().dateIndex = index;
  ShowStatus();
}

// The one button either checks and assigns or resets, depending on IsOpen. ShowAll follows because
// the outcome can change editability, the rule list and the button text.
void CTransferScreen::CheckAndAssign() {
  TakeInput();
  if (assignment_.IsOpen())
    assignment_.CheckAndAssign();
  else
    assignment_.ResetAssignment();
  ShowAll();
}

void CTransferScreen::NotToImport() {
  assignment_.NotToImport();
  ShowAll();
}

// Input is taken first so the opened screen sees the current values. The rules are refilled
// afterwards even if no opener ran, since the rule screen or list may have changed them.
void CTransferScreen::EditRule() {
  TakeInput();
  CImportRegelData* rule = assignment_.Rule();
  if (rule != nullptr && openers_.ruleScreen) openers_.ruleScreen(*this, *rule, assignment_.Record());
  if (rule == nullptr && openers_.ruleList) openers_.ruleList(*this);
  assignment_.RefillRules();
  ShowAll();
}

// The category id is saved before the screen opens, because FillChoices rebuilds the combo and
// rows may shift. Restoring the id lets ShowInput find the category's new row, or row 0 if it was
// deleted.
void CTransferScreen::OpenCategories() {
  if (!openers_.categoryScreen) return;
  TakeInput();
  const int category = assignment_.Input().categoryId;
  openers_.categoryScreen(*this);
  FillChoices();
  assignment_.Input().categoryId = category;
  ShowInput();
}

// A Confirm result of 0 keeps the dialog open. Any other value closes it as accepted.
void CTransferScreen::accept() {
  TakeInput();
  if (assignment_.Confirm() == 0) return;
  CDialogBase::accept();
}
