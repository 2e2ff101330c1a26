/*
 * Resolves a button's binding by name and calls the operation it finds. check() and invoke() share
 * find(), so a binding reported at start fails for the same reason when clicked. Nothing found is
 * kept: each call looks again, and follows changes to the target's components.
 */
#include "ButtonCall.h"

#include "../core/Component.h"
#include "../core/Engine.h"
#include "../core/LoadContext.h"
#include "../core/SceneObject.h"
#include "../core/TypeInfo.h"

namespace yk {

bool ButtonCall::find(SceneObject& self, Found& found, std::string& error) const {
    SceneObject* object = target ? target.get() : &self;
    if (operation.empty()) return error = "no operation named", false;
    // With no component named, those without the operation are passed over until one has it. With
    // a name given, the first component of that type decides, and a missing operation is an error
    // at once.
    for (auto& c : object->components()) {
        const TypeInfo* type = c->type();
        if (!type || (!component.empty() && type->name != component)) continue;
        if (const OperationInfo* op = type->findOperation(operation)) {
            found = {c.get(), type, op};
            return true;
        }
        if (!component.empty())
            return error = component + " has no operation \"" + operation + "\"", false;
    }
    error = "\"" + object->path() + "\" has no " +
            (component.empty() ? "component with the operation \"" + operation + "\""
                               : "component " + component);
    return false;
}

bool ButtonCall::check(SceneObject& self, std::string& error) const {
    Found found;
    return find(self, found, error);
}

bool ButtonCall::invoke(SceneObject& self, std::string& error) const {
    Found found;
    if (!find(self, found, error)) return false;
    NullContext ctx(self.engine().assets());
    Json result;
    // Prefixes the operation's own error with its origin, as in "HUD.PauseLevel: ...", using the
    // type actually found since `component` may be empty.
    if (!found.operation->invoke(found.type->self(found.component), args.values, ctx, result,
                                 error))
        return error = found.type->name + "." + operation + ": " + error, false;
    return true;
}

void ButtonCall::reflect(FieldList<ButtonCall>& f) {
    f.field("target", &ButtonCall::target)
        .field("component", &ButtonCall::component)
        .field("operation", &ButtonCall::operation)
        .field("args", &ButtonCall::args);
}

}  // namespace yk
