/*
 * Checks dates held as a double: the whole part counts days from 1899-12-30 and the fraction is
 * the time of day. Encoding, decoding, shifting, measuring, formatting and parsing are covered in
 * turn. Values before day 0 come up in many tests, because there the fraction still runs forward
 * from midnight and plain arithmetic on the double gives wrong moments. Results are mostly decoded
 * into calendar fields, so a failure prints a readable date.
 */
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/ErrorMessage.h"

#include <gtest/gtest.h>

using namespace rtl;
using korvane::test::ErrorMessage;

namespace {

// The fields from year down to millisecond, compared all at once.
struct Parts {
    int y, m, d, h, n, s, z;
    friend bool operator==(const Parts&, const Parts&) = default;
    // Lets the test framework print a mismatch as a date and time.
    friend std::ostream& operator<<(std::ostream& os, const Parts& p)
    {
        return os << p.y << '-' << p.m << '-' << p.d << ' ' << p.h << ':' << p.n << ':' << p.s << '.' << p.z;
    }
};

// Decodes a raw day count through the library; a TDateTime can be passed as well.
Parts Decode(double v)
{
    Parts p{};
    DecodeDateTime(TDateTime(v), p.y, p.m, p.d, p.h, p.n, p.s, p.z);
    return p;
}

} // namespace

TEST(DateTime, EncodesDayCountsFrom1899)
{
    EXPECT_EQ(EncodeDate(1899, 12, 30).Value, 0);
    EXPECT_EQ(EncodeDate(1996, 1, 1).Value, 35065);
    EXPECT_EQ(EncodeDate(1, 1, 1).Value, -693593);
    EXPECT_EQ(EncodeDate(9999, 12, 31).Value, 2958465);
    EXPECT_EQ(EncodeTime(6, 0, 0, 0).Value, 0.25);
    // Day -1 is 1899-12-29 and a quarter of a day is 06:00. The two are joined as -1.25, not as -1
    // + 0.25 = -0.75.
    EXPECT_EQ(EncodeDateTime(1899, 12, 29, 6, 0, 0, 0).Value, -1.25);
    EXPECT_TRUE(IsLeapYear(2000));
    // A century year is a leap year only when divisible by 400.
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_EQ(DaysInAMonth(2024, 2), 29);
}

TEST(DateTime, DecodesNegativeDatesForwardFromMidnight)
{
    EXPECT_EQ(Decode(-1.25), (Parts{1899, 12, 29, 6, 0, 0, 0}));
    EXPECT_EQ(Decode(2.75), (Parts{1900, 1, 1, 18, 0, 0, 0}));
    // On day 0 the sign has no effect: -0.5 and 0.5 both mean noon on 1899-12-30.
    EXPECT_EQ(Decode(-0.5), (Parts{1899, 12, 30, 12, 0, 0, 0}));
    EXPECT_EQ(Decode(35065), (Parts{1996, 1, 1, 0, 0, 0, 0}));
    // Decoding rounds to the millisecond, and the time carries into the date.
    EXPECT_EQ(Decode(0.9999999999), (Parts{1899, 12, 31, 0, 0, 0, 0}));
    // The gap to noon is 1e-10 of a day, about 0.009 ms, so it rounds up to 12:00.
    EXPECT_EQ(Decode(45000.4999999999), (Parts{2023, 3, 15, 12, 0, 0, 0}));
    // Formatting rounds in the same way as decoding, including the carry into the next day.
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss.zzz", TDateTime(0.9999999999)), "31/12/1899 00:00:00.000");
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", TDateTime(-1.25)), "29/12/1899 06:00");
}

