#pragma once
// TZuSession: the process-wide store of named text values (lines "name=value", names compared
// without regard to case), with typed access and a placeholder expander. Only one instance may
// exist; ZuSession() gives it, creating it on first use. Every member takes one process-wide
// (recursive) lock, so the store may be used from any thread and from inside its own events.
#include "platform/rtl/Classes.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TZuSession;

// Called with the value's name and its text, which the handler may change.
using TZuSessionTextEvent = std::function<void(TZuSession& sender, const std::string& valueName, std::string& text)>;
using TZuSessionChangeEvent = std::function<void(TZuSession& sender, const std::string& valueName)>;

class TZuSession {
public:
    // Raises "Não é permitido mais que um TZuSession por aplicação." when one already exists.
    TZuSession();
    ~TZuSession();
    TZuSession(const TZuSession&) = delete;
    TZuSession& operator=(const TZuSession&) = delete;

    static const char* ClassName() { return "TZuSession"; }

    std::vector<std::string> Items() const; // a copy of the lines

    void SetOnGetText(TZuSessionTextEvent handler);
    void SetOnSetText(TZuSessionTextEvent handler);
    void SetOnChange(TZuSessionChangeEvent handler);

    // Reads give "" / 0 / false for a missing value or a text that does not convert.
    std::string AsString(const std::string& name) const;
    std::int32_t AsInteger(const std::string& name) const;
    double AsFloat(const std::string& name) const;
    rtl::Currency AsCurrency(const std::string& name) const;
    rtl::TDateTime AsDateTime(const std::string& name) const;
    rtl::TDateTime AsDate(const std::string& name) const;
    rtl::TDateTime AsTime(const std::string& name) const;
    bool AsBoolean(const std::string& name) const;

    // Writing an empty text removes the value.
    void SetAsString(const std::string& name, const std::string& value);
    void SetAsInteger(const std::string& name, std::int32_t value);
    void SetAsFloat(const std::string& name, double value);
    void SetAsCurrency(const std::string& name, rtl::Currency value);
    void SetAsDateTime(const std::string& name, rtl::TDateTime value);
    void SetAsDate(const std::string& name, rtl::TDateTime value);
    void SetAsTime(const std::string& name, rtl::TDateTime value);
    void SetAsBoolean(const std::string& name, bool value);

    void DeleteValue(const std::string& valueName);

    // Every "{ZuSession.<name>}" (prefix without regard to case) replaced by AsString(name),
    // repeatedly, so that values holding placeholders are expanded too.
    std::string ReplaceValues(const std::string& s) const;

private:
    rtl::TStringList FItems;
    TZuSessionTextEvent FOnGetText;
    TZuSessionTextEvent FOnSetText;
    TZuSessionChangeEvent FOnChange;
};

// The process-wide instance, created on first use and freed when the process ends.
TZuSession& ZuSession();
