/*
 * Converts between TDateTime doubles, calendar fields and whole milliseconds. Decoding goes
 * through ToTimeStamp, which splits a double into a day number and a time of day, and then through
 * CivilFromDays; encoding checks the fields, gets the day number from DaysFromCivil and returns to
 * a double. The Inc routines from weeks down and the Between routines work on linear millisecond
 * counts, because the time fraction of a negative TDateTime carries the sign of its day and plain
 * double arithmetic would misplace it. No state is kept between calls.
 */
#include "platform/rtl/DateTime.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"

#include <cmath>
#include <ctime>

namespace rtl {

namespace {

constexpr std::int64_t kMSecsPerDay = 86400000;
constexpr std::int64_t kMSecsPerHour = 3600000;
constexpr std::int64_t kMSecsPerMin = 60000;
constexpr std::int64_t kMSecsPerSec = 1000;
constexpr std::int64_t kUnixDay = 719163; // time-stamp day of 1970-01-01 (0001-01-01 is day 1)


// The runtime's time stamp: a day number (0001-01-01 = 1) and the milliseconds of that day. The
// whole value is rounded to the millisecond first, so the time carries into the date; the day is
// the quotient truncated toward zero and the time its absolute remainder (negative dates count
// their time forward from midnight).
struct TimeStamp {
    std::int64_t date;
    std::int64_t time;
};

// -1.25 scales to -108000000 ms, which splits into day -1 and remainder -21600000, so the result
// is day 693593 (1899-12-29) at 06:00. 0.999999999 rounds up to a full day and gives the next date
// at 00:00.
TimeStamp ToTimeStamp(TDateTime d)
{
    long double scaled = static_cast<long double>(d.Value) * static_cast<long double>(kMSecsPerDay);
    long double r = std::rint(scaled);
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too;
    // the cast to int64 below is undefined outside this range.
    if (!(r > -9.2e18L && r < 9.2e18L))
        throw EInvalidOp("Invalid floating point operation");
    std::int64_t ms = static_cast<std::int64_t>(r);
    std::int64_t t = ms % kMSecsPerDay;
    return {DateDelta + ms / kMSecsPerDay, t < 0 ? -t : t};
}

// The inverse of ToTimeStamp: before 1899-12-30 the fraction is subtracted, so day 693593 at 06:00
// becomes -1 - 0.25 = -1.25. Expects time within 0 to 86399999.
TDateTime FromTimeStamp(std::int64_t date, std::int64_t time)
{
    double days = static_cast<double>(date - DateDelta);
    double frac = static_cast<double>(static_cast<long double>(time) / static_cast<long double>(kMSecsPerDay));
    long double v = days < 0 ? static_cast<long double>(days) - frac : static_cast<long double>(days) + frac;
    return TDateTime(static_cast<double>(v));
}

void DecodeStampDate(std::int64_t date, int& year, int& month, int& day)
{
    // Days before 0001-01-01 have no calendar date here and decode to 0/0/0, which EncodeDate
    // refuses.
    if (date <= 0) {
        year = month = day = 0;
        return;
    }
    CivilFromDays(date - kUnixDay, year, month, day);
}

int Sign(std::int64_t v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

std::int64_t AbsDiffMs(TDateTime a, TDateTime b)
{
    std::int64_t d = DateTimeToMilliseconds(a) - DateTimeToMilliseconds(b);
    return d < 0 ? -d : d;
}

// Adding on the linear scale keeps negative dates right: -1.25 (29 December 06:00) plus 12 hours
// gives -1.75 (18:00 that day), while -1.25 + 0.5 would land on 30 December.
TDateTime ShiftMs(TDateTime d, std::int64_t ms) { return MillisecondsToDateTime(DateTimeToMilliseconds(d) + ms); }

} // namespace

// Days relative to 1970-01-01 (H. Hinnant's algorithms).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // The year is taken to start in March, so January and February belong to the year before and
    // the leap day falls at its end, where it shifts no other month.
    y -= m <= 2;
    // Floor division into 400-year cycles of 146097 days; the -399 makes negative years round
    // down, which keeps yoe within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // (153 * mp + 2) / 5 gives the days before month mp counted from March: 0, 31, 61 and so on.
    // For 2024-02-29 mp is 11, so doy is 337 + 28 = 365.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the distance from 0000-03-01 to 1970-01-01. 2024-02-29 gives 5 * 146097 + 8765 -
    // 719468 = 19782.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days passed so far, so that dividing by 365 gives the year of the cycle:
    // for doe 8765 it is (8765 - 6) / 365 = 23.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February go back to the following civil year, undoing the March start.
    year = static_cast<int>(y + (month <= 2));
}

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// Returns 0 for a month outside 1 to 12, such as the month 0 of a date that could not be decoded.
int DaysInAMonth(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Leaves out untouched on failure. The month is tested before DaysInAMonth is called, and the
// checks also make the unsigned casts below valid.
bool TryEncodeDate(int year, int month, int day, TDateTime& out)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInAMonth(year, month))
        return false;
    std::int64_t stamp = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kUnixDay;
    out = TDateTime(static_cast<double>(stamp - DateDelta));
    return true;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& out)
{
    if (hour < 0 || hour >= 24 || min < 0 || min >= 60 || sec < 0 || sec >= 60 || msec < 0 || msec >= 1000)
        return false;
    // DateDelta is the day with TDateTime value 0, so only the fraction of the day remains.
    out = FromTimeStamp(DateDelta, hour * kMSecsPerHour + min * kMSecsPerMin + sec * kMSecsPerSec + msec);
    return true;
}

