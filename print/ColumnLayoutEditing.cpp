/*
 * Edits a print template's column layout: its form settings and which columns print, in what order
 * and how wide. CColumnLayoutForm holds the template's numeric flags as booleans, and
 * ColumnLayoutForm and TakeColumnLayoutForm convert between the two. CColumnLayoutEditing keeps
 * the shown template's id and form, and writes the form back into the template when it switches,
 * saves or saves as new. It keeps pageWidth_ measured from the form. A column's width is a share
 * of the page, either set in BreiteProz or taken from its widest text, and a strip shows that
 * share times the strip's pixel width.
 */
#include "print/ColumnLayoutEditing.h"

#include <algorithm>
#include <cmath>

#include "model/Messages.h"
#include "print/PrintJob.h"

namespace {

// Number of the question, in the string table, asked before unticking a column that conditions
// point at.
constexpr int kTargetColumnString = 133;
constexpr const char* kNoRoomText =
    "In der Tabelle ist kein Platz mehr für eine weitere Spalte. Machen Sie zuerst eine andere Spalte schmaler "
    "oder nehmen Sie eine heraus.";

// Rounded, so a width given in pixels comes back as it was given.
int StripPixels(double share, int stripWidth) { return static_cast<int>(std::lround(share * stripWidth)); }

}  // namespace

// Unticking clears the layout. Ticking keeps a layout that still exists, or else takes the first
// in the list, or 0 when the list is empty.
void CColumnLayoutForm::TickLayout(bool ticked, CLayoutList& layouts) {
  if (!ticked) {
    layoutId = 0;
    return;
  }
  if (layoutId != 0 && layouts.FindId(layoutId)) return;
  const CLayout* first = layouts.FindAtListPosition(0);
  layoutId = first ? first->LayoutId : 0;
}

CColumnLayoutForm ColumnLayoutForm(const CVorlage& tpl) {
  CColumnLayoutForm form;
  const CPrintFont font = TemplatePrintFont(tpl);
  // Any non-zero SeitenFormat counts as landscape.
  form.landscape = tpl.SeitenFormat != 0;
  form.font = font.face;
  form.size = font.points;
  form.withChart = tpl.InclGrafik != 0;
  form.chartPatterns = tpl.GrafikDesign != 0;
  form.layoutId = tpl.LayoutId;
  form.verticalLines = tpl.TrenlinieS != 0;
  form.horizontalLines = tpl.TrenlinieW != 0;
  return form;
}

void TakeColumnLayoutForm(const CColumnLayoutForm& form, CVorlage& tpl) {
  tpl.SeitenFormat = form.landscape ? 1 : 0;
  tpl.TextFont = form.font;
  tpl.TextSize = form.size;
  tpl.InclGrafik = form.withChart ? 1 : 0;
  tpl.GrafikDesign = form.chartPatterns ? 1 : 0;
  tpl.LayoutId = form.layoutId;
  tpl.TrenlinieS = form.verticalLines ? 1 : 0;
  tpl.TrenlinieW = form.horizontalLines ? 1 : 0;
}

CColumnLayoutEditing::CColumnLayoutEditing(CPrintJob& job) : job_(job), templates_(job.Templates()) {
  ShowTemplate(templates_.CurrentId());
}

bool CColumnLayoutEditing::OffersChart() const { return DefaultInclGrafik(templates_.DruckId()) != 0; }

void CColumnLayoutEditing::ShowTemplate(int vorlageId) {
  vorlageId_ = vorlageId;
  // An unknown id keeps the previous form_ while vorlageId_ still changes to it.
  if (const CVorlage* tpl = templates_.Templates().FindId(vorlageId)) form_ = ColumnLayoutForm(*tpl);
  // A layout deleted meanwhile is no choice.
  if (form_.layoutId != 0 && !templates_.Layouts().FindId(form_.layoutId)) form_.layoutId = CLayout::kDefaultId;
  Measure();
}

