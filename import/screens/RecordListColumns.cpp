/*
 * Builds the seven column descriptions of a record list from the given widths, and turns a record
 * into its cell texts and image. Each RecordListCell call builds the record's list line anew, so
 * filling a whole row builds that line once for every column.
 */
#include "import/screens/RecordListColumns.h"

#include "import/transfer/RecordStatus.h"
#include "monitoring/screens/ProgramImages.h"

std::vector<CScreenRowsModel::CColumn> RecordListColumns(const std::array<int, 7>& widths) {
  const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
  const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
  return {{"", widths[0]},
          {"Beschreibung", widths[1]},
          {"Konto", widths[2]},
          {"Datum", widths[3], left, "00.00.0000"},
          {"Betrag", widths[4], right, "-10.000,00"},
          // A damaged record's reason is longer than the column: its tool
          // tip reads it whole.
          {"Status", widths[5], left, QString::fromUtf8("nicht importiert"), true},
          {QString::fromUtf8("Übernahme als"), widths[6]}};
}

// Column 0 and any number above 6 give an empty text. Column 0 shows only the image from
// RecordListImage.
QString RecordListCell(const CImportRecord& record, int column) {
  const CImportListLine line = RecordListLine(record);
  switch (column) {
    case 1: return QString::fromStdString(line.description);
    case 2: return QString::fromStdString(line.accountText);
    case 3: return QString::fromStdString(line.date);
    case 4: return QString::fromStdString(line.amount);
    case 5: return QString::fromStdString(line.status);
    case 6: return QString::fromStdString(line.transferText);
    default: return {};
  }
}

QIcon RecordListImage(const CImportRecord& record) { return ProgramImage(RecordImage(record)); }
