/*
 * Turns a contact into damage in two stages. WeaponAttack picks the power and flags from
 * currentWeapon, and AttackEffect passes them to the component that matches the target's tag.
 * Projectiles go through refusedByShield in between, which can end the hit before anything is
 * counted or dealt.
 */
#include "PlayerWeapon.h"

#include "HeroCtrl.h"
#include "characters/CivillionAI.h"
#include "characters/EnemyAI.h"
#include "gameflow/GameConstants.h"
#include "hud/HUD.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game {

void PlayerWeapon::WeaponAttack(yk::SceneObject* target) {
    if (!target) return;
    switch (currentWeapon) {
        case Weapon::Left_Hand:
        case Weapon::Right_Hand:
            AttackEffect(target, 20, true, false);
            break;
        case Weapon::Left_Leg:
        case Weapon::Right_Leg:
            AttackEffect(target, 30, true, false);
            break;
        case Weapon::Sword:
            AttackEffect(target, 50, true, false);
            break;
        case Weapon::Sheild:
            AttackEffect(target, 10, true, false);
            break;
        case Weapon::Arrow:
            // This check has to come before the counter: a refused arrow returns here, leaving the
            // count and the guard unchanged.
            if (refusedByShield(*target, kArrowRefusedText)) return;
            GameConstants::EnemyDiedByArrowCounter += 1;
            AttackEffect(target, 1000, false, true);
            break;
        case Weapon::Surriken:
            if (refusedByShield(*target, kSurrikenRefusedText)) return;
            GameConstants::EnemyDiedBySurrikenCounter += 1;
            AttackEffect(target, 50, false, false);
            break;
    }
}

bool PlayerWeapon::refusedByShield(yk::SceneObject& target, const char* warning) {
    if (!target.compareTag("Enemy")) return false;
    const auto* guard = target.getComponent<EnemyAI>();
    // A true flag makes the guard refuse the projectile; with false, or without an EnemyAI, the
    // hit goes on.
    if (!guard || !guard->isArrowAndSurrikenAccepted) return false;
    // The HUD only shows the warning; without one the hit is still refused.
    if (yk::SceneObject* hudObject = engine().findWithTag("HUD"))
        if (auto* hud = hudObject->getComponent<HUD>()) hud->showWarnningForUser(warning);
    return true;
}

// Only guards receive isDefend and isArrow. The player takes half the power in whole numbers, so a
// sword's 50 becomes 25, and a civilian's reaction ignores power altogether.
void PlayerWeapon::AttackEffect(yk::SceneObject* target, int power, bool isDefend, bool isArrow) {
    if (!target) return;
    if (target->compareTag("Enemy")) {
        if (auto* guard = target->getComponent<EnemyAI>()) guard->GotHit(power, isDefend, isArrow);
    } else if (target->compareTag("Player")) {
        if (auto* player = target->getComponent<HeroCtrl>()) player->GotHit(power / 2);
    } else if (target->compareTag("Civillion")) {
        if (auto* civilian = target->getComponent<CivillionAI>()) civilian->showDiedCivilion();
    }
}

void PlayerWeapon::reflect(yk::FieldList<PlayerWeapon>& f) {
    f.field("currentWeapon", &PlayerWeapon::currentWeapon);
}

}  // namespace game
