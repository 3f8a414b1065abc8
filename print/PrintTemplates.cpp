/*
 * Implements the template data of one print id. Prepare loads templates, columns, conditions and
 * layouts into new lists and fills the gaps: a current template, the catalogue columns each
 * template lacks, and a default layout. The dialog calls then edit these records in memory and
 * mark records deleted rather than erasing them. Store writes templates, columns and conditions in
 * one transaction and settles the lists only after the commit; layouts are written on their own by
 * StoreLayouts. currentId_ links the calls: NewFromCurrent, DeleteCurrent and ResetCurrent act on
 * it, and the first two move it.
 */
#include "print/PrintTemplates.h"

#include <algorithm>
#include <optional>

#include "model/Messages.h"
#include "storage/Format.h"
#include "storage/Transaction.h"

namespace {

constexpr const char* kDefaultLayoutName = "Standard";
constexpr const char* kDefaultFont = "Arial";
constexpr int kDefaultFontSize = 10;
// Message numbers returned by the refusal checks and passed to WarningString; because 0 means
// accepted, none of them may be 0.
constexpr int kNoNameString = 125;
constexpr int kTemplateNameTakenString = 131;
constexpr int kLayoutNameTakenString = 132;

// Store passes the same predicates to Write and to Settle, so both steps judge a record by the
// same rule.
constexpr auto kStorableTemplate = [](const CVorlage& vorlage) { return vorlage.IsStorable(); };
constexpr auto kStorableColumn = [](const CSpalten& column) { return column.IsStorable(); };

// 0 when a new record of the list may have the name, else the message that
// refuses it: no name, or one a record of the list has.
template <class List>
int NameRefusal(const List& list, const std::string& name, int takenString) {
  // The empty check comes first, so a missing name is reported as missing and never as taken.
  if (name.empty()) return kNoNameString;
  return list.HasName(name) ? takenString : 0;
}

// The name as it will be stored, or nothing after the message that refuses
// it.
template <class List>
std::optional<std::string> AcceptedName(const List& list, const std::string& typed, int takenString) {
  // The name is truncated before the check, so two typed names that differ only past
  // kPrintNameChars are refused as taken.
  std::string name = TruncateUtf8(typed, kPrintNameChars);
  if (const int refused = NameRefusal(list, name, takenString)) {
    WarningString(refused);
    return std::nullopt;
  }
  return name;
}

}  // namespace

void CPrintTemplates::Prepare(CDatabase& database, int bookId, int druckId) {
  // Set first because CreateDefaultTemplate and CompleteColumns read druckId_.
  druckId_ = druckId;
  templates_ = CVorlageList();
  templates_.Load(database, bookId, druckId);
  // The current template is chosen before the columns load, so a default template created here is
  // not deleted and gets its catalogue columns in the loop below.
  ChooseCurrentTemplate();

  columns_ = CSpaltenList();
  columns_.Load(database, bookId, druckId);
  for (const CVorlage& vorlage : templates_)
    if (!vorlage.IsDeleted()) CompleteColumns(vorlage.VorlageId);
  // Sorting after completion places the added catalogue columns among the loaded ones by position.
  columns_.SortByPosition();

  conditions_ = CConstrainList();
  conditions_.LoadBook(database, bookId, druckId);
  // Conditions left behind by a deleted template go with the next store, so
  // a later template of that id starts without them.
  for (CConstrain& condition : conditions_)
    if (!templates_.FindId(condition.VorlageId)) condition.MarkDeleted();

  layouts_ = CLayoutList();
  layouts_.LoadBook(database, bookId);
  EnsureDefaultLayout();
}

// The template last used; else, when the print id has templates, template
// 1 or the lowest; the default template only when there are none.
void CPrintTemplates::ChooseCurrentTemplate() {
  // LastUsedId gives 0 when no template is marked, which falls through to the choices below.
  currentId_ = templates_.LastUsedId();
  if (currentId_ != 0) return;
  if (const CVorlage* first = templates_.FindId(CVorlage::kDefaultId)) {
    currentId_ = first->VorlageId;
  } else if (const CVorlage* lowest = templates_.Lowest()) {
    currentId_ = lowest->VorlageId;
  } else {
    // CreateDefaultTemplate sets currentId_ itself.
    CreateDefaultTemplate();
  }
}

void CPrintTemplates::CreateDefaultTemplate() {
  CVorlage& vorlage = templates_.AppendNew();
  vorlage.DruckId = druckId_;
  vorlage.VorlageId = CVorlage::kDefaultId;
  vorlage.Bezeichnung = kDefaultTemplateName;
  vorlage.InclGrafik = DefaultInclGrafik(druckId_);
  vorlage.LastUsed = 1;
  // A font of 0 points would print nothing.
  vorlage.TextFont = kDefaultFont;
  vorlage.TextSize = kDefaultFontSize;
  vorlage.SummeUeberVarId = DefaultSumVariable(druckId_);
  templates_.NoteId(vorlage.VorlageId);
  currentId_ = vorlage.VorlageId;
}

