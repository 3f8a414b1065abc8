#pragma once
// The value scale and the month-axis step of a chart: which labelled step
// the value axis uses, where the axis begins and ends, and how many months
// one month label covers.

#include <array>
#include <string>

// Whole-number bounds of a chart's values (truncated toward 0).
struct CValueRange {
  int maximum = 0;
  int minimum = 0;
  friend bool operator==(const CValueRange&, const CValueRange&) = default;
};

// A row of the scale table: the labelled step, the middle step (0: none)
// and the small step.
struct CScaleStep {
  int labelled = 50;
  int middle = 0;
  int small = 10;
  friend bool operator==(const CScaleStep&, const CScaleStep&) = default;
};

inline constexpr std::array<CScaleStep, 6> kScaleSteps = {{
    {10000, 5000, 1000},
    {5000, 0, 1000},
    {1000, 500, 100},
    {500, 0, 100},
    {100, 50, 10},
    {50, 0, 10},
}};

// Labelled steps below this many pixels are too crowded.
inline constexpr int kMinPixelsPerStep = 20;

// The scale for a range drawn into plotHeight pixels. From 5000 toward 50 a
// step is accepted while range / step (whole numbers) is 0, or at most 10
// with at least 20 pixels per step; the first step that fails ends the
// search and the last accepted one is used. A range too large for 5000
// takes 10000. The range counts as at least 1.
CScaleStep ChooseScale(const CValueRange& range, double plotHeight);

// The table row after this labelled step (the next finer scale); none when
// step is the finest or not in the table.
const CScaleStep* FinerScale(int labelled);

// The axis bounds: a positive maximum is raised to the next multiple of the
// step above it (8000 to 9000 with step 1000), one <= 0 truncated toward 0;
// a negative minimum is lowered to the multiple below it, one >= 0
// truncated.
CValueRange AxisRange(const CValueRange& range, int step);

// A value axis label: the value as a whole number ("%0.0f", as the lists
// write plain numbers): "-2000".
std::string ValueLabel(int value);

// Months one month label covers at this many pixels per month: <= 4: 12,
// <= 9: 6, < 20: 4, < 30: 3, >= 50: 1, else 2.
int MonthLabelStep(double pixelsPerMonth);
// A label slot narrower than this shows no labels.
inline constexpr int kMinLabelSlotPixels = 30;
