/*
 * Turns parsed JSON into object trees in two passes: the first creates objects, components and
 * field values, the second fills in references between objects once the whole file is built. A
 * reference met in the first pass is queued in the file's context with its JSON location, so a
 * late failure can still name its place. Template files are built once, kept as prototypes and
 * cloned for each instance, and a set of templates being built catches cycles. Results reach the
 * caller only after both passes succeed. Inner steps report just the JSON location, and the outer
 * level puts the file name in front.
 */
#include "SceneLoader.h"

#include <fstream>
#include <sstream>

#include "Engine.h"
#include "Instantiator.h"
#include "SceneObject.h"

namespace yk {

using nlohmann::json;

namespace {
// A key "Arm/Gun.rate" under "/objects/0/set" gives "/objects/0/set/Arm~1Gun.rate", so a slash
// inside a key cannot be mistaken for a level of nesting.
std::string pointerJoin(const std::string& base, const std::string& key) {
    std::string k;
    for (char c : key) {
        if (c == '~')
            k += "~0";
        else if (c == '/')
            k += "~1";
        else
            k += c;
    }
    return base + "/" + k;
}

// applyCommon refuses a key outside this set, so a new object key must be added here as well as
// where it is read.
const std::set<std::string> kObjectKeys = {"name",     "tag",      "layer", "active",
                                           "position", "rotation", "scale", "components",
                                           "children", "template", "set",   "id"};
}  // namespace

// Resolves references of one file once all its objects exist.
class SceneLoader::FileContext : public LoadContext {
public:
    FileContext(SceneLoader& loader, std::string file) : loader_(loader), file_(std::move(file)) {}

    // Must be set before each field's set() call, because bindObject copies it into the queued
    // reference.
    std::string where;  // JSON location of the value being read
    std::vector<SceneObject*> roots;

    // A "ref" is only queued here and returns true even if its target is missing; resolveAll finds
    // that out later. A "template" is loaded at once, since it does not depend on this file's
    // objects, and binds the shared prototype, not a copy.
    bool bindObject(const json& value, Assign assign, std::string& error) override {
        if (value.is_object() && value.size() == 1 && value.contains("ref") &&
            value["ref"].is_string()) {
            fixups_.push_back({value["ref"].get<std::string>(), where, std::move(assign)});
            return true;
        }
        if (value.is_object() && value.size() == 1 && value.contains("template") &&
            value["template"].is_string()) {
            std::string why;
            SceneObject* t = loader_.loadTemplate(value["template"].get<std::string>(), why);
            if (!t) return error = why, false;
            return assign(t, error);
        }
        error = "expected {\"ref\": \"Object/Path\"}, {\"template\": \"file\"} or null";
        return false;
    }
    Assets& assets() override { return loader_.engine_.assets(); }

    // Takes roots in file order. With "Door/Handle", a first "Door" that has no "Handle" does not
    // end the search; a later root called "Door" is tried too.
    SceneObject* findPath(const std::string& path) const {
        const size_t slash = path.find('/');
        const std::string first = path.substr(0, slash);
        for (SceneObject* r : roots) {
            if (r->name() != first) continue;
            if (slash == std::string::npos) return r;
            if (Transform* t = r->transform().find(path.substr(slash + 1)))
                return &t->sceneObject();
        }
        return nullptr;
    }

