#pragma once
// The logic of "Spaltenlayout" (dialog 270): the form of a template
// (orientation, font, chart, page layout, separator lines), its column list
// with ticks, order, widths and headings, the table strip that previews the
// printed columns at the width of the strip, and saving, copying, deleting
// and resetting templates. The form goes into a template when another one
// is chosen or it is saved; the columns are edited in place and stored with
// the template data. No Qt; user-interface thread only.

#include <string>
#include <vector>

#include "print/PrintTemplates.h"

class CDatabase;
class CPrintJob;

// The narrowest a column can be made in the table strip, and the least
// room the strip must have left for another column to be ticked.
inline constexpr int kMinStripColumnWidth = 20;

struct CColumnLayoutForm {
  bool landscape = false;      // "Querformat"
  std::string font;            // "Schirftart"
  int size = 0;                // "Schirftgröße", points
  bool withChart = false;      // "Ausdruck mit Grafik"
  bool chartPatterns = false;  // "Muster" rather than "Farbe"
  int layoutId = 0;            // 0: the "Seitenlayout" box is not ticked
  bool verticalLines = false;
  bool horizontalLines = false;

  bool WithLayout() const { return layoutId != 0; }
  // Ticking the "Seitenlayout" box chooses the first layout of the book
  // when none is chosen; unticking chooses none.
  void TickLayout(bool ticked, CLayoutList& layouts);
};

CColumnLayoutForm ColumnLayoutForm(const CVorlage& tpl);
void TakeColumnLayoutForm(const CColumnLayoutForm& form, CVorlage& tpl);

// One line of the column list: the catalogue heading, with the heading the
// user gave in brackets after it.
struct CColumnLine {
  int spaltenId = 0;
  std::string text;
  bool checked = false;
};

// A printed column in the table strip, in strip pixels.
struct CStripColumn {
  int spaltenId = 0;
  std::string heading;
  int left = 0;
  int width = 0;
  // The widest content measured does not fit the column's printed width.
  bool contentWider = false;
};

class CColumnLayoutEditing {
 public:
  // Edits the job's current template; its columns are measured at once.
  explicit CColumnLayoutEditing(CPrintJob& job);

  int VorlageId() const { return vorlageId_; }
  CColumnLayoutForm& Form() { return form_; }
  const CColumnLayoutForm& Form() const { return form_; }
  // Whether the print id's default template prints a chart: only then is
  // the "Grafik" group offered.
  bool OffersChart() const;
  bool CanDelete() const { return vorlageId_ != CVorlage::kDefaultId; }

  // Another template: the form goes into the template left, the chosen one
  // becomes current and is shown. 0 when there is no such template.
  int Show(int vorlageId);
  // Measures the printed columns again in the form's font and orientation
  // (after a change of either, or of the printed columns).
  void Measure();

  // The template's columns in their order.
  std::vector<CColumnLine> Lines();
  // Ticks a column: refused (with a message) when the strip has less than
  // kMinStripColumnWidth pixels free; a column wider than the free room is
  // made as wide as the room. Returns 1 when the column is ticked.
  int Tick(int spaltenId, int stripWidth);
  // Unticks a column. When a row condition of the template acts on it,
  // STRING 133 asks first: Yes, those conditions act on the whole row from
  // now on; otherwise the column stays ticked. Returns 1 when unticked.
  int Untick(int spaltenId);
  void Move(const std::vector<int>& selectedSpaltenIds, EColumnMove move);
  // The heading given in the name dialog; empty or the catalogue's heading
  // brings the catalogue's back.
  void Rename(int spaltenId, const std::string& heading);
  // A border dragged in the strip: the column gets that width, at least
  // kMinStripColumnWidth pixels and at most what it has plus the room still
  // free. Returns the width it got.
  int SetStripWidth(int spaltenId, int width, int stripWidth);

  // The printed columns laid out over a strip of that width.
  std::vector<CStripColumn> Strip(int stripWidth);
  // Pixels of the strip the printed columns take.
  int UsedWidth(int stripWidth);

  // "Speichern und\nSchließen": the form into the template, and the print
  // id's template data is stored.
  void Save(CDatabase& database, int bookId);
  // "Speichern als \nneue Vorlage": a copy of the template with the form,
  // shown and current from now on. 0 after STRING 125 or 131.
  int SaveAsNew(const std::string& name);
  // "Vorlage \nlöschen": the template goes (never template 1) and template
  // 1 is shown. 0 for template 1.
  int DeleteShown();
  // "Vorlage \nvorbelegen": chart flag, ticks, widths, order and headings
  // from the catalogue; the rest of the form stays as it is.
  void Reset();

  CPrintTemplates& Templates() { return templates_; }

 private:
  CSpalten* Column(int spaltenId);
  // A printed column's share of the page: its width, or for a column
  // without one its measured content.
  double Share(const CSpalten& column) const;
  double UsedShare();
  void ShowTemplate(int vorlageId);

  CPrintJob& job_;
  CPrintTemplates& templates_;
  int vorlageId_ = 0;
  CColumnLayoutForm form_;
  // Device units of the page the columns were last measured on.
  double pageWidth_ = 0;
};
