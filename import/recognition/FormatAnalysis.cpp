/*
 * Turns one recognition run over a table into the fields of an import format, or into a message
 * saying why it failed. Recognise calls Run, which builds a fresh recognition state, lets a local
 * engine module solve the whole-format problem with the registered actions, and copies the state's
 * result into result_. On success FillFormatFromResult writes 1-based columns, the balance and
 * account line rules and the mandatory flags, and Recognise adds the header fingerprint; on
 * failure the format stays untouched.
 */
#include "import/recognition/FormatAnalysis.h"

#include <memory>

#include "engine/Quorvel.h"
#include "import/ImportFormat.h"
#include "import/reading/BankText.h"
#include "import/reading/CsvTable.h"
#include "import/recognition/FormatAnalysisActions.h"
#include "import/recognition/FormatXML.h"
#include "model/BookData.h"
#include "model/Messages.h"
#include "storage/ImportTables.h"
#include "storage/StrFormat.h"

const char* const kFormatNotRecognised =
    "Das Format der Datei konnte leider nicht erkannt werden. Bitte passen sie es manuell an !";

namespace {

// Line operators of the format's line rules.
constexpr int kUpToLine = 4;         // "bis Zeile"
constexpr int kFromLastButLine = 6;  // "ab x-letzter Zeile"

// Turns a 0-based index into the format's 1-based number: -1 gives 0 (no column), 0 gives 1, 4
// gives 5.
int ColumnNumber(int index) { return index >= 0 ? index + 1 : 0; }

std::string SignFormat(const CFormatXML& names, int entry) {
  std::string text;
  names.Entry(header_key::kVorzeichen, entry, text);
  return text;
}

void FillBookingColumns(const CRecognitionResult& result, const CFormatXML& names, CImportFormatRow& format) {
  format.SpaltenNrBeschreibung = ColumnNumber(result.descriptionColumns[0]);
  format.SpaltenNrBeschreibung2 = ColumnNumber(result.descriptionColumns[1]);
  format.SpaltenNrBeschreibung3 = ColumnNumber(result.descriptionColumns[2]);
  std::vector<int> further;
  for (const int column : result.furtherTextColumns) further.push_back(ColumnNumber(column));
  format.sWeitereTextspalten = TextColumnList(further);
  format.SpaltenNrDatum = ColumnNumber(result.dateColumn);
  format.SpaltenNrBetragHaben = ColumnNumber(result.amountColumn);
  format.SpaltenNrBetragSoll = ColumnNumber(result.debitColumn);
  format.SpaltenNrZielkonto = 0;
  format.AlternativBetragHaben = result.debitColumn >= 0 ? 1 : 0;
  format.VorzeichenBetrag = result.amountSign;
  // A signed layout takes its marker text from the sign entry and clears the alternative flag,
  // while SpaltenNrBetragSoll still holds the marker column that the sign action recorded as
  // debitColumn.
  if (result.amountSign != 0) {
    format.VorzeichenBetragFormat = SignFormat(names, result.amountSignEntry);
    format.AlternativBetragHaben = 0;
  }
}

// Line 0 is where the search lands when no line qualified: then the format
// reads no balance at all (the rule "bis Zeile 0" matches no line) rather
// than taking bookings for balances.
void FillBalance(const CRecognitionResult& result, const CFormatXML& names, int lineCount, CImportFormatRow& format) {
  const bool found = result.balanceLine > 0;
  format.SpaltenNrKontostandKennstring = found ? ColumnNumber(result.balanceTextColumn) : 0;
  format.SpaltenNrKontostandHaben = found ? ColumnNumber(result.balanceAmountColumn) : 0;
  format.SpaltenNrKontostandSoll = found ? ColumnNumber(result.balanceDebitColumn) : 0;
  format.SpaltenNrKontostandDatum = found ? ColumnNumber(result.balanceDateColumn) : 0;
  // Follows the Soll number just set, so it is 0 whenever no balance line was found.
  format.AlternativKontostandHaben = format.SpaltenNrKontostandSoll > 0 ? 1 : 0;
  format.VorzeichenKontostand = found ? result.balanceSign : 0;
  if (format.VorzeichenKontostand != 0) {
    format.VorzeichenKontostandFormat = SignFormat(names, result.balanceSignEntry);
    format.AlternativKontostandHaben = 0;
  }
  format.m_iKontostandEinzelZeile = 1;
  if (!found || result.balanceLine < result.headerLine) {
    format.m_iKontostandZeilenOperator = kUpToLine;
    format.m_iKontostandZeile = found ? result.balanceLine : 0;
  } else {
    format.m_iKontostandZeilenOperator = kFromLastButLine;
    format.m_iKontostandZeile = lineCount - result.balanceLine;
  }
}

void FillMandatoryFlags(CImportFormatRow& format) {
  // Every recognised format gets the same flags; only the target account and the balance date are
  // optional.
  format.PflichtKonto = 1;
  format.PflichtBeschreibung = 1;
  format.PflichtDatum = 1;
  format.PflichtBetragHaben = 1;
  format.PflichtKontostandKennstring = 1;
  format.PflichtKontostandHaben = 1;
  format.PflichtZielkonto = 0;
  format.PflichtKontostandDatum = 0;
}

// The account stands in the lines above the header.
void FillAccountInformation(const CRecognitionResult& result, CImportFormatRow& format) {
  format.m_iKontoInfoEinzelZeile = 1;
  format.SpaltenNrKonto = 1;
  format.m_iKontoInfoZeilenOperator = kUpToLine;
  format.m_iKontoInfoZeile = result.headerLine - 1;
}

// Null when there is no book data.
CDebugLog* BookDataLog() { return HasBookData() ? &BookData().DebugLog() : nullptr; }

struct CLineCells {
  int dateColumn = 0;  // 1-based, 0 none
  bool amount = false;
};

CLineCells LookAtLine(const CCsvLine& line) {
  CLineCells found;
  for (std::size_t index = 0; index < line.cells.size(); ++index) {
    if (!line.cells[index]) continue;
    const std::string_view text = TrimBlanks(*line.cells[index]);
    if (text.empty()) continue;
    if (IsBankDate(text)) {
      // Only the first date column counts, and a date cell is never also taken as an amount.
      if (found.dateColumn == 0) found.dateColumn = static_cast<int>(index) + 1;
    } else if (ParseGermanAmount(text)) {
      found.amount = true;
    }
  }
  return found;
}

// Why no bookings were found, naming the line to look at, and where the
// user can lay the format down himself.
std::string NotRecognisedMessage(const CCsvTable& table) {
  int firstDated = 0;
  int dateColumn = 0;
  int firstBooking = 0;
  for (const CCsvLine& line : table.Lines()) {
    const CLineCells cells = LookAtLine(line);
    if (cells.dateColumn == 0) continue;
    if (firstDated == 0) {
      firstDated = line.number;
      dateColumn = cells.dateColumn;
    }
    // A line counts as a booking only when its date and its amount stand on that same line.
    if (cells.amount && firstBooking == 0) firstBooking = line.number;
  }
  std::string reason;
  // The reason narrows down step by step: no date at all; dates, but never with an amount on their
  // line; or dated lines with amounts that still gave no bookings with text.
  if (firstDated == 0) reason = "In keiner Zeile der Datei steht ein Datum.";
  else if (firstBooking == 0)
    reason = StrFormat("Zeile %d hat in Spalte %d ein Datum, aber keine Zeile mit Datum hat einen Betrag.", firstDated,
                       dateColumn);
  else
    reason = StrFormat("Die Zeilen mit Datum und Betrag (ab Zeile %d) ergeben keine Buchungen mit Text.", firstBooking);
  return StrFormat("%s\n%s\nUnter \"Formate bearbeiten\" legen Sie fest, in welcher Spalte was steht.",
                   kFormatNotRecognised, reason);
}

}  // namespace

