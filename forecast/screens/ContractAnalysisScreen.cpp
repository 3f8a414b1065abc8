/*
 * Runs the contract analysis dialog: a month range, one chart, a view group with its options, the
 * account, unconfirmed and contract-type filters, a select-all button and a list of contracts.
 * InitDialog binds the controls, restores the saved filter through ShowFilter and refreshes.
 * Recompute enables the options of the chosen view, reads the filter back with Filter, loads the
 * months, computes analysis_, and fills the chart and listed_. The list, the print rows and the
 * filter text all come from analysis_, so they reflect its last computation.
 */
#include "forecast/screens/ContractAnalysisScreen.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <array>

#include "forecast/AnalysisPrint.h"
#include "model/BookData.h"
#include "print/PrintTable.h"
#include "ui/ScreenRowsModel.h"

namespace {

using S = CContractAnalysisScreen;

// Control table bound in InitDialog. Controls that belong together share their last number, such
// as both stacked boxes, or the deviation radio and its two reference radios.
constexpr std::array<CControlDescriptor, 18> kContractAnalysisControls = {{
    {CGraphScreen::kVonId, ControlKind::DropDown, FieldType::Text, 0, "erster Monat der Auswertung", 11701},
    {CGraphScreen::kBisId, ControlKind::DropDown, FieldType::Text, 0, "letzter Monat der Auswertung", 11701},
    {S::kMonthViewId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 11702},
    {S::kMonthAverageId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 11703},
    {S::kMonthStackedId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 11704},
    {S::kDeviationViewId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 11705},
    {S::kFromAverageId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 11705},
    {S::kFromExpectedId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 11705},
    {S::kDayViewId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 11706},
    {S::kDayStackedId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 11704},
    {S::kAccountId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 11707},
    {S::kUnconfirmedId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 11708},
    {S::kIncomeId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 11709},
    {S::kExpensesId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 11709},
    {S::kTransfersId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 11709},
    {S::kSelectAllId, ControlKind::Button, FieldType::Text, 0, nullptr, 11710},
    {CGraphScreen::kListId, ControlKind::ListView, FieldType::Text, 0, nullptr, 11711},
    {0, ControlKind::Edit, FieldType::Text, 0, nullptr, 0},
}};

constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// This order sets the left-to-right order in the "Vertragstyp" box and the scan order in
// ShowFilter and Filter.
constexpr std::pair<int, const char*> kTypes[] = {
    {S::kIncomeId, "Einahmen"}, {S::kExpensesId, "Ausgaben"}, {S::kTransfersId, "Transaktionen"}};

// kIncomeId gives income, kTransfersId gives transfers, and kExpensesId or any other id gives
// expenses.
int TypeOfControl(int id) {
  return id == S::kIncomeId ? kAnalysisContractIncome
                            : id == S::kTransfersId ? kAnalysisContractTransfers : kAnalysisContractExpenses;
}

}  // namespace

// SetAnalysisList gets analysis_.Rows() along with CellText, so the list follows the rows of the
// last computation.
CContractAnalysisScreen::CContractAnalysisScreen(QWidget* parent) : CGraphScreen(kContractAnalysisScreenId, 1, parent) {
  setWindowTitle("Analyse Verträge");
  resize(940, 642);
  CreateMonthRange(10, 10);
  CreateChartArea(10, 44, 600, 330);
  CreateViews();
  CreateFilters();
  SetAnalysisList({{"Vertrag", 170},
                   {"MinMonat", 90, kRight},
                   {"MaxMonat", 90, kRight},
                   {"Betrag", 90, kRight},
                   {"Vorgabebetrag", 90, kRight}},
                  [this](int row, int column) { return CellText(row, column); }, analysis_.Rows(), "Verträge", 10,
                  414, 920, 172);
  CreateButtons("Zurück", 596);
}

