/*
 * Turns trees of transfer objects into JSON values and back. Marshal runs WriteObject, which
 * writes the fields through a table built for the class; WriteValue picks the form by field type
 * and returns to WriteObject for nested objects. Unmarshal mirrors this through ReadObject,
 * ReadFields and ReadValue, so a new field type needs a branch on both sides. Writer numbers
 * objects by address and Reader keeps them by number, which is how shared and circular references
 * survive. Where an object's class differs from its slot's, the registry supplies the functions,
 * so subclasses must be registered before they are met.
 */
#pragma once
// The marshaller and unmarshaller templates. Include this header only in the .cpp of a unit of
// transfer classes, which instantiates them once per class:
//
//   JSON_INSTANTIATE(TSessao)
//
// That also registers the class by its "type" name, so that a slot may hold an object of a
// subclass and a value naming another known class is refused as such.
//
// The writer pushes straight onto a boost::json::value_stack (no intermediate values, no text
// built per field); the reader walks the members of "fields" in the order they come (so that a
// "ref" always follows the object it points to) and finds each field through a per-class table.
#include "platform/json/Marshal.h"
#include "platform/json/Owned.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringBuilder.h"
#include "platform/rtl/Variant.h"

#include <boost/describe/bases.hpp>
#include <boost/describe/enum_to_string.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/describe/members.hpp>
#include <boost/describe/modifiers.hpp>
#include <boost/json/monotonic_resource.hpp>
#include <boost/json/value.hpp>
#include <boost/json/value_stack.hpp>
#include <boost/mp11/algorithm.hpp>
#include <boost/unordered/unordered_flat_map.hpp>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace json::detail {

class Writer;
class Reader;

// Run-time description of a transfer class, for what the static type does not settle: a slot that
// holds an object of a subclass, a "type" naming another class, a "ref" to an object of a subclass.
struct ClassInfo {
    std::string_view name;
    const std::type_info* type;
    const ClassInfo* parent;      // nearest base that is a transfer class, or nullptr
    // A base may lie at another address than the object that contains it, so a pointer has to be
    // converted one class at a time.
    void* (*toParent)(void*);     // an object pointer of this class as a pointer to its parent
    // The pointer must be the address of an object of exactly this class, not of one of its bases;
    // it is cast back without a check.
    void (*writeFields)(Writer&, const void*);
    // The pointer returned is to an object of this class; Upcast turns it into the type of the
    // slot.
    std::shared_ptr<void> (*read)(Reader&, const boost::json::object& form); // creates and fills
};

// The registry (filled at start-up by JSON_INSTANTIATE, read-only afterwards).
void RegisterClass(const ClassInfo& info);
const ClassInfo* FindClass(std::string_view name);
const ClassInfo* FindClass(const std::type_info& type);

// Where a value was met, for the error texts.
struct Ctx {
    // Both are views: the names must outlive the context, which is made for one read and not kept.
    std::string_view field;
    std::string_view owner;
};

// [[noreturn]] matters to the callers: they go on to use the value after a failed check without an
// else branch.
[[noreturn]] void FailNotObject(std::string_view typeName);
[[noreturn]] void FailUnknownType(std::string_view typeName);
[[noreturn]] void FailInvalidCast();
[[noreturn]] void FailReference(const boost::json::value& ref);
[[noreturn]] void FailField(const Ctx& ctx);
[[noreturn]] void FailEnumValue(long long value, const Ctx& ctx);
[[noreturn]] void FailUnregistered(const std::type_info& type);

// A text builder travels as the runtime's object System.SysUtils.TStringBuilder, through its fields:
// "FData" (the buffer, its first FLength UTF-16 units being the text; a string, or in older runtimes an
// array of one-character strings), "FLength" and "FMaxCapacity". It is written in the string form,
// with a buffer as long as the text; a plain string or null is read too.
void WriteStringBuilder(Writer& w, const rtl::TStringBuilder& builder);
void ReadStringBuilder(const boost::json::value& v, rtl::TStringBuilder& out, const Ctx& ctx);

// Takes in private, protected and inherited members, as long as they are described. The order of
// this list is the order of the fields written.
template <class T>
using Members = boost::describe::describe_members<
    T, boost::describe::mod_public | boost::describe::mod_protected | boost::describe::mod_private |
           boost::describe::mod_inherited>;

// Tests whether the class has a member JsonIsList; its value is not looked at.
template <class T> constexpr bool IsList = requires { T::JsonIsList; };
template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T> struct IsOwned : std::false_type {};
template <class T> struct IsOwned<Owned<T>> : std::true_type {};
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsStdArray : std::false_type {};
template <class T, std::size_t N> struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T> constexpr bool AlwaysFalse = false;

// ---- class descriptions ---------------------------------------------------------------------

