// Dates and times to text (FormatDateTime) and back (StrToDate, StrToTime, StrToDateTime).
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <array>
#include <charconv>
#include <string_view>

namespace rtl {

namespace {

// Maps ASCII letters only; other bytes pass through unchanged, so UTF-8 literals in a format are
// not disturbed.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

bool StartsNoCase(std::string_view s, std::size_t at, std::string_view word)
{
    // Expects at <= s.size(); beyond that the unsigned subtraction would wrap. The callers pass
    // the position of a character inside the text.
    if (s.size() - at < word.size())
        return false;
    for (std::size_t k = 0; k < word.size(); ++k)
        if (Upper(s[at + k]) != Upper(word[k]))
            return false;
    return true;
}

// digits is a minimum width: 5 with two digits gives "05", while 12 with one digit is still
// written in full.
void AppendNumber(std::string& out, int v, int digits)
{
    char buf[16];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    for (int n = static_cast<int>(res.ptr - buf); n < digits; ++n)
        out.push_back('0');
    out.append(buf, res.ptr);
}

// Expands a format string into out. The date is decoded once, in the constructor, and the parts
// are shared by the nested Append calls that expand the formats named in the settings. The
// settings are held by reference and must outlive the formatter.
class DateFormatter {
public:
    DateFormatter(TDateTime d, const TFormatSettings& fs) : fs_(fs)
    {
        DecodeDateTime(d, year_, month_, day_, hour_, min_, sec_, msec_);
        // The shift by one makes Sunday 0, the first index of the day name arrays. Without a valid
        // year the value is -1, and AppendDayName writes nothing.
        dayOfWeek_ = year_ > 0 ? DayOfWeek(d) - 1 : -1;
    }

