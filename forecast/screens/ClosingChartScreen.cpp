/*
 * Runs the closing chart dialog: a month range, one chart, four statistic radios, an account
 * choice and two check boxes, above a list of months. InitDialog binds the control table, writes
 * the saved filter into the controls through ShowFilter and then refreshes. Recompute reads the
 * controls back through Filter, computes closing_ and fills the shown chart. The list and the
 * print methods read only closing_, so they show the last computation. ShowFilter and Filter are
 * inverse, except unconfirmed_: no control holds it, so it passes through unchanged.
 */
#include "forecast/screens/ClosingChartScreen.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <array>

#include "forecast/AnalysisPrint.h"
#include "model/BookData.h"
#include "model/Messages.h"
#include "model/MonthMath.h"
#include "print/PrintTable.h"
#include "ui/PellwickApplication.h"
#include "ui/ScreenRowsModel.h"

namespace {

// Control table bound in InitDialog, by id and kind; rows that belong together, such as both month
// drop-downs or the three profit, assets and growth radios, share their last number.
constexpr std::array<CControlDescriptor, 11> kClosingChartControls = {{
    {CGraphScreen::kVonId, ControlKind::DropDown, FieldType::Text, 0, "erster Monat der Grafik", 19201},
    {CGraphScreen::kBisId, ControlKind::DropDown, FieldType::Text, 0, "letzter Monat der Grafik", 19201},
    {CClosingChartScreen::kProfitId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 19202},
    {CClosingChartScreen::kAssetsId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 19202},
    {CClosingChartScreen::kGrowthId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 19202},
    {CClosingChartScreen::kUncapturedId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 19203},
    {CClosingChartScreen::kAccountId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 19203},
    {CClosingChartScreen::kOnDueDatesId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 19204},
    {CClosingChartScreen::kYearAverageId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 19205},
    {CGraphScreen::kListId, ControlKind::ListView, FieldType::Text, 0, nullptr, 19206},
    {0, ControlKind::Edit, FieldType::Text, 0, nullptr, 0},
}};

constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// This order sets the radios' order on screen and the order in which Filter and ShowFilter scan
// them. The shared group box lets only one radio be checked at a time.
constexpr std::pair<int, const char*> kStatistics[] = {
    {CClosingChartScreen::kProfitId, "Gewinn"},
    {CClosingChartScreen::kAssetsId, "Vermögen"},
    {CClosingChartScreen::kGrowthId, "Vermögenszuwachs"},
    {CClosingChartScreen::kUncapturedId, "nicht erfaßte Einahmen/Ausgaben"}};

// Maps a radio id to its statistic; kProfitId and any id not listed fall to kStatProfit, so Filter
// and ShowFilter map every radio the same way.
int StatisticOfControl(int id) {
  switch (id) {
    case CClosingChartScreen::kAssetsId: return kStatAssets;
    case CClosingChartScreen::kGrowthId: return kStatGrowth;
    case CClosingChartScreen::kUncapturedId: return kStatUncaptured;
    default: return kStatProfit;
  }
}

}  // namespace

// The base gets one chart. The list model counts its rows from closing_.Months() and asks CellText
// for each cell, so it shows whatever the last Recompute left.
CClosingChartScreen::CClosingChartScreen(QWidget* parent) : CGraphScreen(kClosingChartScreenId, 1, parent) {
  setWindowTitle("Grafik Abschluss");
  resize(940, 642);
  CreateMonthRange(10, 10);
  CreateChartArea(10, 44, 600, 330);
  CreateFilters();
  auto* model = new CScreenRowsModel(
      {{"Monat", 180}, {"Gewinn", 120, kRight}, {"Vermögen", 120, kRight}, {"Vermögenszuwachs", 120, kRight}},
      [this] { return static_cast<int>(closing_.Months().size()); },
      [this](int row, int column) { return CellText(row, column); }, this);
  SetListModel(model, "Monate", 10, 414, 920, 172);
  CreateButtons("Schließen", 596);
}