template <class D> using IsTransferBase = std::bool_constant<TransferObject<typename D::type>>;
// Public bases alone are considered, and those that are not transfer classes are dropped.
template <class T>
using TransferBases = boost::mp11::mp_copy_if<boost::describe::describe_bases<T, boost::describe::mod_public>, IsTransferBase>;

template <class T> const ClassInfo& Info();
template <class T> void WriteFields(Writer& w, const T& obj);
template <class T> void ReadFields(Reader& r, T& obj, const boost::json::object& fields);
template <class T> std::shared_ptr<void> ReadErased(Reader& r, const boost::json::object& form);

// The parent is the first transfer base. Any further one is outside the chain that DerivesFrom and
// Upcast follow.
template <class T> const ClassInfo* ParentInfo()
{
    if constexpr (boost::mp11::mp_empty<TransferBases<T>>::value)
        return nullptr;
    else
        return &Info<typename boost::mp11::mp_front<TransferBases<T>>::type>();
}

template <class T> void* ToParent(void* p)
{
    if constexpr (boost::mp11::mp_empty<TransferBases<T>>::value)
        return p;
    else
        return static_cast<typename boost::mp11::mp_front<TransferBases<T>>::type*>(static_cast<T*>(p));
}

template <class T> void WriteFieldsErased(Writer& w, const void* obj) { WriteFields(w, *static_cast<const T*>(obj)); }

// There is one description per class, and its address serves as the class's identity: the code
// below compares ClassInfo pointers, not names. Building it builds the parent's description first.
template <class T> const ClassInfo& Info()
{
    static const ClassInfo info{T::JsonTypeName(), &typeid(T),       ParentInfo<T>(),
                                &ToParent<T>,      &WriteFieldsErased<T>, &ReadErased<T>};
    return info;
}

// The result carries no information; it lets a static variable's initialiser make the call at
// start-up.
template <class T> bool Register()
{
    RegisterClass(Info<T>());
    return true;
}

// A class counts as derived from itself; a null `cls` gives false.
inline bool DerivesFrom(const ClassInfo* cls, const ClassInfo* base)
{
    for (; cls; cls = cls->parent)
        if (cls == base)
            return true;
    return false;
}

// An object of class cls as a T (T being cls or one of its transfer bases); nullptr when not.
template <class T> std::shared_ptr<T> Upcast(const std::shared_ptr<void>& obj, const ClassInfo* cls)
{
    const ClassInfo* target = &Info<T>();
    // `p` and `cls` move together: toParent expects a pointer to the class it belongs to. From C
    // with parent B and grandparent A, reaching A takes two steps.
    void* p = obj.get();
    for (; cls && cls != target; cls = cls->parent)
        p = cls->toParent(p);
    if (!cls)
        return nullptr;
    // The aliasing constructor: the result points at the T part but shares ownership of the whole
    // object, which is destroyed as the class it was created as.
    return std::shared_ptr<T>(obj, static_cast<T*>(p));
}

// ---- writer ---------------------------------------------------------------------------------

class Writer {
public:
    // The stack works in temp_ first and goes to the heap when that is full. reset() then names
    // the storage for the finished value, which is a separate matter from the working memory.
    explicit Writer(boost::json::storage_ptr sp) : stack_(boost::json::storage_ptr(), temp_, sizeof temp_)
    {
        stack_.reset(std::move(sp));
    }
    // The stack holds a pointer into temp_, so a copy would work in another writer's buffer.
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    boost::json::value_stack& Stack() { return stack_; }
    // Call it once, when pushing has left exactly one value on the stack.
    boost::json::value Release() { return stack_.release(); }

    // The "id" of an object already written in this value, or 0.
    std::int64_t Seen(const void* obj) const
    {
        // While many_ is empty, the objects met so far are all in the first few_ places of first_.
        // Numbers start at 1, which leaves 0 free to mean "not seen".
        if (many_.empty()) {
            for (std::size_t i = 0; i < few_; ++i)
                if (first_[i].first == obj)
                    return first_[i].second;
            return 0;
        }
        auto it = many_.find(obj);
        return it == many_.end() ? 0 : it->second;
    }
    // Gives the object the next "id".
    std::int64_t Remember(const void* obj)
    {
        std::int64_t id = ++lastId_;
        // Up to 16 objects are searched in a small array. The 17th copies them into the map, and
        // since that is no longer empty, later objects go there directly.
        if (many_.empty() && few_ < first_.size()) {
            first_[few_++] = {obj, id};
        } else {
            if (many_.empty())
                many_.insert(first_.begin(), first_.end());
            many_.emplace(obj, id);
        }
        return id;
    }

private:
    // Declared before stack_, so it exists when the stack is built and outlasts it on destruction.
    alignas(std::max_align_t) unsigned char temp_[8192];
    boost::json::value_stack stack_;
    std::int64_t lastId_ = 0;
    std::array<std::pair<const void*, std::int64_t>, 16> first_{};
    std::size_t few_ = 0;
    boost::unordered_flat_map<const void*, std::int64_t> many_;
};