void CContractAnalysisScreen::CreateViews() {
  auto* views = new QGroupBox("Ansicht", this);
  views->setGeometry(625, 44, 305, 196);
  // Radios take a parent because Qt makes radios with the same parent exclusive of each other;
  // check boxes always sit directly in the group box.
  const auto radio = [this](QWidget* parent, int id, const char* text, int left, int top) {
    auto* made = new QRadioButton(QString::fromUtf8(text), parent);
    made->setGeometry(left, top, 150, 26);
    RegisterControl(id, made);
    RefreshOn(made);
  };
  const auto check = [this, views](int id, const char* text, int left, int top) {
    auto* made = new QCheckBox(QString::fromUtf8(text), views);
    made->setGeometry(left, top, 140, 26);
    RegisterControl(id, made);
    RefreshOn(made);
  };
  radio(views, kMonthViewId, "Monatsansicht", 10, 20);
  check(kMonthAverageId, "Jahresdurchschnitt", 30, 46);
  check(kMonthStackedId, "gehäuft", 180, 46);
  radio(views, kDeviationViewId, "Abweichung vom", 10, 76);
  // The reference of the deviation is a radio pair of its own.
  auto* reference = new QWidget(views);
  reference->setGeometry(20, 100, 280, 28);
  radio(reference, kFromAverageId, "Jahresdurchschnitt", 10, 0);
  radio(reference, kFromExpectedId, "Vorgabewert", 160, 0);
  radio(views, kDayViewId, "Tagesansicht", 10, 132);
  check(kDayStackedId, "gehäuft", 30, 158);
}

void CContractAnalysisScreen::CreateFilters() {
  CreateAccountChoice(kAccountId, 635, 250);
  auto* unconfirmed = new QCheckBox(QString::fromUtf8("unbestätigte Vorgänge"), this);
  unconfirmed->setGeometry(635, 280, 290, 26);
  RegisterControl(kUnconfirmedId, unconfirmed);
  RefreshOn(unconfirmed);
  auto* types = new QGroupBox("Vertragstyp", this);
  types->setGeometry(625, 308, 305, 56);
  int left = 8;
  for (const auto& [id, text] : kTypes) {
    auto* made = new QRadioButton(QString::fromUtf8(text), types);
    // Widths 88, 88 and 116, starting from left 8, place the buttons at 8, 96 and 184, ending at
    // 300 inside the 305-wide box.
    const int width = id == kTransfersId ? 116 : 88;
    made->setGeometry(left, 24, width, 26);
    RegisterControl(id, made);
    RefreshOn(made);
    left += width;
  }
  CreateSelectAllButton(kSelectAllId, 625, 372);
}

void CContractAnalysisScreen::InitDialog() {
  BindControls(kContractAnalysisControls);
  ShowFilter(ReadContractAnalysisFilter(LoadSettings(), BookData().Book().AktMonatId));
  Refresh();
}

void CContractAnalysisScreen::ShowFilter(const CContractAnalysisFilter& filter) {
  filling_ = true;
  SetMonths(filter.firstMonth, filter.lastMonth);
  const int view = filter.view;
  // Any day kind selects the day view, paired bars select the deviation view, and every other kind
  // selects the month view. Each stacked box is checked only for its own stacked kind.
  SetChecked(IsDayKind(view) ? kDayViewId : view == kChartPairBars ? kDeviationViewId : kMonthViewId, true);
  SetChecked(kMonthStackedId, view == kChartStackedMonthBars);
  SetChecked(kDayStackedId, view == kChartStackedDayBars);
  SetChecked(kMonthAverageId, filter.yearAverage);
  // yearAverage drives both the month average box and the reference pair. So a saved month view
  // without the average also restores "Vorgabewert" as the reference.
  SetChecked(filter.yearAverage ? kFromAverageId : kFromExpectedId, true);
  SelectAccount(kAccountId, filter.account);
  SetChecked(kUnconfirmedId, filter.unconfirmed);
  for (const auto& [id, text] : kTypes)
    if (TypeOfControl(id) == filter.contractType) SetChecked(id, true);
  filling_ = false;
}

