#pragma once

#include <memory>

#include "CloneMap.h"

namespace yk {

class Scene;
class SceneObject;
class TypeRegistry;

// Deep copies of object trees: every component with all its registered fields, references
// inside the tree redirected to the copy. The copy is built in a scene that does not run,
// so no component of it wakes until the caller moves it where it belongs.
class Instantiator {
public:
    static std::unique_ptr<SceneObject> clone(const SceneObject& original, Scene& staging,
                                              const TypeRegistry& types);

private:
    static std::unique_ptr<SceneObject> copyTree(const SceneObject& src, Scene& staging,
                                                 const TypeRegistry& types, CloneMap& map);
    static void copyFields(const SceneObject& src, SceneObject& dst, const CloneMap& map);
};

}  // namespace yk
