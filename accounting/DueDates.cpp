/*
 * Computes due dates, payment frequencies and monthly shares of contracts from a contract row
 * alone. NextDue is the core: after HasDueDates rules out rows without dates, it picks the day
 * cycle or the month cycle and drops answers that lie after LastMonat. DueInMonth and
 * DueDatesInMonth build on it by searching from a month's first day, and after each found date
 * from the day after it. DueDatesOfRecords, DueDateTexts and NearestDue collect those month dates
 * over several records. ClampedDayOfMonth is the shared way a month and a day become a valid date.
 */
#include "accounting/DueDates.h"

#include "model/MonthMath.h"
#include "storage/StrFormat.h"

#include <algorithm>

CDate ClampedDayOfMonth(int monthId, int day)
{
    const CYearMonth month = YearMonthOfId(monthId);
    day = std::clamp(day, 1, DaysInMonth(month.year, month.month));
    // DaysInMonth can allow a day that CDate rejects; stepping down finds the last day CDate
    // accepts, stopping at the 1st.
    while (day > 1 && !CDate::IsValidYmd(month.year, month.month, day))
        --day;
    return CDate::FromYmd(month.year, month.month, day);
}

namespace {

// 31 December 9999, the last day whose year the month texts can show; a day
// cycle whose next step lies beyond it has no further due date.
long long LastDayNumber()
{
    // The static is computed on first use and reused on every later call.
    static const long long lastDay = CDate::FromYmd(9999, 12, 31).DayNumber();
    return lastDay;
}

bool PaysInDays(const CVertragRow& contract)
{
    return contract.ZahlungInTagen != 0;
}

int PaymentsPerYear(const CVertragRow& contract)
{
    // Values outside 1..12 are held to that range, so 0 or a negative count behaves as one payment
    // a year and 24 behaves as twelve.
    return std::clamp(contract.AnzZahlungen, 1, 12);
}

// Months between two due dates of a month cycle: 1, 2, 3, 4, 6 or 12.
int MonthStep(const CVertragRow& contract)
{
    // This is integer division: 5 payments a year give a step of 2 months, and 7 to 11 give 1.
    return 12 / PaymentsPerYear(contract);
}

bool HasDueDates(const CVertragRow& contract)
{
    if (contract.ErsteFaelligkeit.IsZero())
        return false;
    // A day cycle needs a length of at least one day, which also keeps the day cycle's divisions
    // by AnzZahlungen away from zero.
    return !PaysInDays(contract) || contract.AnzZahlungen >= 1;
}

int MonthIdOf(const CDate& date)
{
    const CDate::CYmd day = date.ToYmd();
    return MonthId(day.year, day.month);
}

bool AfterLastMonth(const CVertragRow& contract, const CDate& date)
{
    // A LastMonat of 0 or below means there is no last month, so no date is ever after it.
    return contract.LastMonat > 0 && MonthIdOf(date) > contract.LastMonat;
}

std::optional<CDate> NextDueInDayCycle(const CVertragRow& contract, const CDate& date)
{
    const CDate& first = contract.ErsteFaelligkeit;
    // Up to and including the first due date, the answer is that date itself.
    if (date <= first)
        return first;
    const long long cycle = contract.AnzZahlungen;
    const long long daysSinceFirst = date.DayNumber() - first.DayNumber();
    // Rounds the days since the first due date up to whole cycles. Example: a 14-day cycle and a
    // date 20 days after the first give (20 + 13) / 14 = 2 steps, so the due date is 28 days after
    // the first.
    const long long steps = (daysSinceFirst + cycle - 1) / cycle;
    const long long dayNumber = first.DayNumber() + steps * cycle;
    // A step past the last showable day yields no date instead of a day number the month texts
    // cannot show.
    if (dayNumber > LastDayNumber())
        return std::nullopt;
    return CDate(static_cast<double>(dayNumber));
}

// The month cycle runs on from the first due month in steps of whole months,
// across year ends; a due day already passed in the month of `date` moves the
// answer on by one step.
CDate NextDueInMonthCycle(const CVertragRow& contract, const CDate& date)
{
    const CDate& first = contract.ErsteFaelligkeit;
    if (date < first)
        return first;
    const int step = MonthStep(contract);
    const int monthOfDate = MonthIdOf(date);
    // Here `date` is not before the first due date, so the month difference is not negative and
    // the remainder counts the months since the cycle's last due month.
    const int stepsBehind = (monthOfDate - MonthIdOf(first)) % step;
    int dueMonth = stepsBehind == 0 ? monthOfDate : AddMonths(monthOfDate, step - stepsBehind);
    // Example: first due 15 January, four payments a year (step 3), date 20 April. April is a due
    // month, but its 15th has passed, so the answer moves on to 15 July; on 10 April the answer
    // would be 15 April.
    if (dueMonth == monthOfDate && first.Day() < date.Day())
        dueMonth = AddMonths(dueMonth, step);
    return ClampedDayOfMonth(dueMonth, first.Day());
}

CDate LastDueInDayCycle(const CVertragRow& contract, const CDate& lastDay)
{
    const CDate& first = contract.ErsteFaelligkeit;
    // Whole cycles are counted back from the last day: with a 10-day cycle and 25 days between the
    // first due date and the last day, 25 - 5 gives the date 20 days after the first.
    const int daysSinceFirst = lastDay.DayNumber() - first.DayNumber();
    return first.AddDays(daysSinceFirst - daysSinceFirst % contract.AnzZahlungen);
}

CDate LastDueInMonthCycle(const CVertragRow& contract)
{
    const int monthsSinceFirst = contract.LastMonat - MonthIdOf(contract.ErsteFaelligkeit);
    // LastDue has already checked that the first due date lies on or before the last month's last
    // day, so the difference is not negative. Example: first due in March, step 3, LastMonat
    // November: 8 % 3 = 2, so the last due month is September.
    const int dueMonth = AddMonths(contract.LastMonat, -(monthsSinceFirst % MonthStep(contract)));
    return ClampedDayOfMonth(dueMonth, contract.ErsteFaelligkeit.Day());
}

std::string PaymentsPerYearText(int payments)
{
    // 0 reads as yearly like 1, and 5 and 7 to 11 have no text.
    switch (payments) {
    case 0:
    case 1:
        return "jährlich";
    case 2:
        return "halbjährlich";
    case 3:
        return "alle 4 Monate";
    case 4:
        return "vierteljährlich";
    case 6:
        return "alle 2 Monate";
    case 12:
        return "monatlich";
    default:
        return {};
    }
}

std::string DayCycleText(int days)
{
    if (days < 1)
        return {};
    if (days == 7)
        return "jede Woche";
    // Multiples of 7 read as weeks: 14 gives "alle 2 Wochen", while 10 gives "alle 10 Tage".
    if (days % 7 == 0)
        return StrFormat("alle %d Wochen", days / 7);
    return StrFormat("alle %d Tage", days);
}

} // namespace