    bool resolveAll(std::string& error) {
        for (auto& f : fixups_) {
            SceneObject* o = findPath(f.path);
            std::string why;
            if (!o) why = "reference to \"" + f.path + "\", which does not exist in this file";
            if (o && f.assign(o, why)) continue;
            error = file_ + ": " + f.where + ": " + why;
            return false;
        }
        fixups_.clear();
        return true;
    }

private:
    struct Fixup {
        std::string path;
        std::string where;
        Assign assign;
    };
    SceneLoader& loader_;
    std::string file_;
    std::vector<Fixup> fixups_;
};

// Returns false with the path at the front of `error`. It touches no loader state, which lets
// SceneManager run it on a worker thread.
bool SceneLoader::readJsonFile(const std::string& path, json& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return error = path + ": cannot open the file", false;
    std::stringstream text;
    text << in.rdbuf();
    try {
        out = json::parse(text.str());
    } catch (const json::exception& e) {
        // A syntax fault or a number out of range; e.what() names the place.
        std::string what = e.what();
        if (what.rfind("[json.exception.", 0) == 0 && what.find("] ") != std::string::npos)
            what = what.substr(what.find("] ") + 2);
        error = path + ": " + what;
        return false;
    }
    return true;
}

bool SceneLoader::buildScene(const std::string& file,
                             std::vector<std::unique_ptr<SceneObject>>& roots, std::string& error) {
    json doc;
    if (!readJsonFile(engine_.assets().resolve(file), doc, error)) return false;
    return buildSceneFromJson(doc, file, roots, error);
}

// `file` only labels messages here, and `roots` is left as it was unless the whole file succeeds.
bool SceneLoader::buildSceneFromJson(const json& doc, const std::string& file,
                                     std::vector<std::unique_ptr<SceneObject>>& roots,
                                     std::string& error) {
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        return error = file + ": /: expected an object with an \"objects\" array", false;
    for (auto& [k, v] : doc.items())
        if (k != "objects" && k != "settings")
            return error = file + ": /" + k + ": unknown key \"" + k + "\"", false;
    FileContext ctx(*this, file);
    // Holds the trees until every reference is resolved; an early return frees them all.
    std::vector<std::unique_ptr<SceneObject>> built;
    const json& list = doc["objects"];
    for (size_t i = 0; i < list.size(); ++i) {
        std::unique_ptr<SceneObject> o;
        std::string why;
        const std::string where = "/objects/" + std::to_string(i);
        if (!buildObject(list[i], where, engine_.stagingScene(), ctx, o, why)) {
            error = file + ": " + why;
            return false;
        }
        ctx.roots.push_back(o.get());
        built.push_back(std::move(o));
    }
    if (!ctx.resolveAll(error)) return false;
    for (auto& o : built) roots.push_back(std::move(o));
    return true;
}

// The result belongs to the template scene, and callers must not free it. Only successful loads
// are cached, so a template that failed is read again on the next request.
SceneObject* SceneLoader::loadTemplate(const std::string& path, std::string& error) {
    if (auto it = templates_.find(path); it != templates_.end()) return it->second;
    // If A contains B and B contains A, the second request for A lands here while A is still being
    // built, which stops endless recursion.
    if (loading_.count(path)) return error = path + ": template includes itself", nullptr;
    json doc;
    if (!readJsonFile(engine_.assets().resolve(path), doc, error)) return nullptr;
    std::unique_ptr<SceneObject> root;
    if (!buildTemplateFromJson(doc, path, root, error)) return nullptr;
    SceneObject* raw = root.get();
    engine_.templateScene().rootsMutable().push_back(std::move(root));
    templates_[path] = raw;
    return raw;
}

bool SceneLoader::buildTemplateFromJson(const json& doc, const std::string& path,
                                        std::unique_ptr<SceneObject>& out, std::string& error) {
    if (!doc.is_object() || !doc.contains("object") || doc.size() != 1)
        return error = path + ": /: expected {\"object\": { ... }}", false;
    loading_.insert(path);
    FileContext ctx(*this, path);
    std::unique_ptr<SceneObject> root;
    std::string why;
    const bool ok = buildObject(doc["object"], "/object", engine_.templateScene(), ctx, root, why);
    // Removed before `ok` is checked, so that a failed build does not make later requests for this
    // path look like a cycle.
    loading_.erase(path);
    if (!ok) return error = path + ": " + why, false;
    // A template has this one root, so its reference paths begin with the root object's own name.
    ctx.roots.push_back(root.get());
    if (!ctx.resolveAll(error)) return false;
    out = std::move(root);
    return true;
}

bool SceneLoader::applyCommon(const json& j, const std::string& where, SceneObject& o,
                              std::string& error) {
    // Keys are checked before any value is applied, so a misspelt key is reported instead of being
    // ignored.
    for (auto& [key, v] : j.items()) {
        if (!kObjectKeys.count(key))
            return error = pointerJoin(where, key) + ": unknown key \"" + key + "\"", false;
    }
    NullContext none(engine_.assets());
    auto vec3 = [&](const char* key, Vec3& out) {
        if (!j.contains(key)) return true;
        std::string why;
        if (FieldTraits<Vec3>::fromJson(out, j[key], none, why)) return true;
        error = pointerJoin(where, key) + ": " + why;
        return false;
    };
    if (j.contains("name")) {
        if (!j["name"].is_string()) return error = where + "/name: expected a string", false;
        o.setName(j["name"].get<std::string>());
    }
    if (j.contains("tag")) {
        if (!j["tag"].is_string()) return error = where + "/tag: expected a string", false;
        o.setTag(j["tag"].get<std::string>());
    }
    if (j.contains("layer")) {
        if (!j["layer"].is_number_integer() || j["layer"].get<int>() < 0 ||
            j["layer"].get<int>() > 31)
            return error = where + "/layer: expected a layer number 0-31", false;
        o.setLayer(j["layer"].get<int>());
    }
    if (j.contains("active")) {
        if (!j["active"].is_boolean())
            return error = where + "/active: expected true or false", false;
        // Written directly instead of through setActive, so no activity refresh runs while the
        // tree is still being built; hierarchyChanged works out the real state later.
        o.activeSelf_ = j["active"].get<bool>();
    }
    // Starts from the present values, so a template instance that gives only "position" keeps the
    // prototype's scale. Both are parsed before either is stored.
    Vec3 p = o.transform().localPosition(), s = o.transform().localScale();
    if (!vec3("position", p) || !vec3("scale", s)) return false;
    o.transform().setLocalPosition(p);
    o.transform().setLocalScale(s);
    if (j.contains("rotation")) {
        Quat q;
        std::string why;
        if (!FieldTraits<Quat>::fromJson(q, j["rotation"], none, why))
            return error = where + "/rotation: " + why, false;
        o.transform().setLocalRotation(q);
    }
    return true;
}

bool SceneLoader::addComponents(const json& list, const std::string& where, SceneObject& o,
                                FileContext& ctx, std::string& error) {
    if (!list.is_array()) return error = where + ": expected an array of components", false;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = where + "/" + std::to_string(i);
        const json& c = list[i];
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            return error = at + ": expected a component with a \"type\"", false;
        const std::string typeName = c["type"].get<std::string>();
        const TypeInfo* type = engine_.types().find(typeName);
        if (!type || type->isStatic)
            return error = at + "/type: unknown component type \"" + typeName + "\"", false;
        // The object is not running yet, so onCreate comes later, when the scene is activated, and
        // sees the fields set below.
        Component* comp = o.addComponent(*type);
        void* self = type->self(comp);
        for (auto& [key, value] : c.items()) {
            if (key == "type") continue;
            const FieldInfo* f = type->findField(key);
            if (!f)
                return error =
                           pointerJoin(at, key) + ": unknown field \"" + key + "\" of " + typeName,
                       false;
            ctx.where = pointerJoin(at, key);
            std::string why;
            if (!f->set(self, value, ctx, why))
                return error = pointerJoin(at, key) + ": " + typeName + "." + key + ": " + why,
                       false;
        }
    }
    return true;
}

