#pragma once

#include <string>

#include "../core/FieldTraits.h"
#include "../core/Ref.h"
#include "../core/TypeInfo.h"
#include "CallArguments.h"

namespace yk {

class Component;
class SceneObject;

// One operation a button calls when clicked, bound by name in the data:
// { "target": {"ref": "HUD"}, "component": "HUD", "operation": "PauseLevel", "args": [] }.
// An empty target is the button's own object; an empty component is the first component of
// the target that has the operation.
struct ButtonCall {
    Ref<SceneObject> target;
    std::string component;
    std::string operation;
    CallArguments args;

    // Calls it; false with `error` set when the target, component or operation is missing
    // or the arguments do not fit.
    bool invoke(SceneObject& self, std::string& error) const;
    // Whether the target, component and operation exist (the arguments are checked at the call).
    bool check(SceneObject& self, std::string& error) const;

    static void reflect(FieldList<ButtonCall>& f);

private:
    struct Found {
        Component* component = nullptr;
        const TypeInfo* type = nullptr;
        const OperationInfo* operation = nullptr;
    };
    bool find(SceneObject& self, Found& found, std::string& error) const;
};

}  // namespace yk
