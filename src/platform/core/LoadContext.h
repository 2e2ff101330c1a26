#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace yk {

class Assets;
class SceneObject;

// Where field values read from data get what they cannot make themselves: the objects that
// references name, templates, and assets.
class LoadContext {
public:
    using Assign = std::function<bool(SceneObject*, std::string& error)>;
    virtual ~LoadContext() = default;

    // `value` is {"ref": "Object/Path"} or {"template": "templates/X.json"}. The assignment
    // may run later (once every object of a file exists). Returns false with `error` set
    // when the value is malformed or names nothing.
    virtual bool bindObject(const nlohmann::json& value, Assign assign, std::string& error) = 0;
    virtual Assets& assets() = 0;
};

}  // namespace yk

namespace yk {

// For values that may not hold references (poses, preset values): any reference is an error.
class NullContext : public LoadContext {
public:
    explicit NullContext(Assets& assets) : assets_(assets) {}
    bool bindObject(const nlohmann::json&, Assign, std::string& error) override {
        error = "references are not allowed here";
        return false;
    }
    Assets& assets() override { return assets_; }

private:
    Assets& assets_;
};

}  // namespace yk
