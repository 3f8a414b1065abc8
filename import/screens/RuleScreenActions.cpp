// The rule screen's behaviour: its lists, showing and taking a rule, the
// field rules' consequences, "prüfen", the spins, the contract and
// category buttons, "Reload" and saving.

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QTreeView>

#include "accounting/ContractImport.h"
#include "accounting/Vorgang.h"
#include "accounting/screens/CategoryScreen.h"
#include "accounting/screens/ContractScreen.h"
#include "import/ImportPacket.h"
#include "import/rules/RuleListLine.h"
#include "import/screens/RuleScreen.h"
#include "model/BookData.h"
#include "model/MonthRecordList.h"
#include "ui/EditExt.h"
#include "ui/PellwickApplication.h"
#include "ui/ScreenRowsModel.h"

namespace {

using S = CRuleScreen;

// Converts a std::string to a QString, the counterpart of toStdString in Text.
QString Q(const std::string& text) { return QString::fromStdString(text); }

void FillCombo(QComboBox* combo, const std::vector<std::string>& texts) {
  combo->clear();
  for (const std::string& text : texts) combo->addItem(Q(text));
  // Index −1 leaves the list with no entry chosen. Chosen then reads it as an empty text, and
  // Values stores an empty name.
  combo->setCurrentIndex(-1);
}

// The type radios and the RegelTypId each stands for.
constexpr std::pair<int, int> kTypeRadios[] = {
    {S::kNoTransferId, kRegelKeineUebernahme}, {S::kContractTypeId, kRegelVertrag},
    {S::kEntryTypeId, kRegelVorgang},          {S::kInterestTypeId, kRegelZinsen},
    {S::kAccountInfoTypeId, kRegelKontoInfo},  {S::kBalanceTypeId, kRegelKontostand}};
// Maps each kind radio to its kind value; Values, ShowValues, ShowContractPart and AfterRules all
// go through this table.
constexpr std::pair<int, int> kKindRadios[] = {
    {S::kIncomeId, kKindIncome}, {S::kExpenseId, kKindExpense}, {S::kTransferId, kKindTransfer}};
// The Prüf boxes of the four criteria. AfterRules allows "Prüfung der Erkennungszeichen als" only
// while one of them is ticked.
constexpr int kCheckedBoxes[] = {S::kTextCheckedId, S::kDateCheckedId, S::kAmountCheckedId, S::kFormatCheckedId};

}  // namespace

CRuleScreenBook CRuleScreen::Book() const {
  CBookData& book = BookData();
  // With no import manager, the screen's own formats object is used; the constructor guarantees it
  // exists in that case.
  const CImportFormat& formats = opening_.packet ? opening_.packet->Formats() : *noFormats_;
  // The returned object refers to the book's lists rather than copying them; the current month id
  // comes from the book.
  return {formats, *book.Contracts(), *book.Categories(), *book.Accounts(), book.Book().AktMonatId};
}

