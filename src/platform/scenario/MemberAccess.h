#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace yk {

class Engine;
class SceneObject;

// Reads, writes and calls members of live objects by path, as the scenario runner and other
// tools name them:
//   object paths  "Ninja/Hips/0" (from a root of any running scene; a number picks a child),
//                 "@Type/..." (first active object with that component), "#Tag/..."
//   member paths  "<object>/Component.member", "@Type.member", "<object>/transform.position",
//                 "<object>/transform.rotation", "<object>/active", "Static.member"
//                 (GameConstants, Time, Preferences); reading "<object>/exists" says whether the
//                 object is there and active instead of failing.
class MemberAccess {
public:
    explicit MemberAccess(Engine& engine) : engine_(engine) {}

    SceneObject* findObject(const std::string& path, std::string& error) const;
    bool get(const std::string& path, nlohmann::json& value, std::string& error) const;
    bool set(const std::string& path, const nlohmann::json& value, std::string& error) const;
    bool call(const std::string& path, const nlohmann::json& args, nlohmann::json& result,
              std::string& error) const;

    // Numbers equal within 1e-4, arrays element by element, everything else exactly.
    static bool matches(const nlohmann::json& expected, const nlohmann::json& actual);

private:
    struct Target;
    bool resolve(const std::string& path, Target& t, std::string& error) const;
    Engine& engine_;
};

}  // namespace yk
