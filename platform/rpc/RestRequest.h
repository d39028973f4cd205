#pragma once
// The parts of a REST request that the HTTP service reads: the target
// /datasnap/rest/<Class>/<Method>/<p1>/<p2>…, the parameters in the body, the session in the Pragma
// header and the Basic credentials. Pure functions, no network.
#include "platform/rtl/Variant.h"

#include <boost/json/array.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rpc::rest {

inline constexpr std::string_view RestPrefix = "/datasnap/rest/";

struct RestTarget {
    bool CloseSession = false; // /datasnap/rest/CloseSession/
    std::string ClassName;
    std::string MethodName;    // as written, without the quotes
    bool Quoted = false;       // …/%22Method%22/: no verb prefix
    std::vector<std::string> Params; // decoded path parameters, in order
};

enum class TargetResult { Ok, NotFound, BadRequest };

// Parses a request target (path and optional query, which is ignored). Segments are split on "/"
// and then percent-decoded, so "%2F" inside a value stays in that value; one trailing "/" ends the
// list, "//" is an empty parameter. NotFound: not under /datasnap/rest/ or no class and method.
// BadRequest: a bad percent escape or a value that is not UTF-8.
TargetResult ParseRestTarget(std::string_view target, RestTarget& out);

// The method name a verb calls: GET → Method, POST → updateMethod, PUT → acceptMethod,
// DELETE → cancelMethod; a quoted name is used as it is. nullopt for any other verb.
std::optional<std::string> MethodForVerb(std::string_view verb, const RestTarget& target);
// The same, taking the name out of `target` (MethodName is left unspecified) instead of copying it.
std::optional<std::string> TakeMethodForVerb(std::string_view verb, RestTarget& target);

// Percent-decoding of one path segment; false on a malformed escape. "+" stays "+".
bool PercentDecode(std::string_view in, std::string& out);

// The parameters a body carries: nothing for an empty body, the elements of {"_parameters":[…]},
// else the one raw JSON value. false with a message on malformed JSON. With `bytes`, its byte
// arrays are read as TryParseRequestJson reads them (markers in `out`, the bytes in `bytes`).
bool ParseBodyParameters(std::string_view body, boost::json::array& out, std::string& error,
                         std::vector<rtl::TBytes>* bytes = nullptr);

// The session id of a Pragma header ("dssession=<id>", among other directives), or "".
std::string PragmaSession(std::string_view pragma);
// The same as a part of `pragma`.
std::string_view PragmaSessionOf(std::string_view pragma);
// The Pragma header value the service answers with.
std::string PragmaValue(const std::string& session, long long expiresInMs);

// Decodes "Basic base64(user:password)"; false when the header is not Basic or not decodable.
bool DecodeBasicAuthorization(std::string_view header, std::string& user, std::string& password);

} // namespace rpc::rest