void CRuleScreen::ConnectControls() {
  // Save and EditContract run through RunGuarded. Cancel only rejects, so result_ stays 0 and the
  // rule is unchanged.
  connect(ControlAs<QAbstractButton>(kSaveId), &QAbstractButton::clicked, this, [this] { RunGuarded([this] { Save(); }); });
  connect(ControlAs<QAbstractButton>(kCancelId), &QAbstractButton::clicked, this, &CRuleScreen::reject);
  connect(ControlAs<QAbstractButton>(kReloadId), &QAbstractButton::clicked, this, &CRuleScreen::Reload);
  connect(ControlAs<QAbstractButton>(kCheckId), &QAbstractButton::clicked, this, &CRuleScreen::CheckRecords);
  connect(ControlAs<QAbstractButton>(kContractButtonId), &QAbstractButton::clicked, this,
          [this] { RunGuarded([this] { EditContract(); }); });
  connect(ControlAs<QAbstractButton>(kCategoryButtonId), &QAbstractButton::clicked, this, &CRuleScreen::EditCategories);
  // activated fires only for a choice the user makes, not for SelectText from code, so the
  // screen's own selections do not call ChooseContract again.
  connect(ControlAs<QComboBox>(kContractId), &QComboBox::activated, this,
          [this](int index) { ChooseContract(ControlAs<QComboBox>(kContractId)->itemText(index)); });
  // A click outside any row gives an invalid index with row −1, which ShowPurposeOfRow ignores.
  connect(foundList_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& point) { ShowPurposeOfRow(foundList_->indexAt(point).row()); });
  // After the base ran the field rules of a click or a key, what follows
  // from them: the contract part, the kinds of a contract, the check mode.
  for (const CControlDescriptor& entry : Controls()) {
    if (entry.controlId == 0) break;
    QWidget* widget = Control(entry.controlId);
    // Only checkable buttons (check boxes and radios) and CEditExt fields trigger a full
    // evaluation. Plain buttons and the spin widgets are skipped; the spins change their field
    // through SetNumber.
    if (auto* button = qobject_cast<QAbstractButton*>(widget); button && button->isCheckable())
      connect(button, &QAbstractButton::clicked, this, &CRuleScreen::EvaluateAllRules);
    else if (auto* edit = qobject_cast<CEditExt*>(widget))
      connect(edit, &CEditExt::Left, this, &CRuleScreen::EvaluateAllRules);
  }
}

void CRuleScreen::FillLists() {
  const CRuleScreenBook book = Book();
  std::vector<std::string> comparisons;
  // Entry i of the comparison list stands for operator kOpGleich + i. Values and ShowValues
  // convert with that offset.
  for (int op = kOpGleich; op <= kOpKleinerGleich; ++op) comparisons.emplace_back(AmountComparisonText(op));
  FillCombo(ControlAs<QComboBox>(kComparisonId), comparisons);
  FillCombo(ControlAs<QComboBox>(kFormatId), book.formats.ListNames(false));
  FillContracts();
  FillCategories();
  // The four account lists get the same names, so a name chosen in one can be chosen in any other.
  const std::vector<std::string> accounts = RuleAccountNames(book);
  for (int id : {kFromAccountId, kToAccountId, kInfoAccountId, kBalanceAccountId})
    FillCombo(ControlAs<QComboBox>(id), accounts);
  std::vector<std::string> repetitions;
  for (const CRepetitionChoice& choice : RepetitionChoices()) repetitions.emplace_back(choice.text);
  FillCombo(ControlAs<QComboBox>(kRepetitionId), repetitions);
}

void CRuleScreen::FillContracts() {
  FillCombo(ControlAs<QComboBox>(kContractId), RuleContractNames(Book()));
}

void CRuleScreen::FillCategories() {
  // The chosen text is read before the refill. If the category no longer exists, SelectText fails
  // and the list stays at −1 from FillCombo.
  const QString chosen = ControlText(kCategoryId);
  FillCombo(ControlAs<QComboBox>(kCategoryId), RuleCategoryNames(Book()));
  SelectText(kCategoryId, chosen);
}

namespace {

// An empty text chooses the list's empty entry ("none") where it has one.
void Choose(CDialogBase& screen, int id, const std::string& text) {
  // If no entry has exactly this text, the list shows nothing rather than keeping an old choice.
  if (!screen.SelectText(id, Q(text))) screen.SelectIndex(id, -1);
}

std::string Text(const CDialogBase& screen, int id) { return screen.ControlText(id).toStdString(); }

// The text of a list, empty while it shows nothing.
std::string Chosen(const CDialogBase& screen, int id) {
  // A list with index −1 reads as empty even if its control text is not.
  return screen.SelectedIndex(id) >= 0 ? Text(screen, id) : std::string();
}

}  // namespace