std::optional<CDate> NextDue(const CVertragRow& contract, const CDate& date)
{
    if (!HasDueDates(contract))
        return std::nullopt;
    const std::optional<CDate> due = PaysInDays(contract) ? NextDueInDayCycle(contract, date)
                                                          : NextDueInMonthCycle(contract, date);
    // The day cycle can already report no date; either kind of answer is dropped when it lies in a
    // month after LastMonat.
    if (!due || AfterLastMonth(contract, *due))
        return std::nullopt;
    return due;
}

std::optional<CDate> DueInMonth(const CVertragRow& contract, int monthId, const std::optional<CDate>& from)
{
    // Months after the last month are answered at once, without a search.
    if (monthId < 1 || (contract.LastMonat > 0 && contract.LastMonat < monthId))
        return std::nullopt;
    CDate start = ClampedDayOfMonth(monthId, 1);
    // A `from` inside the month lets a walk continue past a date already found; a `from` earlier
    // than the month's first day is ignored.
    if (from && *from > start)
        start = *from;
    const std::optional<CDate> due = NextDue(contract, start);
    // NextDue searches on into later months, so a result outside this month means the month has no
    // further due date.
    if (!due || MonthIdOf(*due) != monthId)
        return std::nullopt;
    return due;
}

std::vector<CDate> DueDatesInMonth(const CVertragRow& contract, int monthId)
{
    // Every found date lies in the month and the next search starts a day
    // later, so the walk ends after at most 31 dates.
    std::vector<CDate> dates;
    std::optional<CDate> from;
    while (const std::optional<CDate> due = DueInMonth(contract, monthId, from)) {
        dates.push_back(*due);
        from = due->AddDays(1);
    }
    return dates;
}

std::optional<CDate> LastDue(const CVertragRow& contract)
{
    if (contract.LastMonat < 1 || !HasDueDates(contract))
        return std::nullopt;
    // Day 31 is clamped to the last month's real last day.
    const CDate lastDay = ClampedDayOfMonth(contract.LastMonat, 31);
    if (lastDay < contract.ErsteFaelligkeit)
        return std::nullopt;
    if (PaysInDays(contract))
        return LastDueInDayCycle(contract, lastDay);
    return LastDueInMonthCycle(contract);
}

