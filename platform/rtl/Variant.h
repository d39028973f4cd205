#pragma once
// Variant: the runtime's dynamic value (unassigned, null, boolean, 32/64-bit integers, double,
// currency, text, date-time, byte array). A data packet travels as a byte array (the OleVariant
// VT_ARRAY|VT_UI1 form). Conversions follow the runtime's rules and use the process-wide format
// settings: Variant(12.5).AsString() is "12,5" under a decimal comma. Texts convert to numbers by
// the StrToInt/StrToFloat rules. An impossible conversion, a text that is not a number among them,
// raises EVariantTypeCastError ("Could not convert variant of type (UnicodeString) into type
// (Integer)"); a value outside the target's range raises EVariantOverflowError. A variant array
// (VarArrayOf) holds other variants: owner data and packed parameters of the provider calls.
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rtl {

using TBytes = std::vector<std::uint8_t>;

enum class TVarType {
    varEmpty, varNull, varBoolean, varInteger, varInt64, varDouble, varCurrency, varString, varDate, varBytes, varArray
};

class Variant;

// The elements of a variant array, shared between copies (an array is never changed in place).
struct VarArrayItems {
    std::shared_ptr<const std::vector<Variant>> Items;
};

struct NullTag {
    friend bool operator==(NullTag, NullTag) = default;
};

class Variant {
public:
    Variant() = default; // unassigned
    Variant(NullTag) : v_(NullTag{}) {}
    Variant(bool b) : v_(b) {}
    Variant(int i) : v_(static_cast<std::int32_t>(i)) {}
    Variant(long i) : v_(static_cast<std::int64_t>(i)) {}
    Variant(long long i) : v_(static_cast<std::int64_t>(i)) {}
    Variant(unsigned u) : v_(static_cast<std::int64_t>(u)) {}
    Variant(unsigned long u) : v_(static_cast<std::int64_t>(u)) {}
    Variant(unsigned long long u) : v_(static_cast<std::int64_t>(u)) {}
    Variant(double d) : v_(d) {}
    Variant(Currency c) : v_(c) {}
    Variant(TDateTime d) : v_(d) {}
    Variant(std::string s) : v_(std::move(s)) {}
    Variant(const char* s) : v_(std::string(s)) {}
    Variant(std::string_view s) : v_(std::string(s)) {}
    Variant(TBytes b) : v_(std::move(b)) {}
    explicit Variant(std::vector<Variant> items);

    TVarType VarType() const { return static_cast<TVarType>(v_.index()); }
    bool IsEmpty() const { return VarType() == TVarType::varEmpty; }
    bool IsNull() const { return VarType() == TVarType::varNull; }
    bool IsEmptyOrNull() const { return IsEmpty() || IsNull(); }
    bool IsArray() const { return VarType() == TVarType::varBytes; } // a byte array (a data packet)
    bool IsVarArray() const { return VarType() == TVarType::varArray; }
    // The runtime's type name of the current kind (for error texts): "Empty", "Null", "Boolean",
    // "Integer", "Int64", "Double", "Currency", "UnicodeString", "Date", "Array Byte", "Array Variant".
    const char* TypeName() const;

    // Conversions. Null/unassigned: AsString gives "" (VarToStr); the numeric, boolean and date
    // conversions of a null raise EVariantTypeCastError, those of an unassigned give 0/false.
    std::string AsString() const;
    std::int32_t AsInteger() const;
    std::int64_t AsInt64() const;
    double AsFloat() const;
    long double AsExtended() const;
    Currency AsCurrency() const;
    bool AsBoolean() const;
    TDateTime AsDateTime() const;
    const TBytes& AsBytes() const; // EVariantTypeCastError unless it holds bytes
    TBytes TakeBytes();            // moves the bytes out (same check)
    // The elements of a variant array; EVariantTypeCastError for any other kind.
    const std::vector<Variant>& Elements() const;

    // Direct access for code that already knows the kind.
    template <class T> const T* Get() const { return std::get_if<T>(&v_); }

    // Equality as the runtime's `=` on variants of comparable kinds (numbers with numbers, texts
    // case-sensitively, arrays element by element); null equals null only.
    friend bool operator==(const Variant& a, const Variant& b);

private:
    std::variant<std::monostate, NullTag, bool, std::int32_t, std::int64_t, double, Currency, std::string, TDateTime,
                 TBytes, VarArrayItems>
        v_;
};

inline const Variant Null{NullTag{}};
inline const Variant Unassigned{};

// A variant array of the values given (VarArrayOf([a, b])).
Variant VarArrayOf(std::vector<Variant> items);
// True for a variant array and for a byte array, as the runtime's VarIsArray.
bool VarIsArray(const Variant& v);

// VarToStr: "" for null and unassigned, else AsString.
std::string VarToStr(const Variant& v);
bool VarIsNull(const Variant& v);
bool VarIsEmpty(const Variant& v);
bool VarIsClear(const Variant& v);

} // namespace rtl