int CColumnLayoutEditing::Show(int vorlageId) {
  // Showing the template already shown writes nothing back and returns success.
  if (vorlageId == vorlageId_) return 1;
  if (!templates_.Templates().FindId(vorlageId)) return 0;
  // The form lives only in form_, so it is written into the template being left before form_ is
  // replaced.
  if (CVorlage* left = templates_.Templates().FindId(vorlageId_)) TakeColumnLayoutForm(form_, *left);
  templates_.SetCurrent(vorlageId);
  ShowTemplate(vorlageId);
  return 1;
}

void CColumnLayoutEditing::Measure() {
  const CVorlage* tpl = templates_.Templates().FindId(vorlageId_);
  if (!tpl) return;
  // Measured as the form would print: its font on a page of its orientation.
  CVorlage shown = *tpl;
  TakeColumnLayoutForm(form_, shown);
  pageWidth_ = job_.MeasureColumns(shown);
}

std::vector<CColumnLine> CColumnLayoutEditing::Lines() {
  std::vector<CColumnLine> lines;
  for (const CSpalten* column : templates_.Columns().ColumnsOf(vorlageId_)) {
    CColumnLine line;
    line.spaltenId = column->SpaltenId;
    // For example, a heading "Betrag" with AltBezeichnung "Summe" shows as "Betrag (Summe)".
    line.text = column->AltBezeichnung.empty() ? column->catalogueHeading
                                               : column->catalogueHeading + " (" + column->AltBezeichnung + ")";
    line.checked = column->Checked != 0;
    lines.push_back(std::move(line));
  }
  return lines;
}

CSpalten* CColumnLayoutEditing::Column(int spaltenId) { return templates_.Columns().Find(vorlageId_, spaltenId); }

double CColumnLayoutEditing::Share(const CSpalten& column) const {
  // A set share wins. Otherwise the widest text over the page width is used, for example 60 over
  // 600 gives 0.1, and the share is 0 while the page is unmeasured.
  if (column.BreiteProz > 0) return column.BreiteProz;
  return pageWidth_ > 0 ? column.widestText / pageWidth_ : 0;
}

double CColumnLayoutEditing::UsedShare() {
  double used = 0;
  for (const CSpalten* column : templates_.PrintedColumns(vorlageId_)) used += Share(*column);
  return used;
}

int CColumnLayoutEditing::Tick(int spaltenId, int stripWidth) {
  CSpalten* column = Column(spaltenId);
  if (!column || stripWidth <= 0) return 0;
  if (column->IsPrinted()) return 1;
  // Free pixels are what the printed columns leave of the strip; below kMinStripColumnWidth the
  // tick is refused with a warning.
  const int free = stripWidth - UsedWidth(stripWidth);
  if (free < kMinStripColumnWidth) {
    WarningText(kNoRoomText);
    return 0;
  }
  column->Checked = 1;
  // A column without a place is printed at the end.
  if (column->OrderNr <= 0) column->OrderNr = static_cast<int>(templates_.Columns().ColumnsOf(vorlageId_).size()) + 1;
  templates_.Columns().SortByPosition();
  // Its content is measured only now that it prints.
  Measure();
  // A measured width wider than the free room is cut to it: 50 free pixels of a 400-pixel strip
  // give a share of 0.125.
  if (StripPixels(Share(*column), stripWidth) > free) column->BreiteProz = static_cast<double>(free) / stripWidth;
  return 1;
}

int CColumnLayoutEditing::Untick(int spaltenId) {
  CSpalten* column = Column(spaltenId);
  if (!column) return 0;
  std::vector<CConstrain*> targeting;
  // Collects the conditions whose GanzeZeile names the column being unticked.
  for (CConstrain* condition : templates_.Conditions().ConditionsOf(vorlageId_))
    if (condition->GanzeZeile == spaltenId) targeting.push_back(condition);
  if (!targeting.empty()) {
    if (QuestionString(kTargetColumnString, MessageButtons::YesNo) != kAnswerYes) return 0;
    for (CConstrain* condition : targeting) {
      // Answering Yes turns those conditions into whole-row conditions; any other answer leaves
      // the column printed.
      condition->GanzeZeile = 0;
      condition->SpaltenNr = CConstrain::kWholeRow;
    }
  }
  column->Checked = 0;
  return 1;
}

