#pragma once
// TZuBaseObject: base of the transfer objects that travel as JSON between the point of sale and
// the server. It adds no field; its two class methods convert an object of any transfer class to
// and from the JSON object form, the absent object and JSON null standing for each other.
//
// Callers include platform/json/Marshal.h for boost::json::value; the conversions of each class are
// instantiated in that class's unit.
#include "platform/json/Transfer.h"

#include <memory>

class TZuBaseObject {
public:
    TZuBaseObject() = default;
    TZuBaseObject(const TZuBaseObject&) = default;
    TZuBaseObject(TZuBaseObject&&) = default;
    TZuBaseObject& operator=(const TZuBaseObject&) = default;
    TZuBaseObject& operator=(TZuBaseObject&&) = default;
    virtual ~TZuBaseObject() = default;

    // The object's JSON value (JSON null for no object); the object stays the caller's.
    template <class T>
    static auto ObjetoParaJSON(const std::shared_ptr<T>& obj) -> decltype(json::Marshal(obj))
    {
        return json::Marshal(obj);
    }

    // A new object of the class named in the value's "type", which must be T or derived from it,
    // owned by the caller; nullptr for JSON null, answered before any unmarshaller is made. A value
    // that does not describe a T raises the unmarshaller's error (EInvalidCast for an object of
    // another class, EConversionError for anything else), never an object of another class.
    template <class T> static std::shared_ptr<T> JSONParaObjeto(const boost::json::value& data)
    {
        if (EhNulo(data)) return nullptr;
        return json::Unmarshal<T>(data);
    }

    // Whether the value is JSON null (here, so that this header needs only the JSON declarations).
    static bool EhNulo(const boost::json::value& data);

    JSON_TRANSFER_CLASS(TZuBaseObject, "uBaseObject", (), (), (), ())
};