bool HasFixedTerm(const CVertragRow& contract)
{
    return contract.LaufZeit != 0 && contract.FirstMonat >= 1 && contract.LaufZeitMonate >= 1;
}

int LastMonatOfTerm(const CVertragRow& contract)
{
    if (!HasFixedTerm(contract))
        return contract.LastMonat;
    return AddMonths(contract.FirstMonat, contract.LaufZeitMonate - 1);
}

std::vector<CDate> DueDatesOfRecords(std::span<const CVertragRow* const> records, int firstMonth, int lastMonth)
{
    std::vector<const CVertragRow*> inRange;
    // Null pointers and records outside the month range are skipped.
    for (const CVertragRow* record : records)
        if (record && record->MonatId >= firstMonth && record->MonatId <= lastMonth)
            inRange.push_back(record);
    // The stable sort keeps the given order for records of the same month.
    std::stable_sort(inRange.begin(), inRange.end(),
                     [](const CVertragRow* a, const CVertragRow* b) { return a->MonatId < b->MonatId; });

    std::vector<CDate> dates;
    for (const CVertragRow* record : inRange) {
        // Each record contributes only the due dates of its own month.
        const std::vector<CDate> ofMonth = DueDatesInMonth(*record, record->MonatId);
        dates.insert(dates.end(), ofMonth.begin(), ofMonth.end());
    }
    return dates;
}

std::vector<std::string> DueDateTexts(std::span<const CVertragRow* const> records, int firstMonth, int lastMonth)
{
    std::vector<std::string> texts;
    for (const CDate& due : DueDatesOfRecords(records, firstMonth, lastMonth))
        texts.push_back(due.ToScreenText());
    return texts;
}

std::optional<CDate> NearestDue(std::span<const CVertragRow* const> records, const CDate& date, int firstMonth,
                                int lastMonth, int daysBefore, int daysAfter)
{
    std::optional<CDate> best;
    // bestDistance is only compared once `best` holds a date.
    int bestDistance = 0;
    for (const CDate& due : DueDatesOfRecords(records, firstMonth, lastMonth)) {
        const int offset = due.DayNumber() - date.DayNumber();
        const int distance = offset < 0 ? -offset : offset;
        // Both limits are exclusive: with daysAfter 3, a date 2 days later qualifies and a date 3
        // days later does not.
        const bool qualifies = offset >= 0 ? distance < daysAfter : distance < daysBefore;
        if (!qualifies)
            continue;
        // A candidate on or after `date` replaces an equally distant one already held, and a
        // candidate before `date` must be strictly closer. With months arriving in ascending
        // order, a date after `date` therefore beats an equally distant date before it.
        const bool closer = offset >= 0 ? distance <= bestDistance : distance < bestDistance;
        if (!best || closer) {
            best = due;
            bestDistance = distance;
        }
    }
    return best;
}

double MonthlyShare(const CVertragRow& contract)
{
    double share = 0.0;
    // Example: 70 every 14 days gives 70 × 30 / 14 = 150 a month, and 300 four times a year gives
    // 300 / 3 = 100.
    if (PaysInDays(contract)) {
        if (contract.AnzZahlungen >= 1)
            share = contract.Betrag * 30.0 / contract.AnzZahlungen;
    } else {
        share = contract.Betrag / MonthStep(contract);
    }
    // Typ 2 turns the share negative; every other type keeps it positive.
    return contract.Typ == 2 ? -share : share;
}

CDate MonthlyShareDate(const CVertragRow& contract, int monthId)
{
    // Without a first due date, or for a month id below 1, the zero date CDate() is returned.
    if (contract.ErsteFaelligkeit.IsZero() || monthId < 1)
        return CDate();
    return ClampedDayOfMonth(monthId, contract.ErsteFaelligkeit.Day());
}

std::string MonthlyShareText(const CVertragRow& contract)
{
    return StrFormat("Monatsanteil für %s", contract.Bezeichnung);
}

std::string FrequencyText(const CVertragRow& contract)
{
    // AnzZahlungen is read as days or as payments per year, depending on ZahlungInTagen.
    return PaysInDays(contract) ? DayCycleText(contract.AnzZahlungen) : PaymentsPerYearText(contract.AnzZahlungen);
}