bool TryEncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec, TDateTime& out)
{
    TDateTime date, time;
    if (!TryEncodeDate(year, month, day, date) || !TryEncodeTime(hour, min, sec, msec, time))
        return false;
    // The time moves away from zero on negative dates: 1899-12-29 (-1) at 06:00 must be stored as
    // -1.25, since -0.75 would read as 30 December 18:00.
    out = TDateTime(date.Value >= 0 ? date.Value + time.Value : date.Value - time.Value);
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime r;
    if (!TryEncodeDate(year, month, day, r))
        throw EConvertError("Invalid argument to date encode");
    return r;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec)
{
    TDateTime r;
    if (!TryEncodeTime(hour, min, sec, msec, r))
        throw EConvertError("Invalid argument to time encode");
    return r;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec)
{
    TDateTime r;
    if (!TryEncodeDateTime(year, month, day, hour, min, sec, msec, r)) {
        // DateUtils names the rejected fields in date and time order with the process's separators.
        const TFormatSettings& fs = FormatSettings();
        // The rejected numbers are printed as passed, without zero padding, so the text shows
        // exactly what the caller supplied.
        std::string text = std::to_string(year) + fs.DateSeparator + std::to_string(month) + fs.DateSeparator +
                           std::to_string(day) + ' ' + std::to_string(hour) + fs.TimeSeparator +
                           std::to_string(min) + fs.TimeSeparator + std::to_string(sec) + fs.DecimalSeparator +
                           std::to_string(msec);
        throw EConvertError("'" + text + "' is not a valid date and time");
    }
    return r;
}

void DecodeDate(TDateTime d, int& year, int& month, int& day) { DecodeStampDate(ToTimeStamp(d).date, year, month, day); }

void DecodeTime(TDateTime d, int& hour, int& min, int& sec, int& msec)
{
    std::int64_t t = ToTimeStamp(d).time;
    hour = static_cast<int>(t / kMSecsPerHour);
    min = static_cast<int>(t / kMSecsPerMin % 60);
    sec = static_cast<int>(t / kMSecsPerSec % 60);
    msec = static_cast<int>(t % kMSecsPerSec);
}

void DecodeDateTime(TDateTime d, int& year, int& month, int& day, int& hour, int& min, int& sec, int& msec)
{
    TimeStamp ts = ToTimeStamp(d);
    DecodeStampDate(ts.date, year, month, day);
    hour = static_cast<int>(ts.time / kMSecsPerHour);
    min = static_cast<int>(ts.time / kMSecsPerMin % 60);
    sec = static_cast<int>(ts.time / kMSecsPerSec % 60);
    msec = static_cast<int>(ts.time % kMSecsPerSec);
}

// Gives a scale that grows evenly with time, even across 1899-12-30. Values between -1 and 0 share
// day 693594 with their positive twins, so -0.25 and 0.25 give the same count.
std::int64_t DateTimeToMilliseconds(TDateTime d)
{
    TimeStamp ts = ToTimeStamp(d);
    return ts.date * kMSecsPerDay + ts.time;
}

TDateTime MillisecondsToDateTime(std::int64_t ms)
{
    std::int64_t date = ms / kMSecsPerDay;
    std::int64_t time = ms % kMSecsPerDay;
    // C++ division truncates toward zero; borrowing a day brings the time back into 0 to 86399999,
    // as FromTimeStamp expects.
    if (time < 0) {
        time += kMSecsPerDay;
        --date;
    }
    return FromTimeStamp(date, time);
}

