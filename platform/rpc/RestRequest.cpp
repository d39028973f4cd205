#include "platform/rpc/RestRequest.h"

#include "platform/rpc/Convert.h"
#include "platform/rpc/ServerInternal.h"
#include "platform/rtl/Base64.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>


namespace rpc::rest {

namespace {

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix)
{
    return s.size() >= prefix.size() && detail::SameTextAscii(s.substr(0, prefix.size()), prefix);
}

} // namespace

bool PercentDecode(std::string_view in, std::string& out)
{
    // Text without an escape is copied whole and skips the byte loop.
    if (in.find('%') == std::string_view::npos) {
        out.assign(in);
        return true;
    }
    out.clear();
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        char c = in[i];
        if (c != '%') {
            out.push_back(c);
            continue;
        }
        // An escape needs two characters after the percent sign: for "%2F" i + 2 is 2 and the size
        // 3, so it goes on, while "%2" has size 2 and fails. On failure `out` keeps what was
        // decoded so far, so a caller must discard it.
        if (i + 2 >= in.size())
            return false;
        int hi = rtl::HexDigitValue(in[i + 1]);
        int lo = rtl::HexDigitValue(in[i + 2]);
        if (hi < 0 || lo < 0)
            return false;
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
    }
    return true;
}

TargetResult ParseRestTarget(std::string_view target, RestTarget& out)
{
    out = RestTarget{};
    // The query is cut off before any decoding, so an escaped "%3F" stays part of its segment.
    if (auto q = target.find_first_of("?#"); q != std::string_view::npos)
        target = target.substr(0, q);
    if (!StartsWithNoCase(target, RestPrefix))
        return TargetResult::NotFound;
    std::string_view rest = target.substr(RestPrefix.size());

    // Each segment is decoded straight into its place: the class, the method, then the parameters.
    // One trailing "/" ends the list; "" has no segment and "/" one empty segment.
    std::string method;
    std::size_t count = 0;
    if (!rest.empty()) {
        if (rest.back() == '/')
            rest.remove_suffix(1);
        // "C/M/a/b" has three slashes and two parameters, hence one less than the slashes.
        if (const auto slashes = static_cast<std::size_t>(std::count(rest.begin(), rest.end(), '/')); slashes > 1)
            out.Params.reserve(slashes - 1);
        for (std::size_t start = 0;;) {
            const std::size_t slash = rest.find('/', start);
            const std::string_view raw = rest.substr(start, slash == std::string_view::npos ? slash : slash - start);
            std::string& d = count == 0 ? out.ClassName : count == 1 ? method : out.Params.emplace_back();
            // The UTF-8 check has to follow the decoding, because plain ASCII such as "%FF" can
            // decode to an invalid byte.
            if (!PercentDecode(raw, d) || !rtl::IsValidUtf8(d)) {
                out = RestTarget{};
                return TargetResult::BadRequest;
            }
            ++count;
            if (slash == std::string_view::npos)
                break;
            start = slash + 1;
        }
    }

    // Only a lone segment closes the session; in "CloseSession/x" the same word is taken as a
    // class name.
    if (count == 1 && detail::SameTextAscii(out.ClassName, "CloseSession")) {
        out = RestTarget{};
        out.CloseSession = true;
        return TargetResult::Ok;
    }
    if (count < 2 || out.ClassName.empty() || method.empty()) {
        out = RestTarget{};
        return TargetResult::NotFound;
    }
    // The quotes are looked for after decoding, so "%22" and a literal quote count alike. The size
    // check keeps a single quote character from serving as both the opening and the closing one.
    if (method.size() >= 2 && method.front() == '"' && method.back() == '"') {
        out.Quoted = true;
        out.MethodName.assign(method, 1, method.size() - 2);
        if (out.MethodName.empty()) {
            out = RestTarget{};
            return TargetResult::NotFound;
        }
    } else {
        out.MethodName = std::move(method);
    }
    return TargetResult::Ok;
}

