/*
 * Builds and runs the shared part of the analysis screens: the "von"/"bis" month range, a stacked
 * chart area with its navigation, a list driven by a CScreenRowsModel, and the close, print and
 * help buttons. The screen owns its CGrafik charts, and all of them share one CGrafikView; each
 * chart gets a CChartWidget in a QStackedWidget, in the same order. Control changes lead to
 * Refresh, which runs the subclass's Recompute and then ShowComputed to reset the view, reset the
 * list model and redraw every widget. The filling_ flag keeps Refresh from running while combos
 * are filled or set from code. Every way of closing passes through CloseScreen, which stores the
 * settings before accept.
 */
#include "forecast/screens/GraphScreen.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "accounting/MonthEvaluation.h"
#include "forecast/AnalysisRows.h"
#include "forecast/screens/ChartWidget.h"
#include "model/Messages.h"
#include "model/BookData.h"
#include "model/MonthMath.h"
#include "print/screens/PrintPreview.h"
#include "storage/Format.h"
#include "ui/PellwickApplication.h"
#include "ui/ScreenRowsModel.h"

QString AmountText(double value) { return QString::fromStdString(FormatAmount(value)); }
// Converts using the string's byte count rather than stopping at a zero byte.
QString Utf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

// Each chart keeps a pointer to view_, a member of this screen. Widgets for the charts are made
// later, in CreateChartArea.
CGraphScreen::CGraphScreen(int dialogId, int chartCount, QWidget* parent) : CDialogBase(dialogId, parent) {
  for (int index = 0; index < chartCount; ++index) {
    charts_.push_back(std::make_unique<CGrafik>());
    charts_.back()->SetView(&view_);
  }
}

// The list asks its model for rows the screen keeps: it must not while the
// screen's parts are destroyed.
CGraphScreen::~CGraphScreen() {
  if (list_) list_->setModel(nullptr);
}

void CGraphScreen::CreateMonthRange(int left, int top) {
  // "von" sits at left and "bis" 200 pixels further, each combo 34 pixels after its label; with
  // left 10 the combos start at 44 and 244. The lambda captures a bool so MonthChosen knows which
  // combo moved.
  for (const auto& [id, text, x] : {std::tuple{kVonId, "von", left}, std::tuple{kBisId, "bis", left + 200}}) {
    auto* combo = new QComboBox(this);
    combo->setGeometry(x + 34, top, 150, 24);
    auto* label = new QLabel(QString::fromUtf8(text), this);
    label->setGeometry(x, top, 32, 24);
    RegisterLabelled(id, combo, label);
    connect(combo, &QComboBox::currentIndexChanged, this, [this, von = id == kVonId] { MonthChosen(von); });
  }
  // Filled after connecting; FillMonthRange raises filling_, so the index changes of the fill do
  // not reach MonthChosen.
  FillMonthRange();
}

// The frame keeps 1 pixel margins around the stack, and the navigation sits 4 pixels below the
// frame. Widgets are added in charts_ order, so stack index, widgets_ index and chart index are
// equal, which ShowChart and ShownWidget rely on.
void CGraphScreen::CreateChartArea(int left, int top, int width, int height) {
  auto* frame = new QFrame(this);
  frame->setFrameShape(QFrame::StyledPanel);
  frame->setGeometry(left, top, width, height);
  frame->setAccessibleName("Grafik");
  RegisterControl(kFrameId, frame);
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(1, 1, 1, 1);
  stack_ = new QStackedWidget(frame);
  layout->addWidget(stack_);
  navigation_ = new CChartNavigation(this);
  navigation_->setGeometry(left, top + height + 4, 200, 30);
  for (auto& chart : charts_) {
    auto* widget = new CChartWidget(*chart, stack_);
    stack_->addWidget(widget);
    widgets_.push_back(widget);
    navigation_->AddChart(widget);
  }
  RegisterControl(kFullId, navigation_->FullButton());
  navigation_->FullButton()->setAccessibleName("ganzer Bereich");
  const std::tuple<int, ENavigate, const char*> arrows[] = {
      {kUpperId, ENavigate::Upper, "Obergrenze der Werte"},
      {kLowerId, ENavigate::Lower, "Untergrenze der Werte"},
      {kMonthShiftId, ENavigate::Month, "erster gezeigter Monat"}};
  for (const auto& [id, action, name] : arrows) {
    // Only arrow 1 of each pair is registered under the control id; both arrows get names, 0
    // "kleiner" and 1 "größer".
    RegisterControl(id, navigation_->Arrow(action, 1));
    for (int index : {0, 1})
      navigation_->Arrow(action, index)->setAccessibleName(
          QString::fromUtf8(name) + (index == 0 ? QString::fromUtf8(" kleiner") : QString::fromUtf8(" größer")));
  }
}