    void Append(std::string_view f)
    {
        // The format given by the caller runs at level 1 and a format from the settings at level
        // 2; anything deeper is dropped. Without this limit a ShortDateFormat containing "c" or
        // "ddddd" would call itself without end.
        if (level_ >= 2)
            return;
        ++level_;
        char lastToken = ' ';
        bool use12Hour = false;
        std::size_t i = 0;
        const std::size_t n = f.size();
        // Counts the run of a token letter whose first character has already been read, hence the
        // start at 1. The comparison is exact in case, so "yyYY" is two tokens of two letters.
        auto count = [&](char starter) {
            int c = 1;
            while (i < n && f[i] == starter) {
                ++i;
                ++c;
            }
            return c;
        };
        while (i < n) {
            const char starter = f[i++];
            char token = Upper(starter);
            if (token >= 'A' && token <= 'Z') {
                // "m" means minutes right after an hour token and the month elsewhere. Only
                // letters update lastToken, so the colon in "hh:mm" does not get in the way, and
                // "dd/mm" still gives the month.
                if (token == 'M' && lastToken == 'H')
                    token = 'N';
                lastToken = token;
            }
            switch (token) {
            case 'Y': {
                // One or two letters give the year within its century, 2024 as "24"; three or more
                // give "2024".
                int c = count(starter);
                if (c <= 2)
                    AppendNumber(out, year_ % 100, 2);
                else
                    AppendNumber(out, year_, 4);
                break;
            }
            case 'M': {
                // One or two letters give the number, three the short name, four or more the long
                // name. The test on month_ keeps month - 1 from becoming an index below the array.
                int c = count(starter);
                if (c <= 2)
                    AppendNumber(out, month_, c);
                else if (month_ >= 1)
                    out += c == 3 ? fs_.ShortMonthNames[static_cast<std::size_t>(month_ - 1)]
                                  : fs_.LongMonthNames[static_cast<std::size_t>(month_ - 1)];
                break;
            }
            case 'D': {
                // One or two letters give the number, three and four the day names; five stand for
                // the whole short date format and six or more for the long one.
                int c = count(starter);
                if (c <= 2)
                    AppendNumber(out, day_, c);
                else if (c == 3)
                    AppendDayName(fs_.ShortDayNames);
                else if (c == 4)
                    AppendDayName(fs_.LongDayNames);
                else if (c == 5)
                    Append(fs_.ShortDateFormat);
                else
                    Append(fs_.LongDateFormat);
                break;
            }
            case 'H': {
                int c = count(starter);
                // A 12-hour clock when an am/pm token follows before the next hour token.
                bool quoted = false;
                // The hour is written before the marker is reached, so the scan has to look ahead.
                // Quoted text is passed over, and the first unquoted "a" or "h" ends the search.
                // With "h:nn am/pm", 15:07 becomes "3:07 pm".
                for (std::size_t p = i; p < n; ++p) {
                    char ch = f[p];
                    if (ch == '\'' || ch == '"') {
                        quoted = !quoted;
                    } else if (!quoted && (ch == 'A' || ch == 'a')) {
                        if (StartsNoCase(f, p, "AM/PM") || StartsNoCase(f, p, "A/P") || StartsNoCase(f, p, "AMPM"))
                            use12Hour = true;
                        break;
                    } else if (!quoted && (ch == 'H' || ch == 'h')) {
                        break;
                    }
                }
                int h = hour_;
                // Midnight and noon both show as 12, and 13 to 23 become 1 to 11.
                if (use12Hour)
                    h = h == 0 ? 12 : (h > 12 ? h - 12 : h);
                AppendNumber(out, h, c > 2 ? 2 : c);
                break;
            }
            case 'N': {
                int c = count(starter);
                AppendNumber(out, min_, c > 2 ? 2 : c);
                break;
            }
            case 'S': {
                int c = count(starter);
                AppendNumber(out, sec_, c > 2 ? 2 : c);
                break;
            }
            case 'Z': {
                // The value is a count of milliseconds padded on the left: 7 gives "7" for "z" and
                // "007" for "zzz".
                int c = count(starter);
                AppendNumber(out, msec_, c > 3 ? 3 : c);
                break;
            }
            case 'T': {
                int c = count(starter);
                Append(c == 1 ? fs_.ShortTimeFormat : fs_.LongTimeFormat);
                break;
            }
            case 'A': {
                // i already stands one past the letter, so p goes back to the "a" itself.
                std::size_t p = i - 1;
                if (StartsNoCase(f, p, "AM/PM")) {
                    // The letters are copied from the format, so they keep its case: in the
                    // afternoon "AM/PM" gives "PM" and "am/pm" gives "pm". The "ampm" form below
                    // takes the texts of the settings instead.
                    out.append(f.substr(hour_ >= 12 ? p + 3 : p, 2));
                    i = p + 5;
                    use12Hour = true;
                } else if (StartsNoCase(f, p, "A/P")) {
                    out.append(f.substr(hour_ >= 12 ? p + 2 : p, 1));
                    i = p + 3;
                    use12Hour = true;
                } else if (StartsNoCase(f, p, "AMPM")) {
                    out += hour_ < 12 ? fs_.TimeAMString : fs_.TimePMString;
                    i = p + 4;
                    use12Hour = true;
                } else if (StartsNoCase(f, p, "AAAA")) {
                    // Tested before "aaa", which would match the first three letters and leave the
                    // fourth as a literal.
                    AppendDayName(fs_.LongDayNames);
                    i = p + 4;
                } else if (StartsNoCase(f, p, "AAA")) {
                    AppendDayName(fs_.ShortDayNames);
                    i = p + 3;
                } else {
                    out.push_back(starter);
                }
                break;
            }
            case 'C':
                // Repeated letters are swallowed, so "cc" does the same as "c".
                count(starter);
                Append(fs_.ShortDateFormat);
                // At exactly midnight the time is left out and the date stands alone.
                if (hour_ != 0 || min_ != 0 || sec_ != 0 || msec_ != 0) {
                    out.push_back(' ');
                    Append(fs_.LongTimeFormat);
                }
                break;
            case '/':
                if (fs_.DateSeparator != 0)
                    out.push_back(fs_.DateSeparator);
                break;
            case ':':
                if (fs_.TimeSeparator != 0)
                    out.push_back(fs_.TimeSeparator);
                break;
            case '\'':
            case '"': {
                // Only the same quote character closes the literal, so an apostrophe may stand
                // inside double quotes. An unclosed literal runs to the end of the format.
                std::size_t close = f.find(starter, i);
                std::size_t end = close == std::string_view::npos ? n : close;
                out.append(f.substr(i, end - i));
                i = end < n ? end + 1 : n;
                break;
            }
            default:
                out.push_back(starter);
                break;
            }
        }
        --level_;
    }

