#pragma once
// TStringBuilder: the runtime's text builder, a text that grows by appending (an e-mail body built
// line by line). In JSON it travels as the runtime's object (System.SysUtils.TStringBuilder, see
// platform/json/MarshalImpl.h).
#include <string>
#include <string_view>
#include <utility>

namespace rtl {

class TStringBuilder {
public:
    TStringBuilder() = default;
    explicit TStringBuilder(std::string text) : text_(std::move(text)) {}

    TStringBuilder& Append(std::string_view text)
    {
        text_.append(text);
        return *this;
    }
    // The text followed by the runtime's line break, CR LF.
    TStringBuilder& AppendLine(std::string_view text = {})
    {
        text_.append(text).append("\r\n");
        return *this;
    }
    void Clear() { text_.clear(); }
    const std::string& ToString() const { return text_; }

    bool operator==(const TStringBuilder&) const = default;

private:
    std::string text_;
};

} // namespace rtl
