#pragma once
// Conversion between the JSON of the wire and the C++ types of server-method parameters and results.
// One codec per type, used by every method: the binding in ServerClass.h picks it from the method's
// signature. Values that arrive as text (the segments of a REST path) are converted from their text
// form; a JSON null gives the type's empty value.
//
//   std::string          string
//   int32_t, int64_t     number
//   bool                 true / false
//   double               number
//   rtl::Currency        number (four decimals, exact)
//   rtl::TDateTime       string "yyyy-MM-dd HH:mm:ss.SSS" (a number is read as a day count)
//   rtl::TBytes          array of byte numbers (streams)
//   rtl::Variant         its natural JSON; a data packet (bytes) is an array of byte numbers; null is null
//   boost::json::value / object / array   embedded as they are
//   std::shared_ptr<T>   a transfer object in the marshaller's object form (null for nullptr)
#include "platform/json/Marshal.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/string.hpp>
#include <boost/json/value.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace rpc {

// Date-times as the wire writes them: "yyyy-MM-dd HH:mm:ss.SSS".
std::string FormatJsonDateTime(rtl::TDateTime d);
// Reads "yyyy-MM-dd", "yyyy-MM-dd HH:mm[:ss[.SSS]]" (also with "T") or "HH:mm[:ss[.SSS]]";
// EConvertError "'%s' is not a valid date and time" otherwise. An empty text is day 0.
rtl::TDateTime ParseJsonDateTime(std::string_view text);

// Byte arrays: the one form of streams and data packets on the wire. While a call's answer is
// converted (DeferredBytes below) a byte array becomes a marker, and its bytes are written straight
// into the answer's text by SerializeJson(value, bytes).
boost::json::value BytesToJson(const rtl::TBytes& bytes);
boost::json::value BytesToJson(rtl::TBytes&& bytes); // a result's own bytes: moved, not copied
rtl::TBytes BytesFromJson(const boost::json::value& v);

boost::json::value VariantToJson(const rtl::Variant& v);
boost::json::value VariantToJson(rtl::Variant&& v);
rtl::Variant VariantFromJson(const boost::json::value& v);

boost::json::value CurrencyToJson(rtl::Currency c);
boost::json::value DateTimeToJson(rtl::TDateTime d);

std::string StringFromJson(const boost::json::value& v);
std::int32_t Int32FromJson(const boost::json::value& v);
std::int64_t Int64FromJson(const boost::json::value& v);
bool BoolFromJson(const boost::json::value& v);
double DoubleFromJson(const boost::json::value& v);
rtl::Currency CurrencyFromJson(const boost::json::value& v);
rtl::TDateTime DateTimeFromJson(const boost::json::value& v);
boost::json::object ObjectFromJson(const boost::json::value& v);
boost::json::array ArrayFromJson(const boost::json::value& v);
// For object, array and transfer-object parameters: a JSON text given as a string (a path segment) is
// parsed; other values pass as they are.
boost::json::value StructuredFromJson(const boost::json::value& v);
inline boost::json::value ValueFromJson(const boost::json::value& v) { return v; }

// JSON text of a value (the marshaller's writer: amounts as "12.34", not "1.234E1").
std::string SerializeJson(const boost::json::value& v);
// The same, with the byte arrays that the markers of the value stand for.
std::string SerializeJson(const boost::json::value& v, const std::vector<rtl::TBytes>& bytes);
// The same, appended to `out` (a connection's buffer, kept between answers).
void SerializeJsonTo(std::string& out, const boost::json::value& v, const std::vector<rtl::TBytes>& bytes);

// Request texts whose byte arrays are not built as one JSON value per byte: every array of at
// least kRequestBytesMin byte numbers (0..255) is read into `bytes` and left in the value as a
// marker (a NaN, which no JSON text holds). A call's codecs read a marker as the array it stands
// for (FromInput); any other reader gets the value back with the arrays in place (WithRequestBytes).
// Errors, options and limits are those of TryParseJson.
inline constexpr std::size_t kRequestBytesMin = 16;
bool TryParseRequestJson(std::string_view text, boost::json::value& out, std::vector<rtl::TBytes>& bytes,
                         std::string& error, std::size_t maxDepth = 64);
// Whether `v` holds a request marker at any depth.
bool HoldsRequestBytes(const boost::json::value& v);
// `v` with every request marker replaced by its array of numbers.
boost::json::value WithRequestBytes(const boost::json::value& v, const std::vector<rtl::TBytes>& bytes);
// The array `v` stands for when it is a marker of `bytes`; nullptr otherwise.
const rtl::TBytes* RequestBytesOf(const boost::json::value& v, const std::vector<rtl::TBytes>& bytes);

namespace detail {

// For one call: `sink` collects the byte arrays of its answer (ServerAccess::Call). Only while the
// answer is converted (Converting, in the method binding) does BytesToJson leave markers; a byte
// array a method turns into JSON itself stays a plain array.
class DeferredBytes {
public:
    explicit DeferredBytes(std::vector<rtl::TBytes>& sink);
    ~DeferredBytes();
    DeferredBytes(const DeferredBytes&) = delete;
    DeferredBytes& operator=(const DeferredBytes&) = delete;

