/*
 * Owns a scene's root objects, creates new ones and finds objects by path.
 */
#include "Scene.h"

#include "Engine.h"
#include "SceneObject.h"

namespace yk {

Scene::~Scene() { roots_.clear(); }

SceneObject& Scene::createObject(const std::string& name) {
    roots_.push_back(std::make_unique<SceneObject>(*this, name));
    SceneObject& o = *roots_.back();
    o.hierarchyChanged();
    return o;
}

// For "Root/Arm/Hand" the root is matched on "Root" and its transform searches for "Arm/Hand"; if
// that fails, the next root of the same name is tried.
SceneObject* Scene::find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name() != first) continue;
        if (slash == std::string_view::npos) return r.get();
        if (Transform* t = r->transform().find(path.substr(slash + 1))) return &t->sceneObject();
    }
    return nullptr;
}

}  // namespace yk
