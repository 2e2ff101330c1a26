#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"

namespace game {

class HeroCtrl;

// On the player, next to HeroCtrl: while a shot can be made (the bow drawn, or shurikens in
// hand on foot) it holds the aim marker, made once from `marker` as an object of the scene
// of its own, where an arrow or shuriken would fly to: the point the camera's sight line meets.
// The marker keeps the same size on screen; an ArrowEnemyDetector on it turns it green while a
// guard is in it. Hidden whenever no shot can be made and outside play.
class AimIndicator : public yk::Behaviour {
public:
    yk::Ref<yk::SceneObject> marker;
    // The marker's scale per metre between it and the camera.
    float sizePerMetre = 0.02f;

    yk::SceneObject* shownMarker() const { return made_.get(); }

    void onStart() override;
    void onLateUpdate() override;
    void onDisable() override;

    static void reflect(yk::FieldList<AimIndicator>& f);

private:
    yk::Ref<HeroCtrl> player_;
    yk::Ref<yk::SceneObject> made_;
};

}  // namespace game