namespace {

// The verb's prefix of a method name; false for a verb without one.
bool VerbPrefix(std::string_view verb, std::string_view& prefix)
{
    if (verb == "GET")
        prefix = "";
    else if (verb == "POST")
        prefix = "update";
    else if (verb == "PUT")
        prefix = "accept";
    else if (verb == "DELETE")
        prefix = "cancel";
    else
        return false;
    return true;
}

} // namespace

std::optional<std::string> MethodForVerb(std::string_view verb, const RestTarget& target)
{
    std::string_view prefix;
    if (!VerbPrefix(verb, prefix))
        return std::nullopt;
    if (target.Quoted)
        return target.MethodName;
    return std::string(prefix) + target.MethodName;
}

std::optional<std::string> TakeMethodForVerb(std::string_view verb, RestTarget& target)
{
    std::string_view prefix;
    if (!VerbPrefix(verb, prefix))
        return std::nullopt;
    // Without a prefix to add, the string can be moved out whole; otherwise a new one is built and
    // the target keeps its name.
    if (target.Quoted || prefix.empty())
        return std::move(target.MethodName);
    return std::string(prefix) + target.MethodName;
}

bool ParseBodyParameters(std::string_view body, boost::json::array& out, std::string& error,
                         std::vector<rtl::TBytes>* bytes)
{
    out.clear();
    bool blank = true;
    for (char c : body)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            blank = false;
            break;
        }
    if (blank)
        return true;
    boost::json::value v;
    if (!(bytes ? TryParseRequestJson(body, v, *bytes, error) : TryParseJson(body, v, error)))
        return false;
    if (v.is_object()) {
        auto& o = v.get_object();
        // The wrapper counts only as the sole member and with an array value.
        // {"_parameters":[1,2]} gives two parameters, but {"_parameters":[1],"x":2} gives one, the
        // whole object.
        if (o.size() == 1) {
            auto it = o.find("_parameters");
            if (it != o.end() && it->value().is_array()) {
                out = std::move(it->value().get_array());
                return true;
            }
        }
    }
    out.push_back(std::move(v));
    return true;
}

std::string PragmaSession(std::string_view pragma) { return std::string(PragmaSessionOf(pragma)); }

std::string_view PragmaSessionOf(std::string_view pragma)
{
    std::size_t start = 0;
    // The bound is inclusive because substr accepts start == size and gives an empty item. After
    // the last item end is the size, so start becomes size + 1 and the loop ends.
    while (start <= pragma.size()) {
        std::size_t end = pragma.find_first_of(",;", start);
        if (end == std::string_view::npos)
            end = pragma.size();
        std::string_view item = Trim(pragma.substr(start, end - start));
        std::size_t eq = item.find('=');
        if (eq != std::string_view::npos && detail::SameTextAscii(Trim(item.substr(0, eq)), "dssession"))
            return Trim(item.substr(eq + 1));
        start = end + 1;
    }
    return {};
}

std::string PragmaValue(const std::string& session, long long expiresInMs)
{
    const std::string expires = std::to_string(expiresInMs);
    std::string out;
    // 10 and 18 are the lengths of "dssession=" and ",dssessionexpires=", so the appends need no
    // second allocation.
    out.reserve(10 + session.size() + 18 + expires.size());
    out.append("dssession=").append(session).append(",dssessionexpires=").append(expires);
    return out;
}

bool DecodeBasicAuthorization(std::string_view header, std::string& user, std::string& password)
{
    header = Trim(header);
    if (!StartsWithNoCase(header, "Basic "))
        return false;
    const std::string b64(Trim(header.substr(6)));
    std::string decoded;
    if (b64.empty() || !rtl::DecodeBase64(b64, decoded)) // some clients leave the padding out
        return false;
    // The first colon separates the two, so a password may contain colons: "ana:x:y" gives "ana"
    // and "x:y".
    std::size_t colon = decoded.find(':');
    if (colon == std::string::npos)
        return false;
    user = decoded.substr(0, colon);
    password = decoded.substr(colon + 1);
    return true;
}

} // namespace rpc::rest
