#pragma once

#include <vector>

#include "EnemyAI.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeInfo.h"

namespace game {

// Sends the guards of a wave after the player one at a time, at a quickening pace, and
// completes the level at the first step that finds every listed guard dead.
class EnemyWaveController : public yk::Behaviour {
public:
    std::vector<yk::Ref<EnemyAI>> enemies;  // level data, in activation order
    int enemyDiedCounter = 0;
    int enemyActivationTime = 10;  // seconds to the next step; lowered by 1 a step, down to 3

    static constexpr int kShortestGap = 3;

    // The first step at once, the later ones in ResetEnemyAcitvationTime. A second call
    // starts a second chain of steps.
    void StartEnemiesTracking();
    yk::Routine ResetEnemyAcitvationTime();

    void onStart() override;

    static void reflect(yk::FieldList<EnemyWaveController>& f);

private:
    // One activation step; false once the wave is over.
    bool activationStep();
};

}  // namespace game
