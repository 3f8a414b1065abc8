#pragma once
// Reading one bank file without the desktop: the layout is recognised (or a
// stored format is used), the roles found are described and the bookings
// listed as "Datum;Betrag;Beschreibung" lines. Nothing is written anywhere:
// no format, no rule, no database row, no log. The command
// `pellwick --bankdatei FILE [--format NAME]` prints what this returns.

#include <iosfwd>
#include <optional>
#include <string>

class CFormatXML;
class CImportFormatData;

struct CBankFileReport {
  int ok = 0;
  // One line per role found: "Datum: Spalte 2", "Betrag: Spalte 15", …,
  // then one line per booking that could not be read whole.
  std::string roles;
  // One line per booking: the date "%02d.%02d.%04d" (empty when there is
  // none), the amount "%0.2f", the purpose text as one field, quoted when it
  // holds ";" or a quote.
  std::string bookings;
  std::string message;  // the German message when ok is 0
};

// Reads the file with `format`, or with the recognised layout when there is
// none; a structured statement (CAMT …) is read by its reader whatever the
// format, and its first role line names what was read ("Format: CAMT
// camt.053.001.08"), followed by the places that could not be read. Not ok when the file cannot be read, is empty or no text, when its
// layout is not recognised, or when it holds no booking.
CBankFileReport ReadBankFileReport(const std::string& path, const CFormatXML& names,
                                   const CImportFormatData* format = nullptr);

// The format of that name stored in the database the ini file of
// programDirectory names; the database is only read. Nothing with a German
// message when the database or the format does not exist.
std::optional<CImportFormatData> StoredImportFormat(const std::string& programDirectory, const std::string& name,
                                                    std::string& message);

// One booking line of the report.
std::string BankReportLine(const std::string& date, double amount, const std::string& text);

// The command: reads `file` (with the stored format `formatName` when it is
// not empty and the file is no structured statement), writes the roles and reasons to err and the bookings to out.
// The header names are the program directory's "format.xml", else the
// installed one. Returns the exit status: 0 when read, 1 with the German
// message on err otherwise.
int RunBankFileCommand(const std::string& programDirectory, const std::string& file, const std::string& formatName,
                       std::ostream& out, std::ostream& err);