template <class T> void WriteValue(Writer& w, const T& v);

template <class T> void WriteObject(Writer& w, const T* obj)
{
    static_assert(TransferObject<T>, "a nested object slot must hold a transfer class");
    auto& st = w.Stack();
    if (!obj) {
        st.push_null();
        return;
    }
    const ClassInfo* cls = &Info<T>();
    const void* self = obj;
    if constexpr (std::is_polymorphic_v<T>) {
        // The object may be of a subclass of the slot's type. Only a polymorphic type can tell; an
        // object in a slot of any other type is written as the slot's class.
        if (typeid(*obj) != typeid(T)) {
            cls = FindClass(typeid(*obj));
            if (!cls)
                FailUnregistered(typeid(*obj));
            // Gives the address of the complete object. writeFields needs that address, and it
            // also makes an object met through a base slot and through its own slot count as the
            // same one.
            self = dynamic_cast<const void*>(obj);
        }
    }
    // Already written, or still being written further up: a reference of two members takes the
    // place of the fields.
    if (std::int64_t ref = w.Seen(self)) {
        st.push_key("type");
        st.push_string(cls->name);
        st.push_key("ref");
        st.push_int64(ref);
        st.push_object(2);
        return;
    }
    // The number is given before the fields are written. An object that leads back to itself is
    // then found by Seen and ends as a "ref"; otherwise the recursion would not stop. It also
    // gives an owner a lower number than the objects first met inside it.
    std::int64_t id = w.Remember(self);
    st.push_key("type");
    st.push_string(cls->name);
    st.push_key("id");
    st.push_int64(id);
    st.push_key("fields");
    // The static type is known here, so its fields are written directly; a subclass goes through
    // the function in its description.
    if (cls == &Info<T>())
        WriteFields(w, *obj);
    else
        cls->writeFields(w, self);
    st.push_object(3);
}

// Currency and dates are written as bare numbers, so their type does not survive: ToVariant reads
// them back as a double or an integer.
inline void WriteVariant(Writer& w, const rtl::Variant& v)
{
    auto& st = w.Stack();
    switch (v.VarType()) {
    case rtl::TVarType::varEmpty:
    case rtl::TVarType::varNull: st.push_null(); break;
    case rtl::TVarType::varBoolean: st.push_bool(*v.Get<bool>()); break;
    case rtl::TVarType::varInteger: st.push_int64(*v.Get<std::int32_t>()); break;
    case rtl::TVarType::varInt64: st.push_int64(*v.Get<std::int64_t>()); break;
    case rtl::TVarType::varDouble: st.push_double(*v.Get<double>()); break;
    case rtl::TVarType::varCurrency: st.push_double(v.Get<rtl::Currency>()->ToDouble()); break;
    case rtl::TVarType::varString: st.push_string(*v.Get<std::string>()); break;
    case rtl::TVarType::varDate: st.push_double(v.Get<rtl::TDateTime>()->Value); break;
    case rtl::TVarType::varBytes: {
        // A data packet: the array of byte numbers of the OleVariant byte array.
        const auto& bytes = *v.Get<rtl::TBytes>();
        // The elements are pushed one by one and push_array folds that many; an empty packet
        // pushes nothing and becomes [].
        for (std::uint8_t b : bytes)
            st.push_int64(b);
        st.push_array(bytes.size());
        break;
    }
    case rtl::TVarType::varArray:
        // Elements are variants themselves and may nest. On the way back, ToVariant accepts an
        // array only when it consists of byte numbers.
        for (const rtl::Variant& e : v.Elements())
            WriteVariant(w, e);
        st.push_array(v.Elements().size());
        break;
    }
}

