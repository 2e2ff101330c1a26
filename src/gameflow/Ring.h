#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

namespace yk {
class SceneObject;
}

namespace game {

class SoundManager;

// A goal ring of a level (an object whose name contains "Ring", with a trigger volume). The
// player controller calls checkNextState when the player enters it; the ring then completes
// or fails the level, asks for the objective again, or hands over to the next ring of a chain.
class Ring : public yk::Behaviour {
public:
    enum class Outcome { None, Complete, Fail, Remind, ChainStep };

    // The next ring of a chain, kept inactive until this one is passed.
    yk::Ref<yk::SceneObject> nextRing;
    // Guards in the level: counted once, when the fail test first needs it (-1: not yet).
    int totalEnemies = -1;

    static void reflect(yk::FieldList<Ring>& f);

    // The goal check. `player` is not consulted; the sound manager may be empty.
    void checkNextState(yk::SceneObject* player, SoundManager* pSoundManager);
    // After 2 s stops the ring's spin (child 0) and shows child 2; 13 s later completes.
    void setLevelCompleteState();

private:
    // The outcome the goal table gives now (counts totalEnemies when the fail test needs it).
    Outcome evaluateGoal();
    // Met: complete. Not met: fail when fewer guards are left than the goal still needs.
    Outcome hitsGoal(int hits, int needed);
    void removeRing();
    yk::Routine delayedCompletion();
};

}  // namespace game
