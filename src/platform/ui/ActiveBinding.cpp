#include "ActiveBinding.h"

#include "../core/Log.h"
#include "../core/SceneObject.h"

namespace yk {

void ActiveBinding::onLateUpdate() {
    SceneObject* shown = target.get();
    SceneObject* from = source.get();
    if (!shown || !from) return;
    std::string problem;
    for (auto& c : from->components()) {
        const TypeInfo* type = c->type();
        if (!type || type->name != component) continue;
        const FieldInfo* f = type->findField(field);
        if (!f) {
            problem = component + " has no field \"" + field + "\"";
            break;
        }
        const Json value = f->get(type->self(c.get()));
        if (!value.is_boolean()) {
            problem = component + "." + field + " is not true or false";
            break;
        }
        if (shown->activeSelf() != value.get<bool>()) shown->setActive(value.get<bool>());
        return;
    }
    if (problem.empty()) problem = "\"" + from->path() + "\" has no " + component;
    if (!reported_) Log::warning("binding on \"" + sceneObject().path() + "\": " + problem);
    reported_ = true;
}

void ActiveBinding::reflect(FieldList<ActiveBinding>& f) {
    f.field("target", &ActiveBinding::target)
        .field("source", &ActiveBinding::source)
        .field("component", &ActiveBinding::component)
        .field("field", &ActiveBinding::field);
}

}  // namespace yk
