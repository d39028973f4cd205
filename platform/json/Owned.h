#pragma once
// json::Owned<T>: a slot of a transfer class that always holds an object (see below). Marshalled by
// platform/json/MarshalImpl.h like a nested object.
#include <memory>

namespace json {

// A slot that always holds an object, created with its holder (an owned list, a child object that
// its parent makes when it is constructed). It travels like a nested object; JSON null does not fit
// it, so a value arriving without the object is refused like any other value of the wrong kind.
template <class T>
class Owned {
public:
    using element_type = T;

    Owned() : p_(std::make_shared<T>()) {}
    // Another object takes the slot; the previous one is freed with its last holder.
    Owned(std::shared_ptr<T> p) : p_(std::move(p)) { Check(); }
    Owned& operator=(std::shared_ptr<T> p)
    {
        p_ = std::move(p);
        Check();
        return *this;
    }

    T* get() const { return p_.get(); }
    T& operator*() const { return *p_; }
    T* operator->() const { return p_.get(); }
    const std::shared_ptr<T>& Shared() const { return p_; }

private:
    void Check()
    {
        if (!p_)
            p_ = std::make_shared<T>();
    }
    std::shared_ptr<T> p_;
};

} // namespace json
