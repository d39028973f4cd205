#pragma once
// Object marshalling in the platform's JSON object form ({"type","id","fields"}, "ref" for an object
// met again). Transfer classes declare their fields once with Boost.Describe; nested objects are held
// by std::shared_ptr and shared.
#include <boost/describe.hpp>
#include <boost/json/value.hpp>

#include <memory>

namespace json {

// A class whose fields are described (BOOST_DESCRIBE_CLASS / BOOST_DESCRIBE_STRUCT).
template <class T>
concept TransferObject = boost::describe::has_describe_members<T>::value;

// null for no object; otherwise the object form.
template <TransferObject T> boost::json::value Marshal(const std::shared_ptr<T>& obj);
// nullptr for null; raises rtl::Exception with the unmarshaller's message on a value that does not fit.
template <TransferObject T> std::shared_ptr<T> Unmarshal(const boost::json::value& v);

} // namespace json