CContractAnalysisFilter CContractAnalysisScreen::Filter() const {
  CContractAnalysisFilter filter;
  filter.firstMonth = FirstMonth();
  filter.lastMonth = LastMonth();
  filter.unconfirmed = IsChecked(kUnconfirmedId);
  filter.account = ChosenAccount(kAccountId);
  for (const auto& [id, text] : kTypes)
    if (IsChecked(id)) filter.contractType = TypeOfControl(id);
  // The checked view radio decides the chart kind. Only the deviation view reads yearAverage from
  // its reference pair; the month and day views read it from the month average box.
  if (IsChecked(kDeviationViewId)) {
    filter.view = kChartPairBars;
    filter.yearAverage = IsChecked(kFromAverageId);
  } else if (IsChecked(kDayViewId)) {
    filter.view = IsChecked(kDayStackedId) ? kChartStackedDayBars : kChartDayBars;
    filter.yearAverage = IsChecked(kMonthAverageId);
  } else {
    filter.view = IsChecked(kMonthStackedId) ? kChartStackedMonthBars : kChartMonthBars;
    filter.yearAverage = IsChecked(kMonthAverageId);
  }
  return filter;
}

void CContractAnalysisScreen::EnableViewOptions() {
  // Options of views that are not checked are disabled, but their check state is left as it is.
  const bool months = IsChecked(kMonthViewId);
  const bool deviation = IsChecked(kDeviationViewId);
  EnableControl(kMonthAverageId, months);
  EnableControl(kMonthStackedId, months);
  EnableControl(kFromAverageId, deviation);
  EnableControl(kFromExpectedId, deviation);
  EnableControl(kDayStackedId, IsChecked(kDayViewId));
}

void CContractAnalysisScreen::Recompute() {
  // Runs before Filter, so the enabled options match the view about to be computed.
  EnableViewOptions();
  const CContractAnalysisFilter filter = Filter();
  CBookData& book = BookData();
  // The months of the range are loaded before Compute, which reads book.Entries() and
  // book.Contracts().
  BringRangeIntoMemory(filter.firstMonth, filter.lastMonth);
  analysis_.Compute({*book.Entries(), *book.Contracts()}, filter);
  analysis_.FillChart(ShownChart());
  // listed_ is taken after the chart is filled, so the list and the chart come from the same
  // computation.
  listed_ = analysis_.Listed();
}

QString CContractAnalysisScreen::CellText(int row, int column) const {
  const CAnalysisRow& total = ListedRow(row);
  // Column 4, and any higher column, shows total.second under the "Vorgabebetrag" header.
  switch (column) {
    case 0: return Utf8(total.name);
    case 1: return AmountText(total.minimum);
    case 2: return AmountText(total.maximum);
    case 3: return AmountText(total.value);
    default: return AmountText(total.second);
  }
}

void CContractAnalysisScreen::SaveSettings() { WriteContractAnalysisFilter(*BookData().MaskData(), Filter()); }

void CContractAnalysisScreen::FillPrintTable(CPrintTable& table, const CVorlage&, CSpaltenList&) {
  const std::vector<CContractAnalysisPrintRow> rows = ContractAnalysisPrintRows(analysis_);
  table.Fill(PrintRowPointers(rows), false);
}

void CContractAnalysisScreen::MeasurePrintColumns(const CVorlage& tpl, CSpaltenList& columns,
                                                  const IPrintMetrics& metrics) {
  const std::vector<CContractAnalysisPrintRow> rows = ContractAnalysisPrintRows(analysis_);
  MeasurePrintRows(PrintRowPointers(rows), tpl, columns, metrics);
}

std::string CContractAnalysisScreen::PrintFilterText() const {
  // Describes the filter of the last computation, as analysis_ kept it, not the controls as they
  // stand now.
  return ContractAnalysisDescription(analysis_.Filter());
}
