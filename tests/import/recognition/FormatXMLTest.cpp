/*
 * Tests CFormatXML, which reads an XML file of header names per key and scores how well a column
 * header matches the names of a key. Each test writes XML into a temporary folder, reads it
 * through `names_` or its own instance, and checks the parsed entries, the `Match` scores, the
 * `Entry` lookups, what a failed read leaves behind, what reading prints to standard output, the
 * fallback to an installed copy and the names in the shipped file. `messages_` captures any
 * message raised, so a test can require that none appeared.
 */
#include "import/recognition/FormatXML.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ScriptedMessages.h"
#include "support/TemporaryDirectory.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Wraps the given elements in an XML declaration and a `format` root element.
std::string Names(const std::string& elements) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<format>\n" + elements + "</format>\n";
}

std::vector<std::string> TextsOf(const CFormatXML& names, int key) {
  std::vector<std::string> texts;
  std::string text;
  // Asks for index 0, 1, ... until Entry reports no further text for the key.
  for (int k = 0; names.Entry(key, k, text); ++k) texts.push_back(text);
  return texts;
}

class FormatXMLTest : public ::testing::Test {
 protected:
  CTemporaryDirectory folder_;
  CScriptedMessages messages_;
  CFormatXML names_{""};
};

TEST_F(FormatXMLTest, MatchScoresTheFirstNameTheTextContains) {
  folder_.Write("format.xml", Names("<header_betrag bezeichnung=\"Betrag\"/>\n"
                                    "<header_betrag bezeichnung=\"Umsatz\"/>\n"));
  ASSERT_EQ(names_.Read(folder_.File("format.xml")), 1);

  // 7 + 74 = 81 characters, one over the 80 that still match.
  const std::string longText = "Betrag " + std::string(74, 'x');  // 81 characters
  struct CCase {
    std::string text;
    int score;
  };
  // Exact 10, exact ignoring case 8, at the start 5 (3 ignoring case), further inside 2 (1);
  // "Umsatz (Betrag)" scores 2 because "Betrag", listed first, decides and not "Umsatz" at the
  // start; over 80 characters scores 0; length counts characters, not bytes.
  const std::vector<CCase> cases = {
      {"Betrag", 10},
      {"BETRAG", 8},
      {"Betrag in EUR", 5},
      {"BETRAG IN EUR", 3},
      {"Umsatz (Betrag)", 2},  // "Betrag" comes first in the list
      {"umsatz (betrag)", 1},
      {"Umsatz", 10},
      {"Saldo", 0},
      {"", 0},
      {longText.substr(0, 80), 5},
      {longText, 0},
      {"Betrag \xC3\xA4" + std::string(72, 'x'), 5},  // 80 characters, 81 bytes
  };
  for (const CCase& c : cases) EXPECT_EQ(names_.Match(header_key::kBetrag, c.text), c.score) << c.text;
  // Names only match under their own key.
  EXPECT_EQ(names_.Match(header_key::kDatum, "Betrag"), 0);
}

TEST_F(FormatXMLTest, EntriesFollowTheKeyOrderWithOldBalanceBeforeNewAndUmlautEntitiesBecomeCharacters) {
  // Out of key order, one date name nested in an unknown element, and entities written as
  // "&amp;auml;" so the attribute holds "&auml;", which the reader must turn into the umlaut.
  folder_.Write("format.xml", Names("<header_vorzeichen bezeichnung=\"[H][S]\"/>\n"
                                    "<header_kontostand_neu bezeichnung=\"Endsaldo\"/>\n"
                                    "<header_waehrung bezeichnung=\"W&amp;auml;hrung\"/>\n"
                                    "<header_kontostand_alt bezeichnung=\"Anfangssaldo\"/>\n"
                                    "<header_datum bezeichnung=\"Buchungstag\"/>\n"
                                    "<sonstiges bezeichnung=\"Betrag\"><header_datum bezeichnung=\"Valuta\"/></sonstiges>\n"
                                    "<header_verwendung bezeichnung=\"&amp;Uuml;berweisung &amp;Auml;&amp;Ouml;&amp;szlig;&amp;ouml;&amp;uuml;\"/>\n"
                                    "<header_vorzeichen bezeichnung=\"[+][-]\"/>\n"));
  ASSERT_EQ(names_.Read(folder_.File("format.xml")), 1);

  std::vector<std::string> order;
  std::vector<int> numbers;
  for (const CFormatXMLEntry& entry : names_.Entries()) {
    order.push_back(std::to_string(entry.key) + " " + entry.text);
    numbers.push_back(entry.number);
  }
  // Sorted by key and, within a key, kept in file order, except that the old balance (9) comes
  // before the new one (8); the nested "Valuta" still counts as a date.
  EXPECT_THAT(order, ElementsAre("1 Buchungstag", "1 Valuta", "2 Überweisung ÄÖßöü", "9 Anfangssaldo",
                                 "8 Endsaldo", "10 Währung", "11 [H][S]", "11 [+][-]"));
  // `number` is each entry's position after sorting.
  EXPECT_THAT(numbers, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7));
  EXPECT_THAT(TextsOf(names_, header_key::kVorzeichen), ElementsAre("[H][S]", "[+][-]"));
  // An index past a key's last entry, or a key without entries, gives null.
  EXPECT_EQ(names_.Entry(header_key::kVorzeichen, 2), nullptr);
  EXPECT_EQ(names_.Entry(header_key::kBetrag, 0), nullptr);
}

