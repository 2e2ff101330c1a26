#include "EnemyWaveController.h"

#include "gameflow/GameConstants.h"
#include "platform/core/Engine.h"

namespace game {

void EnemyWaveController::onStart() {
    // Wave levels are fought without bystanders.
    if (yk::SceneObject* civilians = engine().find("Civillions")) engine().destroy(*civilians);
}

void EnemyWaveController::StartEnemiesTracking() {
    if (activationStep()) startRoutine(ResetEnemyAcitvationTime());
}

yk::Routine EnemyWaveController::ResetEnemyAcitvationTime() {
    // Each step schedules the next one, so the chain runs as long as guards live.
    for (;;) {
        co_await yk::WaitSeconds(float(enemyActivationTime));
        if (!activationStep()) co_return;
    }
}

bool EnemyWaveController::activationStep() {
    enemyDiedCounter = 0;
    bool activated = false;
    for (auto& entry : enemies) {
        EnemyAI* guard = entry.get();
        // A guard gone from the scene is counted like a dead one, so the wave can still end.
        if (!guard || guard->isDied) {
            ++enemyDiedCounter;
            continue;
        }
        if (!activated && !guard->isAlwaysTracking) {
            guard->isAlwaysTracking = true;
            guard->isAlwaysFollowAfterTracking = true;
            guard->rangeDistance = 3;
            activated = true;
        }
    }
    if (enemyActivationTime > kShortestGap) --enemyActivationTime;
    if (enemyDiedCounter < int(enemies.size())) return true;
    GameConstants::endLevel(GameState::LevelCompleted);
    return false;
}

void EnemyWaveController::reflect(yk::FieldList<EnemyWaveController>& f) {
    f.field("enemies", &EnemyWaveController::enemies)
        .field("enemyDiedCounter", &EnemyWaveController::enemyDiedCounter)
        .field("enemyActivationTime", &EnemyWaveController::enemyActivationTime)
        .operation("StartEnemiesTracking", &EnemyWaveController::StartEnemiesTracking);
}

}  // namespace game
