#pragma once

// The columns of a list of import records (the records screen's list and
// the rule screen's found records): image, "Beschreibung", "Konto",
// "Datum", "Betrag", "Status", "Übernahme als", and the cell texts of a
// record's list line. UI thread only.

#include <QIcon>
#include <QString>
#include <array>
#include <vector>

#include "ui/ScreenRowsModel.h"

class CImportRecord;

// The widths of the seven columns in pixels; dates, amounts and status
// texts get at least the room their usual texts need.
std::vector<CScreenRowsModel::CColumn> RecordListColumns(const std::array<int, 7>& widths);

// The text of the record's list line in that column (the image column has
// none).
QString RecordListCell(const CImportRecord& record, int column);

// The image of the record's list line, before the text of column 0.
QIcon RecordListImage(const CImportRecord& record);
