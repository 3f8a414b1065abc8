#pragma once
// The logic of "Gruppierung / Sortierung / Zeilenbedingungen" (dialog 133):
// the sum and sort settings of a template with the rules that enable their
// boxes, the texts of its row conditions, and the editing of one condition
// at a time with the buttons' captions. Grouping forms are kept per
// template and taken into the templates only by Save; conditions
// are entered into the template's list as the user enters them. No Qt;
// user-interface thread only.

#include <array>
#include <map>
#include <string>
#include <vector>

class CConstrain;
class CDatabase;
class CPrintTemplates;
class CVorlage;

// One entry of a choice list: what is stored and what is shown.
struct CPrintChoice {
  int id = 0;
  std::string name;

  friend bool operator==(const CPrintChoice&, const CPrintChoice&) = default;
};

// The names a compared value of type category, account or month is chosen
// by and shown with; the book knows them, the print system does not.
struct CConditionNames {
  std::vector<CPrintChoice> categories;
  std::vector<CPrintChoice> accounts;
  std::vector<CPrintChoice> months;
};

// The operators by their stored number, and the styles by theirs.
extern const std::array<const char*, 8> kConditionOperatorNames;
extern const std::array<const char*, 5> kConditionStyleNames;
// The first entry of the "Summe über" choice and of the target choice.
inline constexpr const char* kAllSumFields = "alle Summenfelder";
inline constexpr const char* kWholeRowText = "ganze Zeile";

// The operator the position in the variable's operator combo stands for,
// by its number in the full list of eight; -1 for a position outside.
int OperatorAtChoice(int operatorSet, int choice);
// The position of the operator in the set's combo; -1 when the set lacks it.
int ChoiceOfOperator(int operatorSet, int op);

// "Gruppierung/Sortierung" as the boxes show it.
struct CSortForm {
  bool on = false;    // "erstes/zweites Sortierkriterium"
  int variable = 0;   // the chosen variable, 0 for none
  bool group = false;     // "Gruppierung"
  bool subtotal = false;  // "mit Zwischensumme"
};

struct CGroupingForm {
  bool sumOn = false;  // "Summe über"
  int sumVariable = -1;  // -1 none chosen, 0 "alle Summenfelder", else the variable
  std::array<CSortForm, 2> sorts;
};

// The rules between the boxes: a criterion that is off has no variable and
// no ticks; "Gruppierung" only for a groupable variable, "mit
// Zwischensumme" only with "Summe über" and the level's "Gruppierung". A
// box these rules switch off is unticked, so what is stored is what shows.
void NormaliseGroupingForm(int druckId, CGroupingForm& form);
bool GroupingEnabled(int druckId, const CGroupingForm& form, int level);
bool SubtotalEnabled(const CGroupingForm& form, int level);

// The condition being edited, as its controls show it.
struct CConditionForm {
  int variable = 0;       // VariableId
  int operatorChoice = 0; // position in the variable's operator combo
  std::string valueText;  // edit 1380: amounts, numbers, dates
  int valueChoice = -1;   // combo 1381: categories, accounts, months
  int targetChoice = 0;   // 0 "ganze Zeile", else a printed column
  int style = 0;          // Style
  int colour = 0;         // Color
};

// What a condition's value is entered with.
enum class EValueInput { None, Text, Choice };

// One line of the condition list.
struct CConditionLine {
  int constrainId = 0;
  std::string condition;  // "Bedingung"
  std::string action;     // "Aktion"
};

enum class EConditionMode { Idle, New, Edit };

class CGroupingEditing {
 public:
  CGroupingEditing(CPrintTemplates& templates, int vorlageId, CConditionNames names);

  // --- "für Vorlage"
  int VorlageId() const { return vorlageId_; }
  std::vector<CPrintChoice> TemplateChoices() const;
  // Enters a condition still being edited, keeps the form of the template
  // left and shows the other. 0 (and nothing switched) when the pending
  // condition could not be entered.
  int ShowTemplate(int vorlageId);

