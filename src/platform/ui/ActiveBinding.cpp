/*
 * Copies a bool field of one component onto the active state of another object, once per late
 * update. onLateUpdate has resolve() look up the component and field by name, keeps the result,
 * and from then on only reads the field. bound_, type_ and field_ are set together and belong
 * together.
 */
#include "ActiveBinding.h"

#include "../core/Log.h"
#include "../core/SceneObject.h"

namespace yk {

// The first component of the named type decides, even if it lacks the field. After a failure the
// next late update tries again, so a component added later still binds; reported_ is never reset,
// which keeps the retries from filling the log.
bool ActiveBinding::resolve(SceneObject& from) {
    std::string problem;
    for (auto& c : from.components()) {
        const TypeInfo* type = c->type();
        if (!type || type->name != component) continue;
        const FieldInfo* f = type->findField(field);
        if (!f) {
            problem = component + " has no field \"" + field + "\"";
            break;
        }
        bound_ = c.get();
        type_ = type;
        field_ = f;
        return true;
    }
    if (problem.empty()) problem = "\"" + from.path() + "\" has no " + component;
    if (!reported_) Log::warning("binding on \"" + sceneObject().path() + "\": " + problem);
    reported_ = true;
    return false;
}

void ActiveBinding::onLateUpdate() {
    SceneObject* shown = target.get();
    SceneObject* from = source.get();
    if (!shown || !from) return;
    // Found once; looked for again if the component goes away or the source changes.
    if ((!bound_ || &bound_->sceneObject() != from) && !resolve(*from)) return;
    const Json value = field_->get(type_->self(bound_.get()));
    if (!value.is_boolean()) {
        if (!reported_)
            Log::warning("binding on \"" + sceneObject().path() + "\": " + component + "." + field +
                         " is not true or false");
        reported_ = true;
        return;
    }
    // Calls setActive only when the state differs, not on every frame.
    if (shown->activeSelf() != value.get<bool>()) shown->setActive(value.get<bool>());
}

void ActiveBinding::reflect(FieldList<ActiveBinding>& f) {
    f.field("target", &ActiveBinding::target)
        .field("source", &ActiveBinding::source)
        .field("component", &ActiveBinding::component)
        .field("field", &ActiveBinding::field);
}

}  // namespace yk
