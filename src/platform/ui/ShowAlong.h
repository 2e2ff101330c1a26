#pragma once

#include <string>
#include <vector>

#include "../core/Behaviour.h"
#include "../core/Ref.h"
#include "../core/TypeInfo.h"

namespace yk {

class SceneObject;

// Brings other objects up each time its own object is shown: a dialog that opens another over
// itself. With `onlyWith` set it does so only while an active object of that name is in the
// running scenes, so that the content loaded with a scene decides whether the offer is made.
class ShowAlong : public Behaviour {
public:
    std::vector<Ref<SceneObject>> objects;
    std::string onlyWith;

    void onEnable() override;

    static void reflect(FieldList<ShowAlong>& f);
};

}  // namespace yk
