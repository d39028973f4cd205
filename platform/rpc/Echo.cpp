/*
 * Shortens client text that is repeated in messages. EchoText cuts one text by characters;
 * CutEchoes gathers the long strings among a call's arguments and replaces each occurrence in a
 * finished message with its EchoText form.
 */
#include "platform/rpc/Echo.h"

#include "platform/rpc/ServerInternal.h"

#include <algorithm>
#include <vector>

namespace rpc {

std::string EchoText(std::string_view text)
{
    std::string out;
    std::size_t at = 0;
    for (std::size_t n = 0; at < text.size() && n < kEchoChars; ++n) {
        // a character: its first byte and at most three continuation bytes
        std::size_t end = at + 1;
        // "é" (C3 A9) moves end to at + 2, so the cut never splits it; a stray continuation byte
        // counts as a character itself.
        for (int k = 0; k < 3 && end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80; ++k)
            ++end;
        if (text[at] == '\0')
            out += "\\0";
        else
            out.append(text.substr(at, end - at));
        at = end;
    }
    if (at < text.size())
        out += "…";
    return out;
}

namespace detail {

namespace {

// The texts of the arguments that an echo would cut, at any depth.
void LongTexts(const boost::json::value& v, std::vector<std::string_view>& out, int depth)
{
    // Bounds the recursion: strings up to eight levels below an argument are still collected.
    if (depth > 8)
        return;
    if (v.is_string()) {
        // Bytes, not characters: 150 two-byte letters (300 bytes) are collected, but EchoText
        // returns them whole.
        if (v.get_string().size() > kEchoChars)
            out.emplace_back(v.get_string().data(), v.get_string().size());
    } else if (v.is_array()) {
        for (auto& e : v.get_array())
            LongTexts(e, out, depth + 1);
    } else if (v.is_object()) {
        for (auto& kv : v.get_object())
            LongTexts(kv.value(), out, depth + 1);
    }
}

} // namespace

std::string CutEchoes(std::string message, const boost::json::array& inputs)
{
    if (message.size() <= kEchoChars)
        return message;
    // Views into inputs, not into message, so they stay valid when message is replaced below.
    std::vector<std::string_view> texts;
    for (auto& v : inputs)
        LongTexts(v, texts, 0);
    // the longest first: a text inside another is cut with it
    std::sort(texts.begin(), texts.end(), [](auto a, auto b) { return a.size() > b.size(); });
    for (std::string_view t : texts) {
        if (t.size() > message.size())
            continue;
        std::size_t at = message.find(t);
        if (at == std::string::npos)
            continue;
        const std::string cut = EchoText(t);
        std::string out;
        std::size_t from = 0;
        for (; at != std::string::npos; at = message.find(t, from)) {
            out.append(message, from, at - from);
            out += cut;
            // Resumes after the original text, so the inserted cut is not searched again for t.
            from = at + t.size();
        }
        out.append(message, from, std::string::npos);
        message = std::move(out);
    }
    return message;
}

} // namespace detail

} // namespace rpc