template <class T> void WriteValue(Writer& w, const T& v)
{
    auto& st = w.Stack();
    // bool is an integral type too, so it must be tested before the integer branches or it would
    // be written as 0 or 1.
    if constexpr (std::is_same_v<T, bool>) {
        st.push_bool(v);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        st.push_int64(v);
    } else if constexpr (std::is_integral_v<T>) {
        st.push_uint64(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        st.push_double(static_cast<double>(v));
    } else if constexpr (std::is_same_v<T, rtl::Currency>) {
        st.push_double(v.ToDouble());
    } else if constexpr (std::is_same_v<T, rtl::TDateTime>) {
        st.push_double(v.Value);
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(boost::describe::has_describe_enumerators<T>::value, "describe the enumeration");
        // Gives nullptr for a value that has no described enumerator, such as a number cast to the
        // enumeration. That fails instead of writing a text the reader could not match.
        const char* name = boost::describe::enum_to_string(v, nullptr);
        if (!name)
            FailEnumValue(static_cast<long long>(v), Ctx{});
        st.push_string(name);
    } else if constexpr (std::is_same_v<T, std::string>) {
        st.push_string(v);
    } else if constexpr (std::is_same_v<T, rtl::Variant>) {
        WriteVariant(w, v);
    } else if constexpr (std::is_same_v<T, rtl::TStringBuilder>) {
        WriteStringBuilder(w, v);
    } else if constexpr (IsSharedPtr<T>::value || IsOwned<T>::value) {
        WriteObject(w, v.get());
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
        for (const auto& e : v)
            WriteValue(w, e);
        st.push_array(v.size());
    } else if constexpr (boost::describe::has_describe_members<T>::value) {
        // A record: the array of its field values.
        boost::mp11::mp_for_each<Members<T>>([&](auto D) { WriteValue(w, v.*D.pointer); });
        // A record has no names in the JSON, so the order of its members is the format. The reader
        // demands the same count, and adding a member makes records written before unreadable.
        st.push_array(boost::mp11::mp_size<Members<T>>::value);
    } else {
        static_assert(AlwaysFalse<T>, "no JSON form for this field type");
    }
}

// The count travels as the one element of "FListHelper", and "FItems" shows the capacity. A list
// with 2 items and capacity 4 gives [2] and [a, b, null, null].
template <class L> void WriteListFields(Writer& w, const L& list)
{
    auto& st = w.Stack();
    st.push_key("FListHelper");
    st.push_int64(list.Count());
    st.push_array(1);
    st.push_key("FItems");
    for (const auto& item : list.Items())
        WriteObject(w, item.get());
    for (std::int32_t i = list.Count(); i < list.Capacity(); ++i)
        st.push_null();
    // Must equal the number of values pushed. When the capacity is below the count, the padding
    // loop does not run and the count alone is right.
    st.push_array(static_cast<std::size_t>(std::max(list.Capacity(), list.Count())));
    std::size_t n = 2;
    // Compiled in only for list types that have this member; `n` then rises to 3 to match the
    // pairs pushed.
    if constexpr (requires { list.OwnsObjects; }) {
        st.push_key("FOwnsObjects");
        st.push_bool(list.OwnsObjects);
        ++n;
    }
    st.push_object(n);
}


// ---- reader ---------------------------------------------------------------------------------

class Reader {
public:
    struct Entry {
        // Points to the object as the class in `cls`. The two belong together, since Upcast starts
        // its walk from that class.
        std::shared_ptr<void> obj;
        const ClassInfo* cls;
    };

    // Keeps a new object under the "id" of its form, for the "ref"s that follow.
    void Remember(const boost::json::object& form, std::shared_ptr<void> obj, const ClassInfo& cls)
    {
        // A form without an "id", or with one that is not an integer in the int64 range, is still
        // read; it just cannot be referred to. An "id" that comes twice replaces the earlier
        // entry.
        const boost::json::value* id = form.if_contains("id");
        if (!id)
            return;
        if (id->is_int64())
            ids_[id->get_int64()] = Entry{std::move(obj), &cls};
        else if (id->is_uint64() && id->get_uint64() <= static_cast<std::uint64_t>(INT64_MAX))
            ids_[static_cast<std::int64_t>(id->get_uint64())] = Entry{std::move(obj), &cls};
    }
    // The pointer leads into the map and is good only until the next Remember, which may move the
    // entries.
    const Entry* Find(const boost::json::value& ref) const
    {
        std::int64_t id;
        // The same number may arrive signed or unsigned, depending on how the value was made; both
        // lead to the same key.
        if (ref.is_int64())
            id = ref.get_int64();
        else if (ref.is_uint64() && ref.get_uint64() <= static_cast<std::uint64_t>(INT64_MAX))
            id = static_cast<std::int64_t>(ref.get_uint64());
        else
            return nullptr;
        auto it = ids_.find(id);
        return it == ids_.end() ? nullptr : &it->second;
    }

private:
    boost::unordered_flat_map<std::int64_t, Entry> ids_;
};

// The reference points into `form` and lives no longer than it does.
inline const boost::json::object& FieldsOf(const boost::json::object& form, std::string_view typeName)
{
    const boost::json::value* fields = form.if_contains("fields");
    if (!fields || !fields->is_object())
        FailNotObject(typeName);
    return fields->get_object();
}

// The order of the tests matters: null is an empty slot, "type" must be present even beside a
// "ref", and a "ref" wins over any fields. After that the slot's own class is tried before the
// registry is searched.
template <class T> std::shared_ptr<T> ReadObject(Reader& r, const boost::json::value& v)
{
    static_assert(TransferObject<T>, "a nested object slot must hold a transfer class");
    const ClassInfo& mine = Info<T>();
    if (v.is_null())
        return nullptr;
    const boost::json::object* form = v.if_object();
    if (!form)
        FailNotObject(mine.name);
    const boost::json::value* type = form->if_contains("type");
    if (!type || !type->is_string())
        FailNotObject(mine.name);
    if (const boost::json::value* ref = form->if_contains("ref")) {
        // An object must have been read before a reference to it. What decides is the class it was
        // read as; the "type" text beside the "ref" is not compared.
        const Reader::Entry* e = r.Find(*ref);
        if (!e)
            FailReference(*ref);
        auto obj = Upcast<T>(e->obj, e->cls);
        if (!obj)
            FailInvalidCast();
        return obj;
    }
    const boost::json::string& typeName = type->get_string();
    if (typeName == mine.name) {
        const boost::json::object& fields = FieldsOf(*form, mine.name);
        auto obj = std::make_shared<T>();
        // Stored before its fields are read, so that a reference from inside the object back to
        // itself is found.
        r.Remember(*form, obj, mine);
        ReadFields(r, *obj, fields);
        return obj;
    }
    const ClassInfo* cls = FindClass(typeName);
    // Two different failures: a name nobody registered cannot be instantiated, while a registered
    // class that does not fit the slot is an invalid cast. Both are settled before an object is
    // created.
    if (!cls)
        FailUnknownType(typeName);
    if (!DerivesFrom(cls, &mine))
        FailInvalidCast();
    // The class's own function creates and fills the object, and Upcast then moves the pointer to
    // its T part.
    return Upcast<T>(cls->read(r, *form), cls);
}

// The counterpart of the direct path in ReadObject, reached through ClassInfo. Converted to
// shared_ptr<void>, the pointer still destroys the object as a T.
template <class T> std::shared_ptr<void> ReadErased(Reader& r, const boost::json::object& form)
{
    const boost::json::object& fields = FieldsOf(form, Info<T>().name);
    auto obj = std::make_shared<T>();
    r.Remember(form, obj, Info<T>());
    ReadFields(r, *obj, fields);
    return obj;
}

// Callers must check is_number() first, because the default case takes for granted that a double
// is left. Integers beyond 2^53 may be rounded.
inline double NumberAsDouble(const boost::json::value& v)
{
    switch (v.kind()) {
    case boost::json::kind::int64: return static_cast<double>(v.get_int64());
    case boost::json::kind::uint64: return static_cast<double>(v.get_uint64());
    default: return v.get_double();
    }
}

// Returns false and leaves `out` alone when the value does not fit: 300 is refused for a
// std::uint8_t, and so are -1 and "3".
template <class I> bool ToInteger(const boost::json::value& v, I& out)
{
    switch (v.kind()) {
    case boost::json::kind::int64:
        if (!std::in_range<I>(v.get_int64()))
            return false;
        out = static_cast<I>(v.get_int64());
        return true;
    case boost::json::kind::uint64:
        if (!std::in_range<I>(v.get_uint64()))
            return false;
        out = static_cast<I>(v.get_uint64());
        return true;
    case boost::json::kind::double_: {
        // 3.0 is accepted for an integer; 3.5 and out-of-range values are not.
        double d = v.get_double();
        // NaN fails the trunc comparison; infinities pass it and are stopped by the range. The
        // upper bound is excluded because 2^63 is no int64, while -2^63 is. Without the range test
        // the cast below would be undefined.
        if (!(std::trunc(d) == d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
            return false;
        auto i = static_cast<std::int64_t>(d);
        if (!std::in_range<I>(i))
            return false;
        out = static_cast<I>(i);
        return true;
    }
    default: return false;
    }
}

inline bool ToCurrency(const boost::json::value& v, rtl::Currency& out)
{
    // The largest whole amount that can be multiplied by the scale without overflow: with 10000,
    // that is 922337203685477.
    constexpr std::int64_t limit = INT64_MAX / rtl::Currency::Scale;
    switch (v.kind()) {
    case boost::json::kind::int64: {
        std::int64_t i = v.get_int64();
        if (i > limit || i < -limit)
            return false;
        out = rtl::Currency::FromRaw(i * rtl::Currency::Scale);
        return true;
    }
    case boost::json::kind::uint64:
        if (v.get_uint64() > static_cast<std::uint64_t>(limit))
            return false;
        out = rtl::Currency::FromRaw(static_cast<std::int64_t>(v.get_uint64()) * rtl::Currency::Scale);
        return true;
    case boost::json::kind::double_: {
        // Times 10000 in extended precision, ties to even, as the runtime stores a double (rint in
        // the default rounding mode; nearbyint would save and restore the FPU state each time).
        long double scaled = std::rint(static_cast<long double>(v.get_double()) * rtl::Currency::Scale);
        // Written as a negation so that NaN, for which both comparisons are false, is refused too.
        // As for the rounding above, 0.03125 scales to exactly 312.5 and is stored as 312, while
        // 0.09375 scales to 937.5 and is stored as 938.
        if (!(scaled >= -9223372036854775808.0L && scaled < 9223372036854775808.0L))
            return false;
        out = rtl::Currency::FromRaw(static_cast<std::int64_t>(scaled));
        return true;
    }
    default: return false;
    }
}

// The variant slots carry data packets and plain values; anything else becomes null.
inline void ToVariant(const boost::json::value& v, rtl::Variant& out)
{
    switch (v.kind()) {
    case boost::json::kind::bool_: out = rtl::Variant(v.get_bool()); return;
    case boost::json::kind::int64: {
        std::int64_t i = v.get_int64();
        // The smaller type is preferred: 5 becomes a 32-bit variant, 3000000000 a 64-bit one.
        if (std::in_range<std::int32_t>(i))
            out = rtl::Variant(static_cast<int>(i));
        else
            out = rtl::Variant(static_cast<long long>(i));
        return;
    }
    case boost::json::kind::uint64:
        // Above the int64 range a double is the nearest type left, and the last digits may be
        // lost.
        if (v.get_uint64() <= static_cast<std::uint64_t>(INT64_MAX))
            out = rtl::Variant(static_cast<long long>(v.get_uint64()));
        else
            out = rtl::Variant(static_cast<double>(v.get_uint64()));
        return;
    case boost::json::kind::double_: out = rtl::Variant(v.get_double()); return;
    case boost::json::kind::string: out = rtl::Variant(std::string(v.get_string())); return;
    case boost::json::kind::array: {
        const auto& a = v.get_array();
        rtl::TBytes bytes;
        bytes.reserve(a.size());
        for (const auto& e : a) {
            std::uint8_t b;
            // One element that is not a whole number from 0 to 255 makes the entire variant null:
            // [1, 2] is two bytes, [1, 300] is null. An empty array gives an empty packet.
            if (!ToInteger(e, b)) {
                out = rtl::Null;
                return;
            }
            bytes.push_back(b);
        }
        out = rtl::Variant(std::move(bytes));
        return;
    }
    default: out = rtl::Null; return;
    }
}

// Compares names exactly, including case, and leaves `out` alone when none matches. mp_for_each
// cannot stop early, so `found` turns the remaining rounds into no-ops.
template <class E> bool EnumFromName(std::string_view name, E& out)
{
    bool found = false;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto D) {
        if (!found && name == D.name) {
            found = true;
            out = D.value;
        }
    });
    return found;
}

// Its branches follow WriteValue's. Most refuse a value of the wrong kind through FailField, which
// throws and ends the whole read.
template <class T> void ReadValue(Reader& r, T& out, const boost::json::value& v, const Ctx& ctx)
{
    // Strict: 0 and 1 are not accepted for a bool. This must come before the integer branch, as
    // bool is an integral type too.
    if constexpr (std::is_same_v<T, bool>) {
        if (!v.is_bool())
            FailField(ctx);
        out = v.get_bool();
    } else if constexpr (std::is_integral_v<T>) {
        if (!ToInteger(v, out))
            FailField(ctx);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!v.is_number())
            FailField(ctx);
        out = static_cast<T>(NumberAsDouble(v));
    } else if constexpr (std::is_same_v<T, rtl::Currency>) {
        if (!ToCurrency(v, out))
            FailField(ctx);
    } else if constexpr (std::is_same_v<T, rtl::TDateTime>) {
        if (!v.is_number())
            FailField(ctx);
        out = rtl::TDateTime(NumberAsDouble(v));
    } else if constexpr (std::is_enum_v<T>) {
        const boost::json::string* s = v.if_string();
        if (!s || !EnumFromName(std::string_view(*s), out))
            FailField(ctx);
    } else if constexpr (std::is_same_v<T, std::string>) {
        const boost::json::string* s = v.if_string();
        if (!s)
            FailField(ctx);
        out.assign(s->data(), s->size());
    } else if constexpr (std::is_same_v<T, rtl::Variant>) {
        // This branch never fails: ToVariant turns what it cannot hold into null.
        ToVariant(v, out);
    } else if constexpr (std::is_same_v<T, rtl::TStringBuilder>) {
        ReadStringBuilder(v, out, ctx);
    } else if constexpr (IsSharedPtr<T>::value) {
        out = ReadObject<typename T::element_type>(r, v);
    } else if constexpr (IsOwned<T>::value) {
        // Unlike a shared_ptr slot, an Owned one must have an object, so null is an error here.
        if (v.is_null())
            FailField(ctx);
        out = ReadObject<typename T::element_type>(r, v);
    } else if constexpr (IsVector<T>::value) {
        const boost::json::array* a = v.if_array();
        if (!a)
            FailField(ctx);
        // Cleared before resizing, so that elements start from their default state and nothing of
        // the former contents shows through.
        out.clear();
        out.resize(a->size());
        for (std::size_t i = 0; i < a->size(); ++i)
            ReadValue(r, out[i], (*a)[i], ctx);
    } else if constexpr (IsStdArray<T>::value) {
        const boost::json::array* a = v.if_array();
        // The length is part of the type, so a shorter or longer array is refused, not padded or
        // cut.
        if (!a || a->size() != out.size())
            FailField(ctx);
        for (std::size_t i = 0; i < out.size(); ++i)
            ReadValue(r, out[i], (*a)[i], ctx);
    } else if constexpr (boost::describe::has_describe_members<T>::value) {
        const boost::json::array* a = v.if_array();
        if (!a || a->size() != boost::mp11::mp_size<Members<T>>::value)
            FailField(ctx);
        std::size_t i = 0;
        // Elements are matched to members by position; mp_for_each visits them in the order the
        // writer used.
        boost::mp11::mp_for_each<Members<T>>([&](auto D) { ReadValue(r, out.*D.pointer, (*a)[i++], ctx); });
    } else {
        static_assert(AlwaysFalse<T>, "no JSON form for this field type");
    }
}