CRuleScreenValues CRuleScreen::Values() const {
  CRuleScreenValues v;
  v.selected = IsChecked(kSelectedId);
  // The rule number is shown with 0 decimals, so the int cast drops nothing for numbers the screen
  // itself wrote.
  v.ruleId = static_cast<int>(Number(kRuleNumberId));
  v.useKennstring = IsChecked(kUseTextId);
  v.kennstring = Text(*this, kTextId);
  v.kennstringEnthalten = IsChecked(kContainedId);
  v.kennstringPflicht = IsChecked(kTextMandatoryId);
  v.kennstringPruef = IsChecked(kTextCheckedId);
  v.useDatum = IsChecked(kUseDateId);
  v.datum = Text(*this, kDateId);
  v.datumAbweichung = IsChecked(kDateToleranceId);
  v.datumTage = Text(*this, kDaysId);
  v.datumPflicht = IsChecked(kDateMandatoryId);
  v.datumPruef = IsChecked(kDateCheckedId);
  v.useBetrag = IsChecked(kUseAmountId);
  // Example: index 2 gives kOpGleich + 2. No selection gives −1.
  v.opBetrag = SelectedIndex(kComparisonId) >= 0 ? SelectedIndex(kComparisonId) + kOpGleich : -1;
  v.betrag = Text(*this, kAmountId);
  v.betragAbweichung = IsChecked(kAmountToleranceId);
  v.betragAbweichungEUR = Text(*this, kToleranceId);
  v.betragPflicht = IsChecked(kAmountMandatoryId);
  v.betragPruef = IsChecked(kAmountCheckedId);
  v.useImportFormat = IsChecked(kUseFormatId);
  v.formatName = Chosen(*this, kFormatId);
  v.importFormatPflicht = IsChecked(kFormatMandatoryId);
  v.importFormatPruef = IsChecked(kFormatCheckedId);
  // The type radios are exclusive, so at most one matches. With none ticked, regelTyp keeps the
  // value CRuleScreenValues starts with.
  for (const auto& [id, type] : kTypeRadios)
    if (IsChecked(id)) v.regelTyp = type;
  v.uebernahmeText = Text(*this, kNameId);
  v.contractName = Chosen(*this, kContractId);
  for (const auto& [id, kind] : kKindRadios)
    if (IsChecked(id)) v.vorgangsTyp = kind;
  v.kategorie = Chosen(*this, kCategoryId);
  v.vonKonto = Chosen(*this, kFromAccountId);
  v.nachKonto = Chosen(*this, kToAccountId);
  v.kontoInfoKonto = Chosen(*this, kInfoAccountId);
  v.kontoInfoDatei = IsChecked(kInfoWholeFileId);
  v.kontoInfoAbZeile = IsChecked(kInfoFromLineId);
  v.kontoStandKonto = Chosen(*this, kBalanceAccountId);
  v.kontoStandRechnung = IsChecked(kBalanceComputeId);
  v.kontoStandAlt = IsChecked(kBalanceOldId);
  v.kontoStandNeu = IsChecked(kBalanceNewId);
  v.uebernahmeDirekt = IsChecked(kDirectId);
  v.uebernahmeMeldung = IsChecked(kConfirmId);
  v.pruefung = IsChecked(kCheckAsId);
  v.warnung = IsChecked(kWarningId);
  v.fehler = IsChecked(kErrorId);
  return v;
}

