/*
 * Runs the entry analysis dialog with three charts, one per view, all filled together by each
 * computation. InitDialog binds the controls, restores the saved filter, refreshes, and then shows
 * the chart of the restored view. The check boxes and direction radios are registered with
 * RefreshOn. Recompute reads Filter, loads the months and computes analysis_, while the view
 * radios only switch the shown chart. The hidden stock box never feeds the filter: stocks_ carries
 * the saved value from ShowFilter to Filter.
 */
#include "forecast/screens/EntryAnalysisScreen.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <array>

#include "forecast/AnalysisPrint.h"
#include "model/BookData.h"
#include "print/PrintTable.h"
#include "ui/ScreenRowsModel.h"

namespace {

constexpr std::array<CControlDescriptor, 14> kEntryAnalysisControls = {{
    {CGraphScreen::kVonId, ControlKind::DropDown, FieldType::Text, 0, "erster Monat der Auswertung", 11601},
    {CGraphScreen::kBisId, ControlKind::DropDown, FieldType::Text, 0, "letzter Monat der Auswertung", 11601},
    {CEntryAnalysisScreen::kMonthViewId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 11602},
    {CEntryAnalysisScreen::kDayViewId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 11602},
    {CEntryAnalysisScreen::kShareViewId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 11602},
    {CEntryAnalysisScreen::kUnconfirmedId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 11603},
    {CEntryAnalysisScreen::kContractsId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 11604},
    {CEntryAnalysisScreen::kYearViewId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 11605},
    {CEntryAnalysisScreen::kOnDueDatesId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 11606},
    {CEntryAnalysisScreen::kIncomeId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 11607},
    {CEntryAnalysisScreen::kExpensesId, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 11607},
    {CEntryAnalysisScreen::kSelectAllId, ControlKind::Button, FieldType::Text, 0, nullptr, 11608},
    {CGraphScreen::kListId, ControlKind::ListView, FieldType::Text, 0, nullptr, 11609},
    {0, ControlKind::Edit, FieldType::Text, 0, nullptr, 0},
}};

// Chart indices in the base, which the constructor asks to create three charts, one per view.
constexpr int kMonthChart = 0;
constexpr int kDayChart = 1;
constexpr int kShareChart = 2;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

}  // namespace

CEntryAnalysisScreen::CEntryAnalysisScreen(QWidget* parent) : CGraphScreen(kEntryAnalysisScreenId, 3, parent) {
  setWindowTitle("Analyse Einahmen/Ausgaben");
  resize(940, 642);
  CreateMonthRange(10, 10);
  CreateChartArea(10, 44, 600, 330);
  CreateFilters();
  SetAnalysisList({{"Kategorie", 160},
                   {"Min Monatsbetrag", 100, kRight},
                   {"Max Monatsbetrag", 100, kRight},
                   {"Gesamtbetrag", 100, kRight},
                   {"Durchschnitt", 80, kRight}},
                  [this](int row, int column) { return CellText(row, column); }, analysis_.Rows(), "Kategorien", 10,
                  414, 920, 172);
  CreateButtons("Zurück", 596);
}

void CEntryAnalysisScreen::CreateFilters() {
  auto* views = new QGroupBox("Ansicht", this);
  views->setGeometry(625, 44, 305, 110);
  int top = 20;
  // The view radios call ViewChosen instead of RefreshOn, so choosing a view shows a chart that is
  // already filled. Toggled also fires for the radio being switched off, hence the on test, and
  // filling_ keeps ShowFilter from switching charts.
  for (const auto& [id, text] : {std::pair{kMonthViewId, "Monatsansicht"}, std::pair{kDayViewId, "Tagesansicht"},
                                 std::pair{kShareViewId, "Anteilsansicht"}}) {
    auto* radio = new QRadioButton(QString::fromUtf8(text), views);
    radio->setGeometry(10, top, 280, 26);
    RegisterControl(id, radio);
    connect(radio, &QRadioButton::toggled, this, [this](bool on) {
      if (on && !filling_) ViewChosen();
    });
    top += 28;
  }
  // Five check boxes start at 162 in steps of 28; the fifth, "Vorratsverbrauch" at 274, is hidden
  // right after.
  top = 162;
  for (const auto& [id, text] :
       {std::pair{kUnconfirmedId, "unbestätigte Vorgänge"}, std::pair{kContractsId, "regelmäßige Vorgänge"},
        std::pair{kYearViewId, "Jahresansicht"}, std::pair{kOnDueDatesId, "Verträge termingenau"},
        std::pair{kStocksId, "Vorratsverbrauch"}}) {
    auto* box = new QCheckBox(QString::fromUtf8(text), this);
    box->setGeometry(635, top, 290, 26);
    RegisterControl(id, box);
    RefreshOn(box);
    top += 28;
  }
  // Filter takes stocks from stocks_ rather than from this box, so the saved value passes through
  // unchanged.
  ShowControl(kStocksId, false);
  auto* directions = new QGroupBox("Vorgangstyp", this);
  directions->setGeometry(625, 280, 305, 60);
  int left = 10;
  for (const auto& [id, text] : {std::pair{kIncomeId, "Einahmen"}, std::pair{kExpensesId, "Ausgaben"}}) {
    auto* radio = new QRadioButton(QString::fromUtf8(text), directions);
    radio->setGeometry(left, 24, 130, 26);
    RegisterControl(id, radio);
    RefreshOn(radio);
    left += 140;
  }
  CreateSelectAllButton(kSelectAllId, 625, 348);
}