// A data member pointer kept as plain bytes, so that one table entry type serves every field type.
struct MemberRef {
    alignas(std::max_align_t) unsigned char bytes[2 * sizeof(std::ptrdiff_t)];

    template <class T, class V> static MemberRef From(V T::*member)
    {
        // The size of a member pointer is up to the compiler; one that did not fit would stop the
        // build here instead of being cut.
        static_assert(sizeof member <= sizeof(bytes) && std::is_trivially_copyable_v<decltype(member)>);
        MemberRef ref{};
        std::memcpy(ref.bytes, &member, sizeof member);
        return ref;
    }
    // T and V must be those given to From, because the bytes carry no type. WriteMember and
    // ReadMember get theirs from the same table entry.
    template <class T, class V> V T::*As() const
    {
        V T::*member;
        std::memcpy(&member, bytes, sizeof member);
        return member;
    }
};

template <class P> struct MemberPointerTraits;
template <class V, class C> struct MemberPointerTraits<V C::*> {
    using type = V;
};
// D::pointer is a constant, so its const is removed first; otherwise the specialisation for V C::*
// would not match.
template <class D> using MemberType = typename MemberPointerTraits<std::remove_cv_t<decltype(D::pointer)>>::type;

// `obj` must be the address of a T, the class the table was built for, even when the member is
// inherited.
template <class T, class V> void WriteMember(Writer& w, const void* obj, const MemberRef& m)
{
    WriteValue(w, static_cast<const T*>(obj)->*(m.As<T, V>()));
}

