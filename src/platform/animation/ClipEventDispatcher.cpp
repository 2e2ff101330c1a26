#include "ClipEventDispatcher.h"

#include "AnimationClip.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace yk {

void ClipEventDispatcher::dispatch(SceneObject& object, const ClipEvent& event) {
    Engine& engine = object.engine();
    NullContext context(engine.assets());
    bool received = false;
    // By index: an operation may add components to the object.
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        const TypeInfo* type = engine.types().typeOf(*c);
        const OperationInfo* op = type ? type->findOperation(event.operation) : nullptr;
        if (!op || !type->self) continue;
        received = true;
        Json args = Json::array();
        if (op->arity == 1) args.push_back(event.argument);
        Json result;
        std::string error;
        if (!op->invoke(type->self(c), args, context, result, error))
            Log::warning("clip event \"" + event.operation + "\" on \"" + object.name() +
                         "\": " + error);
    }
    if (!received)
        Log::warning("clip event \"" + event.operation + "\" on \"" + object.name() +
                     "\": no component has this operation");
}

}  // namespace yk