// Overrides one field of a component that already exists in the tree. "Arm/Gun/Shooter.rate"
// splits at the last slash into "Arm/Gun" and "Shooter.rate", then at the first dot into type
// "Shooter" and field "rate".
bool SceneLoader::setMember(SceneObject& root, const std::string& memberPath, const json& value,
                            const std::string& where, FileContext& ctx, std::string& error) {
    // "Child/Path/Type.field" or "Type.field" on the root.
    const size_t slash = memberPath.rfind('/');
    const std::string objectPath = slash == std::string::npos ? "" : memberPath.substr(0, slash);
    const std::string member =
        slash == std::string::npos ? memberPath : memberPath.substr(slash + 1);
    const size_t dot = member.find('.');
    if (dot == std::string::npos)
        return error = where + ": expected \"[Child/Path/]Type.field\"", false;
    SceneObject* target = &root;
    if (!objectPath.empty()) {
        Transform* t = root.transform().find(objectPath);
        if (!t) return error = where + ": no child \"" + objectPath + "\"", false;
        target = &t->sceneObject();
    }
    const std::string typeName = member.substr(0, dot), fieldName = member.substr(dot + 1);
    const TypeInfo* type = engine_.types().find(typeName);
    if (!type) return error = where + ": unknown component type \"" + typeName + "\"", false;
    // The type must match exactly, so a derived type is not found; if the object has several of
    // this type, the last one is used.
    Component* comp = nullptr;
    for (auto& c : target->components())
        if (c->type() == type) comp = c.get();
    if (!comp) return error = where + ": \"" + target->path() + "\" has no " + typeName, false;
    const FieldInfo* f = type->findField(fieldName);
    if (!f) return error = where + ": unknown field \"" + fieldName + "\" of " + typeName, false;
    ctx.where = where;
    std::string why;
    if (!f->set(type->self(comp), value, ctx, why)) return error = where + ": " + why, false;
    return true;
}

