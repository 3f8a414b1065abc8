#pragma once
// "Analyse Einahmen/Ausgaben" (116) without its screen: the income or the
// expenses of a range of months per category, as month rows, totals and the
// three charts (day bars, month bars, shares), with the filter saved in the
// screen's MaskData row and its description for printouts. No Qt.

#include <string>
#include <vector>

#include "forecast/AnalysisRows.h"

class CGrafik;
class CKategorieList;
class CMaskDataList;
class CVertragList;
class CVorgang;
class CVorgangList;

inline constexpr int kEntryAnalysisScreenId = 116;

// Directions (VorgangsTyp).
inline constexpr int kAnalysisIncome = 1;
inline constexpr int kAnalysisExpenses = 2;

// Keys that are no category.
inline constexpr int kNoCategoryKey = -1;      // "keine Kategorie"
inline constexpr int kUncapturedKey = -2;      // "Nicht erfasste Einahmen/Ausgaben"

struct CEntryAnalysisFilter {
  int firstMonth = 0;
  int lastMonth = 0;
  bool unconfirmed = true;  // "unbestätigte Vorgänge" (InclUnchecked)
  bool stocks = true;       // "Vorratsverbrauch" (VoraeteVerbrauch), not offered on screen
  bool contracts = true;    // "regelmäßige Vorgänge" (InclVertraege)
  bool yearView = false;    // "Jahresansicht" (Jahresdurschnitt)
  bool onDueDates = false;  // "Verträge termingenau" (VertragTermingenau)
  int view = 2;             // GrafikTyp: 2 months, 3 shares, 6 days
  int direction = kAnalysisExpenses;

  friend bool operator==(const CEntryAnalysisFilter&, const CEntryAnalysisFilter&) = default;
};

// The screen's row; without one a row with the defaults and both months at
// the current month is made.
CEntryAnalysisFilter ReadEntryAnalysisFilter(CMaskDataList& masks, int currentMonthId);
void WriteEntryAnalysisFilter(CMaskDataList& masks, const CEntryAnalysisFilter& filter);

// "März 2007 Monatsansicht, Ausgaben", then ", ohne unbestätig. Vorgänge",
// ", ohne Verträge", ", Jahresansicht", ", Verträge termingenau" as chosen.
std::string EntryAnalysisDescription(const CEntryAnalysisFilter& filter);

// "Einahmen" or "Ausgaben".
std::string DirectionName(int direction);

struct CEntryAnalysisSources {
  CVorgangList& entries;
  CVertragList& contracts;
  const CKategorieList& categories;
};

class CEntryAnalysis {
 public:
  // The rows of the filter from the entries of its months (which must be
  // loaded).
  void Compute(const CEntryAnalysisSources& sources, const CEntryAnalysisFilter& filter);
  // The three charts from the rows: day bars (kind 6), month bars (kind 2)
  // and shares (kind 3), one series per key, shown when selected.
  void FillCharts(CGrafik& days, CGrafik& months, CGrafik& shares) const;

  CAnalysisRows& Rows() { return rows_; }
  const CAnalysisRows& Rows() const { return rows_; }
  // What the list shows: the total rows whose total is not 0.
  std::vector<const CAnalysisRow*> Listed() const;
  const CEntryAnalysisFilter& Filter() const { return filter_; }

 private:
  struct CCounted {
    int direction = 0;
    double value = 0.0;
  };
  // Whether the entry counts with the filter, and on which side and with
  // which value.
  bool Counts(const CVorgang& entry, CVertragList& contracts, CCounted& counted) const;
  void AddEntry(const CVorgang& entry, const CKategorieList& categories, double value);

  CAnalysisRows rows_;
  CEntryAnalysisFilter filter_;
  std::vector<CAnalysisDayValue> days_;
};

// Average of a total row over the months of the range ("Durchschnitt").
double AverageOf(const CAnalysisRow& total);
