#pragma once

#include <string>

#include "../core/Behaviour.h"
#include "../core/Ref.h"
#include "../core/TypeInfo.h"

namespace yk {

// Interface data that shows `target` exactly while a bool field of another component reads
// true (e.g. a map view following a game flag), after every frame's updates. It sits on an
// object that stays active, since a hidden target cannot watch for itself. A missing
// component or field, or one that is not a bool, is one log line and the target is left
// alone.
class ActiveBinding : public Behaviour {
public:
    Ref<SceneObject> target;
    Ref<SceneObject> source;
    std::string component;  // type name on `source`
    std::string field;

    void onLateUpdate() override;

    static void reflect(FieldList<ActiveBinding>& f);

private:
    bool resolve(SceneObject& from);

    Ref<Component> bound_;
    const TypeInfo* type_ = nullptr;
    const FieldInfo* field_ = nullptr;
    bool reported_ = false;
};

}  // namespace yk
