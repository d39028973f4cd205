#pragma once
// Server classes and their methods: the typed binding between a module class's member functions and
// the JSON of the wire. Each method is registered once, with its parameter names; its parameter and
// result types come from the member function's signature:
//
//   in    T or const T&          read from the request
//   var   T& (non-const)         read from the request and sent back
//   out   rpc::Out<T>&           sent back only
//   the function result          sent back last (none for void)
//
// The answer is [out and var values in declaration order…, result]. Supported T: see Convert.h.
//
//   auto& cls = rpc::TDSServerClass::Create<TSMEvento>(server, "DSCEvento", "TSMEvento");
//   cls.Method("Seccionamento_Id", &TSMEvento::Seccionamento_Id, {"Codigo"});
//
// Life cycle "Session": one module instance per session, created on the session's first call of the
// class (with that session as the calling session) and destroyed with the session.
//
// The server class of a module class derived from TDSServerModule also publishes the module's
// provider calls (AS_GetRecords, AS_ApplyUpdates …, ServerModule.h).
#include "platform/rpc/Convert.h"
#include "platform/rpc/ServerModule.h"

#include <boost/json/array.hpp>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace rpc {

class TDSServer;
class TDSSession;

enum class TDSParamDirection { In = 1, Out = 2, InOut = 3 };

// The wire type of a parameter or result, deduced from its C++ type at registration (Convert.h).
enum class TDSParamKind {
    None,       // the result of a void method
    String,     // std::string
    Int32,      // std::int32_t
    Int64,      // std::int64_t
    Bool,       // bool
    Double,     // double
    Currency,   // rtl::Currency
    DateTime,   // rtl::TDateTime
    Bytes,      // rtl::TBytes (a stream)
    Variant,    // rtl::Variant (a data packet or a simple value)
    JsonValue,  // boost::json::value
    JsonObject, // boost::json::object
    JsonArray,  // boost::json::array
    Object,     // std::shared_ptr<T> of a transfer object
};

struct TDSParamType {
    TDSParamKind Kind = TDSParamKind::None;
    std::string ClassName; // Object: the JSON type name of the class ("uTipo.TSessao"); "" otherwise
};

// "string", "int32" … as the registry is described to clients and tests.
constexpr const char* ParamKindName(TDSParamKind k)
{
    switch (k) {
    case TDSParamKind::None: return "void";
    case TDSParamKind::String: return "string";
    case TDSParamKind::Int32: return "int32";
    case TDSParamKind::Int64: return "int64";
    case TDSParamKind::Bool: return "bool";
    case TDSParamKind::Double: return "double";
    case TDSParamKind::Currency: return "currency";
    case TDSParamKind::DateTime: return "datetime";
    case TDSParamKind::Bytes: return "bytes";
    case TDSParamKind::Variant: return "variant";
    case TDSParamKind::JsonValue: return "json";
    case TDSParamKind::JsonObject: return "jsonobject";
    case TDSParamKind::JsonArray: return "jsonarray";
    case TDSParamKind::Object: return "object";
    }
    return "?";
}

struct TDSMethodParam {
    std::string Name;
    TDSParamDirection Direction;
    TDSParamType Type;
};

// One registered method. Invoke converts the inputs (in and var values in declaration order), runs
// the member function on `module` and returns the answer array. Conversion failures raise
// rtl::EConvertError; a wrong number of inputs raises rtl::Exception.
class TDSMethod {
public:
    using Invoker = std::function<boost::json::array(void* module, const boost::json::array& inputs)>;

    TDSMethod(std::string name, std::vector<TDSMethodParam> params, TDSParamType resultType, Invoker invoker)
        : name_(std::move(name)), params_(std::move(params)), resultType_(std::move(resultType)),
          invoker_(std::move(invoker))
    {
    }

    const std::string& Name() const { return name_; }
    const std::vector<TDSMethodParam>& Params() const { return params_; }
    bool HasResult() const { return resultType_.Kind != TDSParamKind::None; }
    const TDSParamType& ResultType() const { return resultType_; }
    std::size_t InputCount() const;
    boost::json::array Invoke(void* module, const boost::json::array& inputs) const { return invoker_(module, inputs); }

private:
    std::string name_;
    std::vector<TDSMethodParam> params_;
    TDSParamType resultType_;
    Invoker invoker_;
};

