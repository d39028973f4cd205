#pragma once
// What a transfer class header needs: the declaration macros, the generic object lists, the
// marshalling entry points (declared only; they are instantiated in the class's .cpp with
// JSON_INSTANTIATE from platform/json/MarshalImpl.h) and the marshaller's exception classes.
//
// A transfer class declares its fields once, at the end of its body:
//
//   class TSessao {
//   public:
//       std::int32_t Usuario_Id{};
//       std::string Usuario_Login;
//       JSON_TRANSFER_CLASS(TSessao, "uTipo", (), (Usuario_Id, Usuario_Login), (), ())
//   };
//
// The JSON "type" is the unit name, a point and the class name ("uTipo.TSessao"); the members of
// "fields" are the declared field names, private ones included (FId ...). Nested objects are held by
// std::shared_ptr, so an object may sit in several slots and is freed with its last holder.
#include "platform/rtl/Exceptions.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <boost/describe/members.hpp>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace boost::json {
class value;
}

// Declares the class's qualified JSON name and its fields (Boost.Describe lists). Leaves the access
// at public.
#define JSON_TRANSFER_CLASS(C, Unit, Bases, Public, Protected, Private)                                   \
public:                                                                                                  \
    using JsonSelf = C;                                                                                  \
    static constexpr std::string_view JsonTypeName() { return Unit "." #C; }                             \
    BOOST_DESCRIBE_CLASS(C, Bases, Public, Protected, Private)

// Getter and setter of a property stored in the field F<Name>.
#define JSON_PROPERTY(Type, Name)                                                                        \
    const Type& Name() const { return F##Name; }                                                         \
    void Set##Name(Type value) { F##Name = std::move(value); }

// Getter and setter of a property stored in a field of another name.
#define JSON_PROPERTY_FIELD(Type, Name, Field)                                                           \
    const Type& Name() const { return Field; }                                                           \
    void Set##Name(Type value) { Field = std::move(value); }

namespace json {

// A class declared with JSON_TRANSFER_CLASS (its own declaration, not one inherited from a base).
template <class T>
concept TransferObject = boost::describe::has_describe_members<T>::value && requires { typename T::JsonSelf; } &&
                         std::is_same_v<typename T::JsonSelf, T>;

// null for no object; otherwise the object form.
template <TransferObject T> boost::json::value Marshal(const std::shared_ptr<T>& obj);
// nullptr for null; raises EConversionError (or EInvalidCast for an object of another class) with
// the unmarshaller's message on a value that does not fit.
template <TransferObject T> std::shared_ptr<T> Unmarshal(const boost::json::value& v);

// The unmarshaller's errors: a value that is not in the object form or does not fit a field, and
// an object of a class other than the one asked for.
class EConversionError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
    const char* ClassName() const override { return "EConversionError"; }
};
class EInvalidCast : public rtl::Exception {
public:
    using rtl::Exception::Exception;
    const char* ClassName() const override { return "EInvalidCast"; }
};
// The JSON library's own errors when a member is read by name: "Value '%s' not found", and a value
// that does not convert to the type asked for.
class EJSONException : public rtl::Exception {
public:
    using rtl::Exception::Exception;
    const char* ClassName() const override { return "EJSONException"; }
};

namespace detail {
// Qualified name of a generic list class: System.Generics.Collections.<List><<item type>>.
std::string GenericListName(std::string_view list, std::string_view item);
} // namespace detail

// The generic list of the runtime (System.Generics.Collections.TList<T>). Items are shared object
// references and may be empty. It travels through its own fields: "FListHelper" (a record holding
// only the count) and "FItems" (one element per allocated slot, null beyond the count); the
// capacity grows as the runtime's list grows it, so the JSON has the same slots.
template <class T>
class TList {
public:
    static constexpr bool JsonIsList = true;
    using Item = std::shared_ptr<T>;

    std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
    std::int32_t Capacity() const { return capacity_; }
    // An index outside 0 .. Count - 1 raises the runtime's list-index error.
    const Item& operator[](std::int32_t index) const { return items_[CheckedIndex(index)]; }
    Item& operator[](std::int32_t index) { return items_[CheckedIndex(index)]; }
    const std::vector<Item>& Items() const { return items_; }

    std::int32_t Add(Item item)
    {
        if (Count() == capacity_)
            Grow(Count() + 1);
        items_.push_back(std::move(item));
        return Count() - 1;
    }
    void Delete(std::int32_t index) { items_.erase(items_.begin() + CheckedIndex(index)); }
    void Clear()
    {
        items_.clear();
        capacity_ = 0;
    }
    // Used when a list is read back: keeps the slot count the sender had.
    void SetCapacity(std::int32_t capacity) { capacity_ = std::max(capacity, Count()); }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }

    using JsonSelf = TList;
    static std::string_view JsonTypeName()
    {
        static const std::string name = detail::GenericListName("TList", T::JsonTypeName());
        return name;
    }
    BOOST_DESCRIBE_CLASS(TList, (), (), (), ())

private:
    std::size_t CheckedIndex(std::int32_t index) const
    {
        if (index < 0 || index >= Count())
            throw rtl::EListError("List index out of bounds (" + std::to_string(index) + ")");
        return static_cast<std::size_t>(index);
    }
    // The runtime's growth: 4 at a time up to 8, 16 at a time up to 64, then by half.
    void Grow(std::int32_t needed)
    {
        std::int32_t c = capacity_;
        while (c < needed)
            c = c > 64 ? c * 3 / 2 : c > 8 ? c + 16 : c + 4;
        capacity_ = c;
    }

    std::vector<Item> items_;
    std::int32_t capacity_ = 0;
};

// System.Generics.Collections.TObjectList<T>: a TList that owns its items ("FOwnsObjects").
template <class T>
class TObjectList : public TList<T> {
public:
    bool OwnsObjects = true;

    using JsonSelf = TObjectList;
    static std::string_view JsonTypeName()
    {
        static const std::string name = detail::GenericListName("TObjectList", T::JsonTypeName());
        return name;
    }
    BOOST_DESCRIBE_CLASS(TObjectList, (TList<T>), (), (), ())
};

} // namespace json
