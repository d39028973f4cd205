#pragma once
// Object marshalling in the platform's JSON object form ({"type","id","fields"}, "ref" for an object
// met again). Transfer classes declare their fields once with Boost.Describe (JSON_TRANSFER_CLASS,
// platform/json/Transfer.h); nested objects are held by std::shared_ptr and shared.
//
// Marshal and Unmarshal of a class are instantiated once, in the class's .cpp, with JSON_INSTANTIATE
// (platform/json/MarshalImpl.h); any code that includes this header calls them.
#include "platform/json/Transfer.h"

#include <boost/json/storage_ptr.hpp>
#include <boost/json/value.hpp>

#include <memory>
#include <cstdint>
#include <string>
#include <vector>

namespace json {

// Marshal(obj) builds the value on a fresh monotonic resource owned by the value (one bulk release);
// this overload builds it on the given storage.
template <TransferObject T> boost::json::value Marshal(const std::shared_ptr<T>& obj, boost::json::storage_ptr sp);

// JSON text of a value, compact. Floating-point numbers (amounts, day numbers) are written in plain
// decimal notation with a point, as short as reads back exactly (12.5, 43005.291666666664), not in
// the exponent form of boost::json::serialize (1.25E1); exponents only below 1e-6 or from 1e16 on.
// Non-finite numbers become null.
std::string Serialize(const boost::json::value& v);

// Byte arrays written straight into the text: a value holds, in place of a byte array, a marker
// (DeferredBytesMarker(i), a NaN with the index in its payload, which no computed number carries),
// and Serialize writes the i-th array of `deferred` there as its array of byte numbers. Written from
// the bytes, a data packet costs a fraction of a tree of numbers.
boost::json::value DeferredBytesMarker(std::size_t index);
std::string Serialize(const boost::json::value& v, const std::vector<std::vector<std::uint8_t>>& deferred);
// The same text appended to `out` (a buffer kept between answers); `deferred` may be null.
void SerializeTo(std::string& out, const boost::json::value& v,
                 const std::vector<std::vector<std::uint8_t>>* deferred = nullptr);
// The text of a byte array ("[150,25,224]"), appended to `out`.
void AppendByteArray(std::string& out, const std::vector<std::uint8_t>& bytes);
// The index a marker holds; false for any other value.
bool IsDeferredBytesMarker(const boost::json::value& v, std::size_t& index);

} // namespace json
