// The monitoring screen's editing: choosing, creating, taking over,
// deleting and storing rules.

#include <QAbstractButton>
#include <QComboBox>
#include <QTreeWidget>
#include <set>

#include "model/BookData.h"
#include "model/Messages.h"
#include "monitoring/screens/MonitoringScreen.h"
#include "ui/EditExt.h"
#include "ui/PellwickApplication.h"

namespace {

// Number of the question, in the string table, asked when the dialog closes during an edit.
constexpr int kTakeChangesString = 119;

// The distinct names of records with an id, in list order, after the entry
// for "all" or "none".
template <class List, class Name, class Id>
CNamedIds NamedIds(const char* first, const List& list, Name name, Id id) {
  // The first entry has id 0 and means "all" or "none"; IdOfChoice and NameOfChoice give 0 and an
  // empty name for it.
  CNamedIds named{{first, 0}};
  std::set<int> seen;
  for (const auto& record : list)
    if (!record.IsDeleted() && seen.insert(id(record)).second) named.emplace_back(name(record), id(record));
  return named;
}

void FillCombo(QComboBox* combo, const CNamedIds& named) {
  combo->clear();
  // The id is stored as item data, so findData and currentData translate between box entries and
  // record ids.
  for (const auto& [name, id] : named) combo->addItem(QString::fromStdString(name), id);
}

// The first entry and no selection (-1) both give id 0.
int IdOfChoice(const QComboBox* combo) { return combo->currentIndex() > 0 ? combo->currentData().toInt() : 0; }

std::string NameOfChoice(const QComboBox* combo) {
  return combo->currentIndex() > 0 ? combo->currentText().toStdString() : std::string();
}

// An id not in the box, such as that of a record deleted since, falls back to the first entry.
void SelectId(QComboBox* combo, int id) {
  const int index = combo->findData(id);
  combo->setCurrentIndex(index >= 0 ? index : 0);
}

}  // namespace

// The lists are kept in members; the flag below stops the boxes' index changes from running
// DetailsChanged's edits.
void CMonitoringScreen::FillChoices() {
  CBookData& book = BookData();
  contracts_ = NamedIds("Alle Verträge", *book.Contracts(), [](const CVertrag& c) { return c.Bezeichnung; },
                        [](const CVertrag& c) { return c.PostenId; });
  categories_ = NamedIds("Nicht erfasste Einahmen/Ausgaben", *book.Categories(),
                         [](const CKategorie& c) { return c.Beschreibung; }, [](const CKategorie& c) { return c.KategorieId; });
  accounts_ = NamedIds("Alle Konten", *book.Accounts(), [](const CBestandsdaten& a) { return a.Bezeichnung; },
                       [](const CBestandsdaten& a) { return a.PostenId; });
  filling_ = true;
  FillCombo(ControlAs<QComboBox>(kContractId), contracts_);
  FillCombo(ControlAs<QComboBox>(kCategoryId), categories_);
  FillCombo(ControlAs<QComboBox>(kAccountId), accounts_);
  filling_ = false;
}

void CMonitoringScreen::SelectRow(int row) {
  // The choice cannot change while a rule is being edited or created.
  if (mode_ != Mode::Viewing) return;
  CReport* rule = BookData().Reports()->FindByListRow(row);
  // A built-in rule cannot be chosen.
  chosen_ = rule && !rule->IsBuiltIn() ? rule : nullptr;
  // Clearing the selection keeps the highlight in step with chosen_ when nothing could be chosen.
  if (!chosen_) list_->clearSelection();
  ShowViewing();
}

void CMonitoringScreen::ShowViewing() {
  mode_ = Mode::Viewing;
  // Only the pointer is dropped; the rule itself stays in the book's list.
  editing_ = nullptr;
  SetControlText(kEditId, "Eintrag\nbearbeiten");
  SetControlText(kDeleteId, "Eintrag\nLöschen");
  EnableControl(kEditId, chosen_ != nullptr);
  EnableControl(kDeleteId, chosen_ != nullptr);
  EnableControl(kNewId, true);
  list_->setEnabled(true);
  EnableDetails();
}

