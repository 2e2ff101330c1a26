#pragma once

#include <type_traits>

#include "Component.h"
#include "Routine.h"

namespace yk {

class Collider;
struct Collision;
class Input;
class Log;
class Random;
class Time;
class VirtualInput;

// A game component called at the engine's moments. Override only the moments a class
// needs: the engine keeps per-moment lists and a class is listed only for what it overrides.
// Overrides must be public (the engine inspects them at compile time).
class Behaviour : public Component {
public:
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onFixedStep() {}
    virtual void onAnimatorMove() {}
    virtual void onAnimatorIK(int layerIndex) { (void)layerIndex; }
    virtual void onTriggerEnter(Collider& other) { (void)other; }
    virtual void onTriggerStay(Collider& other) { (void)other; }
    virtual void onTriggerExit(Collider& other) { (void)other; }
    virtual void onCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void onAppPause(bool paused) { (void)paused; }

    // Starts a timed routine owned by this behaviour. It ends after its last step or when
    // this object is deactivated or destroyed. Refused (returns empty) while inactive.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();
    bool isRoutineRunning(RoutineHandle handle) const;

protected:
    Time& time() const;
    Random& random() const;
    Input& input() const;
    VirtualInput& virtualInput() const;

private:
    friend class RoutineScheduler;
    int routineCount_ = 0;
};

template <class T>
constexpr uint32_t momentsOf() {
    uint32_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::onStart), void (Component::*)()>) m |= kMomentStart;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        using B = Behaviour;
        if constexpr (!std::is_same_v<decltype(&T::onUpdate), void (B::*)()>) m |= kMomentUpdate;
        if constexpr (!std::is_same_v<decltype(&T::onLateUpdate), void (B::*)()>)
            m |= kMomentLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::onFixedStep), void (B::*)()>)
            m |= kMomentFixedStep;
        if constexpr (!std::is_same_v<decltype(&T::onAnimatorMove), void (B::*)()>)
            m |= kMomentAnimatorMove;
        if constexpr (!std::is_same_v<decltype(&T::onAnimatorIK), void (B::*)(int)>)
            m |= kMomentAnimatorIK;
        if constexpr (!std::is_same_v<decltype(&T::onTriggerEnter), void (B::*)(Collider&)> ||
                      !std::is_same_v<decltype(&T::onTriggerStay), void (B::*)(Collider&)> ||
                      !std::is_same_v<decltype(&T::onTriggerExit), void (B::*)(Collider&)>)
            m |= kMomentTrigger;
        if constexpr (!std::is_same_v<decltype(&T::onCollisionEnter),
                                      void (B::*)(const Collision&)>)
            m |= kMomentCollision;
        if constexpr (!std::is_same_v<decltype(&T::onAppPause), void (B::*)(bool)>)
            m |= kMomentAppPause;
    }
    return m;
}

}  // namespace yk
