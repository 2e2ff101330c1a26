#pragma once

namespace yk {

class Engine;

// A subsystem plugged into the frame loop (physics, navigation, animation, audio, rendering,
// interface, scenario runner). Each hook runs at its place in the frame:
//   beginFrame → input → [fixed steps: fixedStep callbacks → physicsStep] → update callbacks
//   → routines → afterUpdate → animate → late update callbacks → lateFrame → render
//   → deferred destruction → endFrame.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual const char* name() const = 0;

    virtual void beginFrame(Engine&) {}
    virtual void input(Engine&) {}
    // The physics world step and its trigger and contact callbacks.
    virtual void physicsStep(Engine&, float dt) { (void)dt; }
    // After a physics step's callbacks; virtual buttons end their press here.
    virtual void afterPhysicsStep(Engine&) {}
    // After the per-frame callbacks and routines: navigation agents, particles.
    virtual void afterUpdate(Engine&, float dt) { (void)dt; }
    // Animation: poses, root motion callbacks, inverse-kinematics passes.
    virtual void animate(Engine&, float dt) { (void)dt; }
    virtual void lateFrame(Engine&, float dt) { (void)dt; }
    virtual void render(Engine&) {}
    virtual void endFrame(Engine&) {}
    // A scene is about to be unloaded (its objects are still there).
    virtual void sceneUnloading(Engine&, const class Scene&) {}
    virtual void appPaused(Engine&, bool paused) { (void)paused; }
};

}  // namespace yk