void CMonitoringScreen::ShowEditing() {
  const bool creating = mode_ == Mode::Creating;
  SetControlText(kEditId, creating ? "Eintragen" : "Eintrag\nOK");
  SetControlText(kDeleteId, creating ? "Abbruch" : "Eintrag\nabbrechen");
  EnableControl(kEditId, true);
  EnableControl(kDeleteId, true);
  EnableControl(kNewId, false);
  list_->setEnabled(false);
  // Both callers set editing_ before calling, which ShowRule's dereference needs.
  ShowRule(*editing_);
}

int CMonitoringScreen::NewRule() {
  if (mode_ != Mode::Viewing) return 0;
  // The new rule joins the book's list at once as a contract rule; CancelEdit removes it again if
  // it is abandoned.
  editing_ = &BookData().Reports()->New(kReportContract);
  editing_->Aktiv = 1;
  mode_ = Mode::Creating;
  ShowEditing();
  return 1;
}

int CMonitoringScreen::EditRule() {
  if (mode_ != Mode::Viewing || !chosen_) return 0;
  editing_ = chosen_;
  mode_ = Mode::Editing;
  ShowEditing();
  return 1;
}

void CMonitoringScreen::ShowRule(const CReport& rule) {
  // The flag keeps each set call from running DetailsChanged; it is called once at the end.
  filling_ = true;
  SetControlText(kTextId, QString::fromStdString(rule.AuagabeText));
  SetChecked(kOwnTextId, rule.FlagAltText != 0);
  SelectIndex(kColorId, rule.FarbIndex);
  SetChecked(rule.Aktiv ? kActiveId : kInactiveId, true);
  // Any ReportTyp other than category or account shows as a contract rule.
  const int kind = rule.ReportTyp == kReportCategory ? kCategoryKindId
                   : rule.ReportTyp == kReportAccount ? kAccountKindId
                                                      : kContractKindId;
  SetChecked(kind, true);
  SelectId(ControlAs<QComboBox>(kContractId), rule.VertragId);
  SelectIndex(kDueDirectionId, rule.FlagVorNach);
  SetNumber(kDueCountId, rule.AnzTage, 0);
  SelectIndex(kDueUnitId, rule.FlagTageWochen);
  SelectId(ControlAs<QComboBox>(kCategoryId), rule.KategorieId);
  SelectIndex(kCategoryLimitId, rule.FlagObenUnten);
  SetNumber(kCategoryAmountId, rule.Betrag, 2);
  SelectId(ControlAs<QComboBox>(kAccountId), rule.KontoId);
  SetChecked(kBalanceId, rule.FlagCheckBetrag != 0);
  SetChecked(kNotConfirmedId, rule.NotChecked != 0);
  // FlagObenUnten and Betrag fill both the category and the account fields, so switching kinds
  // keeps the comparison and amount.
  SelectIndex(kAccountLimitId, rule.FlagObenUnten);
  SetNumber(kAccountAmountId, rule.Betrag, 2);
  filling_ = false;
  // In an edit, this fills kind defaults and, without own text, rewrites the output text.
  DetailsChanged();
}

// With no kind button checked, the kind counts as contract.
int CMonitoringScreen::ChosenKind() const {
  if (IsChecked(kCategoryKindId)) return kReportCategory;
  if (IsChecked(kAccountKindId)) return kReportAccount;
  return kReportContract;
}

