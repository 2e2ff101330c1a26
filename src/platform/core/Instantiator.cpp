/*
 * Clones an object tree in two passes that share a CloneMap. The first builds the new objects and
 * components and records each original with its copy; the second walks both trees together and
 * copies the registered fields through that map. The map has to be complete before the second
 * pass, because a field may refer to an object that comes later in the tree.
 */
#include "Instantiator.h"

#include "Log.h"
#include "SceneObject.h"
#include "TypeRegistry.h"

namespace yk {

std::unique_ptr<SceneObject> Instantiator::clone(const SceneObject& original, Scene& staging,
                                                 const TypeRegistry& types) {
    CloneMap map;
    auto copy = copyTree(original, staging, types, map);
    copyFields(original, *copy, map);
    return copy;
}

std::unique_ptr<SceneObject> Instantiator::copyTree(const SceneObject& src, Scene& staging,
                                                    const TypeRegistry& types, CloneMap& map) {
    auto dst = std::make_unique<SceneObject>(staging, src.name());
    map.add(&src, dst.get());
    dst->tag_ = src.tag_;
    dst->layer_ = src.layer_;
    dst->activeSelf_ = src.activeSelf_;
    dst->transform_.localPosition_ = src.transform_.localPosition_;
    dst->transform_.localRotation_ = src.transform_.localRotation_;
    dst->transform_.localScale_ = src.transform_.localScale_;
    for (auto& c : src.components_) {
        // The registry is asked only when the component carries no type of its own. Without a type
        // that can create, the component alone is dropped; its object and the children are still
        // copied.
        const TypeInfo* type = c->type_ ? c->type_ : types.typeOf(*c);
        if (!type || !type->create) {
            Log::error("instantiate: a component of \"" + src.path() +
                       "\" has no registered type and is not copied");
            continue;
        }
        auto copy = type->create();
        copy->type_ = type;
        copy->moments_ = type->moments;
        copy->owner_ = dst.get();
        copy->enabled_ = c->enabled_;
        map.add(c.get(), copy.get());
        dst->components_.push_back(std::move(copy));
    }
    for (auto& child : src.transform_.children_) {
        auto c = copyTree(*child, staging, types, map);
        // `dst` lives on the heap, so this address stays right when the unique_ptr is moved to the
        // caller.
        c->transform_.parent_ = &dst->transform_;
        dst->transform_.children_.push_back(std::move(c));
    }
    return dst;
}

void Instantiator::copyFields(const SceneObject& src, SceneObject& dst, const CloneMap& map) {
    for (auto& c : src.components_) {
        Component* original = c.get();
        auto* copy = static_cast<Component*>(map.remap(original));
        // A component that copyTree skipped has no entry, and remap hands back the pointer it was
        // given.
        if (copy == original) continue;  // not copied
        const TypeInfo* type = copy->type_;
        void* to = type->self(copy);
        const void* from = type->self(original);
        // "enabled" is left out because copyTree has already set enabled_ directly.
        for (auto& f : type->fields)
            if (f.name != "enabled") f.copy(to, from, map);
    }
    // Children pair up by index, since copyTree adds one for each source child in the same order.
    // Components may have gaps and so are paired through the map.
    for (size_t i = 0; i < src.transform_.children_.size(); ++i)
        copyFields(*src.transform_.children_[i], *dst.transform_.children_[i], map);
}

}  // namespace yk
