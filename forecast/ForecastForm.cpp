/*
 * Maps a forecast item to the values of its edit form and to the fields that form may use. It
 * keeps amount, percentage and daily amount in step, and checks and writes the form back.
 * FormProblem and ApplyForm both ask FieldsOf with the current form, so a field the form disables
 * is neither checked nor written. ApplyForm then files the item through the list's
 * ApplySpecialEdit or ApplyItemEdit.
 */
#include "forecast/ForecastForm.h"

#include <algorithm>

#include "forecast/ForecastTexts.h"

namespace {

// Only income lacks a paying account and only expenses lack a receiving one; transactions need
// both.
bool NeedsPaying(ESpecialKind kind) { return kind != ESpecialKind::Income; }
bool NeedsReceiving(ESpecialKind kind) { return kind != ESpecialKind::Expense; }

}  // namespace

ESpecialKind SpecialKindOf(const CAusblick& item) {
  // The transfer check comes first, so an incoming transfer side is a transaction, not income.
  if (item.IsTransferSide()) return ESpecialKind::Transaction;
  return item.IsIncoming() ? ESpecialKind::Income : ESpecialKind::Expense;
}

CForecastFormFields FieldsOf(const CAusblick& item, const CForecastForm& form) {
  CForecastFormFields fields;
  // Account rows pass this check but fall to the default case, so they get only editable and
  // toggles.
  if (item.IsGroupRow() && item.AusblickTyp != kItemAccount) return fields;
  fields.editable = true;
  fields.toggles = true;
  switch (item.AusblickTyp) {
    case kItemSpecial:
      fields.special = fields.name = fields.amount = fields.schedule = true;
      fields.payingAccount = NeedsPaying(form.special);
      fields.receivingAccount = NeedsReceiving(form.special);
      // A spread special item has neither date nor frequency.
      fields.dateAndFrequency = !form.spread;
      break;
    case kItemCategory:
    case kItemContract:
    case kItemTransfer: fields.amount = fields.percent = true; break;
    default: break;
  }
  return fields;
}

CForecastForm FormOf(const CAusblick& item) {
  CForecastForm form;
  form.typeText = TypeText(item);
  form.special = SpecialKindOf(item);
  form.name = item.Bezeichnung;
  const bool incoming = item.IsIncoming();
  // An incoming item's partner account pays and its own account receives; an outgoing item is the
  // other way round.
  form.payingAccount = incoming ? item.TarKontoId : item.KontoId;
  form.receivingAccount = incoming ? item.KontoId : item.TarKontoId;
  form.amount = item.Betrag;
  form.percent = item.percent;
  form.spread = item.Verteilt != 0;
  form.daily = item.Betrag * kDailyFactor;
  form.date = item.Datum;
  form.frequency = item.Haeufigkeit;
  form.ignored = item.Ignorieren != 0;
  return form;
}

void SetFormAmount(CForecastForm& form, double amount, double maxAmount) {
  form.amount = amount;
  // Without a positive maximum the percentage keeps its old value. E.g. 50 of a maximum of 200
  // gives 25 percent and a daily amount of 50/30.
  if (maxAmount > 0.0) form.percent = amount / maxAmount * 100.0;
  form.daily = amount * kDailyFactor;
}

void SetFormPercent(CForecastForm& form, int percent, double maxAmount) {
  form.percent = percent;
  // E.g. 80 percent of a maximum of 250 gives an amount of 200.
  form.amount = maxAmount * percent * 0.01;
  form.daily = form.amount * kDailyFactor;
}

// E.g. an amount of 5 stepped down one click gives 0, not -5.
double SteppedAmount(double amount, int clicks) { return std::max(0.0, amount + kAmountStep * clicks); }

int SteppedPercent(int percent, int clicks) { return std::max(kMinPercent, percent + clicks); }

std::string FormProblem(const CAusblick& item, const CForecastForm& form) {
  const CForecastFormFields fields = FieldsOf(item, form);
  // The checks run in this order and the first failing one's message is returned.
  if (fields.amount && form.amount < 0.0) return "Der Betrag darf nicht negativ sein.";
  if (!fields.special) return {};
  if (form.name.empty()) return "Bitte geben Sie dem Sondervorgang eine Bezeichnung.";
  if (fields.payingAccount && form.payingAccount <= 0) return "Bitte wählen Sie das Konto unter \"von Konto\".";
  if (fields.receivingAccount && form.receivingAccount <= 0) return "Bitte wählen Sie das Konto unter \"nach Konto\".";
  if (form.special == ESpecialKind::Transaction && form.payingAccount == form.receivingAccount)
    return "Eine Sondertransaktion braucht zwei verschiedene Konten.";
  if (fields.dateAndFrequency && form.date.IsZero()) return "Bitte geben Sie ein gültiges Datum an.";
  return {};
}

void ApplyForm(CAusblickList& forecast, CAusblick& item, const CForecastForm& form) {
  const CForecastFormFields fields = FieldsOf(item, form);
  if (!fields.editable) return;
  if (fields.name) item.SetName(form.name);
  if (fields.amount) {
    item.Betrag = form.amount;
    item.Tagesbetrag = form.amount * kDailyFactor;
  }
  if (fields.percent) item.percent = form.percent;
  if (fields.schedule) item.Verteilt = form.spread ? 1 : 0;
  if (fields.dateAndFrequency) {
    item.Datum = form.date;
    // The stored frequency is kept within 0 to 9.
    item.Haeufigkeit = std::clamp(form.frequency, 0, 9);
  }
  if (fields.toggles) item.Ignorieren = form.ignored ? 1 : 0;
  if (fields.special)
    forecast.ApplySpecialEdit(item, form.special, form.payingAccount, form.receivingAccount);
  else
    forecast.ApplyItemEdit(item);
}