CRuleChoices CMonitoringScreen::Choices() const {
  CRuleChoices choices;
  choices.reportTyp = ChosenKind();
  // The contract text names the choice as shown, "Alle Verträge" included.
  choices.contractName = ControlAs<QComboBox>(kContractId)->currentText().toStdString();
  // std::max turns "no selection" (-1) into 0.
  choices.flagVorNach = std::max(0, SelectedIndex(kDueDirectionId));
  choices.anzTage = static_cast<int>(Number(kDueCountId));
  choices.flagTageWochen = std::max(0, SelectedIndex(kDueUnitId));
  // Takes the shown text even for the first entry, while the account name uses NameOfChoice, which
  // is empty for it.
  choices.categoryName = ControlText(kCategoryId).toStdString();
  const bool category = choices.reportTyp == kReportCategory;
  // The comparison and amount come from the fields of the chosen kind only.
  choices.flagObenUnten = std::max(0, SelectedIndex(category ? kCategoryLimitId : kAccountLimitId));
  choices.betrag = Number(category ? kCategoryAmountId : kAccountAmountId);
  choices.accountName = NameOfChoice(ControlAs<QComboBox>(kAccountId));
  choices.flagCheckBetrag = IsChecked(kBalanceId) ? 1 : 0;
  choices.notChecked = IsChecked(kNotConfirmedId) ? 1 : 0;
  return choices;
}

// A negative index means the box has no current entry yet, which is how a kind not yet filled is
// recognised.
void CMonitoringScreen::FillKindDefaults(int kind) {
  // A kind chosen for the first time starts with its first entries.
  if (kind == kReportContract && SelectedIndex(kDueDirectionId) < 0) {
    SelectIndex(kContractId, 0);
    SelectIndex(kDueDirectionId, 0);
    SelectIndex(kDueUnitId, 0);
    SetNumber(kDueCountId, 1, 0);
  }
  if (kind == kReportCategory && SelectedIndex(kCategoryLimitId) < 0) {
    SelectIndex(kCategoryId, 0);
    SelectIndex(kCategoryLimitId, 0);
    SetNumber(kCategoryAmountId, 0, 2);
  }
  if (kind == kReportAccount && SelectedIndex(kAccountLimitId) < 0) {
    SelectIndex(kAccountId, 0);
    SelectIndex(kAccountLimitId, 0);
    SetNumber(kAccountAmountId, 0, 2);
  }
}

void CMonitoringScreen::DetailsChanged() {
  // While viewing or filling, only the enabling is refreshed, so showing a rule never edits it.
  if (filling_ || mode_ == Mode::Viewing) {
    EnableDetails();
    return;
  }
  // The flag keeps the changes made below from calling this method again.
  filling_ = true;
  FillKindDefaults(ChosenKind());
  // Without the balance test the rule reports unconfirmed months.
  if (ChosenKind() == kReportAccount && !IsChecked(kBalanceId)) SetChecked(kNotConfirmedId, true);
  // The output text follows the choices only while no own text is ticked; an own text is left as
  // typed.
  if (!IsChecked(kOwnTextId)) SetControlText(kTextId, QString::fromStdString(DefaultOutputText(Choices())));
  filling_ = false;
  EnableDetails();
}

void CMonitoringScreen::EnableDetails() {
  const bool editing = mode_ != Mode::Viewing;
  const int kind = ChosenKind();
  for (int id : {kOwnTextId, kColorId, kActiveId, kInactiveId, kContractKindId, kCategoryKindId, kAccountKindId})
    EnableControl(id, editing);
  EnableControl(kTextId, editing && IsChecked(kOwnTextId));
  for (int id : {kContractId, kDueDirectionId, kDueCountId, kDueUnitId}) EnableControl(id, editing && kind == kReportContract);
  for (int id : {kCategoryId, kCategoryLimitId, kCategoryAmountId}) EnableControl(id, editing && kind == kReportCategory);
  const bool account = editing && kind == kReportAccount;
  // The not-confirmed box, the comparison and the amount need the balance test as well as the
  // account kind.
  const bool balance = account && IsChecked(kBalanceId);
  EnableControl(kAccountId, account);
  EnableControl(kBalanceId, account);
  EnableControl(kNotConfirmedId, balance);
  EnableControl(kAccountLimitId, balance);
  EnableControl(kAccountAmountId, balance);
}