void CGraphScreen::SetListModel(CScreenRowsModel* model, const char* name, int left, int top, int width,
                                int height) {
  // The model attaches itself to a newly created list; RefillList later resets it.
  model_ = model;
  model_->ShowIn(*CreateList(name, left, top, width, height));
}

void CGraphScreen::SetAnalysisList(std::vector<CScreenRowsModel::CColumn> columns,
                                   CScreenRowsModel::CCellText cellText, CAnalysisRows& rows, const char* name,
                                   int left, int top, int width, int height) {
  // The row count is read from listed_ on every call, so after Recompute replaces listed_, the
  // reset in RefillList brings in the new count.
  analysisRows_ = &rows;
  auto* model = new CScreenRowsModel(std::move(columns), [this] { return static_cast<int>(listed_.size()); },
                                     std::move(cellText), this);
  model->SetRowCheck([this](int row) { return ListedRow(row).selected; },
                     [this](int row, bool checked) {
                       // The selection is kept by key in CAnalysisRows, not by list position,
                       // because Refresh rebuilds listed_ and row numbers can change.
                       analysisRows_->Select(ListedRow(row).key, checked);
                       Refresh();
                     });
  SetListModel(model, name, left, top, width, height);
}

void CGraphScreen::CreateSelectAllButton(int controlId, int left, int top) {
  auto* all = new QPushButton(QString::fromUtf8("alle auswählen"), this);
  all->setGeometry(left, top, 150, 30);
  // Keeps the button from becoming the dialog's default when it takes focus, so Enter does not
  // press it.
  all->setAutoDefault(false);
  RegisterControl(controlId, all);
  connect(all, &QPushButton::clicked, this, &CGraphScreen::SelectAll);
}

void CGraphScreen::SelectAll() {
  // Does nothing on a screen without an analysis list.
  if (!analysisRows_) return;
  analysisRows_->SelectAll();
  Refresh();
}

QTreeView* CGraphScreen::CreateList(const char* name, int left, int top, int width, int height) {
  list_ = new QTreeView(this);
  list_->setGeometry(left, top, width, height);
  list_->setAccessibleName(QString::fromUtf8(name));
  RegisterControl(kListId, list_);
  return list_;
}

void CGraphScreen::RefillList() {
  // Without a model nothing is refilled; screens with a model of their own override this.
  if (model_) model_->Reset();
}

void CGraphScreen::CreateButtons(const char* closeText, int top) {
  int left = 10;
  // Buttons are placed 106 pixels apart from 10: closing at 10, "Ausdruck" at 116, help at 222.
  for (const auto& [id, text] : {std::pair{kCloseId, closeText}, std::pair{kPrintId, "Ausdruck"}}) {
    auto* button = new QPushButton(QString::fromUtf8(text), this);
    button->setGeometry(left, top, 100, 36);
    button->setAutoDefault(false);
    RegisterControl(id, button);
    left += 106;
  }
  CreateHelpButton()->setGeometry(left, top, 100, 36);
  connect(ControlAs<QPushButton>(kCloseId), &QPushButton::clicked, this, &CGraphScreen::CloseScreen);
  connect(ControlAs<QPushButton>(kPrintId), &QPushButton::clicked, this, &CGraphScreen::Print);
}

void CGraphScreen::BringRangeIntoMemory(int first, int last) {
  bool all = true;
  // Warns only when BringMonthsIntoMemory returned false for the range.
  RunGuarded([&] { all = BringMonthsIntoMemory(BookData(), first, last); });
  if (!all) WarningText(RangeNotReadText(first, last));
}

CMaskDataList& CGraphScreen::LoadSettings() {
  CBookData& book = BookData();
  // Reloads the current book's mask data from the database before handing it out, so the screen
  // sees the stored settings.
  RunGuarded([&] { book.MaskData()->Load(*book.Database(), book.CurrentBookId()); });
  return *book.MaskData();
}

void CGraphScreen::FillMonthRange() {
  CBookData& book = BookData();
  const CHaushaltsbuchRow& row = book.Book();
  // Both choices cover the book's first to last existing month with the current month preselected;
  // bis_ starts as a copy of von_.
  von_ = ::FillMonthChoice(*book.Months(), row.FirstExistMonatId, row.LastExistMonatId, row.AktMonatId);
  bis_ = von_;
  filling_ = true;
  CDialogBase::FillMonthChoice(kVonId, von_);
  CDialogBase::FillMonthChoice(kBisId, bis_);
  filling_ = false;
}

int CGraphScreen::FirstMonth() const {
  const int index = SelectedIndex(kVonId);
  // Maps the combo's index to a month id; 0 when nothing is selected (index -1) or the index lies
  // outside ids, and Refresh treats 0 as no range.
  return index >= 0 && index < static_cast<int>(von_.ids.size()) ? von_.ids[static_cast<std::size_t>(index)] : 0;
}

int CGraphScreen::LastMonth() const {
  const int index = SelectedIndex(kBisId);
  return index >= 0 && index < static_cast<int>(bis_.ids.size()) ? bis_.ids[static_cast<std::size_t>(index)] : 0;
}

