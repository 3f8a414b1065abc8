/*
 * A dialog that sets whether the current book's current month follows the calendar or is chosen by
 * the user, plus the button that opens it from other screens. InitDialog fills the combo box from
 * the book's loaded months and shows either the book's month or today's. Unchecking
 * "benutzerdefiniert" moves the box back to today, and "auf ersten Monat setzen" checks it and
 * picks the first loaded month. "OK" runs TakeChoice under RunGuarded and closes only if that
 * succeeds.
 */
#include "model/screens/CurrentMonthScreen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "model/BookData.h"
#include "model/Clock.h"
#include "ui/PellwickApplication.h"

CCurrentMonthScreen::CCurrentMonthScreen(QWidget* parent) : CDialogBase(kCurrentMonthScreenId, parent) {
  setWindowTitle("Aktueller Monat");
  resize(328, 170);
  auto* label = new QLabel("aktueller Monat", this);
  label->setGeometry(12, 14, 120, 24);
  auto* month = new QComboBox(this);
  month->setGeometry(136, 14, 180, 24);
  RegisterLabelled(kMonthId, month, label);
  auto* userDefined = new QCheckBox("benutzerdefiniert", this);
  userDefined->setGeometry(136, 46, 180, 22);
  RegisterControl(kUserDefinedId, userDefined);
  auto* first = new QPushButton("auf ersten Monat setzen", this);
  first->setGeometry(136, 76, 180, 28);
  first->setAutoDefault(false);
  RegisterControl(kFirstMonthId, first);
  auto* ok = new QPushButton("OK", this);
  ok->setGeometry(12, 128, 96, 30);
  RegisterControl(kOkId, ok);
  auto* cancel = new QPushButton("Abbruch", this);
  cancel->setGeometry(116, 128, 96, 30);
  RegisterControl(kCancelId, cancel);
  CreateHelpButton()->setGeometry(220, 128, 96, 30);
  connect(first, &QPushButton::clicked, this, &CCurrentMonthScreen::SelectFirstMonth);
  connect(userDefined, &QCheckBox::toggled, this, &CCurrentMonthScreen::UserDefinedToggled);
  connect(ok, &QPushButton::clicked, this, [this] {
    if (RunGuarded([this] { TakeChoice(); })) accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CCurrentMonthScreen::InitDialog() {
  const CHaushaltsbuchRow& book = BookData().Book();
  // Without loaded months choice_ stays as it was constructed.
  if (BookData().Months())
    choice_ = ::FillMonthChoice(*BookData().Months(), book.FirstLoadMonatId, book.LastLoadMonatId, book.AktMonatId);
  const bool userDefined = book.AktMonatUser == 2;
  // In calendar mode the disabled box still shows today's month.
  SelectMonthChoice(choice_, userDefined ? book.AktMonatId : TodayMonthId());
  FillMonthChoice(kMonthId, choice_);
  SetChecked(kUserDefinedId, userDefined);
  EnableControl(kMonthId, userDefined);
}

void CCurrentMonthScreen::UserDefinedToggled(bool checked) {
  EnableControl(kMonthId, checked);
  if (!checked) {
    // The shown index is read first, so choice_ starts from what is on screen before today's month
    // is sought.
    choice_.selected = SelectedIndex(kMonthId);
    SelectMonthChoice(choice_, TodayMonthId());
    SelectIndex(kMonthId, choice_.selected);
  }
}

void CCurrentMonthScreen::SelectFirstMonth() {
  // Checking the box fires UserDefinedToggled, which enables the month box.
  SetChecked(kUserDefinedId, true);
  choice_.selected = SelectedIndex(kMonthId);
  SelectMonthChoice(choice_, BookData().Book().FirstLoadMonatId);
  SelectIndex(kMonthId, choice_.selected);
}

int CCurrentMonthScreen::SelectedMonth() const {
  CMonthChoice shown = choice_;
  shown.selected = SelectedIndex(kMonthId);
  return ReadMonthChoice(shown);
}

void CCurrentMonthScreen::TakeChoice() {
  CBookData& bookData = BookData();
  CHaushaltsbuchRow& book = bookData.Book();
  const bool userDefined = IsChecked(kUserDefinedId);
  book.AktMonatUser = userDefined ? 2 : 1;
  // A reading of 0 falls back to today's month.
  book.AktMonatId = userDefined && SelectedMonth() != 0 ? SelectedMonth() : TodayMonthId();
  // Without a database only the row in memory changes.
  if (bookData.Database()) book.Store(*bookData.Database(), bookData.CurrentBookId());
}

QPushButton* CreateCurrentMonthButton(QWidget& screen, std::function<void()> refill) {
  auto* button = new QPushButton("akt. Monat", &screen);
  button->setObjectName("currentMonthButton");
  button->setAccessibleName("Aktueller Monat");
  button->setToolTip("Aktueller Monat");
  button->setAutoDefault(false);
  // The chooser is modal over `screen`, and `refill` runs only after "OK", not after "Abbruch" or
  // the close box.
  QObject::connect(button, &QPushButton::clicked, &screen, [&screen, refill = std::move(refill)] {
    CCurrentMonthScreen chooser(&screen);
    if (chooser.exec() == QDialog::Accepted) refill();
  });
  return button;
}
