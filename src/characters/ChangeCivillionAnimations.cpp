/*
 * Runs one endless routine that turns the bystander to the player, draws a clip and then waits, so
 * the first clip starts without a delay.
 */
#include "ChangeCivillionAnimations.h"

#include "gameflow/GameConstants.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/core/Random.h"

namespace game {

void ChangeCivillionAnimations::onStart() {
    startRoutine(cheer());
}

yk::Routine ChangeCivillionAnimations::cheer() {
    for (;;) {
        if (pPlayer) {
            yk::Vec3 target = pPlayer->transform().position();
            target.y = transform().position().y;
            if (glm::length(target - transform().position()) > 1e-4f) transform().lookAt(target);
        }
        // An odd draw means victory, so the two clips are about equally likely. The game state is
        // read afresh on each pass, so a win shows up to one delay late.
        const int a = random().range(0, 100000);
        isVictory = a % 2 == 1;
        const bool won = GameConstants::currentGameState == GameState::LevelCompleted;
        if (auto* clips = sceneObject().getComponent<yk::ClipPlayer>())
            clips->crossFade(isVictory || won ? "Victory" : "Clapping");
        co_await delay;
    }
}

void ChangeCivillionAnimations::reflect(yk::FieldList<ChangeCivillionAnimations>& f) {
    f.field("isVictory", &ChangeCivillionAnimations::isVictory)
        .field("delay", &ChangeCivillionAnimations::delay)
        .field("pPlayer", &ChangeCivillionAnimations::pPlayer);
}

}  // namespace game
