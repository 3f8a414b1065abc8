/*
 * Ties each accounting row struct to its table. Info builds the table's name and key columns once,
 * and BindFields registers every member under its column name with the CFieldTable it is handed.
 * The storage layer reaches both through the CRecord overrides, since Table() returns Info().
 * CDatabase::CreateTable turns a CTableInfo and its fields into a table with an Id column, one
 * column per field and a non-unique key index. Every table here puts BuchId first in its key and
 * marks it EBookColumn::Caller, yet binds no BuchId member.
 */
#include "storage/AccountTables.h"

const CTableInfo& CBestandsdatenRow::Info()
{
    // A function-local static, built once on the first call and shared by every row; the returned
    // reference stays valid for the rest of the program. The key only names the columns of the
    // index EnsureKeyIndex builds, and that index is not unique.
    static const CTableInfo info{"Bestandsdaten", {"BuchId", "MonatId", "PostenId"}, EBookColumn::Caller};
    return info;
}

void CBestandsdatenRow::BindFields(CFieldTable& fields)
{
    // The strings, not the member names, are the column names. CreateTable names each new column
    // after its field, so editing a string changes the schema of newly created files.
    fields.Bind("PostenId", PostenId);
    fields.Bind("MonatId", MonatId);
    fields.Bind("Bezeichnung", Bezeichnung);
    fields.Bind("KategorieId", KategorieId);
    fields.Bind("Typ", Typ);
    fields.Bind("Betrag", Betrag);
    fields.Bind("Datum", Datum);
    fields.Bind("CheckErforderlich", CheckErforderlich);
    fields.Bind("Bestaetigt", Bestaetigt);
    fields.Bind("FirstMonatId", FirstMonatId);
    fields.Bind("LastMonatId", LastMonatId);
    fields.Bind("DatumAnschaffung", DatumAnschaffung);
    fields.Bind("BetragEndMonat", BetragEndMonat);
    fields.Bind("AbschreibArt", AbschreibArt);
    fields.Bind("LaufzeitEinheit", LaufzeitEinheit);
    fields.Bind("LaufzeitAnz", LaufzeitAnz);
    fields.Bind("KontoAktiv", KontoAktiv);
    fields.Bind("CalcZins", CalcZins);
    fields.Bind("Zins_Proz_0", Zins_Proz_0);
    fields.Bind("Zins_Proz_1", Zins_Proz_1);
    fields.Bind("Zins_Proz_2", Zins_Proz_2);
    fields.Bind("Zins_Proz_3", Zins_Proz_3);
    fields.Bind("Zins_Grenze_0", Zins_Grenze_0);
    fields.Bind("Zins_Grenze_1", Zins_Grenze_1);
    fields.Bind("Zins_Grenze_2", Zins_Grenze_2);
    fields.Bind("BetragFixKosten", BetragFixKosten);
    fields.Bind("BerechnungAm", BerechnungAm);
    fields.Bind("ZinsenMonat", ZinsenMonat);
    fields.Bind("IBAN", IBAN);
}

const CTableInfo& CVorgangRow::Info()
{
    // Same key shape as Bestandsdaten: rows of one book are told apart by month and by PostenId
    // within it.
    static const CTableInfo info{"Vorgang", {"BuchId", "MonatId", "PostenId"}, EBookColumn::Caller};
    return info;
}

void CVorgangRow::BindFields(CFieldTable& fields)
{
    // Typ and KategorieId come in the opposite order to Bestandsdaten; each table keeps its own
    // order of fields.
    fields.Bind("PostenId", PostenId);
    fields.Bind("MonatId", MonatId);
    fields.Bind("Bezeichnung", Bezeichnung);
    fields.Bind("Typ", Typ);
    fields.Bind("KategorieId", KategorieId);
    fields.Bind("Betrag", Betrag);
    fields.Bind("Datum", Datum);
    fields.Bind("Bestaetigt", Bestaetigt);
    fields.Bind("Sonder", Sonder);
    fields.Bind("RefVertragPostenId", RefVertragPostenId);
    fields.Bind("RefRestwertPostenId", RefRestwertPostenId);
    fields.Bind("FaelligDatum", FaelligDatum);
    fields.Bind("VorratZugangPostenId", VorratZugangPostenId);
    fields.Bind("SrcKontoId", SrcKontoId);
    fields.Bind("TarKontoId", TarKontoId);
    fields.Bind("BetrKontoId", BetrKontoId);
    fields.Bind("TerminMonatId", TerminMonatId);
}

const CTableInfo& CVertragRow::Info()
{
    // The third of the three month-keyed tables, with the same key columns and the same Caller
    // mark.
    static const CTableInfo info{"Vertrag", {"BuchId", "MonatId", "PostenId"}, EBookColumn::Caller};
    return info;
}

void CVertragRow::BindFields(CFieldTable& fields)
{
    fields.Bind("PostenId", PostenId);
    fields.Bind("MonatId", MonatId);
    fields.Bind("Bezeichnung", Bezeichnung);
    fields.Bind("Typ", Typ);
    fields.Bind("KategorieId", KategorieId);
    fields.Bind("CheckErforderlich", CheckErforderlich);
    fields.Bind("Betrag", Betrag);
    fields.Bind("KontoId", KontoId);
    fields.Bind("TarKontoId", TarKontoId);
    fields.Bind("ErsteFaelligkeit", ErsteFaelligkeit);
    fields.Bind("NaechsteFaelligkeit", NaechsteFaelligkeit);
    fields.Bind("LetzteFaelligkeit", LetzteFaelligkeit);
    fields.Bind("Zahlung_am", Zahlung_am);
    fields.Bind("Rueckstellung", Rueckstellung);
    fields.Bind("AnzZahlungen", AnzZahlungen);
    fields.Bind("ZahlungInTagen", ZahlungInTagen);
    fields.Bind("LaufZeit", LaufZeit);
    fields.Bind("LaufZeitMonate", LaufZeitMonate);
    fields.Bind("FirstMonat", FirstMonat);
    fields.Bind("LastMonat", LastMonat);
}

const CTableInfo& CKategorieRow::Info()
{
    // No MonatId in this key: a category row is not tied to a month, unlike the three tables
    // above.
    static const CTableInfo info{"Kategorie", {"BuchId", "KategorieId"}, EBookColumn::Caller};
    return info;
}

void CKategorieRow::BindFields(CFieldTable& fields)
{
    fields.Bind("KategorieId", KategorieId);
    fields.Bind("Beschreibung", Beschreibung);
}

const CTableInfo& CEinheitRow::Info()
{
    // Like Kategorie, keyed by the book and its own id only.
    static const CTableInfo info{"Einheit", {"BuchId", "EinheitId"}, EBookColumn::Caller};
    return info;
}

void CEinheitRow::BindFields(CFieldTable& fields)
{
    fields.Bind("EinheitId", EinheitId);
    fields.Bind("Bezeichnung", Bezeichnung);
    // WertEinheit and AnzEinheit are both doubles, so a fractional count of units is stored as it
    // is.
    fields.Bind("WertEinheit", WertEinheit);
    fields.Bind("AnzEinheit", AnzEinheit);
}