void CPrintTemplates::CompleteColumns(int vorlageId) {
  // Only variables the template lacks are added, so running this again on the same template adds
  // nothing.
  for (const CCatalogueColumn& entry : CatalogueColumns(druckId_))
    if (!columns_.Find(vorlageId, entry.variableId)) columns_.NewFromCatalogue(druckId_, vorlageId, entry);
}

void CPrintTemplates::EnsureDefaultLayout() {
  // The default layout is added only when the list has nothing at position 0; FontAusVorlage 1
  // takes the font from the template.
  if (layouts_.FindAtListPosition(0)) return;
  CLayout& layout = layouts_.AppendNew();
  layout.LayoutId = CLayout::kDefaultId;
  layout.Bezeichnung = kDefaultLayoutName;
  layout.FontAusVorlage = 1;
  layouts_.NoteId(layout.LayoutId);
}

int CPrintTemplates::SetCurrent(int vorlageId) {
  if (!templates_.FindId(vorlageId)) return 0;
  currentId_ = vorlageId;
  return 1;
}

int CPrintTemplates::TemplateNameRefusal(const std::string& name) const {
  // Truncates the same way as AcceptedName, so this check judges exactly the name that would be
  // stored.
  return NameRefusal(templates_, TruncateUtf8(name, kPrintNameChars), kTemplateNameTakenString);
}

int CPrintTemplates::LayoutNameRefusal(const std::string& name) const {
  return NameRefusal(layouts_, TruncateUtf8(name, kPrintNameChars), kLayoutNameTakenString);
}

CVorlage* CPrintTemplates::NewFromCurrent(const std::string& name) {
  const CVorlage* source = Current();
  // The name is checked, and any refusal shown, before the null check on the source; either
  // failure returns null.
  const std::optional<std::string> accepted = AcceptedName(templates_, name, kTemplateNameTakenString);
  if (!source || !accepted) return nullptr;
  CVorlage& copy = templates_.AppendCopyWithNewId(*source);
  copy.Bezeichnung = *accepted;
  // The copy becomes current without being marked LastUsed; only MarkUsed changes that mark.
  copy.LastUsed = 0;
  for (const CSpalten* column : columns_.ColumnsOf(source->VorlageId)) {
    CSpalten& columnCopy = columns_.AppendCopyWithNewId(*column);
    columnCopy.VorlageId = copy.VorlageId;
    // A column whose variable is in the catalogue takes the catalogue data again; any other column
    // is copied as it stands.
    if (const CCatalogueColumn* entry = FindCatalogueColumn(druckId_, column->SpaltenId))
      columnCopy.TakeCatalogue(*entry);
  }
  for (const CConstrain* condition : conditions_.ConditionsOf(source->VorlageId))
    conditions_.AppendCopyWithNewId(*condition).VorlageId = copy.VorlageId;
  columns_.SortByPosition();
  currentId_ = copy.VorlageId;
  return &copy;
}

int CPrintTemplates::DeleteCurrent() {
  CVorlage* current = Current();
  // Template 1 is never deleted; a null current template also gives 0 and changes nothing.
  if (!current || current->VorlageId == CVorlage::kDefaultId) return 0;
  current->MarkDeleted();
  for (CSpalten* column : columns_.ColumnsOf(currentId_)) column->MarkDeleted();
  // Its conditions go too: a later template of the same id starts without.
  for (CConstrain* condition : conditions_.ConditionsOf(currentId_)) condition->MarkDeleted();
  const CVorlage* next = templates_.FindId(CVorlage::kDefaultId);
  if (!next) next = templates_.Lowest();
  // currentId_ becomes 0 when neither template 1 nor a lowest template is found, and then
  // Current() returns null.
  currentId_ = next ? next->VorlageId : 0;
  return 1;
}

void CPrintTemplates::ResetCurrent() {
  CVorlage* current = Current();
  if (!current) return;
  current->InclGrafik = DefaultInclGrafik(druckId_);
  MarkUsed(currentId_);
  for (CSpalten* column : columns_.ColumnsOf(currentId_))
    if (const CCatalogueColumn* entry = FindCatalogueColumn(druckId_, column->SpaltenId))
      column->ResetToCatalogue(*entry);
  columns_.SortByPosition();
}

void CPrintTemplates::MarkUsed(int vorlageId) {
  for (CVorlage& vorlage : templates_)
    if (!vorlage.IsDeleted()) vorlage.LastUsed = vorlage.VorlageId == vorlageId ? 1 : 0;
}

CConstrain& CPrintTemplates::NewCondition(int vorlageId, int variableId) {
  CConstrain& condition = conditions_.AppendWithNewId();
  condition.DruckId = druckId_;
  condition.VorlageId = vorlageId;
  condition.VariableId = variableId;
  // Without a catalogue entry, TypValue keeps its default.
  if (const CCatalogueCondition* entry = FindCatalogueCondition(druckId_, variableId))
    condition.TypValue = entry->typValue;
  // OrderedConditions computes SpaltenNr again for each print, so this is only the starting value.
  condition.SpaltenNr = CConstrain::kWholeRow;
  return condition;
}

