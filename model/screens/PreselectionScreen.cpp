/*
 * Shows a modal dialog with one checkable row per preselection item and writes each tick straight
 * back into the caller's vector as the user changes it. The dialog keeps a reference to that
 * vector, so the vector must outlive it. FillList builds the rows in vector order, so a row's
 * index is its item's index. The filling_ flag keeps check states set while building from being
 * taken as user edits. Choose runs the dialog and reports whether it was accepted, but ticks
 * already written stay in the vector either way.
 */
#include "model/screens/PreselectionScreen.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "model/StringTable.h"
#include "storage/StrFormat.h"

namespace {

// Number of the explanatory text in the string table, read by StringTableText in the constructor.
constexpr int kPreselectionText = 156;

// Fills the "Datenart" column; the empty return after the switch covers a value outside the four
// cases.
QString KindText(PreselectionKind kind) {
  switch (kind) {
    case PreselectionKind::Account: return "Konto";
    case PreselectionKind::ExpenseContract: return "Vertrag (Ausgabe)";
    case PreselectionKind::IncomeContract: return "Vertrag (Einnahme)";
    case PreselectionKind::MonitoringRule: return "Überwachung";
  }
  return {};
}

// Turns payments per year into a word: 0 gives an empty cell, and 1, 2, 4 and 12 have names. Any
// other count, for example 6, gives "6 mal im Jahr".
QString FrequencyText(int paymentsPerYear) {
  switch (paymentsPerYear) {
    case 0: return {};
    case 1: return "jährlich";
    case 2: return "halbjährlich";
    case 4: return "vierteljährlich";
    case 12: return "monatlich";
    default: return QString::fromStdString(StrFormat("%d mal im Jahr", paymentsPerYear));
  }
}

// Only contracts show an amount; for accounts and monitoring rules RowTexts leaves that cell
// empty.
bool IsContract(PreselectionKind kind) {
  return kind == PreselectionKind::ExpenseContract || kind == PreselectionKind::IncomeContract;
}

}  // namespace

CPreselectionScreen::CPreselectionScreen(std::vector<CPreselectionItem>& items, QWidget* parent)
    : CDialogBase(kPreselectionScreenId, parent), items_(items), list_(new QTreeWidget(this)) {
  setWindowTitle("Vorauswahl");
  resize(480, 424);
  auto* text = new QPlainTextEdit(QString::fromStdString(std::string(StringTableText(kPreselectionText))), this);
  text->setReadOnly(true);
  // A text that only explains is read, not typed into: Tab passes it.
  text->setFocusPolicy(Qt::ClickFocus);
  text->setGeometry(12, 12, 456, 78);
  text->setAccessibleName("Hinweis");
  RegisterControl(kTextId, text);
  list_->setGeometry(12, 100, 456, 264);
  list_->setRootIsDecorated(false);
  list_->setHeaderLabels({"Bezeichnung", "Datenart", "Betrag", "Häufigkeit"});
  // The widths 140 + 140 + 80 + 80 = 440 fit inside the 456-pixel-wide list.
  for (const auto& [column, width] : {std::pair{0, 140}, {1, 140}, {2, 80}, {3, 80}})
    list_->header()->resizeSection(column, width);
  // The amount heading is right-aligned like the amount cells FillList sets in column 2.
  list_->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
  list_->setAccessibleName("Vorauswahl");
  RegisterControl(kListId, list_);
  auto* ok = new QPushButton("Auswahl\nOK", this);
  ok->setGeometry(12, 372, 110, 40);
  RegisterControl(kOkId, ok);
  auto* cancel = new QPushButton("Abbrechen", this);
  cancel->setGeometry(132, 372, 110, 40);
  RegisterControl(kCancelId, cancel);
  QPushButton* help = CreateHelpButton();
  help->setText("Hilfe");
  help->setGeometry(358, 372, 110, 40);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(list_, &QTreeWidget::itemChanged, this, &CPreselectionScreen::ItemChanged);
}

// The texts follow the header order; an amount of 12.5 shows as "12.50".
QStringList CPreselectionScreen::RowTexts(const CPreselectionItem& item) {
  const QString amount = IsContract(item.kind) ? QString::fromStdString(StrFormat("%0.2f", item.amount)) : QString();
  return {QString::fromStdString(item.name), KindText(item.kind), amount, FrequencyText(item.paymentsPerYear)};
}

void CPreselectionScreen::InitDialog() { FillList(); }

void CPreselectionScreen::FillList() {
  // setCheckState below raises itemChanged; without the flag, ItemChanged would handle those calls
  // as user ticks.
  filling_ = true;
  // Clearing first keeps a second call from adding every row twice.
  list_->clear();
  for (const CPreselectionItem& item : items_) {
    auto* row = new QTreeWidgetItem(list_, RowTexts(item));
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(0, item.checked ? Qt::Checked : Qt::Unchecked);
    row->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
  }
  filling_ = false;
}

void CPreselectionScreen::ItemChanged(QTreeWidgetItem* row) {
  if (filling_) return;
  // The index equals the vector index only because FillList adds rows in vector order. The range
  // check drops -1 and rows beyond the vector.
  const int index = list_->indexOfTopLevelItem(row);
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  // Any change to a row, not just its tick, rewrites checked from column 0's check state.
  items_[static_cast<std::size_t>(index)].checked = row->checkState(0) == Qt::Checked;
}

// The close box confirms the ticks, as "Auswahl\nOK" does.
void CPreselectionScreen::closeEvent(QCloseEvent* event) {
  // Ignoring the event and calling accept makes exec return Accepted instead of the dialog closing
  // as rejected.
  event->ignore();
  accept();
}

// Returns true only on acceptance; the items have already been changed in place.
bool CPreselectionScreenChoice::Choose(std::vector<CPreselectionItem>& items) {
  CPreselectionScreen screen(items, parent_);
  return screen.exec() == QDialog::Accepted;
}