// Date and time come from one clock reading, so a call around midnight cannot pair the old date
// with the new time. Fractions below a millisecond are dropped.
TDateTime Now()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local{};
    localtime_r(&ts.tv_sec, &local);
    std::int64_t date = DaysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                      static_cast<unsigned>(local.tm_mday)) + kUnixDay;
    int sec = local.tm_sec > 59 ? 59 : local.tm_sec; // a leap second shows as :59
    std::int64_t time = local.tm_hour * kMSecsPerHour + local.tm_min * kMSecsPerMin + sec * kMSecsPerSec +
                        ts.tv_nsec / 1000000;
    return FromTimeStamp(date, time);
}

TDateTime Date() { return TDateTime(std::trunc(Now().Value)); }

TDateTime Time()
{
    // The clock is read once; two calls to Now could straddle midnight and give a wrong fraction.
    double n = Now().Value;
    return TDateTime(n - std::trunc(n));
}

// Truncates the double without the millisecond rounding of DecodeDate, so a value a few
// microseconds before midnight stays on its own day here.
TDateTime DateOf(TDateTime d) { return TDateTime(std::trunc(d.Value)); }
// The fraction keeps the sign of the value: -1.25 gives -0.25, which still decodes as 06:00.
TDateTime TimeOf(TDateTime d) { return TDateTime(d.Value - std::trunc(d.Value)); }

int YearOf(TDateTime d)
{
    int y, m, dd;
    DecodeDate(d, y, m, dd);
    return y;
}

int MonthOf(TDateTime d)
{
    int y, m, dd;
    DecodeDate(d, y, m, dd);
    return m;
}

int DayOf(TDateTime d)
{
    int y, m, dd;
    DecodeDate(d, y, m, dd);
    return dd;
}

int HourOf(TDateTime d) { return static_cast<int>(ToTimeStamp(d).time / kMSecsPerHour); }
int MinuteOf(TDateTime d) { return static_cast<int>(ToTimeStamp(d).time / kMSecsPerMin % 60); }
int SecondOf(TDateTime d) { return static_cast<int>(ToTimeStamp(d).time / kMSecsPerSec % 60); }
int MilliSecondOf(TDateTime d) { return static_cast<int>(ToTimeStamp(d).time % kMSecsPerSec); }

// Day 1 of the time stamp (0001-01-01) was a Monday.
int DayOfWeek(TDateTime d) { return static_cast<int>(ToTimeStamp(d).date % 7 + 1); }
int DayOfTheWeek(TDateTime d) { return static_cast<int>((ToTimeStamp(d).date - 1) % 7 + 1); }

// Counts from 1 January as day 1, so 1 March 2024 is 31 + 29 + 1 = 61.
int DayOfTheYear(TDateTime d)
{
    std::int64_t date = ToTimeStamp(d).date;
    int y, m, dd;
    DecodeStampDate(date, y, m, dd);
    return static_cast<int>(date - (DaysFromCivil(y, 1, 1) + kUnixDay) + 1);
}

int DaysInMonth(TDateTime d)
{
    int y, m, dd;
    DecodeDate(d, y, m, dd);
    return DaysInAMonth(y, m);
}

TDateTime StartOfTheDay(TDateTime d) { return TDateTime(std::trunc(d.Value)); }

TDateTime EndOfTheDay(TDateTime d) { return FromTimeStamp(ToTimeStamp(d).date, kMSecsPerDay - 1); }

// Raises EConvertError for a value before 0001-01-01, whose year and month decode to 0;
// EndOfTheMonth does the same.
TDateTime StartOfTheMonth(TDateTime d)
{
    int y, m, dd;
    DecodeDate(d, y, m, dd);
    return EncodeDate(y, m, 1);
}

TDateTime EndOfTheMonth(TDateTime d)
{
    int y, m, dd;
    DecodeDate(d, y, m, dd);
    return EncodeDateTime(y, m, DaysInAMonth(y, m), 23, 59, 59, 999);
}

