/*
 * Activates the listed objects on enable, unless a required name is set and not found; it never
 * hides them again.
 */
#include "ShowAlong.h"

#include "../core/Engine.h"
#include "../core/SceneObject.h"

namespace yk {

void ShowAlong::onEnable() {
    if (!onlyWith.empty() && !engine().find(onlyWith)) return;
    for (auto& object : objects)
        if (object) object->setActive(true);
}

void ShowAlong::reflect(FieldList<ShowAlong>& f) {
    f.field("objects", &ShowAlong::objects).field("onlyWith", &ShowAlong::onlyWith);
}

}  // namespace yk