namespace detail {

// The wire type of a value type T (the codec's type, Convert.h).
template <class T>
TDSParamType ParamTypeOf()
{
    using K = TDSParamKind;
    if constexpr (std::is_void_v<T>) return {K::None, {}};
    else if constexpr (std::is_same_v<T, std::string>) return {K::String, {}};
    else if constexpr (std::is_same_v<T, std::int32_t>) return {K::Int32, {}};
    else if constexpr (std::is_same_v<T, std::int64_t>) return {K::Int64, {}};
    else if constexpr (std::is_same_v<T, bool>) return {K::Bool, {}};
    else if constexpr (std::is_same_v<T, double>) return {K::Double, {}};
    else if constexpr (std::is_same_v<T, rtl::Currency>) return {K::Currency, {}};
    else if constexpr (std::is_same_v<T, rtl::TDateTime>) return {K::DateTime, {}};
    else if constexpr (std::is_same_v<T, rtl::TBytes>) return {K::Bytes, {}};
    else if constexpr (std::is_same_v<T, rtl::Variant>) return {K::Variant, {}};
    else if constexpr (std::is_same_v<T, boost::json::value>) return {K::JsonValue, {}};
    else if constexpr (std::is_same_v<T, boost::json::object>) return {K::JsonObject, {}};
    else if constexpr (std::is_same_v<T, boost::json::array>) return {K::JsonArray, {}};
    else if constexpr (requires { T::element_type::JsonTypeName(); })
        return {K::Object, std::string(T::element_type::JsonTypeName())};
    else static_assert(sizeof(T) == 0, "rpc: no wire type for this parameter type");
}

template <class A>
struct ParamTraits {
    // by value or const&: in
    using Storage = std::remove_cvref_t<A>;
    using Value = Storage; // the type on the wire
    static constexpr TDSParamDirection Direction = TDSParamDirection::In;
};
template <class T>
struct ParamTraits<T&> {
    using Storage = T;
    using Value = T;
    static constexpr TDSParamDirection Direction = TDSParamDirection::InOut;
};
template <class T>
struct ParamTraits<const T&> {
    using Storage = T;
    using Value = T;
    static constexpr TDSParamDirection Direction = TDSParamDirection::In;
};
template <class T>
struct ParamTraits<Out<T>&> {
    using Storage = Out<T>;
    using Value = T;
    static constexpr TDSParamDirection Direction = TDSParamDirection::Out;
};
template <class T>
struct ParamTraits<Out<T>> {
    static_assert(sizeof(T) == 0, "rpc::Out<T> must be taken by non-const reference");
};
template <class T>
struct ParamTraits<const Out<T>&> {
    static_assert(sizeof(T) == 0, "rpc::Out<T> must be taken by non-const reference");
};

[[noreturn]] void ThrowInputCount(std::size_t expected, std::size_t given);

template <class A>
void ReadInput(typename ParamTraits<A>::Storage& slot, const boost::json::array& inputs, std::size_t& next,
               const std::vector<rtl::TBytes>* bytes)
{
    if constexpr (ParamTraits<A>::Direction != TDSParamDirection::Out) {
        using T = typename ParamTraits<A>::Storage;
        slot = FromInput<T>(inputs[next++], bytes); // the count was checked before
    }
}

template <class A>
void WriteOutput(typename ParamTraits<A>::Storage& slot, boost::json::array& out)
{
    if constexpr (ParamTraits<A>::Direction == TDSParamDirection::Out) {
        out.push_back(ToAnswer(std::move(slot.Value))); // the slot is not read again
    } else if constexpr (ParamTraits<A>::Direction == TDSParamDirection::InOut) {
        out.push_back(ToAnswer(std::move(slot)));
    }
}

template <class A>
decltype(auto) Pass(typename ParamTraits<A>::Storage& slot)
{
    if constexpr (std::is_reference_v<A>)
        return (slot);
    else
        return std::move(slot);
}

template <class C, class R, class... A>
boost::json::array Call(C& obj, R (C::*fn)(A...), const boost::json::array& inputs)
{
    constexpr std::size_t inputCount = ((ParamTraits<A>::Direction != TDSParamDirection::Out ? 1 : 0) + ... + 0);
    if (inputs.size() != inputCount)
        ThrowInputCount(inputCount, inputs.size());
    const std::vector<rtl::TBytes>* bytes = TakeRequestBytes(); // the request's byte arrays, if any
    std::tuple<typename ParamTraits<A>::Storage...> args;
    boost::json::array out;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        std::size_t next = 0;
        (ReadInput<A>(std::get<I>(args), inputs, next, bytes), ...);
        (void)next;
        if constexpr (std::is_void_v<R>) {
            (obj.*fn)(Pass<A>(std::get<I>(args))...);
            DeferredBytes::Converting answer;
            (WriteOutput<A>(std::get<I>(args), out), ...);
        } else {
            R result = (obj.*fn)(Pass<A>(std::get<I>(args))...);
            DeferredBytes::Converting answer;
            (WriteOutput<A>(std::get<I>(args), out), ...);
            out.push_back(ToAnswer(std::move(result)));
        }
    }(std::index_sequence_for<A...>{});
    return out;
}