template <class T, class V>
void ReadMember(Reader& r, void* obj, const boost::json::value& v, const MemberRef& m, const Ctx& ctx)
{
    ReadValue(r, static_cast<T*>(obj)->*(m.As<T, V>()), v, ctx);
}

// One field of a class with its writer and reader. The writer and reader are instantiated once per
// field type of a class, not once per field, and the table itself is one type for all classes, which
// keeps the units of transfer classes quick to compile.
struct FieldEntry {
    std::string_view name;
    void (*write)(Writer&, const void*, const MemberRef&);
    void (*read)(Reader&, void*, const boost::json::value&, const MemberRef&, const Ctx&);
    MemberRef member;
};

class FieldList {
public:
    explicit FieldList(std::vector<FieldEntry> entries) : entries_(std::move(entries)) {}

    const std::vector<FieldEntry>& Entries() const { return entries_; }

    // The members usually come in declaration order: look from the one after the last match.
    const FieldEntry* Find(std::string_view key, std::size_t& cursor) const
    {
        // With fields A, B, C, a match on A leaves the cursor at 1, so B is found at the first
        // comparison. The search wraps round, so any order works, only more slowly. An unknown key
        // costs a full round and leaves the cursor in place. In a class without fields the loop
        // does not run, so there is no division by zero.
        const std::size_t n = entries_.size();
        for (std::size_t k = 0; k < n; ++k) {
            std::size_t i = (cursor + k) % n;
            if (entries_[i].name == key) {
                cursor = i + 1;
                return &entries_[i];
            }
        }
        return nullptr;
    }

private:
    std::vector<FieldEntry> entries_;
};

