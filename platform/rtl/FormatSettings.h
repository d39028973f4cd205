#pragma once
// Format settings and the conversions between text and numbers or dates, with the runtime's rules
// and error texts. Every routine without a settings argument uses the process-wide settings, which
// the service fixes at start-up and nothing changes afterwards; a routine that needs other
// separators passes a local copy.
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace rtl {

struct TFormatSettings {
    std::uint8_t CurrencyFormat = 2;   // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
    std::uint8_t NegCurrFormat = 9;
    char ThousandSeparator = '.';
    char DecimalSeparator = ',';
    std::uint8_t CurrencyDecimals = 2;
    char DateSeparator = '/';
    char TimeSeparator = ':';
    char ListSeparator = ';';
    std::string CurrencyString = "R$";
    std::string ShortDateFormat = "dd/MM/yyyy";
    std::string LongDateFormat = "dddd, d' de 'MMMM' de 'yyyy";
    std::string TimeAMString = "";
    std::string TimePMString = "";
    std::string ShortTimeFormat = "hh:mm";
    std::string LongTimeFormat = "hh:mm:ss";
    std::array<std::string, 12> ShortMonthNames = {"jan", "fev", "mar", "abr", "mai", "jun",
                                                   "jul", "ago", "set", "out", "nov", "dez"};
    std::array<std::string, 12> LongMonthNames = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                                  "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
    std::array<std::string, 7> ShortDayNames = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"}; // Sunday first
    std::array<std::string, 7> LongDayNames = {"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                                               "quinta-feira", "sexta-feira",   "sábado"};
    std::uint16_t TwoDigitYearCenturyWindow = 50;

    // The settings of the machine's locale. This server's machine locale is Portuguese (Brazil):
    // the values above (a default-constructed value holds them too), with the month and day names
    // in lower case ("dezembro", "segunda-feira").
    static TFormatSettings Create();
    // Settings with "." as decimal and "," as thousands separator, otherwise as Create().
    static TFormatSettings Invariant();
};

// The process-wide settings. Read from any thread; written only at start-up (SetFormatSettings).
const TFormatSettings& FormatSettings();
void SetFormatSettings(const TFormatSettings& fs);

// Integers. StrToInt accepts an optional sign, decimal or hex ($, 0x, x), leading blanks; anything
// else raises EConvertError "'%s' is not a valid integer value".
std::string IntToStr(std::int64_t v);
std::string IntToHex(std::uint64_t v, int digits);
std::int32_t StrToInt(const std::string& s);
std::int64_t StrToInt64(const std::string& s);
std::int32_t StrToIntDef(const std::string& s, std::int32_t def);
std::int64_t StrToInt64Def(const std::string& s, std::int64_t def);
bool TryStrToInt(const std::string& s, std::int32_t& out);
bool TryStrToInt64(const std::string& s, std::int64_t& out);
bool StrToBool(const std::string& s);   // "True"/"False" (any case) or a number; else EConvertError
bool StrToBoolDef(const std::string& s, bool def);
std::string BoolToStr(bool b, bool useBoolStrs = false); // "-1"/"0", or "True"/"False"

// Floats and currency. StrToFloat/StrToCurr trim blanks, take a sign, digits, at most one
// DecimalSeparator and an exponent; anything else raises "'%s' is not a valid floating point value".
long double StrToFloat(const std::string& s);
long double StrToFloat(const std::string& s, const TFormatSettings& fs);
long double StrToFloatDef(const std::string& s, long double def);
long double StrToFloatDef(const std::string& s, long double def, const TFormatSettings& fs);
bool TryStrToFloat(const std::string& s, long double& out);
bool TryStrToFloat(const std::string& s, long double& out, const TFormatSettings& fs);
bool TryStrToFloat(const std::string& s, double& out);
bool TryStrToFloat(const std::string& s, double& out, const TFormatSettings& fs);
Currency StrToCurr(const std::string& s);
Currency StrToCurr(const std::string& s, const TFormatSettings& fs);
Currency StrToCurrDef(const std::string& s, Currency def);
bool TryStrToCurr(const std::string& s, Currency& out);
bool TryStrToCurr(const std::string& s, Currency& out, const TFormatSettings& fs);

// General format, 15 significant digits; fixed notation while 1E-4 <= |v| < 1E15.
std::string FloatToStr(long double v);
std::string FloatToStr(long double v, const TFormatSettings& fs);
std::string CurrToStr(Currency v);
std::string CurrToStr(Currency v, const TFormatSettings& fs);
// Float masks: sections "pos;neg;zero", 0 # . , E+ E- and quoted literals; 18 significant digits
// first, then rounded half away from zero at the last place shown.
std::string FormatFloat(const std::string& mask, long double v);
std::string FormatFloat(const std::string& mask, long double v, const TFormatSettings& fs);
std::string FormatCurr(const std::string& mask, Currency v);
std::string FormatCurr(const std::string& mask, Currency v, const TFormatSettings& fs);

// Dates and times. FormatDateTime tokens: d dd ddd dddd ddddd dddddd m mm mmm mmmm yy yyyy h hh n nn
// s ss z zzz t tt am/pm a/p ampm c / : and quoted literals ("m" after h/hh is minutes).
std::string FormatDateTime(const std::string& fmt, TDateTime d);
std::string FormatDateTime(const std::string& fmt, TDateTime d, const TFormatSettings& fs);
std::string DateToStr(TDateTime d);
std::string DateToStr(TDateTime d, const TFormatSettings& fs);
std::string TimeToStr(TDateTime d);
std::string TimeToStr(TDateTime d, const TFormatSettings& fs);
std::string DateTimeToStr(TDateTime d);
std::string DateTimeToStr(TDateTime d, const TFormatSettings& fs);
// Errors: "'%s' is not a valid date", "'%s' is not a valid time", "'%s' is not a valid date and time".
TDateTime StrToDate(const std::string& s);
TDateTime StrToDate(const std::string& s, const TFormatSettings& fs);
TDateTime StrToTime(const std::string& s);
TDateTime StrToTime(const std::string& s, const TFormatSettings& fs);
TDateTime StrToDateTime(const std::string& s);
TDateTime StrToDateTime(const std::string& s, const TFormatSettings& fs);
TDateTime StrToDateDef(const std::string& s, TDateTime def);
TDateTime StrToDateTimeDef(const std::string& s, TDateTime def);
bool TryStrToDate(const std::string& s, TDateTime& out);
bool TryStrToDate(const std::string& s, TDateTime& out, const TFormatSettings& fs);
bool TryStrToTime(const std::string& s, TDateTime& out);
bool TryStrToTime(const std::string& s, TDateTime& out, const TFormatSettings& fs);
bool TryStrToDateTime(const std::string& s, TDateTime& out);
bool TryStrToDateTime(const std::string& s, TDateTime& out, const TFormatSettings& fs);

// Format: %[index:][-][width][.prec]type with d u x e f g n m s p and %%. d u x take integers,
// e f g n m floats or currency, s texts. A mismatch raises EConvertError
// "Format '%s' invalid or incompatible with argument"; a missing argument "No argument for format '%s'".
class FormatArg {
public:
    FormatArg(int v) : v_(static_cast<std::int64_t>(v)) {}
    FormatArg(long v) : v_(static_cast<std::int64_t>(v)) {}
    FormatArg(long long v) : v_(static_cast<std::int64_t>(v)) {}
    FormatArg(unsigned v) : v_(static_cast<std::int64_t>(v)) {}
    FormatArg(unsigned long v) : v_(static_cast<std::int64_t>(v)) {}
    FormatArg(unsigned long long v) : v_(static_cast<std::int64_t>(v)) {}
    FormatArg(double v) : v_(static_cast<long double>(v)) {}
    FormatArg(long double v) : v_(v) {}
    FormatArg(Currency v) : v_(v) {}
    FormatArg(const std::string& v) : v_(v) {}
    FormatArg(const char* v) : v_(std::string(v)) {}
    FormatArg(std::string_view v) : v_(std::string(v)) {}
    FormatArg(char v) : v_(std::string(1, v)) {}
    const std::variant<std::int64_t, long double, Currency, std::string>& Value() const { return v_; }

private:
    std::variant<std::int64_t, long double, Currency, std::string> v_;
};

std::string Format(const std::string& fmt, std::initializer_list<FormatArg> args);
std::string Format(const std::string& fmt, std::initializer_list<FormatArg> args, const TFormatSettings& fs);

} // namespace rtl
