/*
 * Joins a transform, a set of owned components and an active state into one object that can be
 * searched by component type. Parent and child links live in the transform, so walks up or down
 * the tree go through it, while components sit in a plain list and are matched with dynamic_cast.
 * The downward searches prune at objects that are inactive in the hierarchy unless told otherwise;
 * the upward one ignores the active state. The templated addComponent builds the component and
 * hands it to the overload that takes ownership.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Object.h"
#include "Transform.h"

namespace yk {

class Component;
class Engine;
class Scene;
struct TypeInfo;

// Physics layers with a fixed meaning in the game's level data.
namespace layers {
inline constexpr int kDefault = 0;
inline constexpr int kIgnoreRaycast = 2;
inline constexpr int kRagdoll = 8;     // the player's body and ragdoll bones
inline constexpr int kClimbable = 9;   // ledges and climbing walls
}  // namespace layers

// A node of a scene: name, tag, layer, active flag, transform, components and children.
class SceneObject : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    // Defined out of line because destroying components_ needs the full Component type, which is
    // only declared at this point.
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    // Keeps the low five bits, so the stored layer is 0 to 31: 8 stays 8, 32 becomes 0 and -1
    // becomes 31.
    void setLayer(int layer) { layer_ = layer & 31; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    SceneObject* parent() const { return transform_.parentObject(); }
    Scene* scene() const { return scene_; }
    Engine& engine() const;

    // Path of names from the scene root, "Root/Child/Grandchild".
    std::string path() const;

    template <class T>
    T* getComponent() const {
        // The first match in list order wins. T may also be a base class or an interface of the
        // component, since the test is a dynamic_cast.
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void getComponents(std::vector<T*>& out) const {
        // Appends to out without clearing it, so one vector can gather results from several calls.
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    // Searches this object, then its descendants depth first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        // An inactive object hides its whole subtree, not just its own components.
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (size_t i = 0; i < transform_.childCount(); ++i)
            if (auto* t = transform_.childObject(i).getComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        // Same pruning as getComponentInChildren; out then keeps what it already held.
        if (!includeInactive && !activeInHierarchy_) return;
        getComponents<T>(out);
        for (size_t i = 0; i < transform_.childCount(); ++i)
            transform_.childObject(i).getComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* getComponentInParent() const {
        // Starts with this object itself, then climbs until parent() is null at a root.
        for (const SceneObject* o = this; o; o = o->parent())
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }

    template <class T, class... Args>
    T* addComponent(Args&&... args);
    // Adds a component made by the type registry (scene files, templates).
    Component* addComponent(const TypeInfo& type);
    Component* addComponent(std::unique_ptr<Component> component);

    // This is the live list: a change to it during an iteration invalidates the iterators.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool isTemplate() const;
    bool pendingDestroy() const { return pendingDestroy_; }

private:
    friend class Engine;
    friend class Transform;
    friend class Scene;
    friend class SceneLoader;
    friend class SceneManager;
    friend class Instantiator;

    void attach(Component& c);
    void hierarchyChanged();
    void refreshActive(bool parentActive);
    void moveToScene(Scene* scene);
    void removeComponent(Component& c);
    // Runs the disable and destroy moments of this subtree before it is freed.
    void teardown();

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Starts false although activeSelf_ starts true, so until it is updated the downward searches
    // skip this object by default.
    bool activeInHierarchy_ = false;
    bool pendingDestroy_ = false;
    bool activationsDeferred_ = false;
    Transform transform_;
    // Declared after transform_, so it is destroyed first: components go while the transform and
    // the children it owns still exist.
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace yk

#include "Behaviour.h"

namespace yk {
template <class T, class... Args>
T* SceneObject::addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    // The moments are set while the static type T is still known; the overload called next sees
    // just a Component. The raw pointer is taken beforehand because the move empties c, and it
    // stays good as the object itself does not move.
    raw->setMoments(momentsOf<T>());
    addComponent(std::move(c));
    return raw;
}
}  // namespace yk
