#pragma once

#include <memory>
#include <string>
#include <vector>

namespace yk {

class Engine;
class SceneObject;

// A loaded scene: its root objects, in order. The engine also keeps two scenes of its own:
// the persistent one (objects that survive scene loads) and the template store (prototypes
// that are copied but never run).
class Scene {
public:
    enum class Kind { Normal, Persistent, Templates };

    Scene(Engine& engine, std::string name, Kind kind = Kind::Normal)
        : engine_(engine), name_(std::move(name)), kind_(kind) {}
    ~Scene();

    Engine& engine() const { return engine_; }
    const std::string& name() const { return name_; }
    Kind kind() const { return kind_; }
    bool runsObjects() const { return kind_ != Kind::Templates; }

    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    std::vector<std::unique_ptr<SceneObject>>& rootsMutable() { return roots_; }

    // A new root object, active, at the origin.
    SceneObject& createObject(const std::string& name);
    // Root by name, then "Root/Child/..." paths.
    SceneObject* find(std::string_view path) const;

private:
    Engine& engine_;
    std::string name_;
    Kind kind_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace yk
