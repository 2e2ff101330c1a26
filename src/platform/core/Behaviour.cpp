/*
 * Forwards a behaviour's routine calls and its shortcuts for time, random numbers and input to the
 * engine, which it reaches through its scene object.
 */
#include "Behaviour.h"

#include "Engine.h"
#include "SceneObject.h"

namespace yk {

RoutineHandle Behaviour::startRoutine(Routine routine) {
    // The empty handle is the only sign of refusal; the routine passed in is dropped without being
    // started.
    if (!sceneObject().activeInHierarchy()) return {};
    return engine().routines().start(*this, std::move(routine));
}

void Behaviour::stopRoutine(RoutineHandle handle) { engine().routines().stop(handle); }
void Behaviour::stopAllRoutines() { engine().routines().stopAllOf(*this); }
bool Behaviour::isRoutineRunning(RoutineHandle handle) const {
    return engine().routines().isRunning(handle);
}

Time& Behaviour::time() const { return engine().time(); }
Random& Behaviour::random() const { return engine().random(); }
Input& Behaviour::input() const { return engine().input(); }
VirtualInput& Behaviour::virtualInput() const { return engine().virtualInput(); }

}  // namespace yk