  // --- "Gruppierung/Sortierung"
  CGroupingForm& Grouping() { return forms_[vorlageId_]; }
  // "alle Summenfelder" (id 0) and the summable variables.
  std::vector<CPrintChoice> SumChoices() const;
  // The sortable variables.
  std::vector<CPrintChoice> SortChoices() const;
  void Normalise() { NormaliseGroupingForm(druckId_, Grouping()); }

  // --- "Zeilenbedingungen"
  std::vector<CConditionLine> Lines() const;
  // The texts of one condition's line.
  CConditionLine LineOf(const CConstrain& condition) const;
  // The text of a compared value: amounts with two decimals, numbers with
  // none, dates "%02d.%02d.%04d", categories, accounts and months by name;
  // nothing for "wahr" and "falsch".
  std::string ValueText(const CConstrain& condition) const;

  int Selected() const { return selected_; }
  // Selects the condition of the line (0: none); ignored while editing.
  void Select(int constrainId);
  EConditionMode Mode() const { return mode_; }
  bool Editing() const { return mode_ != EConditionMode::Idle; }
  bool OffersConditions() const;

  // The buttons: 3 "Bearbeiten"/"Eintragen", 1127 "Neu", 1126
  // "Löschen"/"Abbruch".
  std::string EnterCaption() const { return Editing() ? "Eintragen" : "Bearbeiten"; }
  std::string DeleteCaption() const { return Editing() ? "Abbruch" : "Löschen"; }
  bool NewEnabled() const { return !Editing() && OffersConditions(); }
  bool EnterEnabled() const { return Editing() || selected_ != 0; }
  bool DeleteEnabled() const { return Editing() || selected_ != 0; }

  // "Neu": an empty form on the first variable of the catalogue.
  void StartNew();
  // "Bearbeiten": the selected condition into the form.
  void StartEdit();
  // "Eintragen": the form into the condition (a new one gets its
  // ConstrainId now). 0 after a message about the form; the form stays.
  int Enter();
  // "Abbruch" of the editor: a new condition is dropped, editing ends.
  void CancelEdit();
  // "Löschen": the selected condition is marked deleted.
  void DeleteSelected();

  // --- the editor
  CConditionForm& Form() { return form_; }
  std::vector<CPrintChoice> VariableChoices() const;
  // The operator texts of the form's variable, in the order of the full list.
  std::vector<std::string> OperatorChoices() const;
  // A variable chosen anew starts on its first operator with no value.
  void ChooseVariable(int variableId);
  EValueInput ValueInput() const;
  // The names of combo 1381 for the form's variable.
  const std::vector<CPrintChoice>& ValueChoices() const;
  // "ganze Zeile" (id 0), then the printed columns of the template by
  // heading; a target that is not printed follows them.
  std::vector<CPrintChoice> TargetChoices() const;
  bool ColourEnabled() const;

  // Closing without OK: a condition still being edited is entered (0 when
  // that failed after a message: the dialog stays open). The grouping
  // forms are dropped; the conditions entered stay in memory and are
  // stored with the template data.
  int Close() { return Enter(); }
  // OK: Close, then every template's grouping form goes into its template
  // and the print id's template data is stored. 0 when the pending
  // condition could not be entered; a failed write propagates.
  int Save(CDatabase& database, int bookId);

 private:
  int Operators() const;
  int TypValue() const;
  CConstrain* SelectedCondition();
  void TakeForm(CConstrain& condition, double number, int id) const;
  // Reads the value of the form: 0 after the message naming what is wrong.
  int ReadValue(double& number, int& id) const;
  std::string VariableHeading(int variableId) const;
  // The template's heading of the column, else the catalogue's.
  std::string ColumnHeading(int variableId) const;
  std::string TargetText(int variableId) const;

  CPrintTemplates& templates_;
  int druckId_ = 0;
  int vorlageId_ = 0;
  CConditionNames names_;
  std::map<int, CGroupingForm> forms_;
  int selected_ = 0;
  EConditionMode mode_ = EConditionMode::Idle;
  CConditionForm form_;
};

// The form of the template's stored settings, and the settings of a form:
// SummeUeberVarId -1 when "Summe über" is off, a criterion without a
// variable 0.
CGroupingForm GroupingFormOf(const CVorlage& tpl);
void TakeGroupingForm(const CGroupingForm& form, CVorlage& tpl);
