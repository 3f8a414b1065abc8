#pragma once
// The band picture of the interest screen: a range chart (kind 8) with one
// floating bar per band from its lower to its upper limit, coloured by the
// band's kind, so a kind keeps its colour whatever bands lie beside it.

#include "accounting/InterestBandEdit.h"

class CGrafik;

// Where an open end is drawn: 2 * m - 1, m being the largest absolute value
// among the finite limits (whole numbers), or 1999 when every finite limit
// is 0 or there is none.
int BandPictureEnd(const CInterestBandSet& bands);

// Makes chart a range chart of the bands: series id = the kind's number,
// named by the kind, in the kind's default series colour; point 0 the
// lower limit, point 1 the upper limit, open ends at -/+ BandPictureEnd.
void FillBandChart(CGrafik& chart, const CInterestBandSet& bands);