// The argument is empty and serves only to deduce the descriptors D; the braces expand to one
// entry for each of them, in order.
template <class T, template <class...> class L, class... D> std::vector<FieldEntry> MakeFieldEntries(L<D...>)
{
    return {FieldEntry{D::name, &WriteMember<T, MemberType<D>>, &ReadMember<T, MemberType<D>>,
                       MemberRef::From<T, MemberType<D>>(D::pointer)}...};
}

// The fields of a class in declaration order, bases first.
template <class T> const FieldList& FieldsOf()
{
    // Built once per class at first use and shared by reading and writing.
    static const FieldList list(MakeFieldEntries<T>(Members<T>{}));
    return list;
}

template <class T> void WriteFields(Writer& w, const T& obj)
{
    if constexpr (IsList<T>) {
        WriteListFields(w, obj);
    } else {
        auto& st = w.Stack();
        const auto& entries = FieldsOf<T>().Entries();
        for (const auto& e : entries) {
            st.push_key(e.name);
            e.write(w, &obj, e.member);
        }
        // Each entry pushed one key and one value, so the number of entries is the number of pairs
        // to fold.
        st.push_object(entries.size());
    }
}

template <class L> void ReadListFields(Reader& r, L& list, const boost::json::object& fields)
{
    using Item = typename L::Item::element_type;
    const std::string_view owner = Info<L>().name;
    list.Clear();
    // -1 means that no count was given; all slots of "FItems" then become items.
    std::int64_t count = -1;
    if (const boost::json::value* helper = fields.if_contains("FListHelper")) {
        const boost::json::array* a = helper->if_array();
        if (!a || a->empty() || !ToInteger((*a)[0], count) || count < 0)
            FailField(Ctx{"FListHelper", owner});
    }
    // Without "FItems" the list stays empty, whatever the count says. A count above the number of
    // slots is cut to that number.
    if (const boost::json::value* items = fields.if_contains("FItems"); items && !items->is_null()) {
        const boost::json::array* a = items->if_array();
        if (!a)
            FailField(Ctx{"FItems", owner});
        // Every slot is read (an object beyond the count may be the target of a later "ref"),
        // only the first count become items.
        const std::size_t n = count < 0 ? a->size() : std::min<std::size_t>(static_cast<std::size_t>(count), a->size());
        for (std::size_t i = 0; i < a->size(); ++i) {
            auto item = ReadObject<Item>(r, (*a)[i]);
            if (i < n)
                list.Add(std::move(item));
        }
        // The slots stand for the capacity: a count of 2 with [a, b, null, null] gives 2 items and
        // capacity 4, as WriteListFields wrote it.
        list.SetCapacity(static_cast<std::int32_t>(std::min<std::size_t>(a->size(), INT32_MAX)));
    }
    if constexpr (requires { list.OwnsObjects; }) {
        if (const boost::json::value* owns = fields.if_contains("FOwnsObjects")) {
            if (!owns->is_bool())
                FailField(Ctx{"FOwnsObjects", owner});
            list.OwnsObjects = owns->get_bool();
        }
    }
}

