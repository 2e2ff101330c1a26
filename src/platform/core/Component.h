#pragma once

#include <cstdint>

#include "Object.h"

namespace yk {

class Engine;
class SceneObject;
class Transform;
struct TypeInfo;

// Engine moments a component type takes part in. Computed from which virtuals a class
// overrides, so that a moment a class leaves alone costs nothing.
enum Moment : uint32_t {
    kMomentStart = 1u << 0,
    kMomentUpdate = 1u << 1,
    kMomentLateUpdate = 1u << 2,
    kMomentFixedStep = 1u << 3,
    kMomentAnimatorMove = 1u << 4,
    kMomentAnimatorIK = 1u << 5,
    kMomentTrigger = 1u << 6,
    kMomentCollision = 1u << 7,
    kMomentAppPause = 1u << 8,
};

// Anything attached to a scene object. Subsystem components (bodies, colliders, audio
// sources, renderers) join their subsystem in onEnable and leave it in onDisable, so
// templates, which are never enabled, stay out of every subsystem.
class Component : public Object {
public:
    ~Component() override = default;

    SceneObject& sceneObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;
    const TypeInfo* type() const { return type_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and set up.
    bool isActiveAndEnabled() const { return live_; }

    // On creation: once, when the object is first active (before any onEnable).
    virtual void onCreate() {}
    // Each time the component becomes active and enabled.
    virtual void onEnable() {}
    virtual void onDisable() {}
    // On first activation: once, before the first per-frame or per-step call.
    virtual void onStart() {}
    virtual void onDestroy() {}

    uint32_t moments() const { return moments_; }
    void setMoments(uint32_t m) { moments_ = m; }

private:
    friend class SceneObject;
    friend class Engine;
    friend class TypeRegistry;
    friend class BehaviourList;
    friend class Instantiator;

    void goLive();
    void goDormant();

    SceneObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    uint32_t moments_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
    int listSlot_[3] = {-1, -1, -1};
};

}  // namespace yk
