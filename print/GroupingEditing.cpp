/*
 * Implements the grouping, sorting and row-condition editor on top of CPrintTemplates. Each
 * template gets a grouping form in forms_, built from its stored settings the first time it is
 * shown and kept there until Save normalises each form and writes it back. Conditions go through a
 * single form_: StartNew or StartEdit fill it, and Enter checks it with ReadValue, writes it into
 * a new or the selected CConstrain with TakeForm and returns to Idle. ShowTemplate, Close and Save
 * all call Enter first, so a pending condition is either entered or refused with a message before
 * anything switches or is written.
 */
#include "print/GroupingEditing.h"

#include <cmath>

#include "import/reading/BankText.h"
#include "model/ColorTable.h"
#include "model/Messages.h"
#include "model/MonthMath.h"
#include "print/PrintMetrics.h"
#include "print/PrintTemplates.h"
#include "storage/Date.h"
#include "storage/Format.h"
#include "storage/StrFormat.h"

// Indexed by the stored operator number. LineOf checks the range 0 to 7; OperatorChoices indexes
// with the numbers that ::OperatorChoices returns.
const std::array<const char*, 8> kConditionOperatorNames = {
    "wahr", "falsch", "gleich", "ungleich", "größer", "größer gleich", "kleiner", "kleiner gleich"};
const std::array<const char*, 5> kConditionStyleNames = {"normal", "nicht anzeigen", "fett", "kursiv",
                                                         "unterstrichen"};

namespace {

// What the editor says about a value it cannot take.
constexpr const char* kNoVariableText = "Bitte wählen Sie aus, welcher Wert geprüft wird.";
constexpr const char* kBadAmountText = "\"%s\" ist kein Betrag. Bitte geben Sie einen Betrag wie 12,50 an.";
constexpr const char* kBadNumberText = "\"%s\" ist keine ganze Zahl. Bitte geben Sie eine Zahl wie 4 an.";
constexpr const char* kBadDateText = "\"%s\" ist kein Datum. Bitte geben Sie ein Datum wie 01.03.2009 an.";
constexpr const char* kNoChoiceText = "Bitte wählen Sie den Wert aus, mit dem verglichen wird.";

// "wahr" and "falsch" compare with no value, so ValueText shows nothing for them and ValueInput
// offers no edit field.
bool IsTruthOperator(int op) { return op == kOpTrue || op == kOpFalse; }

// Shows why the form cannot be entered; 0 for the caller to return.
int Refuse(const std::string& text) {
  WarningText(text);
  return 0;
}

// ValueChoices returns by reference, so types without names need a list that outlives the call.
const std::vector<CPrintChoice> kNoChoices;

// Empty text when the id is not listed, so a value whose name is gone shows blank.
std::string NameIn(const std::vector<CPrintChoice>& choices, int id) {
  for (const CPrintChoice& choice : choices)
    if (choice.id == id) return choice.name;
  return {};
}

// -1 when absent. StartEdit clamps this to 0 for targets but keeps it as "nothing chosen" for
// values.
int PositionIn(const std::vector<CPrintChoice>& choices, int id) {
  for (std::size_t i = 0; i < choices.size(); ++i)
    if (choices[i].id == id) return static_cast<int>(i);
  return -1;
}

// The first set's catalogue columns whose kinds hold the bit.
std::vector<CPrintChoice> CatalogueChoices(int druckId, int kind) {
  std::vector<CPrintChoice> choices;
  for (const CCatalogueColumn& entry : CatalogueColumns(druckId))
    if (entry.set == kFirstColumnSet && (entry.kinds & kind) != 0) choices.push_back({entry.variableId, entry.heading});
  return choices;
}

// False for a variable missing from the catalogue, so an unknown sort variable never offers
// "Gruppierung".
bool IsGroupable(int druckId, int variableId) {
  const CCatalogueColumn* entry = FindCatalogueColumn(druckId, variableId);
  return entry && (entry->kinds & kColumnGroupable) != 0;
}

}  // namespace

// Maps a combo position to an operator number. If a set's list were {2, 3, 4}, position 1 would
// give 3 ("ungleich") and position 3 would give -1.
int OperatorAtChoice(int operatorSet, int choice) {
  const std::vector<int> operators = ::OperatorChoices(operatorSet);
  if (choice < 0 || choice >= static_cast<int>(operators.size())) return -1;
  return operators[static_cast<std::size_t>(choice)];
}