    class Converting {
    public:
        Converting();
        ~Converting();
        Converting(const Converting&) = delete;
        Converting& operator=(const Converting&) = delete;

    private:
        bool previous_;
    };

private:
    std::vector<rtl::TBytes>* previous_;
};

// For one call: the byte arrays its request text held (TryParseRequestJson). The method binding
// takes them (TakeRequestBytes) as it reads the inputs, so that calls the method makes in process
// do not see them.
class RequestBytesScope {
public:
    explicit RequestBytesScope(const std::vector<rtl::TBytes>* bytes);
    ~RequestBytesScope();
    RequestBytesScope(const RequestBytesScope&) = delete;
    RequestBytesScope& operator=(const RequestBytesScope&) = delete;

private:
    const std::vector<rtl::TBytes>* previous_;
};

// The calling thread's request byte arrays, cleared as they are taken (nullptr when none).
const std::vector<rtl::TBytes>* TakeRequestBytes();

} // namespace detail
// Parses JSON text; false with a message on malformed text or nesting deeper than maxDepth.
bool TryParseJson(std::string_view text, boost::json::value& out, std::string& error, std::size_t maxDepth = 64);

template <class T, class = void>
struct JsonCodec {
    static_assert(sizeof(T) == 0, "rpc::JsonCodec: type not supported as a server-method parameter or result");
};

#define RPC_SIMPLE_CODEC(Type, ToExpr, FromFn)                                                      \
    template <>                                                                                     \
    struct JsonCodec<Type> {                                                                        \
        static boost::json::value To(const Type& x) { return ToExpr; }                              \
        static Type From(const boost::json::value& v) { return FromFn(v); }                         \
    }

RPC_SIMPLE_CODEC(std::string, boost::json::value(boost::json::string_view(x.data(), x.size())), StringFromJson);
RPC_SIMPLE_CODEC(std::int32_t, boost::json::value(static_cast<std::int64_t>(x)), Int32FromJson);
RPC_SIMPLE_CODEC(std::int64_t, boost::json::value(x), Int64FromJson);
RPC_SIMPLE_CODEC(bool, boost::json::value(x), BoolFromJson);
RPC_SIMPLE_CODEC(double, boost::json::value(x), DoubleFromJson);
RPC_SIMPLE_CODEC(rtl::Currency, CurrencyToJson(x), CurrencyFromJson);
RPC_SIMPLE_CODEC(rtl::TDateTime, DateTimeToJson(x), DateTimeFromJson);
RPC_SIMPLE_CODEC(rtl::TBytes, BytesToJson(x), BytesFromJson);
RPC_SIMPLE_CODEC(rtl::Variant, VariantToJson(x), VariantFromJson);
RPC_SIMPLE_CODEC(boost::json::value, x, ValueFromJson);
RPC_SIMPLE_CODEC(boost::json::object, boost::json::value(x), ObjectFromJson);
RPC_SIMPLE_CODEC(boost::json::array, boost::json::value(x), ArrayFromJson);

#undef RPC_SIMPLE_CODEC

// An input of a call through its codec: a byte-array marker of the request goes straight to bytes
// (or a variant of them); any other value holding markers is given back its arrays first.
template <class T>
T FromInput(const boost::json::value& v, const std::vector<rtl::TBytes>* bytes)
{
    if (bytes) {
        if constexpr (std::is_same_v<T, rtl::TBytes>) {
            if (const rtl::TBytes* b = RequestBytesOf(v, *bytes))
                return *b;
        } else if constexpr (std::is_same_v<T, rtl::Variant>) {
            if (const rtl::TBytes* b = RequestBytesOf(v, *bytes))
                return rtl::Variant(*b);
        }
        if (HoldsRequestBytes(v))
            return JsonCodec<T>::From(WithRequestBytes(v, *bytes));
    }
    return JsonCodec<T>::From(v);
}

// A result through its codec, its own bytes moved into the answer rather than copied.
template <class T>
boost::json::value ToAnswer(T&& x)
{
    using V = std::remove_cvref_t<T>;
    if constexpr (!std::is_lvalue_reference_v<T> && (std::is_same_v<V, rtl::TBytes> || std::is_same_v<V, rtl::Variant>)) {
        if constexpr (std::is_same_v<V, rtl::TBytes>)
            return BytesToJson(std::move(x));
        else
            return VariantToJson(std::move(x));
    } else {
        return JsonCodec<V>::To(x);
    }
}

template <class T>
struct JsonCodec<std::shared_ptr<T>, std::enable_if_t<json::TransferObject<T>>> {
    static boost::json::value To(const std::shared_ptr<T>& x) { return json::Marshal<T>(x); }
    static std::shared_ptr<T> From(const boost::json::value& v) { return json::Unmarshal<T>(StructuredFromJson(v)); }
};

// A result handed over as an owned object goes out in the same object form; it is never an input.
template <class T>
struct JsonCodec<std::unique_ptr<T>, std::enable_if_t<json::TransferObject<T>>> {
    static boost::json::value To(const std::unique_ptr<T>& x)
    {
        return json::Marshal<T>(std::shared_ptr<T>(std::shared_ptr<T>(), x.get())); // not owning
    }
};

} // namespace rpc
