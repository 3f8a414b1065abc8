#pragma once
// The import's own German texts that are not numbered messages of the
// string table: what the reading of bank files tells the user. Each is a
// StrFormat format.

#include <string_view>

inline constexpr std::string_view kTextFileEmpty = "Die Importdatei %s ist leer.";
inline constexpr std::string_view kTextFileNotText =
    "Die Importdatei %s ist keine Textdatei und wurde nicht eingelesen.";
inline constexpr std::string_view kTextNoRecords =
    "In der Importdatei %s wurden mit dem Format %s keine Buchungen gefunden.";

// The status line of the records screen after "Import \ndurchführen":
// bookings written into the book, and those left open (on the transfer
// screen, or not written).
inline constexpr std::string_view kTextTransferSummary = "%d Buchungen übernommen, %d offen";
// Why "Datei(en)\n neu einlesen" cannot act yet.
inline constexpr std::string_view kTextNoFileChosen = "Erst eine Importdatei oder ein Verzeichnis auswählen.";

// Reasons on a record whose line could not be read whole.
inline constexpr std::string_view kTextBadDate = "Das Datum \"%s\" ist ungültig.";
inline constexpr std::string_view kTextBadAmount = "Der Betrag \"%s\" ist ungültig.";
inline constexpr std::string_view kTextUnclosedQuote =
    "In der Zeile wird ein Anführungszeichen nicht geschlossen.";
inline constexpr std::string_view kTextTooManyFields =
    "Die Zeile hat %d statt %d Felder; im Text steht wohl das Trennzeichen.";
inline constexpr std::string_view kTextSignMissing =
    "Die Zeile hat %d statt %d Felder; das Vorzeichen des Betrags fehlt.";
inline constexpr std::string_view kTextCreditAndDebit =
    "Die Zeile enthält sowohl einen Haben- als auch einen Soll-Betrag.";
inline constexpr std::string_view kTextMissingAmount = "In der Zeile steht kein Betrag.";
// Why the transfer screen assigns a record to nothing but "keine Übernahme".
inline constexpr std::string_view kTextPendingBooking =
    "Die Buchung ist von der Bank nur vorgemerkt; sie wird mit dem Kontoauszug übernommen, der sie gebucht zeigt.";
inline constexpr std::string_view kTextNoticeBooking = "Eine Buchung über 0,00 bewegt kein Geld und wird nicht übernommen.";
// What the transfer screen asks of a damaged record before it is assigned.
inline constexpr std::string_view kTextEnterAmount =
    "Bitte geben Sie den Betrag der Buchung ein (z.B. -12,34).";
inline constexpr std::string_view kTextEnterDate =
    "Bitte geben Sie das Datum der Buchung ein (TT.MM.JJJJ).";
