#pragma once
// The font of a printout as the print dialogs offer it: a family combo with
// the installed scalable families and a size combo with the sizes a
// template or layout may have. UI thread only.

#include <QStringList>

#include "print/PrintMetrics.h"

class QComboBox;

// Only scalable families print the same at every size and resolution.
QStringList ScalableFamilies();
// Fills the family combo with the scalable families and the size combo
// with the print sizes (their points as item data).
void FillPrintFontChoice(QComboBox& family, QComboBox& size);
// Shows the font; a family or size the lists lack (a font the system no
// longer has) is added, so what is stored is what is shown.
void ShowPrintFont(QComboBox& family, QComboBox& size, const CPrintFont& font);
// The font the two combos show.
CPrintFont ShownPrintFont(const QComboBox& family, const QComboBox& size);
