#pragma once
// TZuConfig: typed reads and writes of settings with defaults over one pair of text operations,
// DoRead and DoWrite, which a descendant overrides to reach its store (or which call the OnRead and
// OnWrite events). Numbers are kept with a point as decimal separator and date-times with "/" and
// ":" as separators, whatever the process-wide format settings say; those settings are never
// changed here, the conversions work on a local copy.
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <functional>
#include <string>

class TZuConfig;

using TZuConfigReadEvent =
    std::function<void(TZuConfig* Sender, const std::string& Ident, const std::string& DefValue, std::string& Value)>;
using TZuConfigWriteEvent =
    std::function<void(TZuConfig* Sender, const std::string& Ident, const std::string& Value)>;

class TZuConfig {
public:
    TZuConfig() = default;
    virtual ~TZuConfig() = default;
    TZuConfig(const TZuConfig&) = delete;
    TZuConfig& operator=(const TZuConfig&) = delete;

    TZuConfigReadEvent OnRead;
    TZuConfigWriteEvent OnWrite;

    std::string ReadString(const std::string& Ident, const std::string& DefValue = "");
    std::int32_t ReadInteger(const std::string& Ident, std::int32_t DefValue = 0);
    // Outside MinValue..MaxValue: DefValue when it lies inside them, else MinValue.
    std::int32_t ReadInteger(const std::string& Ident, std::int32_t DefValue, std::int32_t MinValue,
                             std::int32_t MaxValue);
    double ReadFloat(const std::string& Ident, double DefValue = 0);
    double ReadFloat(const std::string& Ident, double DefValue, double MinValue, double MaxValue);
    // As ReadFloat, with the default and the limits truncated to Decimals places.
    double ReadDec(const std::string& Ident, int Decimals);
    double ReadDec(const std::string& Ident, double DefValue, int Decimals);
    double ReadDec(const std::string& Ident, double DefValue, double MinValue, double MaxValue, int Decimals);
    rtl::TDateTime ReadDateTime(const std::string& Ident, rtl::TDateTime DefValue = rtl::TDateTime(0));
    rtl::TDateTime ReadDateTime(const std::string& Ident, rtl::TDateTime DefValue, rtl::TDateTime MinValue,
                                rtl::TDateTime MaxValue);
    rtl::TDateTime ReadDate(const std::string& Ident, rtl::TDateTime DefValue = rtl::TDateTime(0));
    rtl::TDateTime ReadDate(const std::string& Ident, rtl::TDateTime DefValue, rtl::TDateTime MinValue,
                            rtl::TDateTime MaxValue);
    rtl::TDateTime ReadTime(const std::string& Ident, rtl::TDateTime DefValue = rtl::TDateTime(0));
    rtl::TDateTime ReadTime(const std::string& Ident, rtl::TDateTime DefValue, rtl::TDateTime MinValue,
                            rtl::TDateTime MaxValue);
    bool ReadBool(const std::string& Ident, bool DefValue = false);

    void WriteString(const std::string& Ident, const std::string& Value);
    void WriteInteger(const std::string& Ident, std::int32_t Value);
    void WriteFloat(const std::string& Ident, double Value);
    void WriteDec(const std::string& Ident, double Value, int Decimals);
    void WriteDateTime(const std::string& Ident, rtl::TDateTime Value);
    void WriteDate(const std::string& Ident, rtl::TDateTime Value);
    void WriteTime(const std::string& Ident, rtl::TDateTime Value);
    void WriteBool(const std::string& Ident, bool Value);

protected:
    virtual void DoRead(const std::string& Ident, const std::string& DefValue, std::string& Value);
    virtual void DoWrite(const std::string& Ident, const std::string& Value);
};