void CClosingChartScreen::CreateFilters() {
  auto* statistics = new QGroupBox("Statistik", this);
  statistics->setGeometry(625, 44, 305, 180);
  int top = 22;
  for (const auto& [id, text] : kStatistics) {
    auto* radio = new QRadioButton(QString::fromUtf8(text), statistics);
    radio->setGeometry(10, top, 285, 26);
    RegisterControl(id, radio);
    RefreshOn(radio);
    top += 28;
  }
  // The account choice sits under the four radios: top ends at 22 + 4 × 28 = 134, which gives y =
  // 44 + 134 + 4 = 182.
  CreateAccountChoice(kAccountId, 635, 44 + top + 4);
  top = 236;
  for (const auto& [id, text] :
       {std::pair{kOnDueDatesId, "Verträge termingenau"}, std::pair{kYearAverageId, "Jahresdurchschnitt"}}) {
    auto* box = new QCheckBox(QString::fromUtf8(text), this);
    box->setGeometry(635, top, 290, 26);
    RegisterControl(id, box);
    RefreshOn(box);
    top += 28;
  }
}

// Controls are bound before the saved filter is shown, and Refresh comes last, so the first
// computation reads the restored controls.
void CClosingChartScreen::InitDialog() {
  BindControls(kClosingChartControls);
  ShowFilter(ReadClosingChartFilter(LoadSettings(), BookData().Book().AktMonatId));
  Refresh();
}

void CClosingChartScreen::ShowFilter(const CClosingChartFilter& filter) {
  // Set while the controls are written, so handlers that check filling_ treat these changes as not
  // made by the user.
  filling_ = true;
  SetMonths(filter.firstMonth, filter.lastMonth);
  for (const auto& [id, text] : kStatistics)
    if (StatisticOfControl(id) == filter.statistic) SetChecked(id, true);
  SetChecked(kOnDueDatesId, filter.onDueDates);
  SetChecked(kYearAverageId, filter.yearAverage);
  SelectAccount(kAccountId, filter.account);
  unconfirmed_ = filter.unconfirmed;
  filling_ = false;
}

// If no radio is checked, statistic keeps the filter's default value.
CClosingChartFilter CClosingChartScreen::Filter() const {
  CClosingChartFilter filter;
  filter.firstMonth = FirstMonth();
  filter.lastMonth = LastMonth();
  for (const auto& [id, text] : kStatistics)
    if (IsChecked(id)) filter.statistic = StatisticOfControl(id);
  filter.account = ChosenAccount(kAccountId);
  filter.onDueDates = IsChecked(kOnDueDatesId);
  filter.yearAverage = IsChecked(kYearAverageId);
  filter.unconfirmed = unconfirmed_;
  return filter;
}

void CClosingChartScreen::Recompute() {
  const CClosingChartFilter filter = Filter();
  // The account drop-down only matters for the uncaptured income and expenses, so it is enabled
  // just for that statistic.
  EnableControl(kAccountId, filter.statistic == kStatUncaptured);
  bool all = true;
  // all stays true unless Compute returns false. A range that was not fully read still fills the
  // chart, with a warning that names the months.
  RunGuarded([&] { all = closing_.Compute(BookData(), filter); });
  if (!all) WarningText(RangeNotReadText(filter.firstMonth, filter.lastMonth));
  closing_.FillChart(ShownChart());
}

QString CClosingChartScreen::CellText(int row, int column) const {
  // row comes from the model, whose row count is closing_.Months().size().
  const CClosingChartMonth& month = closing_.Months()[static_cast<std::size_t>(row)];
  if (column == 0) return Utf8(MonthLabel(month.month));
  // A month that was not read shows its label but leaves its amounts blank.
  if (!month.read) return {};
  switch (column) {
    case 1: return AmountText(month.profit);
    case 2: return AmountText(month.assets);
    // Column 3, and any higher column, shows the growth.
    default: return AmountText(month.growth);
  }
}

void CClosingChartScreen::SaveSettings() { WriteClosingChartFilter(*BookData().MaskData(), Filter()); }

void CClosingChartScreen::FillPrintTable(CPrintTable& table, const CVorlage&, CSpaltenList&) {
  const std::vector<CClosingChartPrintRow> rows = ClosingChartPrintRows(closing_);
  table.Fill(PrintRowPointers(rows), false);
}

void CClosingChartScreen::MeasurePrintColumns(const CVorlage& tpl, CSpaltenList& columns,
                                              const IPrintMetrics& metrics) {
  const std::vector<CClosingChartPrintRow> rows = ClosingChartPrintRows(closing_);
  MeasurePrintRows(PrintRowPointers(rows), tpl, columns, metrics);
}

// Describes the filter of the last computation, as closing_ kept it, not the controls as they
// stand now.
std::string CClosingChartScreen::PrintFilterText() const { return ClosingChartDescription(closing_.Filter()); }