void FillFormatFromResult(const CRecognitionResult& result, const CFormatXML& names, int lineCount,
                          CImportFormatRow& format) {
  FillBookingColumns(result, names, format);
  FillBalance(result, names, lineCount, format);
  FillMandatoryFlags(format);
  FillAccountInformation(result, format);
}

CFormatAnalysis::CFormatAnalysis(const CFormatXML& names) : CFormatAnalysis(names, BookDataLog()) {}

CFormatAnalysis::CFormatAnalysis(const CFormatXML& names, CDebugLog* log) : names_(names), log_(log) {}

CFormatAnalysis::~CFormatAnalysis() = default;

int CFormatAnalysis::Recognise(const CCsvTable& table, CImportFormatRow& format) {
  if (!Run(table)) {
    WarningText(NotRecognisedMessage(table));
    return 0;
  }
  FillFormatFromResult(result_, names_, table.LineCount(), format);
  // The header names the layout: the next statement with the same column
  // names is the same format, whatever bookings it holds.
  format.sKopfzeile = result_.headerLine > 0 ? LineFingerprint(table.Line(result_.headerLine)) : std::string();
  return 1;
}

// A solution without any booking-like line describes no bookings: that
// counts as not recognised, like a file without a numeric column.
bool CFormatAnalysis::Run(const CCsvTable& table) {
  // Declared before the module, so it is destroyed after the module, as RegisterFormatActions
  // requires; a fresh state for each call keeps runs apart.
  CRecognitionState state(table, names_, log_);
  IAI_Module module;
  RegisterFormatActions(module, state);
  // This function owns the solution tree for the whole-format problem; a null tree counts as not
  // recognised.
  const std::unique_ptr<CSolutionTree> tree(module.Problem(format_problem::kFormat, nullptr));
  if (tree) module.Execute(tree.get());
  // Further text columns are looked for only once the bookings have a data range.
  if (state.HasDataRange()) state.FindFurtherTextColumns();
  // Copied whatever the outcome, so Result() and the balance accessors describe the last run even
  // after a failure.
  result_ = state.Result();
  return tree != nullptr && state.HasDataRange();
}