TEST(DateTime, EncodeErrors)
{
    EXPECT_EQ(ErrorMessage<EConvertError>([] { EncodeDate(2023, 2, 29); }), "Invalid argument to date encode");
    EXPECT_EQ(ErrorMessage<EConvertError>([] { EncodeDate(0, 1, 1); }), "Invalid argument to date encode");
    EXPECT_EQ(ErrorMessage<EConvertError>([] { EncodeTime(24, 0, 0, 0); }), "Invalid argument to time encode");
    EXPECT_EQ(ErrorMessage<EConvertError>([] { EncodeTime(10, 60, 0, 0); }), "Invalid argument to time encode");
    // The combined encoder reports all the fields in one message, without zero padding.
    EXPECT_EQ(ErrorMessage<EConvertError>([] { EncodeDateTime(2024, 13, 1, 10, 0, 0, 0); }),
              "'2024/13/1 10:0:0,0' is not a valid date and time");
    TDateTime out(7);
    EXPECT_FALSE(TryEncodeDate(2024, 2, 30, out));
    // A failed Try call leaves the output as it was.
    EXPECT_EQ(out.Value, 7);
}

TEST(DateTime, IncrementsShiftTheMillisecondStamp)
{
    // Around the epoch the day count changes sign; the stamp keeps the steps exact.
    EXPECT_EQ(Decode(IncMinute(TDateTime(0), -1)), (Parts{1899, 12, 29, 23, 59, 0, 0}));
    // The start value is about -1.9993. Adding 1/1440 to that double would give 23:58 on the same
    // day instead of midnight.
    EXPECT_EQ(IncMinute(EncodeDateTime(1899, 12, 29, 23, 59, 0, 0), 1).Value, 0);
    // 20 * 60 = 1200 minutes after 06:00 is 02:00 on the next day.
    EXPECT_EQ(Decode(IncMinute(TDateTime(-1.25), 20 * 60)), (Parts{1899, 12, 30, 2, 0, 0, 0}));
    EXPECT_EQ(Decode(IncHour(TDateTime(-0.75), 1)), (Parts{1899, 12, 30, 19, 0, 0, 0}));
    EXPECT_EQ(Decode(IncDay(TDateTime(-1.25), 2)), (Parts{1899, 12, 31, 6, 0, 0, 0}));
    // -2 is midnight at the start of 1899-12-28, so one second earlier falls on the 27th.
    EXPECT_EQ(Decode(IncSecond(TDateTime(-2), -1)), (Parts{1899, 12, 27, 23, 59, 59, 0}));
    EXPECT_EQ(Decode(IncMilliSecond(EncodeDateTime(2024, 12, 31, 23, 59, 59, 999), 1)), (Parts{2025, 1, 1, 0, 0, 0, 0}));
    TDateTime t = EncodeDateTime(2024, 3, 5, 10, 0, 0, 0);
    // 1440 single minutes must add up to exactly one day, with no drift from repeated rounding.
    for (int i = 0; i < 1440; ++i)
        t = IncMinute(t);
    EXPECT_EQ(Decode(t), (Parts{2024, 3, 6, 10, 0, 0, 0}));
    EXPECT_EQ(MillisecondsToDateTime(DateTimeToMilliseconds(TDateTime(-1.25))).Value, -1.25);
    // The millisecond stamp counts from a day DateDelta days before day 0, at 86400000 ms a day.
    EXPECT_EQ(DateTimeToMilliseconds(TDateTime(0)), DateDelta * 86400000);
}

TEST(DateTime, MonthsKeepTheTimeAndClipTheDay)
{
    // February 2024 has no 31st, so the day becomes 29 and the time is kept.
    EXPECT_EQ(Decode(IncMonth(EncodeDateTime(2024, 1, 31, 8, 30, 0, 0), 1)), (Parts{2024, 2, 29, 8, 30, 0, 0}));
    // Thirteen months before March 2024 is February 2023, which clips the 31st to the 28th.
    EXPECT_EQ(Decode(IncMonth(EncodeDate(2024, 3, 31), -13)), (Parts{2023, 2, 28, 0, 0, 0, 0}));
    EXPECT_EQ(Decode(IncYear(EncodeDate(2024, 2, 29))), (Parts{2025, 2, 28, 0, 0, 0, 0}));
    EXPECT_EQ(Decode(EndOfTheMonth(EncodeDate(2024, 2, 10))), (Parts{2024, 2, 29, 23, 59, 59, 999}));
    EXPECT_EQ(StartOfTheMonth(EncodeDate(2024, 2, 10)), EncodeDate(2024, 2, 1));
    EXPECT_EQ(Decode(EndOfTheDay(TDateTime(-1.25))), (Parts{1899, 12, 29, 23, 59, 59, 999}));
}

