/*
 * A dialog listing the current book's existing months with their state and counts, limited to a
 * "von"/"bis" range, with one check box per month for its place in the load window. Checking or
 * unchecking a month before the current month loads or unloads it through BookData. Every check
 * box is then redrawn from the book row's load window, so a click BookData did not take shows as
 * undone. "OK" applies the window for the current book. filling_ keeps the handlers quiet while
 * the dialog refills its own controls.
 */
#include "model/screens/MonthArchive.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "model/BookData.h"
#include "model/MonthMath.h"
#include "model/MonthWindow.h"
#include "storage/StrFormat.h"
#include "ui/PellwickApplication.h"

namespace {

constexpr int kCheckColumn = 0;
// Each row keeps its month id in column 0 under this role; RowMonth reads it back.
constexpr int kMonthRole = Qt::UserRole + 1;

// For example 3 and 5 give "3 von 5".
std::string CountText(int confirmed, int all) { return StrFormat("%d von %d", confirmed, all); }

// Sums over every entry kind; with confirmedOnly the unconfirmed ones are left out.
int EntriesCount(const CMonthStatistics& statistics, bool confirmedOnly) {
  int count = 0;
  for (const CItemCount& entries : statistics.entries)
    count += entries.confirmed + (confirmedOnly ? 0 : entries.unconfirmed);
  return count;
}

}  // namespace