// Builds one object and, by recursion, its children. The order matters: common keys, then
// components, then children, and "set" last, so that its paths can reach children and components
// added here as well as those cloned from the template. `out` is assigned only on success.
bool SceneLoader::buildObject(const json& j, const std::string& where, Scene& into,
                              FileContext& ctx, std::unique_ptr<SceneObject>& out,
                              std::string& error) {
    if (!j.is_object()) return error = where + ": expected an object", false;
    std::unique_ptr<SceneObject> o;
    if (j.contains("template")) {
        if (!j["template"].is_string())
            return error = where + "/template: expected a template file name", false;
        std::string why;
        SceneObject* proto = loadTemplate(j["template"].get<std::string>(), why);
        if (!proto) return error = where + "/template: " + why, false;
        o = Instantiator::clone(*proto, into, engine_.types());
    } else {
        if (j.contains("set"))
            return error = where + "/set: only template instances take \"set\"", false;
        o = std::make_unique<SceneObject>(into, "Object");
    }
    if (!applyCommon(j, where, *o, error)) return false;
    if (j.contains("components") &&
        !addComponents(j["components"], where + "/components", *o, ctx, error))
        return false;
    if (j.contains("children")) {
        const json& kids = j["children"];
        if (!kids.is_array()) return error = where + "/children: expected an array", false;
        for (size_t i = 0; i < kids.size(); ++i) {
            std::unique_ptr<SceneObject> child;
            // Children share this file's context, so their references also start at the file's
            // roots and not at this object.
            if (!buildObject(kids[i], where + "/children/" + std::to_string(i), into, ctx, child,
                             error))
                return false;
            // The links are set by hand. The parent address holds after `o` is moved into `out`,
            // because only the unique_ptr moves.
            child->transform_.parent_ = &o->transform_;
            o->transform_.children_.push_back(std::move(child));
        }
    }
    if (j.contains("set")) {
        const json& set = j["set"];
        if (!set.is_object()) return error = where + "/set: expected an object", false;
        for (auto& [path, value] : set.items())
            if (!setMember(*o, path, value, pointerJoin(where + "/set", path), ctx, error))
                return false;
    }
    o->transform().markDirty();
    out = std::move(o);
    return true;
}

}  // namespace yk
