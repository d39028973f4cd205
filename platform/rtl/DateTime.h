#pragma once
// TDateTime: days since 30 December 1899 plus the fraction of the day (always counted forward from
// midnight, so -1.25 is 29 December 1899 06:00). It converts to double implicitly and from double
// explicitly; arithmetic on it is double arithmetic: TDateTime(d + 1) is the next day.
// The calendar routines follow the runtime's SysUtils and DateUtils, with its error texts.
#include <cstdint>
#include <string>

namespace rtl {

struct TDateTime {
    double Value = 0;
    constexpr TDateTime() = default;
    constexpr explicit TDateTime(double v) : Value(v) {}
    constexpr operator double() const { return Value; }
};

constexpr double HoursPerDay = 24;
constexpr double MinsPerDay = 24 * 60;
constexpr double SecsPerDay = 24 * 60 * 60;
constexpr double MSecsPerDay = 24 * 60 * 60 * 1000.0;
constexpr std::int64_t DateDelta = 693594; // days from 0001-01-01 (day 1) to 1899-12-30

// Encoding and decoding. Encode* raise EConvertError with the runtime's text on an invalid value.
bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int min, int sec, int msec);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec);
bool TryEncodeDate(int year, int month, int day, TDateTime& out);
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& out);
bool TryEncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec, TDateTime& out);
void DecodeDate(TDateTime d, int& year, int& month, int& day);
void DecodeTime(TDateTime d, int& hour, int& min, int& sec, int& msec);
void DecodeDateTime(TDateTime d, int& year, int& month, int& day, int& hour, int& min, int& sec, int& msec);

// The proleptic Gregorian calendar without checks, for code that converts many dates it already
// trusts (fetched rows, data packets): the day number of a date counted from 1970-01-01 (day 0), and
// back.
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day);
void CivilFromDays(std::int64_t days, int& year, int& month, int& day);

// Time stamps: whole milliseconds since 0001-01-01 00:00 (day 1), the exact form used by the
// Inc* routines and the data packets.
std::int64_t DateTimeToMilliseconds(TDateTime d);
TDateTime MillisecondsToDateTime(std::int64_t ms);

// The clock of this machine, local time.
TDateTime Now();
TDateTime Date();
TDateTime Time();

TDateTime DateOf(TDateTime d);  // the date part (time 00:00)
TDateTime TimeOf(TDateTime d);  // the time part
int YearOf(TDateTime d);
int MonthOf(TDateTime d);
int DayOf(TDateTime d);
int HourOf(TDateTime d);
int MinuteOf(TDateTime d);
int SecondOf(TDateTime d);
int MilliSecondOf(TDateTime d);
int DayOfWeek(TDateTime d);     // 1 = Sunday … 7 = Saturday
int DayOfTheWeek(TDateTime d);  // 1 = Monday … 7 = Sunday (ISO)
int DayOfTheYear(TDateTime d);
int DaysInMonth(TDateTime d);
TDateTime StartOfTheDay(TDateTime d);
TDateTime EndOfTheDay(TDateTime d); // 23:59:59.999
TDateTime StartOfTheMonth(TDateTime d);
TDateTime EndOfTheMonth(TDateTime d);

TDateTime IncYear(TDateTime d, int n = 1);
TDateTime IncMonth(TDateTime d, int n = 1);     // day clipped to the month's last day
TDateTime IncWeek(TDateTime d, int n = 1);
TDateTime IncDay(TDateTime d, int n = 1);
TDateTime IncHour(TDateTime d, std::int64_t n = 1);
TDateTime IncMinute(TDateTime d, std::int64_t n = 1);
TDateTime IncSecond(TDateTime d, std::int64_t n = 1);
TDateTime IncMilliSecond(TDateTime d, std::int64_t n = 1);

// Whole units between two moments, arguments interchangeable (DateUtils rules).
std::int64_t YearsBetween(TDateTime a, TDateTime b);   // Trunc(|days| / 365.25)
std::int64_t MonthsBetween(TDateTime a, TDateTime b);  // Trunc(|days| / 30.4375)
std::int64_t WeeksBetween(TDateTime a, TDateTime b);
std::int64_t DaysBetween(TDateTime a, TDateTime b);
std::int64_t HoursBetween(TDateTime a, TDateTime b);
std::int64_t MinutesBetween(TDateTime a, TDateTime b);
std::int64_t SecondsBetween(TDateTime a, TDateTime b);
std::int64_t MilliSecondsBetween(TDateTime a, TDateTime b);
double DaySpan(TDateTime a, TDateTime b);

// -1, 0 or 1.
int CompareDate(TDateTime a, TDateTime b);     // dates only
int CompareTime(TDateTime a, TDateTime b);     // times of day only
int CompareDateTime(TDateTime a, TDateTime b); // to the millisecond
bool SameDate(TDateTime a, TDateTime b);
bool SameDateTime(TDateTime a, TDateTime b);

} // namespace rtl