void CGraphScreen::SetMonths(int first, int last) {
  // Restores the previous flag instead of clearing it, so a call made while a fill is running
  // keeps changes suppressed.
  const bool wasFilling = filling_;
  filling_ = true;
  SelectMonthChoice(von_, first);
  SelectMonthChoice(bis_, last);
  SelectIndex(kVonId, von_.selected);
  SelectIndex(kBisId, bis_.selected);
  filling_ = wasFilling;
}

// "bis" never lies before "von": the other month follows.
void CGraphScreen::MonthChosen(bool von) {
  if (filling_) return;
  // When "von" is moved past "bis", both become "von"; when "bis" is moved before "von", both
  // become "bis".
  if (FirstMonth() > LastMonth()) {
    if (von)
      SetMonths(FirstMonth(), FirstMonth());
    else
      SetMonths(LastMonth(), LastMonth());
  }
  // Runs once per choice: the index changes made by SetMonths are swallowed by filling_.
  Refresh();
}

void CGraphScreen::CreateAccountChoice(int controlId, int left, int top) {
  auto* combo = new QComboBox(this);
  combo->setGeometry(left + 60, top, 220, 24);
  auto* label = new QLabel("Konto:", this);
  label->setGeometry(left, top, 56, 24);
  RegisterLabelled(controlId, combo, label);
  CBookData& book = BookData();
  CBestandsdatenList& accounts = *book.Accounts();
  const int month = book.Book().AktMonatId;
  for (const std::string& name : accounts.ChoiceNames(month, AccountChoice::AllWithHeader)) {
    const CBestandsdaten* record = accounts.FindAccountByName(name, month);
    // Items without an account record, such as the header entry, carry 0 as their data.
    combo->addItem(Utf8(name), record ? record->PostenId : 0);
  }
  RefreshOn(combo);
}

void CGraphScreen::SelectAccount(int controlId, int postenId) {
  // findData gives -1 for an unknown id; std::max then picks the first entry.
  if (auto* combo = ControlAs<QComboBox>(controlId)) combo->setCurrentIndex(std::max(0, combo->findData(postenId)));
}

int CGraphScreen::ChosenAccount(int controlId) const {
  const auto* combo = ControlAs<QComboBox>(controlId);
  // 0 when the control is missing.
  return combo ? combo->currentData().toInt() : 0;
}

void CGraphScreen::RefreshOn(QWidget* control) {
  const auto changed = [this] {
    if (!filling_) Refresh();
  };
  // Controls that are neither combo boxes nor buttons are left unconnected.
  if (auto* combo = qobject_cast<QComboBox*>(control))
    connect(combo, &QComboBox::currentIndexChanged, this, changed);
  else if (auto* button = qobject_cast<QAbstractButton*>(control))
    connect(button, &QAbstractButton::toggled, this, [button, changed](bool on) {
      if (on || !button->autoExclusive()) changed();  // a radio group changes once
    });
}

void CGraphScreen::Refresh() {
  // Without a valid month on both sides nothing is computed or redrawn.
  if (FirstMonth() == 0 || LastMonth() == 0) return;
  SetWaitCursor(true);
  Recompute();
  ShowComputed();
  SetWaitCursor(false);
}

void CGraphScreen::ShowComputed() {
  // The view is shared, so it is reset once before every widget redraws, including the hidden
  // ones.
  view_.Reset();
  RefillList();
  for (CChartWidget* widget : widgets_) widget->Redraw();
}

// index must lie within the charts made in the constructor, and CreateChartArea must have run,
// since widgets_ is indexed unchecked.
void CGraphScreen::ShowChart(int index) {
  shown_ = index;
  if (stack_) stack_->setCurrentIndex(index);
  view_.Reset();
  widgets_[static_cast<std::size_t>(index)]->Redraw();
}

void CGraphScreen::Print() { PrintScreen(DialogId(), *this, this); }

bool CGraphScreen::StoreOnClosing() {
  // The screen writes its settings into its MaskData row first, then the row is stored; overrides
  // may return false to keep the screen open.
  SaveSettings();
  CBookData& book = BookData();
  RunGuarded([&] { book.MaskData()->Store(*book.Database(), book.CurrentBookId()); });
  return true;
}

void CGraphScreen::CloseScreen() {
  // Guards against a second close request while one is running.
  if (closing_) return;
  closing_ = true;
  if (!StoreOnClosing()) {
    // Cleared so a later close attempt can try again.
    closing_ = false;
    return;
  }
  accept();
}

void CGraphScreen::closeEvent(QCloseEvent* event) {
  // The window's close is ignored and routed through CloseScreen, so settings are stored and the
  // dialog ends by accept.
  event->ignore();
  CloseScreen();
}

// Escape and other rejects take the same storing path.
void CGraphScreen::reject() { CloseScreen(); }
