/*
 * Binds the book-level tables to their columns the same way as the accounting tables: Info names
 * the table and its key once, and BindFields registers members under column names. Haushaltsbuch
 * and Monat carry BuchId as a bound member and mark it EBookColumn::Member. Ausblick, MaskData and
 * Report bind no BuchId and mark it Caller, yet still list it first in the key the index is built
 * on. MaskData alone binds one text with BindWhole instead of Bind.
 */
#include "storage/BookTables.h"

const CTableInfo& CHaushaltsbuchRow::Info()
{
    // The key is BuchId alone, one row per book. The index built from it is not unique, so the
    // schema does not refuse a second row with the same BuchId.
    static const CTableInfo info{"Haushaltsbuch", {"BuchId"}, EBookColumn::Member};
    return info;
}

void CHaushaltsbuchRow::BindFields(CFieldTable& fields)
{
    // BuchId is bound here, matching the Member mark in Info. No Caller table in these files binds
    // a BuchId.
    fields.Bind("BuchId", BuchId);
    fields.Bind("Bezeichnung", Bezeichnung);
    fields.Bind("LastMonatId", LastMonatId);
    fields.Bind("AktMonatId", AktMonatId);
    fields.Bind("FirstExistMonatId", FirstExistMonatId);
    fields.Bind("LastExistMonatId", LastExistMonatId);
    fields.Bind("FirstLoadMonatId", FirstLoadMonatId);
    fields.Bind("LastLoadMonatId", LastLoadMonatId);
    fields.Bind("IsCurrentBook", IsCurrentBook);
    fields.Bind("FilterSpeichern", FilterSpeichern);
    fields.Bind("AnzMonateLaden", AnzMonateLaden);
    fields.Bind("AnzAngelegteMonate", AnzAngelegteMonate);
    fields.Bind("DatumErstellung", DatumErstellung);
    fields.Bind("DatumLetzteAenderung", DatumLetzteAenderung);
    fields.Bind("AktMonatUser", AktMonatUser);
    fields.Bind("HauptKontoId", HauptKontoId);
    fields.Bind("ProgVers", ProgVers);
    fields.Bind("DBVers", DBVers);
}

const CTableInfo& CMonatRow::Info()
{
    // Keyed by book and month, both bound as members, unlike the month-keyed accounting tables,
    // which leave BuchId out of their fields.
    static const CTableInfo info{"Monat", {"BuchId", "MonatId"}, EBookColumn::Member};
    return info;
}

void CMonatRow::BindFields(CFieldTable& fields)
{
    // BuchId is bound first, ahead of MonatId, the same order as in the key above.
    fields.Bind("BuchId", BuchId);
    fields.Bind("MonatId", MonatId);
    fields.Bind("Bezeichnung", Bezeichnung);
    fields.Bind("Gewinn", Gewinn);
    fields.Bind("Vermoegen", Vermoegen);
    fields.Bind("Zuwachs", Zuwachs);
    fields.Bind("SumEinahmen", SumEinahmen);
    fields.Bind("SumAusgaben", SumAusgaben);
    fields.Bind("SumAbschreib", SumAbschreib);
    fields.Bind("SumRueckstell", SumRueckstell);
}

const CTableInfo& CAusblickRow::Info()
{
    // AusblickId, not PostenId, is the key beside BuchId. PostenId is an ordinary column here, so
    // the index does not group rows by it.
    static const CTableInfo info{"Ausblick", {"BuchId", "AusblickId"}, EBookColumn::Caller};
    return info;
}