TEST(DateTime, SpansBetweenMoments)
{
    TDateTime a = EncodeDateTime(2023, 12, 31, 23, 59, 0, 0), b = EncodeDateTime(2024, 1, 1, 23, 58, 0, 0);
    // The moments are 23 h 59 min apart. Only full days count, even though the calendar date
    // changes.
    EXPECT_EQ(DaysBetween(a, b), 0);
    EXPECT_EQ(DaysBetween(b, a), 0);
    EXPECT_EQ(MinutesBetween(a, b), 1439);
    // 31 days of January and 29 of February make 60.
    EXPECT_EQ(DaysBetween(EncodeDate(2024, 1, 1), EncodeDate(2024, 3, 1)), 60);
    // 2001-01-01 to 2019-01-01: 18 calendar years with 4 leap days = 6574 days -> 17.
    EXPECT_EQ(DaysBetween(EncodeDate(2001, 1, 1), EncodeDate(2019, 1, 1)), 6574);
    // Years are counted as days / 365.25: 6574 / 365.25 is just under 18, so 17 full years.
    EXPECT_EQ(YearsBetween(EncodeDate(2001, 1, 1), EncodeDate(2019, 1, 1)), 17);
    EXPECT_EQ(YearsBetween(EncodeDate(2019, 1, 1), EncodeDate(2001, 1, 1)), 17);
    // This span holds five leap days: 6575 / 365.25 is just over 18.
    EXPECT_EQ(YearsBetween(EncodeDate(2000, 1, 1), EncodeDate(2018, 1, 1)), 18);
    // January 31 to March 1 is 30 days, less than an average month of about 30.44 days.
    EXPECT_EQ(MonthsBetween(EncodeDate(2024, 1, 31), EncodeDate(2024, 3, 1)), 0);
    EXPECT_EQ(HoursBetween(TDateTime(-1.25), TDateTime(0.25)), 24); // both 06:00, one day apart
    EXPECT_EQ(SecondsBetween(TDateTime(0), IncSecond(TDateTime(0), -90)), 90);
}

TEST(DateTime, CalendarQueries)
{
    TDateTime d = EncodeDateTime(2024, 3, 5, 14, 30, 15, 250);
    EXPECT_EQ(DayOfWeek(d), 3);    // Tuesday, Sunday = 1
    EXPECT_EQ(DayOfTheWeek(d), 2); // Monday = 1
    EXPECT_EQ(DayOfWeek(TDateTime(-1.25)), 6); // 1899-12-29 was a Friday
    // 31 + 29 + 5 = 65.
    EXPECT_EQ(DayOfTheYear(d), 65);
    EXPECT_EQ(DaysInMonth(d), 31);
    EXPECT_EQ(YearOf(d), 2024);
    EXPECT_EQ(MonthOf(d), 3);
    EXPECT_EQ(DayOf(d), 5);
    EXPECT_EQ(HourOf(d), 14);
    EXPECT_EQ(MinuteOf(d), 30);
    EXPECT_EQ(SecondOf(d), 15);
    EXPECT_EQ(MilliSecondOf(d), 250);
    EXPECT_EQ(DateOf(d), EncodeDate(2024, 3, 5));
    // Splitting the fraction from a large day count can change its last bits, so the times are not
    // compared with plain equality.
    EXPECT_TRUE(SameDateTime(TimeOf(d), EncodeTime(14, 30, 15, 250)));
    EXPECT_EQ(CompareDate(d, EncodeDate(2024, 3, 5)), 0);
    EXPECT_EQ(CompareDateTime(d, EncodeDate(2024, 3, 5)), 1);
    // Only the times are compared, and both values are at 06:00.
    EXPECT_EQ(CompareTime(TDateTime(-1.25), TDateTime(0.25)), 0);
    EXPECT_GT(Now().Value, EncodeDate(2024, 1, 1).Value);
    double today = Date().Value;
    // The cast drops a fraction, so equality shows that Date carries no time of day.
    EXPECT_EQ(today, static_cast<double>(static_cast<long long>(today)));
}