void CColumnLayoutEditing::Move(const std::vector<int>& selectedSpaltenIds, EColumnMove move) {
  templates_.MoveColumns(vorlageId_, selectedSpaltenIds, move);
}

void CColumnLayoutEditing::Rename(int spaltenId, const std::string& heading) {
  if (CSpalten* column = Column(spaltenId)) column->SetHeading(heading);
}

int CColumnLayoutEditing::SetStripWidth(int spaltenId, int width, int stripWidth) {
  CSpalten* column = Column(spaltenId);
  if (!column || stripWidth <= 0) return 0;
  const int own = StripPixels(Share(*column), stripWidth);
  // The column's own width counts as free room. With a 400-pixel strip, 300 used and 100 own, the
  // most is 200, and it is never less than the minimum.
  const int most = std::max(kMinStripColumnWidth, own + stripWidth - UsedWidth(stripWidth));
  const int given = std::clamp(width, kMinStripColumnWidth, most);
  // The pixels are stored as a share: 200 of 400 gives 0.5.
  column->BreiteProz = static_cast<double>(given) / stripWidth;
  return given;
}

std::vector<CStripColumn> CColumnLayoutEditing::Strip(int stripWidth) {
  std::vector<CStripColumn> strip;
  int left = 0;
  for (const CSpalten* column : templates_.PrintedColumns(vorlageId_)) {
    CStripColumn shown;
    shown.spaltenId = column->SpaltenId;
    shown.heading = column->Heading();
    shown.left = left;
    shown.width = StripPixels(Share(*column), stripWidth);
    // Marks a column whose widest text is more than half a unit wider than its share of the page.
    shown.contentWider = column->widestText > Share(*column) * pageWidth_ + 0.5;
    left += shown.width;
    strip.push_back(std::move(shown));
  }
  return strip;
}

// Sums the rounded pixel widths, so the used width matches the strip as drawn.
int CColumnLayoutEditing::UsedWidth(int stripWidth) {
  int used = 0;
  for (const CStripColumn& column : Strip(stripWidth)) used += column.width;
  return used;
}

void CColumnLayoutEditing::Save(CDatabase& database, int bookId) {
  // The form is written into the template before the templates are stored.
  if (CVorlage* tpl = templates_.Templates().FindId(vorlageId_)) TakeColumnLayoutForm(form_, *tpl);
  templates_.Store(database, bookId);
}

int CColumnLayoutEditing::SaveAsNew(const std::string& name) {
  // Making the shown template current lets NewFromCurrent copy it and not another one.
  templates_.SetCurrent(vorlageId_);
  CVorlage* copy = templates_.NewFromCurrent(name);
  if (!copy) return 0;
  TakeColumnLayoutForm(form_, *copy);
  // The copy becomes the shown template and takes the form; the template it was copied from keeps
  // its earlier values.
  vorlageId_ = copy->VorlageId;
  Measure();
  return 1;
}

int CColumnLayoutEditing::DeleteShown() {
  templates_.SetCurrent(vorlageId_);
  if (!templates_.DeleteCurrent()) return 0;
  // Shows whichever template is current after the deletion.
  ShowTemplate(templates_.CurrentId());
  return 1;
}

void CColumnLayoutEditing::Reset() {
  templates_.SetCurrent(vorlageId_);
  templates_.ResetCurrent();
  if (const CVorlage* tpl = templates_.Templates().FindId(vorlageId_)) form_.withChart = tpl->InclGrafik != 0;
  // Measured again, since the reset may have changed the template's columns or chart setting.
  Measure();
}
