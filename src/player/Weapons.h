#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"

namespace game {

// The weapon objects on the ninja's body; any of them may be empty. A `_Hand` object is the
// weapon held, a `_Holster` object the same weapon stowed; `bow_Arrow` is the arrow nocked on
// the bow in the hand and `surrikens` the template of a thrown shuriken.
struct Weapons {
    yk::Ref<yk::SceneObject> sword_Hand;
    yk::Ref<yk::SceneObject> sword_Holster;
    yk::Ref<yk::SceneObject> bow_Hand;
    yk::Ref<yk::SceneObject> bow_Holster;
    yk::Ref<yk::SceneObject> bow_Quiver;
    yk::Ref<yk::SceneObject> bow_Arrow;
    yk::Ref<yk::SceneObject> rifle_Hand;
    yk::Ref<yk::SceneObject> rifle_Holster;
    yk::Ref<yk::SceneObject> pistol_Hand;
    yk::Ref<yk::SceneObject> pistol_Holster;
    yk::Ref<yk::SceneObject> surrikens;

    static void reflect(yk::FieldList<Weapons>& f);
};

}  // namespace game
