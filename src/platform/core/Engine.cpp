/*
 * Drives the game frame by frame and manages its scene objects from cloning to deferred
 * destruction. Components report when they go live or dormant, which files them in the callback
 * lists and the queue of waiting starts that runFrame works through. Calls to destroy() only mark
 * and queue their target; flushDestroyed does the removal after rendering. Lookups visit the
 * active scene first, then the persistent one. A file-wide pointer names the current engine, and
 * engines that overlap must end in reverse order of creation for it to be restored properly.
 */
#include "Engine.h"

#include <cassert>
#include <chrono>

#include "Instantiator.h"
#include "Log.h"
#include "SceneObject.h"

namespace yk {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      random_(config_.seed),
      app_(events_, config_.headless),
      assets_(config_.dataDir),
      persistent_(std::make_unique<Scene>(*this, "Persistent", Scene::Kind::Persistent)),
      templates_(std::make_unique<Scene>(*this, "Templates", Scene::Kind::Templates)),
      staging_(std::make_unique<Scene>(*this, "Staging", Scene::Kind::Templates)),
      scenes_(*this) {
    // Remembers the engine that was current, so the destructor can hand the role back when this
    // one ends.
    previous_ = g_current;
    g_current = this;
    update_.reserve(1024);
    lateUpdate_.reserve(1024);
    fixedStep_.reserve(1024);
    const std::string dir =
        config_.saveDir.empty() ? Preferences::defaultDirectory() : config_.saveDir;
    prefs_.open(dir + "/preferences.json");
    types_.addStatic("Time", [this](FieldList<StaticMembers>& f) {
        f.staticProperty<float>(
            "timeScale", [this] { return time_.timeScale(); },
            [this](const float& s) { time_.setTimeScale(s); });
        // The empty setter makes a write to this property do nothing; only timeScale can be
        // changed from outside.
        f.staticProperty<double>(
            "time", [this] { return time_.time(); }, [](const double&) {});
        f.staticProperty<double>(
            "unscaledTime", [this] { return time_.unscaledTime(); }, [](const double&) {});
    });
    // The preferences store of the running engine, for scenarios and tools.
    types_.addStatic("Preferences", [](FieldList<StaticMembers>& f) {
        // These operations capture nothing and look up Engine::current() at each call, so they act
        // on whichever engine is current then, not necessarily the one that registered them.
        f.staticOperation(
             "getInt",
             +[](const std::string& key) { return Engine::current().prefs().getInt(key); })
            .staticOperation(
                "setInt", +[](const std::string& key,
                              int value) { Engine::current().prefs().setInt(key, value); })
            .staticOperation(
                "save", +[] { return Engine::current().prefs().save(); });
    });
}

// Objects are torn down by hand because the callback lists are declared after the scenes and would
// be destroyed before them, while a component going dormant still removes itself from those lists.
// Modules go after the objects, and the current pointer is restored last so that teardown code can
// still use it.
Engine::~Engine() {
    scenes_.shutdown();
    destroySceneObjects(*persistent_);
    destroySceneObjects(*templates_);
    destroySceneObjects(*staging_);
    modules_.clear();
    g_current = previous_;
}

Engine& Engine::current() {
    assert(g_current && "no engine is running");
    return *g_current;
}
bool Engine::hasCurrent() {
    return g_current != nullptr;
}

// Fills in the type from the registry only when the component does not carry one yet.
void Engine::componentCreated(Component& c) {
    if (!c.type_) c.type_ = types_.typeOf(c);
}

// Files the component under the callbacks its moment flags ask for. With no start callback it
// counts as started at once; otherwise it waits for runPendingStarts. A component that goes live
// again after starting is not queued a second time.
void Engine::componentWentLive(Component& c) {
    const uint32_t m = c.moments_;
    if (m & kMomentUpdate) update_.add(c);
    if (m & kMomentLateUpdate) lateUpdate_.add(c);
    if (m & kMomentFixedStep) fixedStep_.add(c);
    if (!c.started_) {
        if (m & kMomentStart)
            pendingStart_.push_back(Ref<Component>(&c));
        else
            c.started_ = true;
    }
}

void Engine::componentWentDormant(Component& c) {
    update_.remove(c);
    lateUpdate_.remove(c);
    fixedStep_.remove(c);
}

// Calls onStart at most once per component. One that went dormant while waiting is dropped here
// with started_ still false, so going live again queues it anew.
void Engine::runPendingStarts() {
    // Starts may enable further components; keep going until none is waiting.
    while (!pendingStart_.empty()) {
        std::vector<Ref<Component>> batch;
        // The swap leaves the member empty, so components queued by an onStart go into the next
        // batch and do not disturb the loop over this one.
        batch.swap(pendingStart_);
        for (auto& r : batch) {
            Component* c = r.get();
            if (!c || c->started_ || !c->live_) continue;
            // Set before the call, so a duplicate entry for the same component is skipped even if
            // onStart toggles it.
            c->started_ = true;
            c->onStart();
        }
    }
}

void Engine::runFrame(double realDelta) {
    const auto frameStart = std::chrono::steady_clock::now();
    inFrame_ = true;
    // Makes this engine current for the whole frame, even if another was created later, and puts
    // the other one back at the end.
    Engine* outer = g_current;
    g_current = this;

    time_.beginFrame(realDelta);
    input_.beginFrame();
    virtualInput_.beginFrame();
    scenes_.processPending();
    for (auto& m : modules_) m->beginFrame(*this);
    // Starts are flushed before input, before each fixed step and before the updates, so objects
    // created by an earlier stage are started by the next of these points.
    runPendingStarts();

    for (auto& m : modules_) m->input(*this);
    runPendingStarts();

    const int steps = time_.takeFixedSteps();
    // With 2 steps due, the whole body runs twice before one onUpdate; with 0 it is skipped, and
    // the input objects get no endPhysicsStep this frame.
    for (int s = 0; s < steps; ++s) {
        time_.setInFixedStep(true);
        runPendingStarts();
        fixedStep_.forEach([](Component& c) { static_cast<Behaviour&>(c).onFixedStep(); });
        // Physics gets the constant step, not the frame's delta, so its step size does not depend
        // on the frame rate.
        for (auto& m : modules_) m->physicsStep(*this, float(Time::kFixedStep));
        time_.advanceFixed();
        time_.setInFixedStep(false);
        input_.endPhysicsStep();
        virtualInput_.endPhysicsStep();
        for (auto& m : modules_) m->afterPhysicsStep(*this);
    }

    runPendingStarts();
    update_.forEach([](Component& c) { static_cast<Behaviour&>(c).onUpdate(); });
    routines_.resumeDue(time_.frameCount());
    const float dt = time_.deltaTime();
    for (auto& m : modules_) m->afterUpdate(*this, dt);
    for (auto& m : modules_) m->animate(*this, dt);
    lateUpdate_.forEach([](Component& c) { static_cast<Behaviour&>(c).onLateUpdate(); });
    for (auto& m : modules_) m->lateFrame(*this, dt);
    // Taken before render, so the figure leaves out drawing, destruction and endFrame.
    simulationSeconds_ =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
    for (auto& m : modules_) m->render(*this);
    // Runs after the last callbacks that may still use a doomed object, and before endFrame, so
    // modules see the scenes without it there.
    flushDestroyed();
    for (auto& m : modules_) m->endFrame(*this);

    g_current = outer;
    inFrame_ = false;
}

// Visits the active scene, if there is one, then the persistent scene. A callback returning false
// ends the walk, so the lookups stop at their first hit.
void Engine::forEachRunningScene(const std::function<bool(Scene&)>& fn) const {
    if (Scene* s = scenes_.activeScene())
        if (!fn(*s)) return;
    fn(*persistent_);
}

namespace {
// Depth-first search that tests a parent before its children. An inactive object ends its branch,
// so nothing below it is visited.
SceneObject* findIn(SceneObject& o, const std::function<bool(SceneObject&)>& match) {
    if (!o.activeInHierarchy()) return nullptr;
    if (match(o)) return &o;
    for (size_t i = 0; i < o.transform().childCount(); ++i)
        if (SceneObject* f = findIn(o.transform().childObject(i), match)) return f;
    return nullptr;
}
}  // namespace

SceneObject* Engine::find(std::string_view name) const {
    SceneObject* found = nullptr;
    forEachRunningScene([&](Scene& s) {
        for (auto& r : s.roots())
            if ((found = findIn(
                     *r, [&](SceneObject& o) { return o.name() == name && !o.pendingDestroy(); })))
                return false;
        return true;
    });
    return found;
}

SceneObject* Engine::findWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    forEachRunningScene([&](Scene& s) {
        for (auto& r : s.roots())
            if ((found = findIn(
                     *r, [&](SceneObject& o) { return o.tag() == tag && !o.pendingDestroy(); })))
                return false;
        return true;
    });
    return found;
}

