/*
 * Turns a text path into a live object or one of its members, then reads, writes or calls it
 * through the engine's type information. get(), set() and call() each start with resolve(), which
 * splits the path, looks up the object with findObject() and fills a Target saying what was found.
 * They then switch on the Target's kind. Nothing is cached between calls, so each call searches
 * the scenes as they are at that moment. Failures come back as false or null with a message in the
 * error argument.
 */
#include "MemberAccess.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace yk {

using nlohmann::json;

namespace {
// Resolves {"ref": "<object path>"} against live objects at once.
class LiveContext : public LoadContext {
public:
    LiveContext(const MemberAccess& access, Engine& engine) : access_(access), engine_(engine) {}
    // Supplies the object for a field or argument that refers to one. A "ref" is searched for
    // among the running scenes, while a "template" is loaded through the scene loader. When either
    // gives null, assign is not called and the error text left by the lookup stands.
    bool bindObject(const json& value, Assign assign, std::string& error) override {
        if (value.is_object() && value.contains("ref") && value["ref"].is_string()) {
            SceneObject* o = access_.findObject(value["ref"].get<std::string>(), error);
            return o && assign(o, error);
        }
        if (value.is_object() && value.contains("template") && value["template"].is_string()) {
            SceneObject* t = engine_.scenes().loader().loadTemplate(value["template"], error);
            return t && assign(t, error);
        }
        error = "expected {\"ref\": \"Object/Path\"} or null";
        return false;
    }
    Assets& assets() override { return engine_.assets(); }

private:
    const MemberAccess& access_;
    Engine& engine_;
};

// Searches depth first, testing a parent before its children and the children in order. An
// inactive object ends the search of its whole branch, so nothing below it can match.
SceneObject* firstActive(SceneObject& o, const std::function<bool(SceneObject&)>& match) {
    if (!o.activeInHierarchy()) return nullptr;
    if (match(o)) return &o;
    for (size_t i = 0; i < o.transform().childCount(); ++i)
        if (SceneObject* f = firstActive(o.transform().childObject(i), match)) return f;
    return nullptr;
}
}  // namespace

// What a path resolved to. For a static type's member, object and self both stay null; for a
// component's member, self is the pointer its type gives for that component. Only one of field and
// operation is meaningful, as kind tells; Position, Rotation and Active need just the object.
struct MemberAccess::Target {
    enum class Kind { Field, Operation, Position, Rotation, Active } kind = Kind::Field;
    SceneObject* object = nullptr;
    void* self = nullptr;
    const FieldInfo* field = nullptr;
    const OperationInfo* operation = nullptr;
};

// Splits the path at its first slash: "#Enemy/Body/0" gives the root key "#Enemy" and the rest
// "Body/0". The active scene is searched before the persistent one, and the first match wins. Only
// that match is searched for the rest, so with two roots named "Ninja" the children of the second
// are never tried.
SceneObject* MemberAccess::findObject(const std::string& path, std::string& error) const {
    const size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    const std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    SceneObject* root = nullptr;
    std::vector<Scene*> scenes;
    if (Scene* s = engine_.scenes().activeScene()) scenes.push_back(s);
    scenes.push_back(&engine_.persistentScene());

    // A key with "@" or "#" may match at any depth, but only an object active in the hierarchy. A
    // plain name is compared with scene roots alone and also accepts an inactive one.
    if (!first.empty() && (first[0] == '@' || first[0] == '#')) {
        const std::string key = first.substr(1);
        const TypeInfo* type = first[0] == '@' ? engine_.types().find(key) : nullptr;
        // The comma form used throughout stores the message first and then returns the value after
        // the comma, here null.
        if (first[0] == '@' && !type) return error = "no component type \"" + key + "\"", nullptr;
        auto match = [&](SceneObject& o) {
            if (first[0] == '#') return o.tag() == key;
            for (auto& c : o.components())
                if (c->type() == type) return true;
            return false;
        };
        for (Scene* s : scenes) {
            for (auto& r : s->roots())
                if ((root = firstActive(*r, match))) break;
            if (root) break;
        }
        if (!root)
            return error = std::string(first[0] == '@' ? "no active object with a "
                                                       : "no active object tagged ") +
                           key,
                   nullptr;
    } else {
        for (Scene* s : scenes) {
            // Roots already waiting to be destroyed are passed over, so a new object that reuses
            // the name is found instead of the dying one.
            for (auto& r : s->roots())
                if (r->name() == first && !r->pendingDestroy()) {
                    root = r.get();
                    break;
                }
            if (root) break;
        }
        if (!root) return error = "no object \"" + first + "\"", nullptr;
    }
    if (rest.empty()) return root;
    Transform* t = root->transform().find(rest);
    if (!t) return error = "no object \"" + path + "\"", nullptr;
    return &t->sceneObject();
}

