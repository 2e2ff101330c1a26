#include "ButtonCall.h"

#include "../core/Component.h"
#include "../core/Engine.h"
#include "../core/LoadContext.h"
#include "../core/SceneObject.h"
#include "../core/TypeInfo.h"

namespace yk {

bool ButtonCall::invoke(SceneObject& self, std::string& error) const {
    SceneObject* object = target ? target.get() : &self;
    if (operation.empty()) return error = "no operation named", false;
    for (auto& c : object->components()) {
        const TypeInfo* type = c->type();
        if (!type || (!component.empty() && type->name != component)) continue;
        const OperationInfo* op = type->findOperation(operation);
        if (!op) {
            if (!component.empty())
                return error = component + " has no operation \"" + operation + "\"", false;
            continue;
        }
        NullContext ctx(object->engine().assets());
        Json result;
        if (!op->invoke(type->self(c.get()), args.values, ctx, result, error))
            return error = component.empty() ? type->name + "." + operation + ": " + error
                                             : component + "." + operation + ": " + error,
                   false;
        return true;
    }
    error = "\"" + object->path() + "\" has no " +
            (component.empty() ? "component with the operation \"" + operation + "\""
                               : "component " + component);
    return false;
}

void ButtonCall::reflect(FieldList<ButtonCall>& f) {
    f.field("target", &ButtonCall::target)
        .field("component", &ButtonCall::component)
        .field("operation", &ButtonCall::operation)
        .field("args", &ButtonCall::args);
}

}  // namespace yk