void Engine::findAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const {
    forEachRunningScene([&](Scene& s) {
        for (auto& r : s.roots())
            findIn(*r, [&](SceneObject& o) {
                if (o.tag() == tag && !o.pendingDestroy()) out.push_back(&o);
                // Never reporting a match turns the search into a full walk that collects every
                // hit.
                return false;
            });
        return true;
    });
}

// Clones into the staging scene, where nothing runs, then moves the copy to its parent's scene,
// the active scene or, failing both, the persistent one.
SceneObject* Engine::instantiate(const SceneObject& original, SceneObject* parent) {
    auto copy = Instantiator::clone(original, *staging_, types_);
    SceneObject* raw = copy.get();
    Scene* dest = parent ? parent->scene() : scenes_.activeScene();
    if (!dest) dest = persistent_.get();
    raw->moveToScene(dest);
    if (parent) {
        raw->transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(std::move(copy));
    } else {
        dest->rootsMutable().push_back(std::move(copy));
    }
    raw->transform_.markDirty();
    // Comes last, once the copy has its scene and its parent link, so whatever reacts to the
    // change finds it in place.
    raw->hierarchyChanged();
    return raw;
}

SceneObject* Engine::instantiate(const SceneObject& original, const Vec3& position,
                                 const Quat& rotation, SceneObject* parent) {
    auto copy = Instantiator::clone(original, *staging_, types_);
    SceneObject* raw = copy.get();
    Scene* dest = parent ? parent->scene() : scenes_.activeScene();
    if (!dest) dest = persistent_.get();
    raw->moveToScene(dest);
    if (parent) {
        raw->transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(std::move(copy));
    } else {
        dest->rootsMutable().push_back(std::move(copy));
    }
    raw->transform_.markDirty();
    // The pose is set after the parent is linked and before hierarchyChanged, so reactions to that
    // call already see the final position and rotation.
    raw->transform_.setPosition(position);
    raw->transform_.setRotation(rotation);
    raw->hierarchyChanged();
    return raw;
}