// Inverse of OperatorAtChoice. -1 when the stored operator is not in the set.
int ChoiceOfOperator(int operatorSet, int op) {
  const std::vector<int> operators = ::OperatorChoices(operatorSet);
  for (std::size_t i = 0; i < operators.size(); ++i)
    if (operators[i] == op) return static_cast<int>(i);
  return -1;
}

// level must be 0 or 1, because sorts has two entries.
bool GroupingEnabled(int druckId, const CGroupingForm& form, int level) {
  const CSortForm& sort = form.sorts[static_cast<std::size_t>(level)];
  return sort.on && IsGroupable(druckId, sort.variable);
}

// Reads the level's group tick, so callers must clear that tick before asking.
bool SubtotalEnabled(const CGroupingForm& form, int level) {
  return form.sumOn && form.sorts[static_cast<std::size_t>(level)].group;
}

void NormaliseGroupingForm(int druckId, CGroupingForm& form) {
  if (!form.sumOn) form.sumVariable = CVorlage::kNoSums;
  for (int level = 0; level < 2; ++level) {
    CSortForm& sort = form.sorts[static_cast<std::size_t>(level)];
    if (!sort.on) sort.variable = 0;
    // Group is cleared before subtotal is checked, so SubtotalEnabled sees the updated tick.
    // Switching these two steps would leave a subtotal under a group that was just switched off.
    if (!GroupingEnabled(druckId, form, level)) sort.group = false;
    if (!SubtotalEnabled(form, level)) sort.subtotal = false;
  }
}

// A criterion counts as on exactly when its stored variable is nonzero.
CGroupingForm GroupingFormOf(const CVorlage& tpl) {
  CGroupingForm form;
  form.sumOn = tpl.SummeUeberVarId != CVorlage::kNoSums;
  form.sumVariable = tpl.SummeUeberVarId;
  form.sorts[0] = {tpl.Sortierung1VarId != 0, tpl.Sortierung1VarId, tpl.Gruppierung1 != 0, tpl.Zwischensumme1 != 0};
  form.sorts[1] = {tpl.Sortierung2VarId != 0, tpl.Sortierung2VarId, tpl.Gruppierung2 != 0, tpl.Zwischensumme2 != 0};
  return form;
}

void TakeGroupingForm(const CGroupingForm& form, CVorlage& tpl) {
  // A ticked "Summe über" with no variable chosen (-1) is stored as no sums.
  tpl.SummeUeberVarId = form.sumOn && form.sumVariable >= 0 ? form.sumVariable : CVorlage::kNoSums;
  const CSortForm& first = form.sorts[0];
  const CSortForm& second = form.sorts[1];
  // The ticks are copied as they are, so callers normalise first, as Save does.
  tpl.Sortierung1VarId = first.on ? first.variable : 0;
  tpl.Gruppierung1 = first.group ? 1 : 0;
  tpl.Zwischensumme1 = first.subtotal ? 1 : 0;
  tpl.Sortierung2VarId = second.on ? second.variable : 0;
  tpl.Gruppierung2 = second.group ? 1 : 0;
  tpl.Zwischensumme2 = second.subtotal ? 1 : 0;
}

// An unknown id falls back to the current template. With neither, vorlageId_ stays 0 and no form
// exists until Grouping() creates a default one.
CGroupingEditing::CGroupingEditing(CPrintTemplates& templates, int vorlageId, CConditionNames names)
    : templates_(templates), druckId_(templates.DruckId()), names_(std::move(names)) {
  const CVorlage* tpl = templates_.Templates().FindId(vorlageId);
  if (!tpl) tpl = templates_.Current();
  if (!tpl) return;
  vorlageId_ = tpl->VorlageId;
  forms_[vorlageId_] = GroupingFormOf(*tpl);
}

std::vector<CPrintChoice> CGroupingEditing::TemplateChoices() const {
  std::vector<CPrintChoice> choices;
  // Deleted templates are not offered.
  for (const CVorlage& tpl : templates_.Templates())
    if (!tpl.IsDeleted()) choices.push_back({tpl.VorlageId, tpl.Bezeichnung});
  return choices;
}

// An unknown id returns 0 before anything changes.
int CGroupingEditing::ShowTemplate(int vorlageId) {
  const CVorlage* tpl = templates_.Templates().FindId(vorlageId);
  if (!tpl) return 0;
  if (Editing() && !Enter()) return 0;
  vorlageId_ = vorlageId;
  // The selection is cleared because conditions belong to the template being left.
  selected_ = 0;
  // A template shown before keeps the form it was left with.
  forms_.try_emplace(vorlageId_, GroupingFormOf(*tpl));
  return 1;
}

