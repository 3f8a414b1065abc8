#pragma once
// What lies under the pointer in a chart's last laid-out scene.

#include <string>
#include <vector>

class CGrafik;

// No colour slot under the pointer (slot 0 is a colour: "schwarz", the
// default colour of series 40).
inline constexpr int kNoColorSlot = -1;

// The first shown series drawn in the colour slot; 0 for none.
int SeriesOfColor(const CGrafik& chart, int colorSlot);

// The point under the horizontal pixel position x, taking the first month
// shown into account: for day kinds the month under x and the day within it
// by the month's real number of days ((month - first month) * 32 + day - 1);
// for kinds 2 and 4 the position; for kinds 5 and 8 the position's first
// point; for kind 3 0. -1 when x lies outside the plot or the chart was
// never laid out.
int PointAtX(const CGrafik& chart, double x);

// The texts for the pointer at (x, y) over a pixel of the colour slot
// colorSlot (kNoColorSlot: none): the first
// shown series of that colour is the one pointed at. Empty outside the plot
// and where no series has the colour.
//  day kinds: name, "%02d.%02d.%04d" of the point's day, "EUR %0.2f";
//  kinds 2, 4, 5: name, the month label, "EUR %0.2f";
//  kind 3: name, "EUR %0.2f (%0.2f %s)" with the series' share of the pie
//   in percent ("EUR %0.2f" alone when the pie has no total);
//  kind 8: name, "Obere Schranke EUR %0.2f", "Untere Schranke EUR %0.2f".
std::vector<std::string> HitTest(const CGrafik& chart, double x, double y, int colorSlot);