void CRuleScreen::ShowValues(const CRuleScreenValues& v) {
  // While showing_ is set, EvaluateAllRules returns at once, so no rule runs on a half-shown rule.
  showing_ = true;
  SetChecked(kSelectedId, v.selected);
  SetNumber(kRuleNumberId, v.ruleId, 0);
  SetChecked(kUseTextId, v.useKennstring);
  SetControlText(kTextId, Q(v.kennstring));
  SetChecked(kContainedId, v.kennstringEnthalten);
  SetChecked(kTextMandatoryId, v.kennstringPflicht);
  SetChecked(kTextCheckedId, v.kennstringPruef);
  SetChecked(kUseDateId, v.useDatum);
  SetControlText(kDateId, Q(v.datum));
  SetChecked(kDateToleranceId, v.datumAbweichung);
  SetControlText(kDaysId, Q(v.datumTage));
  SetChecked(kDateMandatoryId, v.datumPflicht);
  SetChecked(kDateCheckedId, v.datumPruef);
  SetChecked(kUseAmountId, v.useBetrag);
  // An operator below kOpGleich, such as −1, leaves the comparison list empty.
  SelectIndex(kComparisonId, v.opBetrag >= kOpGleich ? v.opBetrag - kOpGleich : -1);
  SetControlText(kAmountId, Q(v.betrag));
  SetChecked(kAmountToleranceId, v.betragAbweichung);
  SetControlText(kToleranceId, Q(v.betragAbweichungEUR));
  SetChecked(kAmountMandatoryId, v.betragPflicht);
  SetChecked(kAmountCheckedId, v.betragPruef);
  SetChecked(kUseFormatId, v.useImportFormat);
  Choose(*this, kFormatId, v.formatName);
  SetChecked(kFormatMandatoryId, v.importFormatPflicht);
  SetChecked(kFormatCheckedId, v.importFormatPruef);
  // Each radio is set from an equality test, so a type that matches no radio leaves all six
  // unticked.
  for (const auto& [id, type] : kTypeRadios) SetChecked(id, v.regelTyp == type);
  SetControlText(kNameId, Q(v.uebernahmeText));
  Choose(*this, kContractId, v.contractName);
  for (const auto& [id, kind] : kKindRadios) SetChecked(id, v.vorgangsTyp == kind);
  Choose(*this, kCategoryId, v.kategorie);
  Choose(*this, kFromAccountId, v.vonKonto);
  Choose(*this, kToAccountId, v.nachKonto);
  Choose(*this, kInfoAccountId, v.kontoInfoKonto);
  SetChecked(kInfoWholeFileId, v.kontoInfoDatei);
  SetChecked(kInfoFromLineId, v.kontoInfoAbZeile);
  Choose(*this, kBalanceAccountId, v.kontoStandKonto);
  SetChecked(kBalanceComputeId, v.kontoStandRechnung);
  SetChecked(kBalanceOldId, v.kontoStandAlt);
  SetChecked(kBalanceNewId, v.kontoStandNeu);
  SetChecked(kDirectId, v.uebernahmeDirekt);
  SetChecked(kConfirmId, v.uebernahmeMeldung);
  SetChecked(kCheckAsId, v.pruefung);
  SetChecked(kWarningId, v.warnung);
  SetChecked(kErrorId, v.fehler);
  showing_ = false;
}

void CRuleScreen::ShowRule(const CImportRegelData& rule) {
  CRuleScreenBook book = Book();
  // The rule's fields are converted against the book, which resolves names such as format,
  // contract, category and accounts.
  ShowValues(RuleScreenValuesOf(rule, book));
}

// The contract part for the name chosen in the contract list.
void CRuleScreen::ShowContractPart() {
  CRuleScreenBook book = Book();
  const CRuleContractView view = RuleContractView(ControlText(kContractId).toStdString(), book);
  // The button text tells whether the name in the contract list belongs to an existing contract;
  // the text is updated even when the contract type is not ticked.
  SetControlText(kContractButtonId, view.exists ? "Vertrag bearbeiten" : "neuen Vertrag");
  if (!IsChecked(kContractTypeId)) return;
  // A contract rule gives its contract's category and no other: "Neuer
  // Vertrag" shows none, not what the list showed before.
  // The same for its accounts: "Neuer Vertrag" has none yet.
  Choose(*this, kCategoryId, view.kategorie);
  Choose(*this, kFromAccountId, view.vonKonto);
  Choose(*this, kToAccountId, view.nachKonto);
  // For a name with no contract, the list is set to the new-contract entry. Kind, due date and
  // amount then keep what they showed.
  if (!view.exists) {
    SelectText(kContractId, CVertragList::kNewContract);
    return;
  }
  // An existing contract fixes the kind; AfterRules also disables the other kind radios.
  for (const auto& [id, kind] : kKindRadios) SetChecked(id, view.vorgangsTyp == kind);
  SetControlText(kDueFromId, Q(view.faelligkeitAb));
  SetControlText(kContractAmountId, Q(view.betrag));
}

