/*
 * Keeps an object's components in step with whether the object is truly active, which takes an
 * active parent chain, its own flag, a scene that runs objects and no pending destruction. When
 * one of these changes, a refresh walks down the tree and creates, starts or stops components on
 * the way. Teardown runs the closing callbacks but leaves the objects allocated; the destructor
 * frees children and components later.
 */
#include "SceneObject.h"

#include "Engine.h"
#include "Scene.h"

namespace yk {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
    // Children first, then components, while the transform still exists.
    transform_.children_.clear();
    components_.clear();
}

Engine& SceneObject::engine() const { return scene_->engine(); }

bool SceneObject::isTemplate() const { return !scene_->runsObjects(); }

std::string SceneObject::path() const {
    std::string p = name_;
    for (const SceneObject* o = parent(); o; o = o->parent()) p = o->name_ + "/" + p;
    return p;
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const SceneObject* p = parent();
    refreshActive(p ? p->activeInHierarchy_ : true);
}

void SceneObject::hierarchyChanged() {
    const SceneObject* p = parent();
    refreshActive(p ? p->activeInHierarchy_ : true);
}

void SceneObject::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_ && scene_->runsObjects() && !pendingDestroy_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        Engine& e = engine();
        // Indexed, because onCreate may add components and reallocate the vector. If a callback
        // flips the object's state, the nested refresh has done the work and the loop stops.
        for (size_t i = 0; i < components_.size() && activeInHierarchy_ == now; ++i) {
            Component& c = *components_[i];
            if (now) {
                // onCreate runs once in a component's life, even for a disabled one; later
                // activations only call goLive.
                if (!c.created_) {
                    c.created_ = true;
                    e.componentCreated(c);
                    c.onCreate();
                }
                if (c.enabled_ && !c.live_ && activeInHierarchy_) c.goLive();
            } else {
                if (c.live_) c.goDormant();
                if (auto* b = dynamic_cast<Behaviour*>(&c)) e.routines().stopAllOf(*b);
            }
        }
    }
    // Passes on the current state, not `now`, because a callback may have changed it.
    for (size_t i = 0; i < transform_.children_.size(); ++i)
        transform_.children_[i]->refreshActive(activeInHierarchy_);
}

Component* SceneObject::addComponent(const TypeInfo& type) {
    auto c = type.create();
    c->type_ = &type;
    c->moments_ = type.moments;
    return addComponent(std::move(c));
}

Component* SceneObject::addComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    if (!raw->type_) raw->type_ = engine().types().typeOf(*raw);
    components_.push_back(std::move(component));
    attach(*raw);
    return raw;
}

// On an inactive object nothing happens yet; refreshActive creates the component when the object
// first becomes active.
void SceneObject::attach(Component& c) {
    if (!activeInHierarchy_) return;
    c.created_ = true;
    engine().componentCreated(c);
    c.onCreate();
    if (c.enabled_ && activeInHierarchy_ && !c.live_) c.goLive();
}

void SceneObject::removeComponent(Component& c) {
    for (auto it = components_.begin(); it != components_.end(); ++it)
        if (it->get() == &c) {
            components_.erase(it);
            return;
        }
}

// Changes only the scene pointers. The caller moves ownership and then calls hierarchyChanged, as
// SceneManager::activate does.
void SceneObject::moveToScene(Scene* scene) {
    scene_ = scene;
    for (auto& c : transform_.children_) c->moveToScene(scene);
}

// Children go first. A component marked destroyed_ is skipped, so a repeated call does not run
// onDestroy twice, and one that was never created gets no onDestroy.
void SceneObject::teardown() {
    Engine& e = engine();
    for (auto& child : transform_.children_) child->teardown();
    for (auto& c : components_) {
        if (c->destroyed_) continue;
        if (c->live_) c->goDormant();
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) e.routines().stopAllOf(*b);
        if (c->created_) c->onDestroy();
        c->destroyed_ = true;
        c->severLinks();
    }
    activeInHierarchy_ = false;
    severLinks();
}

}  // namespace yk
