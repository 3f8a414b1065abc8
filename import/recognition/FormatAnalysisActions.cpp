#include "import/recognition/FormatAnalysisActions.h"

#include <algorithm>
#include <memory>

#include "import/recognition/FormatAnalysisBase.h"
#include "import/recognition/FormatAnalysisState.h"
#include "import/recognition/FormatXML.h"

namespace {

using namespace format_problem;

// The value of a column's role for a wanted role: unknown 0, fitting 100
// and the weight of its name, any other -100. The weight lets "Betrag
// (EUR)" beat "Ursprünglicher Betrag", which only contains the name.
double RoleValue(const CRecognitionState& state, int column, int wanted) {
  const int role = state.RoleOf(column);
  if (role == 0) return 0.0;
  return role == wanted ? 100.0 + state.WeightOf(column) : -100.0;
}

// A column whose numbers never have decimals holds counts or references
// rather than amounts; it is taken only when nothing else is there.
constexpr double kNoDecimals = -50.0;

// Credit and debit columns stand close together; the partners looked at
// for a credit column are the nearest numeric columns on either side.
constexpr int kDebitPartnersPerSide = 4;

// Action 1: the whole format, asked as its parts. The header line comes
// first because the data range and the column roles hang on it.
class CFormatWholeAction final : public CFormatAction {
 public:
  explicit CFormatWholeAction(CRecognitionState& state) : CFormatAction(1, kFormat, state) {}

 protected:
  void Require(const CFormatValues&, CConditionSet& conditions) override {
    Need(conditions, kHeaderLine, 0, 0);
    Need(conditions, kDateColumn, 0, 0);
    Need(conditions, kDescription, 0, 0);
    Need(conditions, kAmount, 0, 0);
    Need(conditions, kBalanceLine, 0, 0);
    Allow(conditions, kDescription, 1, -1);
    Allow(conditions, kDescription, 2, -1);
  }
};

bool HeaderContains(std::string_view header, std::string_view part) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::search(header.begin(), header.end(), part.begin(), part.end(),
                     [&](char a, char b) { return lower(a) == lower(b); }) != header.end();
}

// Of a booking date and a value date the booking date is the date: the
// value date would move bookings near a month's end into the next month.
// The name counts for a quarter of the dates, so that a few dates in the
// lines above the header (a statement's period) do not outweigh it. Without
// such names the first of equally filled columns is taken (banks write the
// booking date first).
double DatePreference(const CRecognitionState& state, int column, double dates) {
  double preference = -0.001 * column;
  const int header = state.Result().headerLine;
  if (header < 0) return preference;
  const std::string_view name = state.CellText(header, column);
  if (HeaderContains(name, "valuta") || HeaderContains(name, "wert")) preference -= 0.25 * dates;
  else if (HeaderContains(name, "buchung")) preference += 0.25 * dates;
  return preference;
}

// Action 2: the date column, the one with the most dates.
class CDateColumnAction final : public CFormatAction {
 public:
  explicit CDateColumnAction(CRecognitionState& state) : CFormatAction(2, kDateColumn, state) {}

 protected:
  void Offer(const CFormatValues&, CParameterSet& parameters) override {
    for (int column = 0; column < State().ColumnCount(); ++column) {
      if (State().BlockA().Column(column).counts.date > 0) Add(parameters, column, 0);
    }
  }
  double Value(const CFormatValues& values) override {
    if (!State().IsColumn(values.first)) return 0;
    const double dates = State().BlockA().Column(values.first).counts.date;
    return dates + DatePreference(State(), values.first, dates);
  }
  void Record(const CFormatValues& values) override { State().Result().dateColumn = values.first; }
  void Apply(const CFormatValues& values) override { State().Result().dateColumn = values.first; }
};

// Action 3: the amount, asked as its layout over the numeric columns.
class CAmountAction final : public CFormatAction {
 public:
  explicit CAmountAction(CRecognitionState& state) : CFormatAction(3, kAmount, state) {}

 protected:
  void Require(const CFormatValues&, CConditionSet& conditions) override {
    const int count = State().ColumnCount() == 0 ? 0 : State().NumericColumnCount();
    if (count == 0) {
      Need(conditions, kNever, 0, 0);
      return;
    }
    Need(conditions, kAmountLayout, count, count == 1 ? OnlyNumericColumn() : -1);
  }

 private:
  int OnlyNumericColumn() const {
    for (int column = 0; column < State().ColumnCount(); ++column) {
      if (State().IsNumericColumn(column)) return column;
    }
    return -1;
  }
};

// Action 9: one column holds the signed amount.
class COneAmountColumnAction final : public CFormatAction {
 public:
  explicit COneAmountColumnAction(CRecognitionState& state) : CFormatAction(9, kAmountLayout, state) {}

 protected:
  void Offer(const CFormatValues& values, CParameterSet& parameters) override {
    if (values.first <= 1) return;
    for (int column = 0; column < State().ColumnCount(); ++column) {
      if (State().IsFullNumericColumn(column)) Add(parameters, values.first, column, 3.0);
    }
  }
  void Require(const CFormatValues& values, CConditionSet& conditions) override {
    if (values.first == 0 || !State().IsFullNumericColumn(values.second)) Need(conditions, kNever, 0, 0);
  }
  double Value(const CFormatValues& values) override {
    const double decimals = State().IsColumn(values.second) && !State().HasDecimals(values.second) ? kNoDecimals : 0.0;
    return RoleValue(State(), values.second, header_key::kBetrag) + decimals;
  }
  void Record(const CFormatValues& values) override {
    CRecognitionResult& result = State().Result();
    result.amountColumn = values.second;
    result.debitColumn = -1;
    result.amountLayout = amount_layout::kOneColumn;
  }
};

