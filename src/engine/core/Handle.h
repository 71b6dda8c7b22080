#pragma once

#include "engine/core/Object.h"

#include <memory>

namespace Engine {

// A weak reference to a scene object or component. It reads as empty (Get() returns null,
// bool conversion is false) from the moment its target is destroyed, so a stored selection
// whose object went away simply reads as none. Two handles compare equal when they point at
// the same live target or are both empty.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target) : target(target) {
        if (target != nullptr) {
            token = target->LifeToken();
        }
    }
    Handle(T& target) : Handle(&target) {}

    // Converts from a handle of a derived type.
    template <class U>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

    T* Get() const { return token.expired() ? nullptr : target; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    void Reset() {
        target = nullptr;
        token.reset();
    }

    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* target = nullptr;
    std::weak_ptr<const void> token;
};

} // namespace Engine