// The member-function types accepted by Method, normalised to a non-const, non-noexcept form.
template <class F>
struct MemberFn;
template <class C, class R, class... A, bool NE>
struct MemberFn<R (C::*)(A...) noexcept(NE)> {
    using Class = C;
    using Result = R;
    static constexpr std::size_t Arity = sizeof...(A);
    static std::vector<TDSParamDirection> Directions() { return {ParamTraits<A>::Direction...}; }
    static std::vector<TDSParamType> Types() { return {ParamTypeOf<typename ParamTraits<A>::Value>()...}; }
    static boost::json::array Invoke(C& obj, R (C::*fn)(A...) noexcept(NE), const boost::json::array& in)
    {
        R (C::*plain)(A...) = fn;
        return Call<C, R, A...>(obj, plain, in);
    }
};
template <class C, class R, class... A, bool NE>
struct MemberFn<R (C::*)(A...) const noexcept(NE)> {
    using Class = C;
    using Result = R;
    static constexpr std::size_t Arity = sizeof...(A);
    static std::vector<TDSParamDirection> Directions() { return {ParamTraits<A>::Direction...}; }
    static std::vector<TDSParamType> Types() { return {ParamTypeOf<typename ParamTraits<A>::Value>()...}; }
    static boost::json::array Invoke(C& obj, R (C::*fn)(A...) const noexcept(NE), const boost::json::array& in)
    {
        // A const member function is called through a small wrapper that has the non-const form.
        struct Bound {
            const C* self;
            R (C::*f)(A...) const noexcept(NE);
            R Run(A... a) { return (self->*f)(std::forward<A>(a)...); }
        } bound{&obj, fn};
        return Call<Bound, R, A...>(bound, &Bound::Run, in);
    }
};

} // namespace detail

template <class M>
class TDSServerClassOf;

class TDSServerClass {
public:
    using Factory = std::function<std::shared_ptr<void>()>;

    virtual ~TDSServerClass();
    TDSServerClass(const TDSServerClass&) = delete;
    TDSServerClass& operator=(const TDSServerClass&) = delete;

    // Creates a server class of module class M, owned by `server`. Without a factory the module is
    // default-constructed.
    template <class M>
    static TDSServerClassOf<M>& Create(TDSServer& server, std::string name, std::string moduleClassName,
                                            std::function<std::shared_ptr<M>()> factory = nullptr);

    const std::string& Name() const { return name_; }                     // e.g. "DSCEvento"
    const std::string& ModuleClassName() const { return moduleClassName_; } // e.g. "TSMEvento"
    const char* LifeCycle() const { return "Session"; }

    // The method of that name, compared without case; nullptr when there is none.
    const TDSMethod* FindMethod(std::string_view name) const;
    std::vector<const TDSMethod*> Methods() const;

    // A new module instance (the transports keep one per session).
    std::shared_ptr<void> CreateModule() const { return factory_(); }

protected:
    TDSServerClass(std::string name, std::string moduleClassName, Factory factory);
    void AddMethod(TDSMethod method);
    static void Attach(TDSServer& server, std::unique_ptr<TDSServerClass> cls);

private:
    std::string name_;
    std::string moduleClassName_;
    Factory factory_;
    std::map<std::string, TDSMethod> methods_; // by lower-case name
};

