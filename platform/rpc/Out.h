#pragma once
#include <utility>

namespace rpc {

// An out parameter of a server method: the method assigns it, the client receives it; nothing is
// read from the request. `rpc::Out<std::string>& msg` … `msg = "texto";`
template <class T>
class Out {
public:
    using value_type = T;
    T Value{};

    Out() = default;
    Out& operator=(const T& v) { Value = v; return *this; }
    Out& operator=(T&& v) { Value = std::move(v); return *this; }
    T& operator*() { return Value; }
    const T& operator*() const { return Value; }
    T* operator->() { return &Value; }
    const T* operator->() const { return &Value; }
};

} // namespace rpc
