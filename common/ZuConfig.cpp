#include "common/ZuConfig.h"

#include "platform/rtl/FormatSettings.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

rtl::TFormatSettings PointSettings()
{
    rtl::TFormatSettings fs = rtl::FormatSettings();
    fs.DecimalSeparator = '.';
    fs.ThousandSeparator = ',';
    return fs;
}

rtl::TFormatSettings DateTimeSettings()
{
    rtl::TFormatSettings fs = rtl::FormatSettings();
    fs.DateSeparator = '/';
    fs.TimeSeparator = ':';
    return fs;
}

template <typename T>
T Limit(T value, T def, T minValue, T maxValue)
{
    if (value >= minValue && value <= maxValue) return value;
    return (def >= minValue && def <= maxValue) ? def : minValue;
}

// Cuts toward zero to `decimals` places. The scaled value goes through 15 significant digits
// first, so that binary noise (1.15 * 100 = 114.999...) does not lose a unit.
double TruncDecimals(double v, int decimals)
{
    long double scale = std::pow(10.0L, decimals);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15Lg", static_cast<long double>(v) * scale);
    return static_cast<double>(std::trunc(std::strtold(buf, nullptr)) / scale);
}

enum class Part { All, Date, Time };

rtl::TDateTime Reduce(rtl::TDateTime d, Part part)
{
    switch (part) {
    case Part::Date: return rtl::DateOf(d);
    case Part::Time: return rtl::TimeOf(d);
    default: return d;
    }
}

} // namespace

void TZuConfig::DoRead(const std::string& Ident, const std::string& DefValue, std::string& Value)
{
    if (OnRead) OnRead(this, Ident, DefValue, Value);
}

void TZuConfig::DoWrite(const std::string& Ident, const std::string& Value)
{
    if (OnWrite) OnWrite(this, Ident, Value);
}

std::string TZuConfig::ReadString(const std::string& Ident, const std::string& DefValue)
{
    std::string value = DefValue;
    DoRead(Ident, DefValue, value);
    return value;
}

std::int32_t TZuConfig::ReadInteger(const std::string& Ident, std::int32_t DefValue)
{
    std::int32_t v = 0;
    return rtl::TryStrToInt(ReadString(Ident, rtl::IntToStr(DefValue)), v) ? v : DefValue;
}

std::int32_t TZuConfig::ReadInteger(const std::string& Ident, std::int32_t DefValue, std::int32_t MinValue,
                                    std::int32_t MaxValue)
{
    return Limit(ReadInteger(Ident, DefValue), DefValue, MinValue, MaxValue);
}

double TZuConfig::ReadFloat(const std::string& Ident, double DefValue)
{
    const rtl::TFormatSettings fs = PointSettings();
    double v = 0;
    return rtl::TryStrToFloat(ReadString(Ident, rtl::FloatToStr(DefValue, fs)), v, fs) ? v : DefValue;
}

double TZuConfig::ReadFloat(const std::string& Ident, double DefValue, double MinValue, double MaxValue)
{
    return Limit(ReadFloat(Ident, DefValue), DefValue, MinValue, MaxValue);
}

double TZuConfig::ReadDec(const std::string& Ident, int /*Decimals*/)
{
    return ReadFloat(Ident, 0);
}

double TZuConfig::ReadDec(const std::string& Ident, double DefValue, int Decimals)
{
    return ReadFloat(Ident, TruncDecimals(DefValue, Decimals));
}

double TZuConfig::ReadDec(const std::string& Ident, double DefValue, double MinValue, double MaxValue,
                          int Decimals)
{
    return ReadFloat(Ident, TruncDecimals(DefValue, Decimals), TruncDecimals(MinValue, Decimals),
                     TruncDecimals(MaxValue, Decimals));
}

namespace {

rtl::TDateTime ReadMoment(TZuConfig& cfg, const std::string& ident, rtl::TDateTime def, Part part)
{
    const rtl::TFormatSettings fs = DateTimeSettings();
    def = Reduce(def, part);
    rtl::TDateTime v;
    if (!rtl::TryStrToDateTime(cfg.ReadString(ident, rtl::DateTimeToStr(def, fs)), v, fs)) return def;
    return Reduce(v, part);
}

} // namespace

rtl::TDateTime TZuConfig::ReadDateTime(const std::string& Ident, rtl::TDateTime DefValue)
{
    return ReadMoment(*this, Ident, DefValue, Part::All);
}

rtl::TDateTime TZuConfig::ReadDateTime(const std::string& Ident, rtl::TDateTime DefValue, rtl::TDateTime MinValue,
                                       rtl::TDateTime MaxValue)
{
    rtl::TDateTime v = ReadDateTime(Ident, DefValue);
    return rtl::TDateTime(Limit<double>(v, DefValue, MinValue, MaxValue));
}

rtl::TDateTime TZuConfig::ReadDate(const std::string& Ident, rtl::TDateTime DefValue)
{
    return ReadMoment(*this, Ident, DefValue, Part::Date);
}

rtl::TDateTime TZuConfig::ReadDate(const std::string& Ident, rtl::TDateTime DefValue, rtl::TDateTime MinValue,
                                   rtl::TDateTime MaxValue)
{
    rtl::TDateTime v = ReadDate(Ident, DefValue);
    return rtl::TDateTime(Limit<double>(v, rtl::DateOf(DefValue), rtl::DateOf(MinValue), rtl::DateOf(MaxValue)));
}

rtl::TDateTime TZuConfig::ReadTime(const std::string& Ident, rtl::TDateTime DefValue)
{
    return ReadMoment(*this, Ident, DefValue, Part::Time);
}

rtl::TDateTime TZuConfig::ReadTime(const std::string& Ident, rtl::TDateTime DefValue, rtl::TDateTime MinValue,
                                   rtl::TDateTime MaxValue)
{
    rtl::TDateTime v = ReadTime(Ident, DefValue);
    return rtl::TDateTime(Limit<double>(v, rtl::TimeOf(DefValue), rtl::TimeOf(MinValue), rtl::TimeOf(MaxValue)));
}

bool TZuConfig::ReadBool(const std::string& Ident, bool DefValue)
{
    return ReadInteger(Ident, DefValue ? 1 : 0) != 0;
}

void TZuConfig::WriteString(const std::string& Ident, const std::string& Value)
{
    DoWrite(Ident, Value);
}

void TZuConfig::WriteInteger(const std::string& Ident, std::int32_t Value)
{
    DoWrite(Ident, rtl::IntToStr(Value));
}

void TZuConfig::WriteFloat(const std::string& Ident, double Value)
{
    DoWrite(Ident, rtl::FloatToStr(Value, PointSettings()));
}

void TZuConfig::WriteDec(const std::string& Ident, double Value, int Decimals)
{
    WriteFloat(Ident, TruncDecimals(Value, Decimals));
}

void TZuConfig::WriteDateTime(const std::string& Ident, rtl::TDateTime Value)
{
    DoWrite(Ident, rtl::DateTimeToStr(Value, DateTimeSettings()));
}

void TZuConfig::WriteDate(const std::string& Ident, rtl::TDateTime Value)
{
    DoWrite(Ident, rtl::DateToStr(Value, DateTimeSettings()));
}

void TZuConfig::WriteTime(const std::string& Ident, rtl::TDateTime Value)
{
    DoWrite(Ident, rtl::TimeToStr(Value, DateTimeSettings()));
}

void TZuConfig::WriteBool(const std::string& Ident, bool Value)
{
    DoWrite(Ident, Value ? "1" : "0");
}
