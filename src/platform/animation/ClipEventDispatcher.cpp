/*
 * Delivers one clip event to an object's components: for each active one the type registry is
 * asked for the named operation, which is then invoked with the event's argument in a Json array.
 * Failures and missing receivers go through warnOnce, whose memory is the caller's `warned` list.
 */
#include "ClipEventDispatcher.h"

#include <algorithm>

#include "AnimationClip.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace yk {

namespace {

void warnOnce(std::vector<std::string>& warned, const std::string& line) {
    if (std::find(warned.begin(), warned.end(), line) != warned.end()) return;
    warned.push_back(line);
    Log::warning(line);
}

}  // namespace

void ClipEventDispatcher::dispatch(SceneObject& object, const ClipEvent& event,
                                   std::vector<std::string>& warned) {
    Engine& engine = object.engine();
    NullContext context(engine.assets());
    bool received = false;
    // By index: an operation may add components to the object.
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        const TypeInfo* type = engine.types().typeOf(*c);
        const OperationInfo* op = type ? type->findOperation(event.operation) : nullptr;
        // A type without `self` cannot supply the receiver pointer that invoke needs, so it is
        // passed over.
        if (!op || !type->self) continue;
        // Set before the call, so a failed invocation logs its own error but not the "no
        // component" line too.
        received = true;
        Json args = Json::array();
        if (op->arity == 1) args.push_back(event.argument);
        Json result;
        std::string error;
        if (!op->invoke(type->self(c), args, context, result, error))
            warnOnce(warned, "clip event \"" + event.operation + "\" on \"" + object.name() +
                                 "\": " + error);
    }
    if (!received)
        warnOnce(warned, "clip event \"" + event.operation + "\" on \"" + object.name() +
                             "\": no component has this operation");
}

}  // namespace yk