// Letters in the pattern work in either case, and quoted text is copied unchanged. An am/pm mark
// switches h to the 12-hour clock, so 14:30 gives 2:30 and midnight gives 12. "c" leaves the time
// out at midnight, and an empty pattern gives the same result as "c".
TEST(FormatDateTime, Tokens)
{
    TDateTime d = EncodeDateTime(2024, 3, 5, 14, 30, 15, 250);
    TDateTime midnight = EncodeDate(2024, 3, 5);
    struct Case {
        const char* fmt;
        TDateTime value;
        const char* expected;
    } cases[] = {
        {"dd/mm/yyyy hh:nn:ss", d, "05/03/2024 14:30:15"},
        {"d/m/yy", d, "5/3/24"},
        {"yyyy-mm-dd", d, "2024-03-05"},
        {"hh:mm", d, "14:30"}, // m right after h is minutes
        {"dddd, d 'de' mmmm", d, "terça-feira, 5 de março"},
        {"ddd mmm", d, "ter mar"},
        {"ddddd", d, "05/03/2024"},
        {"dddddd", d, "terça-feira, 5 de março de 2024"},
        {"c", d, "05/03/2024 14:30:15"},
        {"c", midnight, "05/03/2024"},
        {"", d, "05/03/2024 14:30:15"},
        {"t", d, "14:30"},
        {"tt", d, "14:30:15"},
        {"h:nn am/pm", d, "2:30 pm"},
        {"hh:nn A/P", d, "02:30 P"},
        {"h AM/PM", midnight, "12 AM"},
        {"s.z", d, "15.250"},
        {"zzz", EncodeTime(0, 0, 0, 7), "007"},
        {"\"dia\" dd", d, "dia 05"},
        {"DD/MM/YYYY HH:NN", d, "05/03/2024 14:30"},
        {"dddd", EncodeDate(2024, 3, 9), "sábado"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateTime(c.fmt, c.value), c.expected) << c.fmt;

    TFormatSettings fs = TFormatSettings::Create();
    fs.DateSeparator = '-';
    fs.TimeSeparator = '.';
    // The slash and the colon in a pattern are replaced by the separators from the settings.
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", d, fs), "05-03-2024 14.30");
    EXPECT_EQ(DateToStr(d), "05/03/2024");
    EXPECT_EQ(TimeToStr(d), "14:30:15");
    EXPECT_EQ(DateTimeToStr(midnight), "05/03/2024");
}

TEST(StrToDate, OrderFromShortDateFormatAndTwoDigitYears)
{
    EXPECT_EQ(StrToDate("05/03/2024"), EncodeDate(2024, 3, 5));
    EXPECT_EQ(StrToDate(" 5/3/2024 "), EncodeDate(2024, 3, 5));
    const int thisYear = YearOf(Now());
    // A date without a year takes the current one, so the expected value is built from the clock.
    EXPECT_EQ(StrToDate("05/03"), EncodeDate(thisYear, 3, 5));

    // A two-digit year is the year in [thisYear - 50, thisYear + 49] with those last two digits.
    for (int yy : {0, 24, 49, 50, 74, 75, 76, 80, 99}) {
        // Adds to the window's first year the distance to the next year ending in yy. With
        // thisYear 2024 the window starts at 1974; for 80, (80 - 1974) % 100 is -94, plus 100 is
        // 6, giving 1980. The extra 100 is needed because % keeps the sign of a negative left
        // side.
        int expected = thisYear - 50 + ((yy - (thisYear - 50)) % 100 + 100) % 100;
        char text[16];
        std::snprintf(text, sizeof text, "01/06/%02d", yy);
        EXPECT_EQ(YearOf(StrToDate(text)), expected) << text;
    }
    TFormatSettings ymd = TFormatSettings::Create();
    ymd.ShortDateFormat = "yyyy/mm/dd";
    EXPECT_EQ(StrToDate("2024/03/05", ymd), EncodeDate(2024, 3, 5));
    TFormatSettings mdy = TFormatSettings::Create();
    // Only the order of the letters decides how the parts are read; their case does not matter.
    mdy.ShortDateFormat = "MM/dd/yyyy";
    EXPECT_EQ(StrToDate("03/05/2024", mdy), EncodeDate(2024, 3, 5));

    // Refused are impossible days, the wrong separator, text that is no date, a date followed by a
    // time, and a day on its own.
    for (const char* text : {"32/01/2024", "29/02/2023", "2024-01-05", "abc", "", "05/03/2024 10:00", "05"})
        EXPECT_EQ(ErrorMessage<EConvertError>([&] { StrToDate(text); }), std::string("'") + text + "' is not a valid date");
    EXPECT_EQ(StrToDateDef("x", TDateTime(1)).Value, 1);
}

TEST(StrToTime, HoursMinutesSecondsAndAmPm)
{
    EXPECT_EQ(StrToTime("14:30"), EncodeTime(14, 30, 0, 0));
    EXPECT_EQ(StrToTime("14:30:15"), EncodeTime(14, 30, 15, 0));
    // A comma or a dot may introduce the milliseconds.
    EXPECT_EQ(StrToTime("14:30:15,250"), EncodeTime(14, 30, 15, 250));
    EXPECT_EQ(StrToTime("14:30:15.250"), EncodeTime(14, 30, 15, 250));
    EXPECT_EQ(StrToTime("14"), EncodeTime(14, 0, 0, 0));
    EXPECT_EQ(StrToTime("2:30 PM"), EncodeTime(14, 30, 0, 0));
    // 12 am is hour 0, not hour 12.
    EXPECT_EQ(StrToTime("12:00 am"), EncodeTime(0, 0, 0, 0));
    EXPECT_EQ(StrToTime("PM 1:05"), EncodeTime(13, 5, 0, 0));
    // An hour above 12 is refused with a PM mark, and a colon must be followed by a number.
    for (const char* text : {"25:00", "13:00 PM", "10:60", "abc", "", "10:"})
        EXPECT_EQ(ErrorMessage<EConvertError>([&] { StrToTime(text); }), std::string("'") + text + "' is not a valid time");
}

TEST(StrToDateTime, DateThenTime)
{
    EXPECT_EQ(StrToDateTime("05/03/2024 14:30:15"), EncodeDateTime(2024, 3, 5, 14, 30, 15, 0));
    EXPECT_EQ(StrToDateTime("05/03/2024"), EncodeDate(2024, 3, 5));
    // A time alone is accepted and falls on day 0.
    EXPECT_EQ(StrToDateTime("14:30"), EncodeTime(14, 30, 0, 0));
    // Date and time must be joined by the rule for negative days: -1 and 0.25 give -1.25.
    EXPECT_EQ(StrToDateTime("29/12/1899 06:00").Value, -1.25);
    // The message quotes the whole text, even when only its time part is wrong.
    for (const char* text : {"05/03/2024 xx", "05/03/2024 25:00", "x"})
        EXPECT_EQ(ErrorMessage<EConvertError>([&] { StrToDateTime(text); }),
                  std::string("'") + text + "' is not a valid date and time");
    EXPECT_EQ(StrToDateTimeDef("", TDateTime(2)).Value, 2);
}