std::vector<CPrintChoice> CGroupingEditing::SumChoices() const {
  // The "alle Summenfelder" entry comes first, then the summable catalogue columns in catalogue
  // order.
  std::vector<CPrintChoice> choices{{CVorlage::kSumsOverAll, kAllSumFields}};
  for (CPrintChoice& choice : CatalogueChoices(druckId_, kColumnSummable)) choices.push_back(std::move(choice));
  return choices;
}

std::vector<CPrintChoice> CGroupingEditing::SortChoices() const { return CatalogueChoices(druckId_, kColumnSortable); }

bool CGroupingEditing::OffersConditions() const { return !CatalogueConditions(druckId_).empty(); }

std::string CGroupingEditing::VariableHeading(int variableId) const {
  const CCatalogueColumn* entry = FindCatalogueColumn(druckId_, variableId);
  return entry ? entry->heading : std::string();
}

std::string CGroupingEditing::ColumnHeading(int variableId) const {
  // The template's own heading wins, so renamed columns show their new names in condition lines.
  const CSpalten* column = templates_.Columns().Find(vorlageId_, variableId);
  return column ? column->Heading() : VariableHeading(variableId);
}

std::string CGroupingEditing::TargetText(int variableId) const {
  // Target 0 means the whole row.
  return variableId == 0 ? std::string(kWholeRowText) : StrFormat("Spalte %s", ColumnHeading(variableId));
}

std::string CGroupingEditing::ValueText(const CConstrain& condition) const {
  if (IsTruthOperator(condition.Operator)) return {};
  switch (condition.TypValue) {
    case kValueAmount: return FormatAmount(condition.dCmpValue);
    case kValueNumber: return FormatFixed(condition.dCmpValue, 0);
    // dCmpValue holds a day number for dates, as ReadValue stores it.
    case kValueDate: return CDate(condition.dCmpValue).ToScreenText();
    case kValueCategory: return NameIn(names_.categories, condition.iCmpValue);
    case kValueAccount: return NameIn(names_.accounts, condition.iCmpValue);
    case kValueMonth: return MonthLabel(condition.iCmpValue);
    default: return {};
  }
}

CConditionLine CGroupingEditing::LineOf(const CConstrain& condition) const {
  const int op = condition.Operator;
  // Operator or style numbers outside the name tables give empty text instead of an index out of
  // range.
  const std::string opText = op >= 0 && op < 8 ? kConditionOperatorNames[static_cast<std::size_t>(op)] : "";
  const int style = condition.Style;
  const std::string styleText = style >= 0 && style < 5 ? kConditionStyleNames[static_cast<std::size_t>(style)] : "";
  CConditionLine line;
  line.constrainId = condition.ConstrainId;
  line.condition = StrFormat("wenn %s %s %s", VariableHeading(condition.VariableId), opText, ValueText(condition));
  line.action = StrFormat("dann %s %s", TargetText(condition.GanzeZeile), styleText);
  // The colour name is appended only when the style is not hidden, matching ColourEnabled.
  if (style != kStyleHidden) line.action = StrFormat("%s, %s", line.action, ProcessColorTable().Name(condition.Color));
  return line;
}

std::vector<CConditionLine> CGroupingEditing::Lines() const {
  std::vector<CConditionLine> lines;
  for (const CConstrain* condition : templates_.Conditions().ConditionsOf(vorlageId_)) lines.push_back(LineOf(*condition));
  return lines;
}

void CGroupingEditing::Select(int constrainId) {
  // Ignored while editing, because Enter in Edit mode writes into the selected condition. Changing
  // the selection mid-edit would redirect the form into another condition.
  if (!Editing()) selected_ = constrainId;
}

CConstrain* CGroupingEditing::SelectedCondition() {
  // Null for id 0, for an unknown id, or for a condition of another template.
  CConstrain* condition = templates_.Conditions().FindId(selected_);
  return condition && condition->VorlageId == vorlageId_ ? condition : nullptr;
}

std::vector<CPrintChoice> CGroupingEditing::VariableChoices() const {
  std::vector<CPrintChoice> choices;
  for (const CCatalogueCondition& entry : CatalogueConditions(druckId_))
    choices.push_back({entry.variableId, VariableHeading(entry.variableId)});
  return choices;
}

// 0 when the form's variable is not in the catalogue. The same holds for TypValue.
int CGroupingEditing::Operators() const {
  const CCatalogueCondition* entry = FindCatalogueCondition(druckId_, form_.variable);
  return entry ? entry->operatorSet : 0;
}

int CGroupingEditing::TypValue() const {
  const CCatalogueCondition* entry = FindCatalogueCondition(druckId_, form_.variable);
  return entry ? entry->typValue : 0;
}