void CMonitoringScreen::TakeDetails() {
  // Works only during an edit and with a rule being edited.
  if (mode_ == Mode::Viewing || !editing_) return;
  CReport& rule = *editing_;
  const CRuleChoices choices = Choices();
  rule.FlagAltText = IsChecked(kOwnTextId) ? 1 : 0;
  // Active unless "inaktiv" is down, so a rule with neither button down is stored as active.
  rule.Aktiv = IsChecked(kInactiveId) ? 0 : 1;
  rule.AuagabeText = ControlText(kTextId).left(99).toStdString();
  rule.FarbIndex = std::max(0, SelectedIndex(kColorId));
  rule.ReportTyp = choices.reportTyp;
  // Only the chosen kind's fields are written; the other kinds' fields keep their earlier values.
  if (choices.reportTyp == kReportContract) {
    rule.VertragId = IdOfChoice(ControlAs<QComboBox>(kContractId));
    rule.FlagVorNach = choices.flagVorNach;
    rule.FlagTageWochen = choices.flagTageWochen;
    rule.AnzTage = choices.anzTage;
  } else if (choices.reportTyp == kReportCategory) {
    rule.FlagObenUnten = choices.flagObenUnten;
    rule.Betrag = choices.betrag;
    rule.KategorieId = IdOfChoice(ControlAs<QComboBox>(kCategoryId));
  } else {
    rule.KontoId = IdOfChoice(ControlAs<QComboBox>(kAccountId));
    rule.FlagObenUnten = choices.flagObenUnten;
    rule.FlagCheckBetrag = choices.flagCheckBetrag;
    rule.Betrag = choices.betrag;
    rule.NotChecked = choices.notChecked;
  }
  // The list is rebuilt so the new or changed rule shows; the old choice is dropped with the old
  // rows.
  chosen_ = nullptr;
  FillList();
  ShowViewing();
}

void CMonitoringScreen::CancelEdit() {
  // A created rule is removed again; an edited rule keeps its old values because its details were
  // never taken.
  if (mode_ == Mode::Creating && editing_) BookData().Reports()->Remove(*editing_);
  FillList();
  ShowViewing();
}

int CMonitoringScreen::DeleteRule() {
  if (mode_ != Mode::Viewing || !chosen_) return 0;
  // Only marked: FillList skips it, and the rule stays in the list until the rules are stored.
  chosen_->MarkDeleted();
  FillList();
  ShowViewing();
  return 1;
}

bool CMonitoringScreen::SaveAndClose() {
  // After a successful close, a second call, for example reject after the save button, does not
  // ask or store again.
  if (closed_) return true;
  if (mode_ != Mode::Viewing && editing_) {
    // Yes takes the details, No discards them, and Cancel stops the close.
    const int answer = QuestionString(kTakeChangesString, MessageButtons::YesNoCancel, editing_->Text());
    if (answer == kAnswerYes)
      TakeDetails();
    else if (answer == kAnswerNo)
      CancelEdit();
    else
      return false;
  }
  CBookData& book = BookData();
  // If storing fails, the dialog stays open and closed_ stays false, so the next attempt stores
  // again.
  if (!RunGuarded([&] { book.Reports()->Store(*book.Database(), book.CurrentBookId()); })) return false;
  closed_ = true;
  return true;
}

void CMonitoringScreen::Reload() {
  // Any open edit is cancelled first, so no edit stays open across the reload.
  if (mode_ != Mode::Viewing) CancelEdit();
  if (!RunGuarded([] { BookData().ReloadPart(kMonitoringScreenId); })) return;
  // The choices and the list are rebuilt from the reloaded data.
  FillChoices();
  FillList();
  ShowViewing();
}