// Months shift the calendar date and keep the time of day; a day past the new month's end is clipped.
TDateTime IncMonth(TDateTime d, int n)
{
    TimeStamp ts = ToTimeStamp(d);
    int y, m, dd;
    DecodeStampDate(ts.date, y, m, dd);
    // Months are counted from zero at year 0, so a step over New Year needs no special case.
    // January 2024 plus 1 is 24289, which splits into year 2024 and month 2; minus 1 is 24287,
    // December 2023.
    std::int64_t total = static_cast<std::int64_t>(y) * 12 + (m - 1) + n;
    std::int64_t ny = total >= 0 ? total / 12 : (total - 11) / 12;
    int nm = static_cast<int>(total - ny * 12) + 1;
    if (ny < 1 || ny > 9999)
        throw EConvertError("Invalid argument to date encode");
    int last = DaysInAMonth(static_cast<int>(ny), nm);
    // 31 January 2024 plus one month becomes 29 February. The clipping is not undone on the way
    // back: one month less then gives 29 January.
    if (dd > last)
        dd = last;
    std::int64_t date = DaysFromCivil(ny, static_cast<unsigned>(nm), static_cast<unsigned>(dd)) + kUnixDay;
    return FromTimeStamp(date, ts.time);
}

// Uses the month clipping, so 29 February plus one year is 28 February.
TDateTime IncYear(TDateTime d, int n) { return IncMonth(d, n * 12); }
// The cast makes the whole product 64-bit. Unlike IncMonth, the shifts through ShiftMs do not
// check for years 1 to 9999.
TDateTime IncWeek(TDateTime d, int n) { return ShiftMs(d, static_cast<std::int64_t>(n) * 7 * kMSecsPerDay); }
TDateTime IncDay(TDateTime d, int n) { return ShiftMs(d, static_cast<std::int64_t>(n) * kMSecsPerDay); }
TDateTime IncHour(TDateTime d, std::int64_t n) { return ShiftMs(d, n * kMSecsPerHour); }
TDateTime IncMinute(TDateTime d, std::int64_t n) { return ShiftMs(d, n * kMSecsPerMin); }
TDateTime IncSecond(TDateTime d, std::int64_t n) { return ShiftMs(d, n * kMSecsPerSec); }
TDateTime IncMilliSecond(TDateTime d, std::int64_t n) { return ShiftMs(d, n); }

std::int64_t MilliSecondsBetween(TDateTime a, TDateTime b) { return AbsDiffMs(a, b); }
// Division drops the unfinished unit: 1999 ms apart is 1 second. The same holds for minutes,
// hours, days and weeks.
std::int64_t SecondsBetween(TDateTime a, TDateTime b) { return AbsDiffMs(a, b) / kMSecsPerSec; }
std::int64_t MinutesBetween(TDateTime a, TDateTime b) { return AbsDiffMs(a, b) / kMSecsPerMin; }
std::int64_t HoursBetween(TDateTime a, TDateTime b) { return AbsDiffMs(a, b) / kMSecsPerHour; }
std::int64_t DaysBetween(TDateTime a, TDateTime b) { return AbsDiffMs(a, b) / kMSecsPerDay; }
std::int64_t WeeksBetween(TDateTime a, TDateTime b) { return DaysBetween(a, b) / 7; }

double DaySpan(TDateTime a, TDateTime b)
{
    return static_cast<double>(static_cast<long double>(AbsDiffMs(a, b)) / static_cast<long double>(kMSecsPerDay));
}

// Uses an average month, not the calendar: 1 February to 1 March 2023 is 28 days, 28 / 30.4375 =
// 0.92, so 0 months.
std::int64_t MonthsBetween(TDateTime a, TDateTime b) { return static_cast<std::int64_t>(DaySpan(a, b) / 30.4375); }
// 1 January 2023 to 1 January 2024 is 365 days, which is below 365.25 and counts as 0 years.
std::int64_t YearsBetween(TDateTime a, TDateTime b) { return static_cast<std::int64_t>(DaySpan(a, b) / 365.25); }

int CompareDate(TDateTime a, TDateTime b) { return Sign(ToTimeStamp(a).date - ToTimeStamp(b).date); }
int CompareTime(TDateTime a, TDateTime b) { return Sign(ToTimeStamp(a).time - ToTimeStamp(b).time); }
// Both values are rounded to the millisecond first, so doubles that differ by less can compare
// equal. Sign reduces the 64-bit difference before it is returned as int.
int CompareDateTime(TDateTime a, TDateTime b) { return Sign(DateTimeToMilliseconds(a) - DateTimeToMilliseconds(b)); }
bool SameDate(TDateTime a, TDateTime b) { return CompareDate(a, b) == 0; }
bool SameDateTime(TDateTime a, TDateTime b) { return CompareDateTime(a, b) == 0; }

} // namespace rtl