void CEntryAnalysisScreen::InitDialog() {
  BindControls(kEntryAnalysisControls);
  CBookData& book = BookData();
  ShowFilter(ReadEntryAnalysisFilter(LoadSettings(), book.Book().AktMonatId));
  Refresh();
  // ShowFilter ran with filling_ set, so the view radios did not react. This call shows the chart
  // for the restored view.
  ViewChosen();
}

void CEntryAnalysisScreen::ShowFilter(const CEntryAnalysisFilter& filter) {
  filling_ = true;
  SetMonths(filter.firstMonth, filter.lastMonth);
  // Day bars check the day radio, a pie checks the share radio, and any other view checks the
  // month radio.
  SetChecked(filter.view == kChartDayBars ? kDayViewId : filter.view == kChartPie ? kShareViewId : kMonthViewId, true);
  SetChecked(kUnconfirmedId, filter.unconfirmed);
  SetChecked(kStocksId, filter.stocks);
  stocks_ = filter.stocks;
  SetChecked(kContractsId, filter.contracts);
  SetChecked(kYearViewId, filter.yearView);
  SetChecked(kOnDueDatesId, filter.onDueDates);
  // Any direction other than income checks the expenses radio.
  SetChecked(filter.direction == kAnalysisIncome ? kIncomeId : kExpensesId, true);
  filling_ = false;
}

CEntryAnalysisFilter CEntryAnalysisScreen::Filter() const {
  CEntryAnalysisFilter filter;
  filter.firstMonth = FirstMonth();
  filter.lastMonth = LastMonth();
  filter.unconfirmed = IsChecked(kUnconfirmedId);
  filter.stocks = stocks_;
  filter.contracts = IsChecked(kContractsId);
  filter.yearView = IsChecked(kYearViewId);
  filter.onDueDates = IsChecked(kOnDueDatesId);
  // The day radio wins over the share radio; with neither checked, month bars are chosen.
  filter.view = IsChecked(kDayViewId) ? kChartDayBars : IsChecked(kShareViewId) ? kChartPie : kChartMonthBars;
  filter.direction = IsChecked(kIncomeId) ? kAnalysisIncome : kAnalysisExpenses;
  return filter;
}

void CEntryAnalysisScreen::Recompute() {
  const CEntryAnalysisFilter filter = Filter();
  CBookData& book = BookData();
  // The months of the range are loaded before Compute reads the entries.
  BringRangeIntoMemory(filter.firstMonth, filter.lastMonth);
  analysis_.Compute({*book.Entries(), *book.Contracts(), *book.Categories()}, filter);
  // All three charts are filled on every computation, passed in day, month, share order.
  analysis_.FillCharts(Chart(kDayChart), Chart(kMonthChart), Chart(kShareChart));
  listed_ = analysis_.Listed();
}

void CEntryAnalysisScreen::ViewChosen() {
  // Same priority as Filter: day first, then share, otherwise month.
  ShowChart(IsChecked(kDayViewId) ? kDayChart : IsChecked(kShareViewId) ? kShareChart : kMonthChart);
}

QString CEntryAnalysisScreen::CellText(int row, int column) const {
  const CAnalysisRow& total = ListedRow(row);
  switch (column) {
    case 0: return Utf8(total.name);
    case 1: return AmountText(total.minimum);
    case 2: return AmountText(total.maximum);
    case 3: return AmountText(total.value);
    // Column 4, and any higher column, shows AverageOf(total) under the "Durchschnitt" header.
    default: return AmountText(AverageOf(total));
  }
}

void CEntryAnalysisScreen::SaveSettings() { WriteEntryAnalysisFilter(*BookData().MaskData(), Filter()); }

void CEntryAnalysisScreen::FillPrintTable(CPrintTable& table, const CVorlage&, CSpaltenList&) {
  const std::vector<CEntryAnalysisPrintRow> rows = EntryAnalysisPrintRows(analysis_);
  table.Fill(PrintRowPointers(rows), false);
}

void CEntryAnalysisScreen::MeasurePrintColumns(const CVorlage& tpl, CSpaltenList& columns,
                                               const IPrintMetrics& metrics) {
  const std::vector<CEntryAnalysisPrintRow> rows = EntryAnalysisPrintRows(analysis_);
  MeasurePrintRows(PrintRowPointers(rows), tpl, columns, metrics);
}

// The view radios change no figures, so the description takes them as shown.
std::string CEntryAnalysisScreen::PrintFilterText() const { return EntryAnalysisDescription(Filter()); }
