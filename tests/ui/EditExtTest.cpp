/*
 * Tests CEditExt, a line edit set up by field type and limit: which keys typing lets in, how the
 * text is reformatted when focus leaves, why pasted text is refused whole, when the Typed signal
 * fires, and the date box that the D key shows and hides. Each case builds a new field, so no text
 * or state passes from one case to the next.
 */
#include "ui/EditExt.h"

#include <QFocusEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/InfoBox.h"

namespace {

// sendEvent delivers the FocusOut synchronously, so the reformatting has run before the next
// check, and no second widget has to take the focus.
void Leave(CEditExt& field) {
  QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(&field, &leave);
}

// limit is the number of decimals for number types and the maximum length for text; whileTyping is
// the text before leaving, shown is the text after leaving, and value is what Value() returns.
struct CTypedCase {
  FieldType type;
  int limit;
  const char* typed;
  const char* whileTyping;
  const char* shown;
  double value;
};

TEST(EditExtTest, TypedTextsAndWhatTheFieldShowsAfterLeaving) {
  // Worked examples: in "1,2,3" the second comma is refused, giving "1,23". In "0x10" the x is
  // refused, giving "010", which becomes "10,00". With 0 decimals, "4,5" loses its comma and
  // becomes "45". In "1.1.2009.5" the third dot is refused, and the invalid date, like 31
  // February, is shown empty.
  const CTypedCase cases[] = {
      {FieldType::Number, 2, "1234,5", "1234,5", "1.234,50", 1234.5},
      {FieldType::Number, 2, "12.345", "12.345", "12.345,00", 12345.0},
      {FieldType::Number, 2, "1,2,3", "1,23", "1,23", 1.23},
      {FieldType::Number, 2, "-5", "5", "5,00", 5.0},
      {FieldType::Number, 2, "inf", "", "0,00", 0.0},
      {FieldType::Number, 2, "nan", "", "0,00", 0.0},
      {FieldType::Number, 2, "0x10", "010", "10,00", 10.0},
      {FieldType::Number, 0, "4,5", "45", "45", 45.0},
      {FieldType::SignedNumber, 1, "-0,5", "-0,5", "-0,5", -0.5},
      {FieldType::SignedNumber, 2, "--7", "-7", "-7,00", -7.0},
      {FieldType::Text, 20, "Ein sehr langer Buchname", "Ein sehr langer Buch", "Ein sehr langer Buch", 0.0},
      {FieldType::Date, 0, "1.1.09", "1.1.09", "01.01.2009", 0.0},
      {FieldType::Date, 0, "24.12.1999", "24.12.1999", "24.12.1999", 0.0},
      {FieldType::Date, 0, "1.1.2009.5", "1.1.20095", "", 0.0},
      {FieldType::Date, 0, "31.02.2009", "31.02.2009", "", 0.0},
  };
  for (const CTypedCase& c : cases) {
    CEditExt field;
    field.Configure(c.type, c.limit);
    QTest::keyClicks(&field, c.typed);
    EXPECT_EQ(field.text().toStdString(), c.whileTyping) << c.typed;
    Leave(field);
    EXPECT_EQ(field.text().toStdString(), c.shown) << c.typed;
    // Value() is checked only for types where IsNumberType holds.
    if (IsNumberType(c.type)) {
      EXPECT_DOUBLE_EQ(field.Value(), c.value) << c.typed;
    }
  }
}

TEST(EditExtTest, PastedTextThatDoesNotFitIsRefusedWhole) {
  CEditExt field;
  field.Configure(FieldType::Number, 2);
  // Typing "0x10" keeps "010", but pasted text is refused whole when any part of it does not fit.
  field.insert("0x10");
  EXPECT_EQ(field.text(), "");
  field.insert("1.5e3");
  EXPECT_EQ(field.text(), "");
  field.insert("1.500,25");
  EXPECT_EQ(field.text(), "1.500,25");
}

TEST(EditExtTest, BackspaceAlwaysWorksAndTypingSignalsTheRules) {
  CEditExt field;
  field.Configure(FieldType::Text, 3);
  int typed = 0;
  QObject::connect(&field, &CEditExt::Typed, [&] { ++typed; });
  // With a limit of 3 the "d" is refused.
  QTest::keyClicks(&field, "abcd");
  QTest::keyClick(&field, Qt::Key_Backspace);
  EXPECT_EQ(field.text(), "ab");
  EXPECT_EQ(typed, 4);  // three letters and the Backspace; the refused "d" changed nothing
  // setText can put text longer than the limit into the field; Backspace still removes one
  // character, so 14 characters become 13.
  field.setText("Zu langer Name");
  QTest::keyClick(&field, Qt::Key_Backspace);
  EXPECT_EQ(field.text(), "Zu langer Nam");
}

TEST(EditExtTest, KeyDTogglesTheDateInformation) {
  CEditExt field;
  field.Configure(FieldType::Date, 0);
  QTest::keyClicks(&field, "1.1.2009");
  // D is not typed into the date; it opens the box with the weekday, the calendar week and the day
  // of the year for the text as it stands.
  QTest::keyClick(&field, Qt::Key_D);
  ASSERT_NE(field.DateInfoBox(), nullptr);
  EXPECT_EQ(field.DateInfoBox()->Lines(),
            (QStringList{"Donnerstag, den 1.1.2009", "1.Kalenderwoche", "1.Tag im Jahr"}));
  Leave(field);
  // After leaving, the box's first line follows the reformatted text "01.01.2009".
  EXPECT_EQ(field.DateInfoBox()->Lines().front(), "Donnerstag, den 01.01.2009");
  EXPECT_EQ(field.text(), "01.01.2009");
  QTest::keyClick(&field, Qt::Key_D);
  EXPECT_EQ(field.DateInfoBox(), nullptr);
}

}  // namespace
