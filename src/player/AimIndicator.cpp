/*
 * Places an aim marker in the world while the player can shoot. onStart finds the HeroCtrl and
 * makes the marker hidden; each late update then shows or hides it, moves it to the player's aim
 * point and rescales it by its distance from the camera.
 */
#include "AimIndicator.h"

#include "HeroCtrl.h"
#include "gameflow/GameConstants.h"
#include "platform/core/Engine.h"

namespace game {

void AimIndicator::onStart() {
    player_ = sceneObject().getComponent<HeroCtrl>();
    // Its own object, not one below the player: a volume below him would be heard as his.
    if (marker) {
        // Made inactive, so it is not seen before the first late update in which a shot is
        // possible.
        made_ = engine().instantiate(*marker, transform().position(), yk::Quat(1, 0, 0, 0));
        if (made_) made_->setActive(false);
    }
}

void AimIndicator::onLateUpdate() {
    yk::SceneObject* shown = made_.get();
    HeroCtrl* player = player_.get();
    if (!shown || !player) return;
    const bool aiming = GameConstants::currentGameState == GameState::GamePlay &&
                        player->isActiveAndEnabled() && player->canShoot();
    if (shown->activeSelf() != aiming) shown->setActive(aiming);
    if (!aiming) return;
    const yk::Vec3 at = player->aimPoint();
    shown->transform().setPosition(at);
    if (player->cam) {
        const float distance = glm::distance(at, player->cam->transform().position());
        // At 10 m the scale is 10 × 0.02 = 0.2; nearer than 1 m it stays at 0.02.
        shown->transform().setLocalScale(yk::Vec3(std::max(distance, 1.0f) * sizePerMetre));
    }
}

void AimIndicator::onDisable() {
    if (yk::SceneObject* shown = made_.get()) shown->setActive(false);
}

void AimIndicator::reflect(yk::FieldList<AimIndicator>& f) {
    f.field("marker", &AimIndicator::marker).field("sizePerMetre", &AimIndicator::sizePerMetre);
}

}  // namespace game