// The last slash separates object from member: "Ninja/Hips/transform.position" becomes
// "Ninja/Hips" and "transform.position". Without a slash the path is either "@Type.member" or a
// static type's member. The Target is only fit for use when this returns true, because a failure
// can leave it partly filled.
bool MemberAccess::resolve(const std::string& path, Target& t, std::string& error) const {
    std::string objectPath, member;
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        const size_t dot = path.find('.');
        if (dot == std::string::npos) return error = "\"" + path + "\" is not a member path", false;
        const std::string head = path.substr(0, dot);
        if (!head.empty() && head[0] == '@') {
            objectPath = head;
            // The type name serves twice here: "@Door.open" becomes object path "@Door" and member
            // "Door.open", which then goes through the same component lookup as a path with a
            // slash.
            member = head.substr(1) + path.substr(dot);
        } else {
            const TypeInfo* type = engine_.types().find(head);
            if (!type || !type->isStatic) return error = "no static type \"" + head + "\"", false;
            const std::string name = path.substr(dot + 1);
            t.self = nullptr;
            if ((t.field = type->findField(name))) return t.kind = Target::Kind::Field, true;
            if ((t.operation = type->findOperation(name)))
                return t.kind = Target::Kind::Operation, true;
            return error = head + " has no member \"" + name + "\"", false;
        }
    } else {
        objectPath = path.substr(0, slash);
        member = path.substr(slash + 1);
    }
    t.object = findObject(objectPath, error);
    if (!t.object) return false;
    // These fixed names are tested before the general Component.member form. "active" has no dot
    // and would be refused below, and "transform.position" would be looked up as a component type
    // called "transform".
    if (member == "active") return t.kind = Target::Kind::Active, true;
    if (member == "transform.position") return t.kind = Target::Kind::Position, true;
    if (member == "transform.rotation") return t.kind = Target::Kind::Rotation, true;
    const size_t dot = member.find('.');
    if (dot == std::string::npos)
        return error = "\"" + member + "\" is not Component.member", false;
    const std::string typeName = member.substr(0, dot), name = member.substr(dot + 1);
    const TypeInfo* type = engine_.types().find(typeName);
    if (!type) return error = "no component type \"" + typeName + "\"", false;
    Component* comp = nullptr;
    // The type must be exactly the one named, and the first such component on the object is taken.
    // With two of the same type, the second cannot be reached by path.
    for (auto& c : t.object->components())
        if (c->type() == type) {
            comp = c.get();
            break;
        }
    if (!comp) return error = "\"" + t.object->path() + "\" has no " + typeName, false;
    t.self = type->self(comp);
    if ((t.field = type->findField(name))) return t.kind = Target::Kind::Field, true;
    if ((t.operation = type->findOperation(name))) return t.kind = Target::Kind::Operation, true;
    return error = typeName + " has no member \"" + name + "\"", false;
}

bool MemberAccess::get(const std::string& path, json& value, std::string& error) const {
    // "<object>/exists": whether the object is there (and active), never an error.
    static const std::string kExists = "/exists";
    // This is handled ahead of resolve(), which would refuse "exists" as a member without a dot.
    // The lookup's error text is dropped because a missing object is a valid answer here, namely
    // false.
    if (path.size() > kExists.size() &&
        path.compare(path.size() - kExists.size(), kExists.size(), kExists) == 0) {
        std::string ignored;
        value = findObject(path.substr(0, path.size() - kExists.size()), ignored) != nullptr;
        return true;
    }
    Target t;
    if (!resolve(path, t, error)) return false;
    switch (t.kind) {
        case Target::Kind::Field:
            value = t.field->get(t.self);
            return true;
        case Target::Kind::Active:
            value = t.object->activeSelf();
            return true;
        case Target::Kind::Position:
            value = FieldTraits<Vec3>::toJson(t.object->transform().position());
            return true;
        case Target::Kind::Rotation:
            value = FieldTraits<Quat>::toJson(t.object->transform().rotation());
            return true;
        case Target::Kind::Operation: {
            // Reading an operation runs it, with whatever effects it has, and yields its result.
            // This is possible only when it takes no arguments, so an empty list is passed.
            if (t.operation->arity != 0) return error = path + " takes arguments", false;
            LiveContext ctx(*this, engine_);
            return t.operation->invoke(t.self, json::array(), ctx, value, error);
        }
    }
    return false;
}

bool MemberAccess::set(const std::string& path, const json& value, std::string& error) const {
    Target t;
    if (!resolve(path, t, error)) return false;
    LiveContext ctx(*this, engine_);
    switch (t.kind) {
        case Target::Kind::Field:
            if (!t.field->set(t.self, value, ctx, error)) return error = path + ": " + error, false;
            return true;
        case Target::Kind::Active:
            if (!value.is_boolean()) return error = path + ": expected true or false", false;
            t.object->setActive(value.get<bool>());
            return true;
        case Target::Kind::Position: {
            // The value is decoded into a local first, so input of the wrong shape leaves the
            // object where it was. Rotation below works the same way.
            Vec3 p;
            if (!FieldTraits<Vec3>::fromJson(p, value, ctx, error))
                return error = path + ": " + error, false;
            t.object->transform().setPosition(p);
            return true;
        }
        case Target::Kind::Rotation: {
            Quat q;
            if (!FieldTraits<Quat>::fromJson(q, value, ctx, error))
                return error = path + ": " + error, false;
            t.object->transform().setRotation(q);
            return true;
        }
        case Target::Kind::Operation:
            return error = path + " is an operation, not a field", false;
    }
    return false;
}

bool MemberAccess::call(const std::string& path, const json& args, json& result,
                        std::string& error) const {
    Target t;
    if (!resolve(path, t, error)) return false;
    if (t.kind != Target::Kind::Operation) return error = path + " is not an operation", false;
    LiveContext ctx(*this, engine_);
    if (!t.operation->invoke(t.self, args, ctx, result, error))
        return error = path + ": " + error, false;
    return true;
}

// The tolerance is inclusive and absolute: 1.00005 matches an expected 1, but 1.0002 does not. It
// reaches numbers inside nested arrays through the recursion. Numbers inside JSON objects do not
// get it, as objects fall through to the plain comparison at the end.
bool MemberAccess::matches(const json& expected, const json& actual) {
    if (expected.is_number() && actual.is_number())
        return std::abs(expected.get<double>() - actual.get<double>()) <= 1e-4;
    if (expected.is_array() && actual.is_array()) {
        if (expected.size() != actual.size()) return false;
        for (size_t i = 0; i < expected.size(); ++i)
            if (!matches(expected[i], actual[i])) return false;
        return true;
    }
    return expected == actual;
}

}  // namespace yk