template <class M>
class TDSServerClassOf : public TDSServerClass {
public:
    TDSServerClassOf(std::string name, std::string moduleClassName, Factory factory)
        : TDSServerClass(std::move(name), std::move(moduleClassName), std::move(factory))
    {
    }

    // Registers a member function of M (or of a base of M) under `name` with its parameter names.
    template <class F>
    TDSServerClassOf& Method(std::string name, F fn, std::vector<std::string> paramNames)
    {
        using Traits = detail::MemberFn<F>;
        using C = typename Traits::Class;
        static_assert(std::is_base_of_v<C, M>, "the method does not belong to this module class");
        if (paramNames.size() != Traits::Arity)
            throw std::logic_error("rpc: " + ModuleClassName() + "." + name + ": " +
                                   std::to_string(Traits::Arity) + " parameters, " +
                                   std::to_string(paramNames.size()) + " names");
        std::vector<TDSMethodParam> params;
        auto dirs = Traits::Directions();
        auto types = Traits::Types();
        for (std::size_t i = 0; i < dirs.size(); ++i)
            params.push_back({std::move(paramNames[i]), dirs[i], std::move(types[i])});
        AddMethod(TDSMethod(std::move(name), std::move(params),
                            detail::ParamTypeOf<std::remove_cvref_t<typename Traits::Result>>(),
                            [fn](void* module, const boost::json::array& inputs) {
                                C& obj = *static_cast<M*>(module);
                                return Traits::Invoke(obj, fn, inputs);
                            }));
        return *this;
    }
};

// The provider calls of a server module, with the parameter names of the remote interface.
template <class M>
void AddProviderCalls(TDSServerClassOf<M>& cls)
{
    using S = TDSServerModule;
    cls.Method("AS_ApplyUpdates", &S::AS_ApplyUpdates, {"ProviderName", "Delta", "MaxErrors", "ErrorCount", "OwnerData"})
        .Method("AS_GetRecords", &S::AS_GetRecords,
                {"ProviderName", "Count", "RecsOut", "Options", "CommandText", "Params", "OwnerData"})
        .Method("AS_DataRequest", &S::AS_DataRequest, {"ProviderName", "Data"})
        .Method("AS_GetProviderNames", &S::AS_GetProviderNames, {})
        .Method("AS_GetParams", &S::AS_GetParams, {"ProviderName", "OwnerData"})
        .Method("AS_RowRequest", &S::AS_RowRequest, {"ProviderName", "Row", "RequestType", "OwnerData"})
        .Method("AS_Execute", &S::AS_Execute, {"ProviderName", "CommandText", "Params", "OwnerData"});
}

template <class M>
TDSServerClassOf<M>& TDSServerClass::Create(TDSServer& server, std::string name, std::string moduleClassName,
                                            std::function<std::shared_ptr<M>()> factory)
{
    Factory erased;
    if (factory) {
        erased = [f = std::move(factory)]() -> std::shared_ptr<void> { return f(); };
    } else {
        erased = []() -> std::shared_ptr<void> {
            if constexpr (std::is_default_constructible_v<M>)
                return std::make_shared<M>();
            else
                throw std::logic_error("rpc: module class without a default constructor needs a factory");
        };
    }
    auto cls = std::make_unique<TDSServerClassOf<M>>(std::move(name), std::move(moduleClassName), std::move(erased));
    auto& ref = *cls;
    if constexpr (std::is_base_of_v<TDSServerModule, M>)
        AddProviderCalls(ref);
    Attach(server, std::move(cls));
    return ref;
}

// Runs a method in a session, in process: the session is the calling session for the call, its
// module instance of the class is created on first use. Raises what the method raises; an unknown
// class or method raises EDSMethodNotFound. The transports use the same road.
boost::json::array Invoke(TDSServer& server, TDSSession& session, std::string_view moduleClassName,
                          std::string_view methodName, const boost::json::array& inputs);

// An unknown server class or method.
class EDSMethodNotFound : public rtl::Exception {
public:
    using rtl::Exception::Exception;
    const char* ClassName() const override { return "EDSMethodNotFound"; }
};

} // namespace rpc
