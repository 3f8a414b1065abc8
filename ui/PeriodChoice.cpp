/*
 * Keeps two month lists consistent: Fill builds both from the book's loaded months, and each
 * change handler rebuilds the other list around the newly chosen month while asking it to keep the
 * month it showed. The filling_ flag makes both handlers return at once while the object refills a
 * list itself. A refill therefore neither cascades into the other handler nor runs changed_.
 */
#include "ui/PeriodChoice.h"

#include <QComboBox>

#include "model/BookData.h"
#include "ui/DialogBase.h"

CPeriodChoice::CPeriodChoice(CDialogBase& screen, int fromId, int toId)
    : QObject(&screen), screen_(screen), fromId_(fromId), toId_(toId) {
  connect(screen.ControlAs<QComboBox>(fromId), &QComboBox::currentIndexChanged, this, &CPeriodChoice::FromChanged);
  connect(screen.ControlAs<QComboBox>(toId), &QComboBox::currentIndexChanged, this, &CPeriodChoice::ToChanged);
}

void CPeriodChoice::Fill(int firstMonthId, int lastMonthId) {
  const CHaushaltsbuchRow& book = BookData().Book();
  const CMonatList& months = *BookData().Months();
  filling_ = true;
  fromChoice_ = FillMonthChoice(months, book.FirstLoadMonatId, book.LastLoadMonatId, book.AktMonatId);
  SelectMonthChoice(fromChoice_, firstMonthId);
  // Built from the month "von" actually shows after selection, which may differ from firstMonthId.
  toChoice_ = RefillBisChoice(months, ReadMonthChoice(fromChoice_), book.LastLoadMonatId, lastMonthId);
  SelectMonthChoice(toChoice_, lastMonthId);
  screen_.FillMonthChoice(fromId_, fromChoice_);
  screen_.FillMonthChoice(toId_, toChoice_);
  filling_ = false;
}

int CPeriodChoice::FromMonth() const { return Chosen(fromId_, fromChoice_); }
int CPeriodChoice::ToMonth() const { return Chosen(toId_, toChoice_); }

void CPeriodChoice::SetEnabled(bool enabled) {
  screen_.EnableControl(fromId_, enabled);
  screen_.EnableControl(toId_, enabled);
}

// Works on a copy, so reading the shown index never changes the stored choice.
int CPeriodChoice::Chosen(int controlId, const CMonthChoice& choice) const {
  CMonthChoice shown = choice;
  shown.selected = screen_.SelectedIndex(controlId);
  return ReadMonthChoice(shown);
}

void CPeriodChoice::FromChanged() {
  if (filling_) return;
  // Read before anything changes, so the refilled "bis" list is asked to keep the month the user
  // saw.
  const int to = ToMonth();
  fromChoice_.selected = screen_.SelectedIndex(fromId_);
  filling_ = true;
  toChoice_ = RefillBisChoice(*BookData().Months(), ReadMonthChoice(fromChoice_), BookData().Book().LastLoadMonatId, to);
  screen_.FillMonthChoice(toId_, toChoice_);
  filling_ = false;
  if (changed_) changed_();
}

void CPeriodChoice::ToChanged() {
  if (filling_) return;
  const int from = FromMonth();
  toChoice_.selected = screen_.SelectedIndex(toId_);
  filling_ = true;
  fromChoice_ = RefillVonChoice(*BookData().Months(), ReadMonthChoice(toChoice_), BookData().Book().FirstLoadMonatId, from);
  screen_.FillMonthChoice(fromId_, fromChoice_);
  filling_ = false;
  if (changed_) changed_();
}