TEST_F(FormatXMLTest, MissingOrMalformedFileLeavesNoNamesAndReportsNothing) {
  // A successful read first, so the failures below are shown to clear names already loaded.
  folder_.Write("format.xml", Names("<header_datum bezeichnung=\"Buchungstag\"/>\n"));
  ASSERT_EQ(names_.Read(folder_.File("format.xml")), 1);

  EXPECT_EQ(names_.Read(folder_.File("fehlt.xml")), 0);
  EXPECT_THAT(names_.Entries(), IsEmpty());

  // No closing root, and an entity that XML does not predefine, so parsing fails.
  folder_.Write("kaputt.xml", "<?xml version=\"1.0\"?>\n<format>\n<header_datum bezeichnung=\"Datum\"/>\n"
                              "<header_betrag bezeichnung=\"&Auml;nderung\"/>\n");
  EXPECT_EQ(names_.Read(folder_.File("kaputt.xml")), 0);
  EXPECT_THAT(names_.Entries(), IsEmpty());
  EXPECT_EQ(names_.Match(header_key::kDatum, "Datum"), 0);
  // A missing or broken file raises no message.
  EXPECT_THAT(messages_.Texts(), IsEmpty());
}

TEST_F(FormatXMLTest, ParsingAnnouncesTheDocumentOnStandardOutput) {
  folder_.Write("format.xml", Names(""));
  ::testing::internal::CaptureStdout();
  names_.Read(folder_.File("format.xml"));
  // A blank line, then "Parsing document: " and the path.
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\nParsing document: " + folder_.File("format.xml") + "\n");
}

TEST_F(FormatXMLTest, ProgramFolderWithoutFormatXmlReadsTheInstalledCopy) {
  folder_.Write("installiert.xml", Names("<header_betrag bezeichnung=\"Umsatz\"/>\n"));
  // The constructor takes the path of the installed copy.
  CFormatXML names(folder_.File("installiert.xml"));

  // No format.xml exists in the folder yet, so Load reads the installed copy.
  names.Load(folder_.File("format.xml"));
  EXPECT_THAT(TextsOf(names, header_key::kBetrag), ElementsAre("Umsatz"));

  folder_.Write("format.xml", Names("<header_betrag bezeichnung=\"Betrag\"/>\n"));
  // Once format.xml exists, Load reads it instead of the installed copy.
  names.Load(folder_.File("format.xml"));
  EXPECT_THAT(TextsOf(names, header_key::kBetrag), ElementsAre("Betrag"));
}

TEST_F(FormatXMLTest, ShippedFileNamesTheHeadersOfGermanBankExports) {
  ASSERT_EQ(names_.Read(PELLWICK_FORMAT_XML), 1);
  struct CCase {
    const char* header;
    int key;
    int score;
  };
  const std::vector<CCase> cases = {
      {"Buchungstag", header_key::kDatum, 10},
      {"Wertstellung", header_key::kDatum, 10},
      {"Verwendungszweck", header_key::kVerwendung, 10},
      {"Auftraggeber/Empfänger", header_key::kVerwendung, 10},
      {"Umsatz", header_key::kBetrag, 10},
      {"Umsatz Soll", header_key::kBetragSoll, 10},
      {"Haben", header_key::kBetragHaben, 10},
      {"IBAN", header_key::kKonto, 10},
      {"Saldo", header_key::kKontostand, 10},
      {"Endsaldo", header_key::kKontostandNeu, 10},
      {"Anfangssaldo", header_key::kKontostandAlt, 10},
      {"Währung", header_key::kWaehrung, 10},
  };
  // Each header is an exact name of its key in the shipped file.
  for (const CCase& c : cases) EXPECT_EQ(names_.Match(c.key, c.header), c.score) << c.header;
  // The sign formats appear in the shipped file's order.
  EXPECT_THAT(TextsOf(names_, header_key::kVorzeichen),
              ElementsAre("[H][S]", "[+][-]", "[Haben][Soll]", "[Gutschrift][Lastschrift]"));
  // Found wherever the program runs: here, from a test beside the build.
  EXPECT_TRUE(std::filesystem::is_regular_file(InstalledFormatXML())) << InstalledFormatXML();
}

}  // namespace
