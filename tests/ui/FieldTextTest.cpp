/*
 * Tests the free text helpers of input fields: normalising a field's text when the field is left,
 * the per-key filter, reading numbers and describing dates. Numbers use German notation, with dots
 * between thousands and a comma before the decimals, and the limit means decimals for numbers and
 * characters for text. The same file covers the proportional dialog layout and its column width
 * table, help texts split by topic, command line options, the usage text, and handing out several
 * chosen files one at a time.
 */
#include "ui/FieldText.h"

#include <gtest/gtest.h>

#include "ui/AppOptions.h"
#include "ui/FileChoice.h"
#include "ui/HelpTexts.h"
#include "ui/ProportionalLayout.h"

namespace {

struct CLeaveCase {
  FieldType type;
  int limit;
  const char* typed;
  const char* shown;
};

TEST(FieldTextTest, LeavingAFieldNormalisesItsText) {
  // Numbers are padded or rounded to the limit ("1,999" with 2 decimals becomes "2,00"). A plain
  // Number drops its minus sign, while a SignedNumber becomes negative if a minus appears anywhere
  // ("12-3,4" becomes "-123,40"). Two-digit years up to 29 go to the 2000s and 30 goes to 1930. An
  // impossible date, a three-digit year or a missing year leaves the field empty.
  const CLeaveCase cases[] = {
      {FieldType::Number, 2, "1234,5", "1.234,50"},
      {FieldType::Number, 2, "12.345", "12.345,00"},
      {FieldType::Number, 2, "1,999", "2,00"},
      {FieldType::Number, 0, "1234567", "1.234.567"},
      {FieldType::Number, 1, "7,5", "7,5"},
      {FieldType::Number, 2, "", "0,00"},
      {FieldType::Number, 2, "inf", "0,00"},
      {FieldType::Number, 2, "nan", "0,00"},
      {FieldType::Number, 2, "-5", "5,00"},
      {FieldType::SignedNumber, 1, "-0,5", "-0,5"},
      {FieldType::SignedNumber, 2, "12-3,4", "-123,40"},
      {FieldType::SignedNumber, 2, "-0,001", "0,00"},
      {FieldType::Text, 5, "Haushalt", "Haush"},
      {FieldType::Text, 2, "Äöü", "Äö"},
      {FieldType::Date, 0, "1.2.2009", "01.02.2009"},
      {FieldType::Date, 0, "07.01.09", "07.01.2009"},
      {FieldType::Date, 0, "3.4.29", "03.04.2029"},
      {FieldType::Date, 0, "3.4.30", "03.04.1930"},
      {FieldType::Date, 0, "31.2.2009", ""},
      {FieldType::Date, 0, "1.1.209", ""},
      {FieldType::Date, 0, "1.1.", ""},
  };
  for (const CLeaveCase& c : cases)
    EXPECT_EQ(NormaliseFieldText(c.type, c.limit, c.typed), c.shown) << c.typed;
}

TEST(FieldTextTest, KeyFilterRefusesWhatTheFieldCannotHold) {
  EXPECT_TRUE(AcceptsFieldText(FieldType::Number, 2, "1.234,5"));
  EXPECT_FALSE(AcceptsFieldText(FieldType::Number, 2, "1,2,"));
  EXPECT_FALSE(AcceptsFieldText(FieldType::Number, 2, "-1"));
  EXPECT_FALSE(AcceptsFieldText(FieldType::Number, 2, "0x10"));
  EXPECT_FALSE(AcceptsFieldText(FieldType::Number, 2, "1e5"));
  EXPECT_TRUE(AcceptsFieldText(FieldType::SignedNumber, 2, "-1,5"));
  EXPECT_FALSE(AcceptsFieldText(FieldType::SignedNumber, 2, "-1-"));
  // Whole numbers: a comma would only be rounded away.
  EXPECT_TRUE(AcceptsFieldText(FieldType::Number, 0, "1.234"));
  EXPECT_FALSE(AcceptsFieldText(FieldType::Number, 0, "4,5"));
  EXPECT_FALSE(AcceptsFieldText(FieldType::SignedNumber, 0, "-4,"));
  EXPECT_TRUE(AcceptsFieldText(FieldType::Date, 0, "1.1.2009"));
  EXPECT_FALSE(AcceptsFieldText(FieldType::Date, 0, "1.1.20.09"));
  EXPECT_FALSE(AcceptsFieldText(FieldType::Date, 0, "1/1"));
  EXPECT_TRUE(AcceptsFieldText(FieldType::Text, 20, std::string(20, 'x')));
  EXPECT_FALSE(AcceptsFieldText(FieldType::Text, 20, std::string(21, 'x')));
  // The limit counts characters, not bytes, so three umlauts, which take six bytes in UTF-8, still
  // fit a limit of 3.
  EXPECT_TRUE(AcceptsFieldText(FieldType::Text, 3, "äöü"));
  EXPECT_FALSE(AcceptsFieldText(FieldType::Other, 0, "a"));
}

TEST(FieldTextTest, HugeDigitRunsReadAsZeroNotInfinity) {
  // 400 nines are read as 0 rather than an infinite value; a number may also start with its comma.
  EXPECT_EQ(ReadFieldNumber(std::string(400, '9')), 0.0);
  EXPECT_DOUBLE_EQ(ReadFieldNumber("1.234,5"), 1234.5);
  EXPECT_DOUBLE_EQ(ReadFieldNumber(",5"), 0.5);
}

TEST(FieldTextTest, DateInfoNamesWeekdayWeekAndDayOfYear) {
  EXPECT_EQ(DateInfoLines(*ParseFieldDate("01.01.2009"), "01.01.2009"),
            (std::vector<std::string>{"Donnerstag, den 01.01.2009", "1.Kalenderwoche", "1.Tag im Jahr"}));
  EXPECT_EQ(DateInfoLines(*ParseFieldDate("07.01.2009"), "07.01.2009")[1], "2.Kalenderwoche");
  // 2008 is a leap year, so its 31 December is day 366, and this code counts it in week 53.
  EXPECT_EQ(DateInfoLines(*ParseFieldDate("31.12.2008"), "31.12.2008"),
            (std::vector<std::string>{"Mittwoch, den 31.12.2008", "53.Kalenderwoche", "366.Tag im Jahr"}));
}

TEST(ProportionalLayoutTest, ShortControlsKeepTheirHeightTallOnesGrow) {
  CProportionalLayout layout;
  layout.Record(400, 300, {{10, 10, 100, 20}, {10, 40, 380, 200}});
  // Both sides double from 400x300. The 20-high control keeps its height, while the 200-high one
  // grows to 400. HorizontalFactor is old width over new width, 400/800 = 0.5.
  const auto placed = layout.Resize(800, 600);
  EXPECT_EQ(placed[0], (CControlRect{20, 20, 200, 20}));
  EXPECT_EQ(placed[1], (CControlRect{20, 80, 760, 400}));
  EXPECT_DOUBLE_EQ(layout.HorizontalFactor(), 0.5);

  CColumnWidthTable widths;
  widths.Remember({100, 50});
  // A width is the remembered width divided by the factor, 100 / 0.5 = 200. A column that was
  // never remembered, such as index 2 or 25, gives 0.
  EXPECT_EQ(widths.Width(0, layout.HorizontalFactor()), 200);
  EXPECT_EQ(widths.Width(2, 1.0), 0);
  EXPECT_EQ(widths.Width(25, 1.0), 0);
}

TEST(HelpTextsTest, SectionsByTopicKeepInnerLines) {
  // Lines starting with "#" are dropped and "[number]" starts a topic. Blank lines and "[x]"
  // inside a topic are kept as text, and CRLF endings are trimmed as well.
  const CHelpTexts texts = CHelpTexts::FromText("# Kommentar\n[7002]\nName des Buchs.\n\nHöchstens 20 Zeichen.\n\n"
                                                "[x]\n[7003]\r\nErster Monat.\r\n");
  EXPECT_EQ(texts.Text(7002), "Name des Buchs.\n\nHöchstens 20 Zeichen.\n\n[x]");
  EXPECT_EQ(texts.Text(7003), "Erster Monat.");
  EXPECT_EQ(texts.Text(1), "");
  EXPECT_TRUE(CHelpTexts::FromFile("/nicht/da/HelpText.txt").Empty());
}

TEST(AppOptionsTest, DirAndQuitWhenShown) {
  // With no arguments the directory falls back to the second parameter.
  const CAppOptionsRead plain = ReadAppOptions({}, "/tmp");
  EXPECT_EQ(plain.ok, 1);
  EXPECT_EQ(plain.options.directory, "/tmp");
  EXPECT_FALSE(plain.options.quitWhenShown);

  const CAppOptionsRead both = ReadAppOptions({"--quit-when-shown", "--dir", "/"}, "/tmp");
  EXPECT_EQ(both.ok, 1);
  EXPECT_EQ(both.options.directory, "/");
  EXPECT_TRUE(both.options.quitWhenShown);

  EXPECT_EQ(ReadAppOptions({"--dir"}, "/tmp").message, "Nach --dir fehlt das Verzeichnis.");
  EXPECT_EQ(ReadAppOptions({"--dir", "/nicht/da"}, "/tmp").message,
            "Das Verzeichnis \"/nicht/da\" gibt es nicht.");
  const CAppOptionsRead unknown = ReadAppOptions({"--fenster"}, "/tmp");
  EXPECT_EQ(unknown.ok, 0);
  EXPECT_EQ(unknown.message, "Unbekannte Option \"--fenster\".");
  EXPECT_TRUE(unknown.showUsage);
}

TEST(AppOptionsTest, UsageNamesEveryOptionInGerman) {
  const std::string usage = UsageText();
  for (const char* option : {"--dir VERZEICHNIS", "--quit-when-shown", "--bankdatei DATEI", "--format NAME",
                             "-h, --help", "--version"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  // rfind with start position 0 checks that the usage text begins with this string.
  EXPECT_EQ(usage.rfind("Aufruf: pellwick", 0), 0u);
  EXPECT_FALSE(AnswerBeforeDesktop({"--dir", "/tmp", "--quit-when-shown"}, "/").answered);
  EXPECT_FALSE(AnswerBeforeDesktop({"--bankdatei", "umsatz.csv"}, "/").answered);
}

TEST(ChosenFilesTest, FilesChosenTogetherAreHandedOutOneByOne) {
  CChosenFiles files;
  files.Keep({"/bank/januar.csv", "/bank/februar.csv"});
  CChosenFile file;
  // Next returns 1 while further files remain and 0 for the last one, splitting each path into its
  // folder and file name.
  EXPECT_EQ(files.Next(file), 1);
  EXPECT_EQ(file.directory, "/bank");
  EXPECT_EQ(file.fileName, "januar.csv");
  EXPECT_EQ(files.Next(file), 0);
  EXPECT_EQ(file.fileName, "februar.csv");
  EXPECT_TRUE(files.Empty());
}

}  // namespace
