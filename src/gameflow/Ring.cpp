/*
 * Decides what touching a goal ring means for the current level and carries it out. checkNextState
 * asks evaluateGoal for an outcome from the level number and the kill counters, then ends the
 * level, asks for the objective or activates the next ring. Outcomes that use up the ring also
 * destroy it, whereas Remind leaves it for another try. setLevelCompleteState is a separate, timed
 * way to complete the level.
 */
#include "Ring.h"

#include <vector>

#include "GameConstants.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "sound/SoundManager.h"

namespace game {

namespace {
constexpr int kItemPickSound = 15;
}

void Ring::reflect(yk::FieldList<Ring>& f) {
    f.field("nextRing", &Ring::nextRing)
        .field("totalEnemies", &Ring::totalEnemies)
        .operation("setLevelCompleteState", &Ring::setLevelCompleteState);
}

Ring::Outcome Ring::hitsGoal(int hits, int needed) {
    if (hits >= needed) return Outcome::Complete;
    // A count of zero or less means "not counted yet"; once positive, it is reused by later calls.
    if (totalEnemies <= 0) {
        std::vector<yk::SceneObject*> enemies;
        engine().findAllWithTag("Enemy", enemies);
        totalEnemies = int(enemies.size());
    }
    // With 5 guards, 2 dead, and 1 hit of 4 needed, 3 guards are left for 3 missing hits, so the
    // answer is Remind. One more death that adds no hit leaves 2 for 3, and the goal fails.
    const int guardsLeft = totalEnemies - GameConstants::EnemyDiedCounter;
    return guardsLeft < needed - hits ? Outcome::Fail : Outcome::Remind;
}

Ring::Outcome Ring::evaluateGoal() {
    using G = GameConstants;
    if (G::currentGameState != GameState::GamePlay) return Outcome::None;
    switch (G::currentLevel) {
        case 0:
            return Outcome::Complete;
        case 1:
            return hitsGoal(G::EnemyDiedByArrowCounter, 2);
        case 2:
            return hitsGoal(G::EnemyDiedByArrowCounter, 4);
        case 3:
            // This goal, like that of level 5, compares the overall death counter and has no Fail
            // outcome.
            return G::EnemyDiedCounter >= 6 ? Outcome::Complete : Outcome::Remind;
        case 4:
            return Outcome::ChainStep;
        case 5:
            return G::EnemyDiedCounter >= 9 ? Outcome::Complete : Outcome::Remind;
        case 6:
            return hitsGoal(G::EnemyDiedBySurrikenCounter, 10);
        case 7:
            return hitsGoal(G::EnemyDiedByArrowCounter, 4);
        case 8:
            return Outcome::ChainStep;
        default:
            return Outcome::None;  // level 9 ends with its enemy waves
    }
}

void Ring::checkNextState(yk::SceneObject* /*player*/, SoundManager* pSoundManager) {
    // A second contact in the step that already removed the ring must not pass it again.
    if (sceneObject().pendingDestroy()) return;
    switch (evaluateGoal()) {
        case Outcome::None:
            return;
        case Outcome::Complete:
            GameConstants::endLevel(GameState::LevelCompleted);
            if (pSoundManager) pSoundManager->PlaySound(kItemPickSound);
            removeRing();
            return;
        case Outcome::Fail:
            GameConstants::endLevel(GameState::LevelFailed);
            removeRing();
            return;
        case Outcome::Remind:
            // Leaving GamePlay also makes evaluateGoal return None, so further contacts do nothing
            // until play resumes.
            GameConstants::currentGameState = GameState::LevelObjective;
            return;
        case Outcome::ChainStep:
            if (pSoundManager) pSoundManager->PlaySound(kItemPickSound);
            // The last ring of a chain has no successor, and that is what completes the level.
            if (yk::SceneObject* next = nextRing.get())
                next->setActive(true);
            else
                GameConstants::endLevel(GameState::LevelCompleted);
            removeRing();
            return;
    }
}

void Ring::removeRing() {
    engine().destroy(sceneObject());
}

void Ring::setLevelCompleteState() {
    startRoutine(delayedCompletion());
}

// Completion comes 15 s after the call in total. The child counts are checked first, so a ring
// without those parts still completes the level.
yk::Routine Ring::delayedCompletion() {
    co_await yk::WaitSeconds{2};
    yk::Transform& t = transform();
    if (t.childCount() > 0)
        if (auto* spin = t.childObject(0).getComponent<yk::ClipPlayer>()) spin->setEnabled(false);
    if (t.childCount() > 2) t.childObject(2).setActive(true);
    co_await yk::WaitSeconds{13};
    GameConstants::endLevel(GameState::LevelCompleted);
}

}  // namespace game
