#pragma once

#include <memory>

#include "Object.h"

namespace yk {

// A weak reference to a scene object or component. Empty once the target is destroyed,
// so game code can test it like a pointer and never touches freed memory.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : link_(target ? static_cast<const Object*>(target)->link() : nullptr) {}

    T* get() const { return link_ && link_->target ? static_cast<T*>(link_->target) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

    void reset() { link_.reset(); }

private:
    std::shared_ptr<ObjectLink> link_;
};

}  // namespace yk