    std::string out;

private:
    const TFormatSettings& fs_;
    int year_, month_, day_, hour_, min_, sec_, msec_;
    int dayOfWeek_; // 0 = Sunday; -1 before the first day of the calendar
    int level_ = 0;

    void AppendDayName(const std::array<std::string, 7>& names)
    {
        if (dayOfWeek_ >= 0)
            out += names[static_cast<std::size_t>(dayOfWeek_)];
    }
};

// ---- scanning, as the runtime's ScanDate/ScanTime ----

struct Scanner {
    // A view, not a copy: the text must live as long as the scanner.
    std::string_view s;
    // Number, Char and Word skip blanks first and move pos past what they match. On a mismatch at
    // most the blanks are consumed, so a caller can try one alternative after another.
    std::size_t pos = 0;

    bool AtEnd() const { return pos >= s.size(); }

    void Blanks()
    {
        while (pos < s.size() && s[pos] == ' ')
            ++pos;
    }

    // Up to four digits (the reading stops once the number reaches 1000).
    bool Number(int& value, int& length)
    {
        Blanks();
        std::size_t start = pos;
        int v = 0;
        // "12345" is read as 1234 and leaves the 5 for the next step. Leading zeros do not count
        // towards the limit.
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && v < 1000) {
            v = v * 10 + (s[pos] - '0');
            ++pos;
        }
        if (pos == start)
            return false;
        value = v;
        // The length includes leading zeros, which lets ScanDate tell the year "0024" from the
        // two-digit "24".
        length = static_cast<int>(pos - start);
        return true;
    }