template <class T> void ReadFields(Reader& r, T& obj, const boost::json::object& fields)
{
    if constexpr (IsList<T>) {
        ReadListFields(r, obj, fields);
    } else {
        const FieldList& list = FieldsOf<T>();
        const std::string_view owner = Info<T>().name;
        // Carried from member to member, it makes the search short when the fields come in
        // declaration order. A field with no member in the JSON keeps what the constructor of T
        // gave it.
        std::size_t cursor = 0;
        for (const auto& member : fields)
            if (const FieldEntry* e = list.Find(member.key(), cursor))
                e->read(r, &obj, member.value(), e->member, Ctx{e->name, owner});
        // Members without a field of this class are ignored.
    }
}

} // namespace json::detail

namespace json {

template <TransferObject T>
boost::json::value Marshal(const std::shared_ptr<T>& obj, boost::json::storage_ptr sp)
{
    // A null pointer becomes JSON null, still on the storage asked for.
    if (!obj)
        return boost::json::value(nullptr, std::move(sp));
    detail::Writer w(std::move(sp));
    detail::WriteObject(w, obj.get());
    return w.Release();
}

template <TransferObject T> boost::json::value Marshal(const std::shared_ptr<T>& obj)
{
    if (!obj)
        return nullptr;
    // The value shares ownership of the resource, so it may be returned freely. Moving it into a
    // value on other storage makes a copy, as Boost.JSON does between different resources.
    return Marshal(obj, boost::json::make_shared_resource<boost::json::monotonic_resource>());
}

template <TransferObject T> std::shared_ptr<T> Unmarshal(const boost::json::value& v)
{
    // A new reader for each call: numbers from one value mean nothing in the next.
    detail::Reader r;
    return detail::ReadObject<T>(r, v);
}

} // namespace json

// Two steps are needed because ## pastes its operands unexpanded; the outer macro lets __COUNTER__
// become a number first, which gives each registration variable its own name.
#define JSON_DETAIL_CAT2(a, b) a##b
#define JSON_DETAIL_CAT(a, b) JSON_DETAIL_CAT2(a, b)

// Instantiates Marshal and Unmarshal of a transfer class and registers it (at namespace scope of
// the class's .cpp, once per class).
#define JSON_INSTANTIATE(T)                                                                              \
    template boost::json::value json::Marshal<T>(const std::shared_ptr<T>&);                             \
    template boost::json::value json::Marshal<T>(const std::shared_ptr<T>&, boost::json::storage_ptr);   \
    template std::shared_ptr<T> json::Unmarshal<T>(const boost::json::value&);                           \
    [[maybe_unused]] static const bool JSON_DETAIL_CAT(jsonRegistered_, __COUNTER__) =                    \
        ::json::detail::Register<T>();
