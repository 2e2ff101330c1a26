#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace yk {

class Engine;
class Scene;
class SceneObject;

// Reads scene and template files (JSON) into object trees.
//
// Scene file:    { "objects": [ <object>, ... ] }
// Template file: { "object": <object> }
// <object>:      { "name", "tag", "layer", "active", "position", "rotation", "scale",
//                  "components": [ { "type": "TypeName", "<field>": <value>, ... } ],
//                  "children": [ <object>, ... ] }
//            or  { "template": "templates/X.json", <any of name/tag/layer/active/pose>,
//                  "set": { "Child/Path/Type.field": <value> }, "components": [...],
//                  "children": [...] }
// References:    { "ref": "Root/Child" } (paths from the file's roots; in a template, from
//                its root object) or { "template": "templates/X.json" }.
// A bad file is rejected whole with one error naming the file, the JSON location and the fault.
class SceneLoader {
public:
    explicit SceneLoader(Engine& engine) : engine_(engine) {}

    // Builds the file's root objects in the engine's staging scene (where nothing runs).
    bool buildScene(const std::string& file, std::vector<std::unique_ptr<SceneObject>>& roots,
                    std::string& error);
    bool buildSceneFromJson(const nlohmann::json& doc, const std::string& file,
                            std::vector<std::unique_ptr<SceneObject>>& roots, std::string& error);

    // The template's prototype, loaded once and kept in the template store.
    SceneObject* loadTemplate(const std::string& path, std::string& error);
    // A template's prototype tree from its parsed file, in the template scene but kept by
    // nobody: `out` owns it.
    bool buildTemplateFromJson(const nlohmann::json& doc, const std::string& path,
                               std::unique_ptr<SceneObject>& out, std::string& error);

    static bool readJsonFile(const std::string& path, nlohmann::json& out, std::string& error);

private:
    class FileContext;
    bool buildObject(const nlohmann::json& j, const std::string& where, Scene& into,
                     FileContext& ctx, std::unique_ptr<SceneObject>& out, std::string& error);
    bool applyCommon(const nlohmann::json& j, const std::string& where, SceneObject& o,
                     std::string& error);
    bool addComponents(const nlohmann::json& list, const std::string& where, SceneObject& o,
                       FileContext& ctx, std::string& error);
    bool setMember(SceneObject& root, const std::string& memberPath, const nlohmann::json& value,
                   const std::string& where, FileContext& ctx, std::string& error);

    Engine& engine_;
    std::map<std::string, SceneObject*> templates_;
    std::set<std::string> loading_;
};

}  // namespace yk