CMonthArchive::CMonthArchive(QWidget* parent) : CDialogBase(kMonthArchiveId, parent), list_(new QTreeWidget(this)) {
  setWindowTitle("Monatsarchiew");
  resize(560, 418);
  auto* frame = new QGroupBox("Anzeigebereich", this);
  frame->setGeometry(10, 6, 540, 56);
  auto* fromLabel = new QLabel("von", this);
  fromLabel->setGeometry(22, 28, 30, 24);
  auto* from = new QComboBox(this);
  from->setGeometry(54, 28, 150, 24);
  RegisterLabelled(kFromId, from, fromLabel);
  auto* toLabel = new QLabel("bis", this);
  toLabel->setGeometry(222, 28, 30, 24);
  auto* to = new QComboBox(this);
  to->setGeometry(254, 28, 150, 24);
  RegisterLabelled(kToId, to, toLabel);
  list_->setGeometry(10, 70, 540, 296);
  list_->setRootIsDecorated(false);
  list_->setHeaderLabels({"", "Monat", "Status", "Anz. Bestand.", "regel. Vorg.", "einm. Vorg."});
  int column = 0;
  for (int width : {28, 130, 80, 90, 80, 80}) list_->header()->resizeSection(column++, width);
  list_->setAccessibleName("Monate");
  RegisterControl(kListId, list_);
  auto* ok = new QPushButton("OK", this);
  ok->setGeometry(10, 378, 100, 30);
  RegisterControl(kOkId, ok);
  auto* cancel = new QPushButton("Abbruch", this);
  cancel->setGeometry(118, 378, 100, 30);
  RegisterControl(kCancelId, cancel);
  CreateHelpButton()->setGeometry(450, 378, 100, 30);
  // The list is made first but read after the range above it.
  setTabOrder(to, list_);
  setTabOrder(list_, ok);
  connect(ok, &QPushButton::clicked, this, [this] {
    if (RunGuarded([this] { ApplyWindow(); })) accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(list_, &QTreeWidget::itemChanged, this, &CMonthArchive::ItemChanged);
  connect(from, &QComboBox::currentIndexChanged, this, &CMonthArchive::FromChanged);
  connect(to, &QComboBox::currentIndexChanged, this, &CMonthArchive::ToChanged);
}

void CMonthArchive::InitDialog() {
  CBookData& bookData = BookData();
  // Without loaded months the dialog stays empty.
  if (!bookData.Months()) return;
  const CHaushaltsbuchRow& book = bookData.Book();
  filling_ = true;
  fromChoice_ = ::FillMonthChoice(*bookData.Months(), book.FirstExistMonatId, book.LastExistMonatId);
  toChoice_ = fromChoice_;
  // "von" starts on the first month and "bis" on the last, so the whole range shows. An empty list
  // gives -1 for both.
  fromChoice_.selected = fromChoice_.labels.empty() ? -1 : 0;
  toChoice_.selected = static_cast<int>(toChoice_.labels.size()) - 1;
  FillMonthChoice(kFromId, fromChoice_);
  FillMonthChoice(kToId, toChoice_);
  filling_ = false;
  // The statistics are updated before the rows are built, since RowTexts reads them.
  bookData.Months()->UpdateStatistics(bookData.MonthCollections());
  FillRows();
}

int CMonthArchive::Chosen(int controlId, const CMonthChoice& choice) const {
  CMonthChoice shown = choice;
  shown.selected = SelectedIndex(controlId);
  return ReadMonthChoice(shown);
}

// The chosen "von" month becomes the lower limit, and "bis" is refilled from it up to the last
// existing month, keeping the month chosen there; filling_ stops ToChanged from reacting to the
// refill.
void CMonthArchive::FromChanged() {
  if (filling_) return;
  const CHaushaltsbuchRow& book = BookData().Book();
  lowerLimit_ = Chosen(kFromId, fromChoice_);
  fromChoice_.selected = SelectedIndex(kFromId);
  filling_ = true;
  toChoice_ = RefillBisChoice(*BookData().Months(), lowerLimit_, book.LastExistMonatId, Chosen(kToId, toChoice_));
  FillMonthChoice(kToId, toChoice_);
  filling_ = false;
  FillRows();
}

// The mirror of FromChanged: the upper limit is set and "von" is refilled from the first existing
// month up to it.
void CMonthArchive::ToChanged() {
  if (filling_) return;
  const CHaushaltsbuchRow& book = BookData().Book();
  upperLimit_ = Chosen(kToId, toChoice_);
  toChoice_.selected = SelectedIndex(kToId);
  filling_ = true;
  fromChoice_ = RefillVonChoice(*BookData().Months(), upperLimit_, book.FirstExistMonatId, Chosen(kFromId, fromChoice_));
  FillMonthChoice(kFromId, fromChoice_);
  filling_ = false;
  FillRows();
}

QStringList CMonthArchive::RowTexts(const CMonat& month) const {
  const int current = BookData().Book().AktMonatId;
  // The book's current month is marked with a leading "* ".
  const std::string label = month.MonatId == current ? StrFormat("* %s", MonthLabel(month.MonatId)) : MonthLabel(month.MonatId);
  QStringList texts{QString(), QString::fromStdString(label),
                    QString::fromStdString(std::string(MonthStateText(month.state)))};
  // Months that are not loaded get no counts, so their rows end after the status.
  if (month.loaded) {
    const CMonthStatistics& statistics = month.statistics;
    const CItemCount& accounts = statistics.accounts;
    texts << QString::fromStdString(CountText(accounts.confirmed, accounts.confirmed + accounts.unconfirmed));
    // A contract counts under both indexes: either count is the number of
    // the month's contracts.
    texts << QString::number(statistics.contracts.confirmed);
    // All confirmed entries out of all entries, across the entry kinds.
    texts << QString::fromStdString(CountText(EntriesCount(statistics, true), EntriesCount(statistics, false)));
  }
  return texts;
}

void CMonthArchive::FillRows() {
  filling_ = true;
  list_->clear();
  for (const CMonat& month : *BookData().Months()) {
    if (month.IsDeleted()) continue;
    // A limit of 0 means no limit on that side; with only a lower limit, every month from it on
    // shows.
    if ((lowerLimit_ != 0 && month.MonatId < lowerLimit_) || (upperLimit_ != 0 && month.MonatId > upperLimit_)) continue;
    auto* row = new QTreeWidgetItem(list_, RowTexts(month));
    row->setData(kCheckColumn, kMonthRole, month.MonatId);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
  }
  filling_ = false;
  UpdateCheckBoxes();
}

int CMonthArchive::RowMonth(int row) const {
  const QTreeWidgetItem* item = list_->topLevelItem(row);
  // Gives 0 for a row that does not exist, which ClickCheckBox ignores.
  return item ? item->data(kCheckColumn, kMonthRole).toInt() : 0;
}

// Check states come only from the row's load window, never from the clicks themselves.
void CMonthArchive::UpdateCheckBoxes() {
  filling_ = true;
  const CHaushaltsbuchRow& book = BookData().Book();
  const CLoadWindow window{book.FirstLoadMonatId, book.LastLoadMonatId};
  for (int row = 0; row < list_->topLevelItemCount(); ++row)
    list_->topLevelItem(row)->setCheckState(kCheckColumn, window.Contains(RowMonth(row)) ? Qt::Checked : Qt::Unchecked);
  filling_ = false;
}

void CMonthArchive::ItemChanged(QTreeWidgetItem* row, int column) {
  if (filling_ || column != kCheckColumn) return;
  ClickCheckBox(list_->indexOfTopLevelItem(row), row->checkState(kCheckColumn) == Qt::Checked);
}

void CMonthArchive::ClickCheckBox(int row, bool checked) {
  const int monthId = RowMonth(row);
  CBookData& bookData = BookData();
  // From the current month on every month stays in the window.
  if (monthId != 0 && monthId < bookData.Book().AktMonatId) {
    if (checked)
      bookData.LoadMonthIntoWindow(monthId);
    else
      bookData.UnloadMonthFromWindow(monthId);
  }
  // Runs even for ignored clicks, which puts those check boxes back.
  UpdateCheckBoxes();
}

// The window goes to the book that BookData holds as current.
void CMonthArchive::ApplyWindow() { BookData().ApplyWindow(BookData().CurrentBookId()); }