void CAusblickRow::BindFields(CFieldTable& fields)
{
    // AusblickId is bound first, and PostenId, KontoId and TarKontoId follow as plain columns.
    fields.Bind("AusblickId", AusblickId);
    fields.Bind("PostenId", PostenId);
    fields.Bind("AusblickTyp", AusblickTyp);
    fields.Bind("AusblickExtTyp", AusblickExtTyp);
    fields.Bind("KontoId", KontoId);
    fields.Bind("TarKontoId", TarKontoId);
    fields.Bind("Ignorieren", Ignorieren);
    fields.Bind("Verteilt", Verteilt);
    fields.Bind("Bezeichnung", Bezeichnung);
    fields.Bind("Datum", Datum);
    fields.Bind("Betrag", Betrag);
    fields.Bind("Tagesbetrag", Tagesbetrag);
    fields.Bind("MinBetrag", MinBetrag);
    fields.Bind("MaxBetrag", MaxBetrag);
    fields.Bind("Score", Score);
    fields.Bind("VaterScore", VaterScore);
    fields.Bind("Haeufigkeit", Haeufigkeit);
}

const CTableInfo& CMaskDataRow::Info()
{
    // One row per MaskId within a book. The filter month range and options below are stored as
    // plain columns of that row.
    static const CTableInfo info{"MaskData", {"BuchId", "MaskId"}, EBookColumn::Caller};
    return info;
}

void CMaskDataRow::BindFields(CFieldTable& fields)
{
    fields.Bind("MaskId", MaskId);
    // FirstFilterMonatId and LastFilterMonatId are two independent columns; nothing here orders
    // one before the other.
    fields.Bind("FirstFilterMonatId", FirstFilterMonatId);
    fields.Bind("LastFilterMonatId", LastFilterMonatId);
    fields.Bind("GroupBy", GroupBy);
    fields.Bind("VoraeteVerbrauch", VoraeteVerbrauch);
    fields.Bind("InclChecked", InclChecked);
    fields.Bind("InclUnchecked", InclUnchecked);
    fields.Bind("OnlyAktiv", OnlyAktiv);
    fields.Bind("GrafikTyp", GrafikTyp);
    fields.Bind("ShowIgnoreKonto", ShowIgnoreKonto);
    fields.Bind("SofortUpdate", SofortUpdate);
    fields.Bind("AnzProgMonate", AnzProgMonate);
    fields.Bind("FilterKategorieId", FilterKategorieId);
    fields.Bind("FilterKontoId", FilterKontoId);
    fields.Bind("VertragTermingenau", VertragTermingenau);
    fields.Bind("Jahresdurschnitt", Jahresdurschnitt);
    fields.Bind("InclVertraege", InclVertraege);
    fields.Bind("VorgangsTyp", VorgangsTyp);
    fields.Bind("Gehaeuft", Gehaeuft);
    fields.Bind("Vertragstyp", Vertragstyp);
    // StatTyp is the last field bound with Bind. The import path that follows is the only field in
    // these files bound with BindWhole.
    fields.Bind("StatTyp", StatTyp);
    // The import screen keeps its file or folder here; a cut path would
    // lose the user's way back to it.
    fields.BindWhole("LastImportFileName", LastImportFileName);
}

const CTableInfo& CReportRow::Info()
{
    // One row per ReportId within a book, with the same Caller mark as Ausblick and MaskData.
    static const CTableInfo info{"Report", {"BuchId", "ReportId"}, EBookColumn::Caller};
    return info;
}

void CReportRow::BindFields(CFieldTable& fields)
{
    // ReportId is bound first; the key's BuchId is not among the bound fields.
    fields.Bind("ReportId", ReportId);
    fields.Bind("ReportTyp", ReportTyp);
    fields.Bind("AuagabeText", AuagabeText);
    fields.Bind("FlagAltText", FlagAltText);
    fields.Bind("Aktiv", Aktiv);
    fields.Bind("FarbIndex", FarbIndex);
    fields.Bind("KontoId", KontoId);
    fields.Bind("KategorieId", KategorieId);
    fields.Bind("VertragId", VertragId);
    fields.Bind("NotChecked", NotChecked);
    fields.Bind("FlagObenUnten", FlagObenUnten);
    fields.Bind("FlagCheckBetrag", FlagCheckBetrag);
    fields.Bind("Betrag", Betrag);
    fields.Bind("FlagVorNach", FlagVorNach);
    fields.Bind("FlagTageWochen", FlagTageWochen);
    fields.Bind("AnzTage", AnzTage);
}
