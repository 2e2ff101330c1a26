#pragma once

#include <memory>

namespace yk {

// Shared liveness record: Ref<T> holds one so that a destroyed object reads as empty
// instead of dangling.
struct ObjectLink {
    class Object* target = nullptr;
};

// Common base of scene objects and components: anything a reference field can point at.
class Object {
public:
    Object() : link_(std::make_shared<ObjectLink>(ObjectLink{this})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { link_->target = nullptr; }

    const std::shared_ptr<ObjectLink>& link() const { return link_; }

    // Called when the object is torn down; after this every Ref to it is empty.
    void severLinks() { link_->target = nullptr; }

private:
    std::shared_ptr<ObjectLink> link_;
};

}  // namespace yk