    bool Char(char c)
    {
        Blanks();
        if (pos < s.size() && s[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }

    bool Word(std::string_view w)
    {
        // An empty word would match anywhere; with an empty TimeAMString each time would be taken
        // as a morning one.
        if (w.empty())
            return false;
        Blanks();
        if (s.size() - pos >= w.size() && AnsiSameText(s.substr(pos, w.size()), w)) {
            pos += w.size();
            return true;
        }
        return false;
    }
};

enum class DateOrder { MDY, DMY, YMD };

DateOrder GetDateOrder(std::string_view shortDateFormat)
{
    // The first day, month or year letter decides: "dd/mm/yyyy" gives DMY, "yyyy-mm-dd" gives YMD.
    // A format with none of them counts as MDY.
    for (char c : shortDateFormat) {
        switch (Upper(c)) {
        case 'E':
        case 'Y': return DateOrder::YMD;
        case 'M': return DateOrder::MDY;
        case 'D': return DateOrder::DMY;
        default: break;
        }
    }
    return DateOrder::MDY;
}

bool ScanDate(Scanner& sc, TDateTime& out, const TFormatSettings& fs)
{
    const DateOrder order = GetDateOrder(fs.ShortDateFormat);
    int n1, n2, n3, l1, l2, l3;
    if (!(sc.Number(n1, l1) && sc.Char(fs.DateSeparator) && sc.Number(n2, l2)))
        return false;
    int y, m, d;
    // A second separator commits the text to three numbers: "1/2/" fails for want of the third.
    if (sc.Char(fs.DateSeparator)) {
        if (!sc.Number(n3, l3))
            return false;
        int yearLength;
        switch (order) {
        case DateOrder::MDY: y = n3; yearLength = l3; m = n1; d = n2; break;
        case DateOrder::DMY: y = n3; yearLength = l3; m = n2; d = n1; break;
        default: y = n1; yearLength = l1; m = n2; d = n3; break;
        }
        if (yearLength <= 2) {
            // Two-digit years fall in the window of TwoDigitYearCenturyWindow years before now.
            int centuryBase = YearOf(Now()) - fs.TwoDigitYearCenturyWindow;
            // With a window of 50 in the year 2024 the base is 1974: 80 becomes 1980, while 30
            // becomes 1930, lies before the base and moves to 2030.
            y += centuryBase / 100 * 100;
            if (fs.TwoDigitYearCenturyWindow > 0 && y < centuryBase)
                y += 100;
        }
    } else {
        // Without a third number the date falls in the current year.
        y = YearOf(Now());
        if (order == DateOrder::MDY) {
            m = n1;
            d = n2;
        } else {
            m = n2;
            d = n1;
        }
    }
    // One separator after the complete date is tolerated. Blanks are then skipped, so that AtEnd
    // holds for a date with trailing spaces and a time can follow directly.
    sc.Char(fs.DateSeparator);
    sc.Blanks();
    return TryEncodeDate(y, m, d, out);
}

bool ScanTime(Scanner& sc, TDateTime& out, const TFormatSettings& fs)
{
    // -1 means that no am/pm marker has been seen and the hour is on the 24-hour clock. The marker
    // may stand before the hour or after the time; the second search runs only if the first found
    // nothing.
    int baseHour = -1;
    if (sc.Word(fs.TimeAMString) || sc.Word("AM"))
        baseHour = 0;
    else if (sc.Word(fs.TimePMString) || sc.Word("PM"))
        baseHour = 12;
    if (baseHour >= 0)
        sc.Blanks();
    int hour, min = 0, sec = 0, msec = 0, len;
    if (!sc.Number(hour, len))
        return false;
    // Minutes and seconds are optional, so "9" alone is nine o'clock, but a separator must be
    // followed by a number.
    if (sc.Char(fs.TimeSeparator)) {
        if (!sc.Number(min, len))
            return false;
        if (sc.Char(fs.TimeSeparator)) {
            if (!sc.Number(sec, len))
                return false;
            // Milliseconds follow the decimal separator; a '.' is taken as well.
            if (sc.Char(fs.DecimalSeparator) || sc.Char('.')) {
                // The digits are a count of milliseconds and not a fraction: "10:00:01.5" is 5 ms
                // past the second.
                if (!sc.Number(msec, len))
                    return false;
            }
        }
    }
    if (baseHour < 0) {
        if (sc.Word(fs.TimeAMString) || sc.Word("AM"))
            baseHour = 0;
        else if (sc.Word(fs.TimePMString) || sc.Word("PM"))
            baseHour = 12;
    }
    if (baseHour >= 0) {
        // With a marker the hour must be 1 to 12. Twelve becomes 0 before the base is added, so 12
        // AM is 0, 12 PM is 12 and 3 PM is 15.
        if (hour == 0 || hour > 12)
            return false;
        if (hour == 12)
            hour = 0;
        hour += baseHour;
    }
    sc.Blanks();
    return TryEncodeTime(hour, min, sec, msec, out);
}

[[noreturn]] void DateError(const char* suffix, const std::string& s)
{
    throw EConvertError("'" + s + "' " + suffix);
}

} // namespace

// ---- to text ----

std::string FormatDateTime(const std::string& fmt, TDateTime d) { return FormatDateTime(fmt, d, FormatSettings()); }

std::string FormatDateTime(const std::string& fmt, TDateTime d, const TFormatSettings& fs)
{
    DateFormatter f(d, fs);
    // An empty format acts as "c": the short date, with the long time added unless it is midnight.
    f.Append(fmt.empty() ? std::string_view("C") : std::string_view(fmt));
    // out is a member of a local object, which a plain return would copy; the move hands its
    // buffer over.
    return std::move(f.out);
}

std::string DateToStr(TDateTime d) { return DateToStr(d, FormatSettings()); }
// Five letters "d" expand to the ShortDateFormat of the settings, as "tt" below expands to
// LongTimeFormat.
std::string DateToStr(TDateTime d, const TFormatSettings& fs) { return FormatDateTime("ddddd", d, fs); }
std::string TimeToStr(TDateTime d) { return TimeToStr(d, FormatSettings()); }
std::string TimeToStr(TDateTime d, const TFormatSettings& fs) { return FormatDateTime("tt", d, fs); }
std::string DateTimeToStr(TDateTime d) { return DateTimeToStr(d, FormatSettings()); }
std::string DateTimeToStr(TDateTime d, const TFormatSettings& fs) { return FormatDateTime("c", d, fs); }

// ---- from text ----

bool TryStrToDate(const std::string& s, TDateTime& out, const TFormatSettings& fs)
{
    Scanner sc{s};
    TDateTime d;
    // Text left after the date makes the whole conversion fail, and out is written only on
    // success.
    if (!ScanDate(sc, d, fs) || !sc.AtEnd())
        return false;
    out = d;
    return true;
}

bool TryStrToDate(const std::string& s, TDateTime& out) { return TryStrToDate(s, out, FormatSettings()); }

bool TryStrToTime(const std::string& s, TDateTime& out, const TFormatSettings& fs)
{
    Scanner sc{s};
    TDateTime t;
    if (!ScanTime(sc, t, fs) || !sc.AtEnd())
        return false;
    out = t;
    return true;
}

bool TryStrToTime(const std::string& s, TDateTime& out) { return TryStrToTime(s, out, FormatSettings()); }

// A date, optionally followed by a time; or a time alone.
bool TryStrToDateTime(const std::string& s, TDateTime& out, const TFormatSettings& fs)
{
    Scanner sc{s};
    TDateTime date, time;
    if (ScanDate(sc, date, fs)) {
        if (!sc.AtEnd()) {
            // Once a date has been read, the rest must be a complete time; there is no return to
            // reading the text as a time alone.
            if (!ScanTime(sc, time, fs) || !sc.AtEnd())
                return false;
        }
        // The time of day counts away from zero on negative dates: day -2 at 06:00 is -2.25, not
        // -1.75.
        out = TDateTime(date.Value >= 0 ? date.Value + time.Value : date.Value - time.Value);
        return true;
    }
    // Starts again from the beginning of the text, because ScanDate may have consumed a number: in
    // "12:30" it takes the 12 before it misses the date separator.
    return TryStrToTime(s, out, fs);
}

bool TryStrToDateTime(const std::string& s, TDateTime& out) { return TryStrToDateTime(s, out, FormatSettings()); }

TDateTime StrToDate(const std::string& s) { return StrToDate(s, FormatSettings()); }

TDateTime StrToDate(const std::string& s, const TFormatSettings& fs)
{
    TDateTime d;
    if (!TryStrToDate(s, d, fs))
        DateError("is not a valid date", s);
    return d;
}

TDateTime StrToTime(const std::string& s) { return StrToTime(s, FormatSettings()); }

TDateTime StrToTime(const std::string& s, const TFormatSettings& fs)
{
    TDateTime d;
    if (!TryStrToTime(s, d, fs))
        DateError("is not a valid time", s);
    return d;
}

TDateTime StrToDateTime(const std::string& s) { return StrToDateTime(s, FormatSettings()); }

TDateTime StrToDateTime(const std::string& s, const TFormatSettings& fs)
{
    TDateTime d;
    if (!TryStrToDateTime(s, d, fs))
        DateError("is not a valid date and time", s);
    return d;
}

TDateTime StrToDateDef(const std::string& s, TDateTime def)
{
    // Unreadable text gives def instead of an exception; the global format settings apply.
    TDateTime d;
    return TryStrToDate(s, d) ? d : def;
}

TDateTime StrToDateTimeDef(const std::string& s, TDateTime def)
{
    TDateTime d;
    return TryStrToDateTime(s, d) ? d : def;
}

} // namespace rtl