// Action 13: the amount without sign next to a column of sign markers.
class CSignColumnAction final : public CFormatAction {
 public:
  explicit CSignColumnAction(CRecognitionState& state) : CFormatAction(13, kAmountLayout, state) {}

 protected:
  void Offer(const CFormatValues& values, CParameterSet& parameters) override {
    for (int amount = 0; amount < State().ColumnCount(); ++amount) {
      if (!State().IsCreditColumn(amount)) continue;
      for (int sign = 0; sign < State().ColumnCount(); ++sign) {
        if (IsSignPartner(amount, sign)) Add(parameters, values.first, amount, sign);
      }
    }
  }
  void Require(const CFormatValues& values, CConditionSet& conditions) override {
    const int sign = SignColumn(values);
    // Only a pair of real columns: the problem as action 3 posed it names
    // no sign column.
    const bool pair = State().IsColumn(values.second) && IsSignPartner(values.second, sign);
    if (!pair || State().RoleOf(sign) != kSignColumnRole) Need(conditions, kNever, 0, 0);
  }
  double Value(const CFormatValues& values) override {
    return RoleValue(State(), values.second, header_key::kBetrag) +
           RoleValue(State(), SignColumn(values), kSignColumnRole);
  }
  void Record(const CFormatValues& values) override {
    CRecognitionResult& result = State().Result();
    const int sign = SignColumn(values);
    result.amountColumn = values.second;
    result.debitColumn = sign;
    result.amountSign = 1;
    result.amountSignEntry = std::max(State().BlockA().Column(sign).signEntry, 0);
    result.amountLayout = amount_layout::kWithSignColumn;
  }

 private:
  static int SignColumn(const CFormatValues& values) { return static_cast<int>(values.firstD); }
  // A neighbour of the amount, or the column its markers made a sign column
  // wherever it stands ("Betrag;Währung;S/H").
  bool IsSignPartner(int amount, int sign) const {
    if (sign == amount || !State().PassesSignColumnTest(sign)) return false;
    return sign == amount - 1 || sign == amount + 1 || State().RoleOf(sign) == kSignColumnRole;
  }
};

// Action 10: credits and debits in columns of their own.
class CCreditDebitAction final : public CFormatAction {
 public:
  explicit CCreditDebitAction(CRecognitionState& state) : CFormatAction(10, kAmountLayout, state) {}

 protected:
  void Offer(const CFormatValues& values, CParameterSet& parameters) override {
    for (int credit = 0; credit < State().ColumnCount(); ++credit) {
      if (!State().IsCreditColumn(credit)) continue;
      for (const int step : {-1, +1}) AddPartners(values.first, credit, step, parameters);
    }
  }
  void Require(const CFormatValues& values, CConditionSet& conditions) override {
    const int debit = DebitColumn(values);
    const bool pair = State().IsColumn(values.second) && State().IsColumn(debit) && debit != values.second;
    if (values.first < 2 || !pair) Need(conditions, kNever, 0, 0);
  }
  double Value(const CFormatValues& values) override {
    return RoleValue(State(), values.second, header_key::kBetragHaben) +
           RoleValue(State(), DebitColumn(values), header_key::kBetragSoll);
  }
  void Record(const CFormatValues& values) override {
    CRecognitionResult& result = State().Result();
    result.amountColumn = values.second;
    result.debitColumn = DebitColumn(values);
    result.amountLayout = amount_layout::kCreditDebit;
  }

 private:
  static int DebitColumn(const CFormatValues& values) { return static_cast<int>(values.firstD); }

  // The nearest numeric columns in one direction that are never filled on
  // the same booking as the credit column: a bounded number per credit
  // column, so the candidates grow with the columns, not with their pairs.
  void AddPartners(int count, int credit, int step, CParameterSet& parameters) {
    int looked = 0;
    for (int debit = credit + step; State().IsColumn(debit) && looked < kDebitPartnersPerSide; debit += step) {
      if (!State().IsNumericColumn(debit)) continue;
      ++looked;
      if (State().IsDebitCreditPair(credit, debit)) Add(parameters, count, credit, debit);
    }
  }
};

}  // namespace

void RegisterFormatActions(IAI_Module& module, CRecognitionState& state) {
  std::unique_ptr<CAIAction> actions[] = {
      std::make_unique<CFormatWholeAction>(state),
      std::make_unique<CDateColumnAction>(state),
      std::make_unique<CAmountAction>(state),
      std::make_unique<COneAmountColumnAction>(state),
      std::make_unique<CSignColumnAction>(state),
      std::make_unique<CCreditDebitAction>(state),
      MakeDescriptionAction(state),
      MakeHeaderLineAction(state),
      MakeDataRangeAction(state),
      MakeUnusedAction(8, state),
      MakeUnusedAction(7, state),
      MakeBalanceLineAction(state),
      MakeNoBalanceLineAction(state),
  };
  for (std::unique_ptr<CAIAction>& action : actions) module.NewSolutionEdge(action.release());
}