CLayout* CPrintTemplates::NewLayout(int sourceLayoutId, const std::string& name) {
  const CLayout* source = layouts_.FindId(sourceLayoutId);
  // The source is checked before the name here, so an unknown source returns null without a
  // warning.
  if (!source) return nullptr;
  const std::optional<std::string> accepted = AcceptedName(layouts_, name, kLayoutNameTakenString);
  if (!accepted) return nullptr;
  CLayout& copy = layouts_.AppendCopyWithNewId(*source);
  copy.Bezeichnung = *accepted;
  return &copy;
}

int CPrintTemplates::DeleteLayout(int layoutId) {
  CLayout* layout = layouts_.FindId(layoutId);
  if (!layout || layoutId == CLayout::kDefaultId) return 0;
  layout->MarkDeleted();
  // Every template in the list is redirected, including those already marked deleted.
  for (CVorlage& vorlage : templates_)
    if (vorlage.LayoutId == layoutId) vorlage.LayoutId = CLayout::kDefaultId;
  return 1;
}

std::vector<CSpalten*> CPrintTemplates::PrintedColumns(int vorlageId) {
  std::vector<CSpalten*> printed = columns_.ColumnsOf(vorlageId);
  std::erase_if(printed, [](const CSpalten* column) { return !column->IsPrinted(); });
  return printed;
}

void CPrintTemplates::MoveColumns(int vorlageId, const std::vector<int>& selectedSpaltenIds, EColumnMove move) {
  std::vector<CSpalten*> columns = columns_.ColumnsOf(vorlageId);
  const auto selected = [&](const CSpalten* column) {
    return std::find(selectedSpaltenIds.begin(), selectedSpaltenIds.end(), column->SpaltenId) !=
           selectedSpaltenIds.end();
  };
  const auto count = static_cast<int>(columns.size());
  switch (move) {
    // A stable partition keeps the selected columns in their order, and the unselected ones in
    // theirs.
    case EColumnMove::Top: std::stable_partition(columns.begin(), columns.end(), selected); break;
    case EColumnMove::Bottom:
      std::stable_partition(columns.begin(), columns.end(), [&](const CSpalten* column) { return !selected(column); });
      break;
    // A selected column takes the place of an unselected neighbour; a block
    // of selected columns moves as one.
    case EColumnMove::Up:
      // Example with selection at indexes 2 and 3 and index 1 unselected: at i=2 the column swaps
      // to 1, at i=3 the other swaps to 2, so the block ends at 1 and 2. A selected column at
      // index 0 stays where it is.
      for (int i = 1; i < count; ++i)
        if (selected(columns[i]) && !selected(columns[i - 1])) std::swap(columns[i], columns[i - 1]);
      break;
    case EColumnMove::Down:
      // Runs from the bottom so that a selected block moves down one as a whole, mirroring Up.
      for (int i = count - 2; i >= 0; --i)
        if (selected(columns[i]) && !selected(columns[i + 1])) std::swap(columns[i], columns[i + 1]);
      break;
  }
  // Renumbers every column of the template, printed or not, so OrderNr runs 1 to count with no
  // gaps.
  for (int i = 0; i < count; ++i) columns[i]->OrderNr = i + 1;
  columns_.SortByPosition();
}

std::vector<CConstrain*> CPrintTemplates::OrderedConditions(int vorlageId, const std::vector<CSpalten*>& printed) {
  std::vector<CConstrain*> conditions = conditions_.ConditionsOf(vorlageId);
  for (CConstrain* condition : conditions) {
    // Whole-row conditions get kWholeRow again, even if an earlier print set something else.
    if (condition->IsWholeRow()) {
      condition->SpaltenNr = CConstrain::kWholeRow;
      continue;
    }
    const auto target = std::find_if(printed.begin(), printed.end(), [&](const CSpalten* column) {
      return column->SpaltenId == condition->GanzeZeile;
    });
    // Conditions handled before the unmatched one keep the SpaltenNr they have just been given.
    if (target == printed.end()) return {};
    condition->SpaltenNr = static_cast<int>(target - printed.begin());
  }
  // Example: SpaltenNr 2, -1, 0, -1 sort to -1, -1, 0, 2, and the two whole-row conditions stay in
  // list order.
  std::stable_sort(conditions.begin(), conditions.end(),
                   [](const CConstrain* a, const CConstrain* b) { return a->SpaltenNr < b->SpaltenNr; });
  return conditions;
}

void CPrintTemplates::Store(CDatabase& database, int bookId) {
  CTransaction transaction(database);
  templates_.Write(database, bookId, kStorableTemplate);
  columns_.Write(database, bookId, kStorableColumn);
  conditions_.Write(database, bookId);
  transaction.Commit();
  // Settling runs only after Commit returns, so after a failed write the deleted records are still
  // in the lists.
  templates_.Settle(kStorableTemplate);
  columns_.Settle(kStorableColumn);
  conditions_.Settle();
}

void CPrintTemplates::StoreLayouts(CDatabase& database, int bookId) { layouts_.Store(database, bookId); }