std::vector<std::string> CGroupingEditing::OperatorChoices() const {
  std::vector<std::string> texts;
  for (const int op : ::OperatorChoices(Operators())) texts.emplace_back(kConditionOperatorNames[static_cast<std::size_t>(op)]);
  return texts;
}

void CGroupingEditing::ChooseVariable(int variableId) {
  // Choosing the same variable again keeps the form. A new variable resets operator and value,
  // since the old position and value may not fit its operator set or type.
  if (variableId == form_.variable) return;
  form_.variable = variableId;
  form_.operatorChoice = 0;
  form_.valueText.clear();
  form_.valueChoice = -1;
}

EValueInput CGroupingEditing::ValueInput() const {
  switch (TypValue()) {
    case kValueAmount:
    case kValueNumber:
    case kValueDate:
      return IsTruthOperator(OperatorAtChoice(Operators(), form_.operatorChoice)) ? EValueInput::None
                                                                                  : EValueInput::Text;
    case kValueCategory:
    case kValueAccount:
    // Name-based types always need a choice, even for truth operators.
    case kValueMonth: return EValueInput::Choice;
    default: return EValueInput::None;
  }
}

const std::vector<CPrintChoice>& CGroupingEditing::ValueChoices() const {
  switch (TypValue()) {
    case kValueCategory: return names_.categories;
    case kValueAccount: return names_.accounts;
    case kValueMonth: return names_.months;
    default: return kNoChoices;
  }
}

std::vector<CPrintChoice> CGroupingEditing::TargetChoices() const {
  // Position 0 is the whole row, and targetChoice indexes this list. TakeForm rebuilds the same
  // list to turn that position back into an id.
  std::vector<CPrintChoice> choices{{0, kWholeRowText}};
  for (const CSpalten* column : templates_.PrintedColumns(vorlageId_))
    choices.push_back({column->SpaltenId, column->Heading()});
  // The target of the condition edited stays choosable when it is no longer
  // printed, so opening a condition never changes what it acts on.
  if (const CConstrain* condition = templates_.Conditions().FindId(selected_);
      mode_ == EConditionMode::Edit && condition && condition->GanzeZeile != 0 &&
      PositionIn(choices, condition->GanzeZeile) < 0)
    choices.push_back({condition->GanzeZeile, ColumnHeading(condition->GanzeZeile)});
  return choices;
}

bool CGroupingEditing::ColourEnabled() const { return form_.style != kStyleHidden; }

void CGroupingEditing::StartNew() {
  // NewEnabled requires a non-empty catalogue, which keeps front() valid.
  if (!NewEnabled()) return;
  mode_ = EConditionMode::New;
  form_ = CConditionForm{};
  form_.variable = CatalogueConditions(druckId_).front().variableId;
}

void CGroupingEditing::StartEdit() {
  // Only while idle and when the selection is a condition of this template.
  const CConstrain* condition = Editing() ? nullptr : SelectedCondition();
  if (!condition) return;
  mode_ = EConditionMode::Edit;
  form_ = CConditionForm{};
  form_.variable = condition->VariableId;
  // An operator missing from the variable's set falls back to the first position.
  form_.operatorChoice = std::max(0, ChoiceOfOperator(Operators(), condition->Operator));
  form_.style = condition->Style;
  form_.colour = condition->Color;
  // mode_ is set to Edit before this call, so TargetChoices includes a target that is no longer
  // printed and its position is found.
  form_.targetChoice = std::max(0, PositionIn(TargetChoices(), condition->GanzeZeile));
  switch (ValueInput()) {
    case EValueInput::Text:
      // Formatted the German way with 0 or 2 decimals, so ReadValue's ParseGermanAmount can read
      // the text back.
      form_.valueText = condition->TypValue == kValueDate     ? CDate(condition->dCmpValue).ToScreenText()
                        : condition->TypValue == kValueNumber ? FormatGermanNumber(condition->dCmpValue, 0)
                                                              : FormatGermanNumber(condition->dCmpValue, 2);
      break;
    // -1 when the stored id is no longer among the names. Enter then refuses with kNoChoiceText.
    case EValueInput::Choice: form_.valueChoice = PositionIn(ValueChoices(), condition->iCmpValue); break;
    case EValueInput::None: break;
  }
}

