#pragma once
// The hostile argument lists of a published method: built from the types of its parameters (as the
// running server's registry describes them) and a seeded random mix, so that every method registered
// later is covered without naming it here.
#include "platform/rpc/ServerClass.h"

#include <boost/json/array.hpp>
#include <boost/json/value.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hostil {

struct Param {
    std::string Name;
    rpc::TDSParamDirection Direction = rpc::TDSParamDirection::In;
    rpc::TDSParamKind Kind = rpc::TDSParamKind::String;
    std::string ClassName; // transfer objects
};

struct Method {
    std::string ModuleClass; // "TSMEvento"
    std::string Name;
    std::vector<Param> Inputs; // the in and var parameters, in order: what a call sends
    // For the provider calls of a module that has providers: one of them, the sane value of
    // ProviderName, so that the other arguments reach the provider.
    std::string Provider;
    std::string FullName() const { return ModuleClass + "." + Name; }
};

// The methods of the answer of TSMTeste.Registro, every class included.
std::vector<Method> ReadRegistry(const boost::json::value& registro);

// One argument value with its wire texts, made once: a value goes into many cases, and some are
// megabytes.
struct Arg {
    explicit Arg(boost::json::value v);
    boost::json::value Value;
    std::string Json; // its JSON text
    std::string Path; // its REST GET path segment, percent-encoded
};

// One argument list. The values are shared with the tables they come from.
struct Case {
    std::string What; // "Codigo: 256 KB text", "random mix", "no arguments" …
    std::vector<std::shared_ptr<const Arg>> Inputs;
    boost::json::array Array() const;
    // The JSON text of the list, "[a,b,…]".
    std::string JsonArray() const;
    // The body of a REST POST: the value alone when there is one, else {"_parameters":[…]} (the
    // list's text given).
    std::string PostBody(const std::string& jsonArray) const;
    // The path segments of a REST GET, each followed by "/".
    std::string PathSegments() const;
};

// Every case of a method: first the wrong argument counts (none, one too few, one too many), then the
// table of hostile values put in each position in turn and a random mix, in an order drawn from `seed`.
std::vector<Case> CasesOf(const Method& m, std::uint64_t seed);
// How many of those come first and are always run.
std::size_t CountCasesOf(const Method& m);

// A stable 64-bit hash of a text (FNV-1a): each method draws from seed ^ hash(name), so adding a
// module does not change the cases of the others.
std::uint64_t HashText(const std::string& text);

// A text for a message: bytes outside printable ASCII as \xNN, cut after about `max` characters
// with the full length given.
std::string Escaped(std::string_view bytes, std::size_t max);
// The arguments as JSON text, Escaped.
std::string Printable(const boost::json::array& inputs, std::size_t max = 160);

// The path segment text of a value in a REST GET: a string as it is, anything else as JSON text.
std::string PathText(const boost::json::value& v);

} // namespace hostil