// A repeated request is ignored through the flag, which also hides the object from the lookups
// until it is removed.
void Engine::destroy(SceneObject& object) {
    if (object.pendingDestroy_) return;
    object.pendingDestroy_ = true;
    destroyObjects_.push_back(Ref<SceneObject>(&object));
}

void Engine::destroy(Component& component) {
    if (component.pendingDestroy_) return;
    component.pendingDestroy_ = true;
    destroyComponents_.push_back(Ref<Component>(&component));
}

// Moves the whole tree, since only roots are owned by a scene: passing a child takes its topmost
// ancestor along. Objects in the persistent scene or in scenes that do not run are left alone.
void Engine::dontDestroyOnLoad(SceneObject& object) {
    SceneObject* root = &object.transform().root().sceneObject();
    Scene* from = root->scene();
    if (from == persistent_.get() || !from->runsObjects()) return;
    auto& list = from->rootsMutable();
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == root) {
            // Ownership is taken out before the erase, which would otherwise free the object.
            auto owned = std::move(*it);
            list.erase(it);
            owned->moveToScene(persistent_.get());
            persistent_->rootsMutable().push_back(std::move(owned));
            return;
        }
}

void Engine::flushDestroyed() {
    // Teardown and onDestroy may queue more, so this repeats until both queues are empty. Each
    // pass swaps its queue out first, because a push during the loop could invalidate the
    // iterators.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Ref<Component>> comps;
        comps.swap(destroyComponents_);
        for (auto& r : comps) {
            Component* c = r.get();
            if (!c) continue;
            // The component leaves the callback lists and loses its routines before onDestroy,
            // which is called only if it was created and not destroyed already. Removal from the
            // owner comes last.
            if (c->live_) c->goDormant();
            if (auto* b = dynamic_cast<Behaviour*>(c)) routines_.stopAllOf(*b);
            if (c->created_ && !c->destroyed_) c->onDestroy();
            c->destroyed_ = true;
            c->severLinks();
            c->owner_->removeComponent(*c);
        }
        std::vector<Ref<SceneObject>> objs;
        objs.swap(destroyObjects_);
        for (auto& r : objs) {
            SceneObject* o = r.get();
            if (!o) continue;
            o->teardown();
            Transform* parent = o->transform_.parent_;
            // A child is owned by its parent's transform, a root by its scene, so this picks the
            // list to erase from.
            auto& list = parent ? parent->children_ : o->scene()->rootsMutable();
            for (auto it = list.begin(); it != list.end(); ++it)
                if (it->get() == o) {
                    auto owned = std::move(*it);
                    list.erase(it);
                    break;  // freed here
                }
        }
    }
}

void Engine::destroySceneObjects(Scene& scene) {
    // Every root is torn down before any is freed, so teardown code can still reach the other
    // roots.
    for (auto& r : scene.roots()) r->teardown();
    scene.rootsMutable().clear();
}

void Engine::appPaused(bool paused) {
    app_.setPaused(paused);
    for (auto& m : modules_) m->appPaused(*this, paused);
    auto notify = [paused](SceneObject& root) {
        // Behaviours are gathered before any is notified, so a callback that changes the hierarchy
        // does not upset the search.
        std::vector<Behaviour*> list;
        root.getComponentsInChildren<Behaviour>(list);
        for (Behaviour* b : list)
            if ((b->moments() & kMomentAppPause) && b->isActiveAndEnabled()) b->onAppPause(paused);
    };
    forEachRunningScene([&](Scene& s) {
        // Indexed on purpose: a callback may add a root, which could invalidate iterators.
        for (size_t i = 0; i < s.roots().size(); ++i) notify(*s.roots()[i]);
        return true;
    });
}

}  // namespace yk