int CGroupingEditing::ReadValue(double& number, int& id) const {
  // Both outputs are reset, so the kind the value type does not use is stored as 0.
  number = 0;
  id = 0;
  const std::string& text = form_.valueText;
  switch (ValueInput()) {
    case EValueInput::None: return 1;
    case EValueInput::Choice: {
      const std::vector<CPrintChoice>& choices = ValueChoices();
      if (form_.valueChoice < 0 || form_.valueChoice >= static_cast<int>(choices.size())) return Refuse(kNoChoiceText);
      id = choices[static_cast<std::size_t>(form_.valueChoice)].id;
      return 1;
    }
    case EValueInput::Text: break;
  }
  if (TypValue() == kValueDate) {
    const std::optional<CDate> date = CDate::FromScreenText(text);
    if (!date) return Refuse(StrFormat(kBadDateText, text));
    // Dates are kept as day numbers in dCmpValue.
    number = date->DayNumber();
    return 1;
  }
  const std::optional<double> value = ParseGermanAmount(text);
  // Whole numbers are parsed as amounts and fractions are refused, so "4,5" fails. Unparsable text
  // also gets the number message, not the amount message.
  if (TypValue() == kValueNumber && (!value || *value != std::trunc(*value)))
    return Refuse(StrFormat(kBadNumberText, text));
  if (!value) return Refuse(StrFormat(kBadAmountText, text));
  number = *value;
  return 1;
}

void CGroupingEditing::TakeForm(CConstrain& condition, double number, int id) const {
  const std::vector<CPrintChoice> targets = TargetChoices();
  // A position outside the list falls back to the whole row.
  const int target = form_.targetChoice >= 0 && form_.targetChoice < static_cast<int>(targets.size())
                         ? targets[static_cast<std::size_t>(form_.targetChoice)].id
                         : 0;
  condition.VariableId = form_.variable;
  condition.Operator = OperatorAtChoice(Operators(), form_.operatorChoice);
  condition.TypValue = TypValue();
  condition.dCmpValue = number;
  condition.iCmpValue = id;
  condition.GanzeZeile = target;
  // Every print recomputes the position; until then it is today's.
  condition.SpaltenNr = CConstrain::kWholeRow;
  const std::vector<CSpalten*> printed = templates_.PrintedColumns(vorlageId_);
  // SpaltenNr becomes the target's index among the printed columns; the third printed column gives
  // 2. An unprinted target keeps kWholeRow.
  for (std::size_t i = 0; i < printed.size() && target != 0; ++i)
    if (printed[i]->SpaltenId == target) condition.SpaltenNr = static_cast<int>(i);
  condition.Style = form_.style;
  condition.Color = form_.colour;
}

int CGroupingEditing::Enter() {
  // Nothing pending counts as success, so Close and ShowTemplate go ahead.
  if (!Editing()) return 1;
  // The variable must be in the catalogue and the operator position must be inside its set.
  if (!FindCatalogueCondition(druckId_, form_.variable) || OperatorAtChoice(Operators(), form_.operatorChoice) < 0)
    return Refuse(kNoVariableText);
  double number = 0;
  int id = 0;
  if (!ReadValue(number, id)) return 0;
  // A new condition is created only after the checks pass, so a refused form adds nothing to the
  // list.
  CConstrain* condition = mode_ == EConditionMode::New ? &templates_.NewCondition(vorlageId_, form_.variable)
                                                      : SelectedCondition();
  if (condition) {
    TakeForm(*condition, number, id);
    // The entered condition becomes the selection, and a new one keeps its fresh ConstrainId.
    selected_ = condition->ConstrainId;
  }
  CancelEdit();
  return 1;
}

// A new condition exists only once Enter creates it, so clearing the form is enough to drop it.
void CGroupingEditing::CancelEdit() {
  mode_ = EConditionMode::Idle;
  form_ = CConditionForm{};
}

void CGroupingEditing::DeleteSelected() {
  if (Editing()) return;
  if (CConstrain* condition = SelectedCondition()) condition->MarkDeleted();
  // The selection is cleared even when it named no condition of this template.
  selected_ = 0;
}

int CGroupingEditing::Save(CDatabase& database, int bookId) {
  // A refused pending condition stops here with nothing written.
  if (!Close()) return 0;
  // Every template shown in this editor is written back, not only the current one.
  for (auto& [vorlageId, form] : forms_) {
    CVorlage* tpl = templates_.Templates().FindId(vorlageId);
    if (!tpl) continue;
    // Normalised first, so the stored ticks match the boxes the rules leave enabled.
    NormaliseGroupingForm(druckId_, form);
    TakeGroupingForm(form, *tpl);
  }
  // Stores all of the print id's template data, including the conditions entered.
  templates_.Store(database, bookId);
  return 1;
}