void CRuleScreen::EvaluateAllRules() {
  if (showing_) return;
  // The contract part is filled before the rules run, so the rules and AfterRules see the
  // contract's values.
  ShowContractPart();
  Rules().EvaluateAll();
  AfterRules();
}

// What the rules leave to the screen: the kind of an existing contract is
// the contract's and no other; "Wiederholung" only shows; "Prüfung der
// Erkennungszeichen als" needs a ticked Prüf box.
void CRuleScreen::AfterRules() {
  CRuleScreenBook book = Book();
  // The contract is looked up only while the contract type is ticked; otherwise a
  // value-initialised view is used.
  const CRuleContractView view = IsChecked(kContractTypeId)
                                     ? RuleContractView(ControlText(kContractId).toStdString(), book)
                                     : CRuleContractView{};
  if (view.exists)
    for (const auto& [id, kind] : kKindRadios) EnableControl(id, kind == view.vorgangsTyp);
  EnableControl(kRepetitionId, false);
  // Example: a one-time entry rule shows the "once" repetition; a contract shows its own
  // repetition; any other type shows none (−1).
  const int repetition = view.exists                   ? RepetitionIndex(view.repetition)
                         : IsChecked(kEntryTypeId) ? RepetitionIndex(kRepetitionOnce)
                                                       : -1;
  SelectIndex(kRepetitionId, repetition);
  bool anyChecked = false;
  for (int id : kCheckedBoxes) anyChecked = anyChecked || IsChecked(id);
  // With no Prüf box ticked, the box is cleared as well as disabled. The test below then clears
  // warning and error too.
  if (!anyChecked) DisableAndClear(kCheckAsId);
  EnableControl(kCheckAsId, anyChecked);
  if (!IsChecked(kCheckAsId))
    for (int id : {kWarningId, kErrorId}) DisableAndClear(id);
  // Runs last, because it reads the enabled and hidden states that the steps above have just set.
  LabelsFollowTheirFields();
}

// A label is usable while its field is, so that a disabled part of the
// screen reads as one. "Bezeichnung" names the contract list while that
// stands in its place; "Wiederholung" only shows, its label belongs to the
// contract type.
void CRuleScreen::LabelsFollowTheirFields() {
  // Every label with a buddy is checked, including the one set by hand in CreateAccountParts;
  // labels without a buddy are skipped.
  for (QLabel* label : findChildren<QLabel*>()) {
    QWidget* field = label->buddy();
    if (field == nullptr) continue;
    if (field == Control(kNameId) && field->isHidden()) field = Control(kContractId);
    // The repetition field is always disabled, so its label follows the contract type's tick
    // instead.
    label->setEnabled(field == Control(kRepetitionId) ? IsChecked(kContractTypeId) : field->isEnabled());
  }
}

void CRuleScreen::ChooseContract(const QString& name) {
  SelectText(kContractId, name);
  EvaluateAllRules();
}

void CRuleScreen::CheckRecords() {
  // The check uses a fresh rule built from the controls, so "prüfen" never changes the rule being
  // edited.
  CImportRegelData probe;
  CRuleScreenBook book = Book();
  TakeRuleScreenValues(Values(), book, probe);
  // With no import manager, the screen's own default-constructed records object is searched.
  CTmpFileImport& records = opening_.packet ? opening_.packet->Records() : *noRecords_;
  found_ = RecordsMatchingRule(probe, records);
  // The model reads found_ through its lambdas, so a reset after replacing found_ is enough to
  // redraw the list.
  foundModel_->Reset();
  SetNumber(kFoundCountId, static_cast<double>(found_.size()), 0);
}

