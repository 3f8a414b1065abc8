#pragma once
// The logic of "Seitenlayout: Kopf-/ Fußzeilen" (dialog 278): the form of a
// page layout, which of its controls are enabled, the header and footer it
// previews, and saving, copying and deleting layouts. The form is taken
// into the layout only when it is saved. No Qt; user-interface thread only.

#include <array>
#include <string>

#include "print/PrintTable.h"

class CDatabase;
class CPrintTemplates;

// The six places an item can print in, as the position combos list them.
extern const std::array<const char*, 6> kLayoutPlaceNames;

// The point sizes the font combos offer.
inline constexpr std::array<int, 14> kPrintFontSizes = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36};

// The five items of a layout, in the order of the dialog.
enum class ELayoutItem : int { Date = 0, PageNumbers, BookName, TemplateName, Filter };
inline constexpr int kLayoutItems = 5;

struct CLayoutItemForm {
  bool ticked = false;
  int place = 0;       // index into kLayoutPlaceNames
  bool extra = false;  // "mit Uhrzeit", "von max Seiten", "nur erste Seite"
};

struct CLayoutForm {
  bool fontFromTemplate = false;  // "Schriftart immer aus Vorlage übernehmen"
  std::string font;
  int size = 0;
  std::array<CLayoutItemForm, kLayoutItems> items;

  CLayoutItemForm& Item(ELayoutItem item) { return items[static_cast<std::size_t>(item)]; }
  // The font combos are enabled unless the font comes from the template;
  // an item's place and extra box only while it is ticked.
  bool FontEnabled() const { return !fontFromTemplate; }
  bool ItemDetailsEnabled(ELayoutItem item) const { return items[static_cast<std::size_t>(item)].ticked; }
};

CLayoutForm LayoutForm(const CLayout& layout);
// The stored values: an item is 0 when unticked, else 1 + its place.
void TakeLayoutForm(const CLayoutForm& form, CLayout& layout);

class CLayoutEditing {
 public:
  // Edits the layout of the template, layout 1 when it uses none; values
  // are what the items print in the preview.
  CLayoutEditing(CPrintTemplates& templates, int vorlageId, CLayoutTextValues values);

  int LayoutId() const { return layoutId_; }
  CLayoutForm& Form() { return form_; }
  // Shows another layout of the book; the form of the one left is dropped.
  void Show(int layoutId);

  // "Voransicht": the header and footer of the form on page 1 ("erste
  // Seite") or page 2 ("alle weiteren Seiten") of three.
  CPageTexts PreviewTexts(bool firstPage) const;

  // "Speichern und\nSchließen": the form into the layout, the template
  // prints with it, and the book's layouts are stored.
  void Save(CDatabase& database, int bookId);
  // "Speichern als \nneues Seitenlayout": a copy under the name with the
  // form, shown from now on and stored. 0 after STRING 125 or 132.
  int SaveAsNew(const std::string& name, CDatabase& database, int bookId);
  // "Seitenlayout\nlöschen": the layout shown goes (never layout 1) and is
  // stored gone; layout 1 is shown. 0 for layout 1.
  int DeleteShown(CDatabase& database, int bookId);

 private:
  CPrintTemplates& templates_;
  int vorlageId_;
  CLayoutTextValues values_;
  int layoutId_ = 0;
  CLayoutForm form_;
};
