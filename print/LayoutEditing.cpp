/*
 * Converts between a stored layout record and the editable form of the layout dialog, and runs one
 * editing session for a template. The constructor and Show load a layout into form_, PreviewTexts
 * composes header and footer from form_, and Save and SaveAsNew write form_ into a layout before
 * storing the book's layouts. Both conversions walk the same member-pointer table, so form item i
 * always maps to the same pair of layout fields.
 */
#include "print/LayoutEditing.h"

#include <algorithm>

#include "print/PrintTemplates.h"

const std::array<const char*, 6> kLayoutPlaceNames = {"Kopfzeile links",  "Kopfzeile zentriert", "Kopfzeile rechts",
                                                      "Fußzeile links",   "Fußzeile zentriert",  "Fußzeile rechts"};

namespace {

// The page count the preview of a layout shows.
constexpr int kPreviewPageCount = 3;

struct CItemFields {
  int CLayoutRow::*value;
  int CLayoutRow::*extra;
};

// Rows follow ELayoutItem, since form.items[i] pairs with row i; reordering either one breaks the
// mapping.
constexpr std::array<CItemFields, kLayoutItems> kItemFields = {{
    {&CLayoutRow::Datum, &CLayoutRow::DatumMitUhrzeit},
    {&CLayoutRow::Seitenzahlen, &CLayoutRow::SeitenzahlenMitVonMaxSeite},
    {&CLayoutRow::Buchname, &CLayoutRow::BuchnameNurErsteSeite},
    {&CLayoutRow::Vorlage, &CLayoutRow::VorlageNurErsteSeite},
    {&CLayoutRow::Filter, &CLayoutRow::FilterNurErsteSeite},
}};

}  // namespace

CLayoutForm LayoutForm(const CLayout& layout) {
  CLayoutForm form;
  form.fontFromTemplate = layout.FontAusVorlage != 0;
  form.font = layout.TextFont;
  form.size = layout.TextSize;
  for (std::size_t i = 0; i < kItemFields.size(); ++i) {
    // An empty place means the item is unticked; the form then shows place index 0.
    const std::optional<ELayoutPlace> place = LayoutItemPlace(layout.*kItemFields[i].value);
    form.items[i] = {place.has_value(), place ? static_cast<int>(*place) : 0, layout.*kItemFields[i].extra != 0};
  }
  return form;
}

void TakeLayoutForm(const CLayoutForm& form, CLayout& layout) {
  layout.FontAusVorlage = form.fontFromTemplate ? 1 : 0;
  layout.TextFont = form.font;
  layout.TextSize = form.size;
  for (std::size_t i = 0; i < kItemFields.size(); ++i) {
    const CLayoutItemForm& item = form.items[i];
    // Unticked items store 0 whatever their place; a ticked place is clamped to the six place
    // names, e.g. 9 becomes 5.
    layout.*kItemFields[i].value =
        item.ticked ? LayoutItemValue(static_cast<ELayoutPlace>(std::clamp(item.place, 0, 5))) : 0;
    layout.*kItemFields[i].extra = item.extra ? 1 : 0;
  }
}

CLayoutEditing::CLayoutEditing(CPrintTemplates& templates, int vorlageId, CLayoutTextValues values)
    : templates_(templates), vorlageId_(vorlageId), values_(std::move(values)) {
  const CVorlage* tpl = templates_.Templates().FindId(vorlageId_);
  Show(tpl && tpl->LayoutId != 0 ? tpl->LayoutId : CLayout::kDefaultId);
}

void CLayoutEditing::Show(int layoutId) {
  const CLayout* layout = templates_.Layouts().FindId(layoutId);
  // A missing or deleted layout falls back to the default; if that is missing too, form and id
  // stay as they were.
  if (!layout || layout->IsDeleted()) layout = templates_.Layouts().FindId(CLayout::kDefaultId);
  if (!layout) return;
  layoutId_ = layout->LayoutId;
  form_ = LayoutForm(*layout);
}

CPageTexts CLayoutEditing::PreviewTexts(bool firstPage) const {
  CLayout shown;
  // A scratch layout, so the preview shows unsaved edits without touching the stored layout.
  TakeLayoutForm(form_, shown);
  return ComposeLayoutTexts(shown, values_, firstPage ? 1 : 2, kPreviewPageCount);
}

void CLayoutEditing::Save(CDatabase& database, int bookId) {
  CLayout* layout = templates_.Layouts().FindId(layoutId_);
  // When the shown id is not found, nothing is written or stored.
  if (!layout) return;
  TakeLayoutForm(form_, *layout);
  // A template without a layout prints with the one edited for it.
  if (CVorlage* tpl = templates_.Templates().FindId(vorlageId_)) tpl->LayoutId = layoutId_;
  templates_.StoreLayouts(database, bookId);
}

int CLayoutEditing::SaveAsNew(const std::string& name, CDatabase& database, int bookId) {
  // On failure nothing is stored; on success the copy becomes the shown layout, while the
  // template's LayoutId is left as it was.
  CLayout* copy = templates_.NewLayout(layoutId_, name);
  if (!copy) return 0;
  TakeLayoutForm(form_, *copy);
  layoutId_ = copy->LayoutId;
  templates_.StoreLayouts(database, bookId);
  return 1;
}

int CLayoutEditing::DeleteShown(CDatabase& database, int bookId) {
  // A refused delete stores nothing and keeps the form as it is.
  if (!templates_.DeleteLayout(layoutId_)) return 0;
  templates_.StoreLayouts(database, bookId);
  Show(CLayout::kDefaultId);
  return 1;
}