void CRuleScreen::ShowPurposeOfRow(int row) {
  // Rows outside found_, including −1 from an empty spot, leave the purpose text as it is.
  if (row < 0 || row >= static_cast<int>(found_.size())) return;
  SetControlText(kPurposeId, Q(found_[row]->description));
}

void CRuleScreen::EditContract() {
  CBookData& bookData = BookData();
  const int monthId = bookData.Book().AktMonatId;
  const std::string name = ControlText(kContractId).toStdString();
  CVertrag* contract = nullptr;
  int postenId = -1;
  // The new-contract entry opens the contract screen for a new contract (postenId −1). A name that
  // matches no contract in the current month returns without opening anything.
  if (name != CVertragList::kNewContract) {
    contract = bookData.Contracts()->FindContractByName(name, monthId);
    if (!contract) return;
    postenId = contract->PostenId;
  }
  // While the transfer screen assigns a record, a chosen contract is first
  // compared with that record.
  if (contract && opening_.assigning) TakeOverImportValues(*contract, ContractValuesOfRecord(*opening_.assigning));
  // The record the screen was opened for wins over the one being assigned for filling the contract
  // screen.
  const CImportRecord* record = opening_.record ? opening_.record : opening_.assigning;
  const CContractImportValues values = record ? ContractValuesOfRecord(*record) : CContractImportValues{};
  // values lives until the end of this function, so the pointer stays valid for the whole exec
  // below.
  CContractScreenOpening opening{postenId, monthId, record ? &values : nullptr};
  int handedBack = 0;
  {
    // The inner block destroys the contract screen before the entries are relinked and the list
    // refilled. Its category button runs EditCategories on this screen.
    CContractScreen screen(opening, [this] { EditCategories(); }, this);
    screen.exec();
    handedBack = screen.NewPostenId();
  }
  // The entries are linked to the contracts again after the contract screen, which may have
  // created or changed contracts.
  bookData.Entries()->LinkContracts(*bookData.Contracts());
  FillContracts();
  // A contract that was only edited hands nothing back: it stays chosen.
  const int chosenId = handedBack > 0 ? handedBack : postenId;
  const std::string chosen =
      chosenId > 0 && bookData.Contracts()->FindContract(chosenId, kAllLoadedMonths)
          ? bookData.Contracts()->ContractName(chosenId)
          : std::string(CVertragList::kNewContract);
  if (!SelectText(kContractId, Q(chosen))) SelectText(kContractId, CVertragList::kNewContract);
  // Runs the rules again, so the contract part shows the chosen contract's values.
  EvaluateAllRules();
}

void CRuleScreen::EditCategories() {
  {
    // The category screen is closed before the list is refilled; FillCategories keeps the chosen
    // category if it still exists.
    CCategoryScreen screen(this);
    screen.exec();
  }
  FillCategories();
}

void CRuleScreen::StepDays(int step) {
  // The days field is read as an int and written back with 0 decimals; StepRuleDays gets the step
  // of +1 or −1 from the spin.
  SetNumber(kDaysId, StepRuleDays(static_cast<int>(Number(kDaysId)), step), 0);
}

// The tolerance keeps 2 decimals, as in its descriptor.
void CRuleScreen::StepTolerance(int step) { SetNumber(kToleranceId, StepRuleTolerance(Number(kToleranceId), step), 2); }

void CRuleScreen::Reload() {
  // kept_ is the copy taken at opening. The edited rule itself is changed only by Save.
  ShowRule(kept_);
  EvaluateAllRules();
}

void CRuleScreen::Save() {
  CRuleScreenBook book = Book();
  // Only here is the opener's rule overwritten from the controls.
  TakeRuleScreenValues(Values(), book, *opening_.rule);
  BookData().DebugLog().Write("Speichern der Regel erfolgreich");
  // Result() then returns 1; every other way out of the screen leaves 0.
  result_ = 1;
  accept();
}
