#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

namespace yk {
class SceneObject;
}

namespace game {

// Turns the one level scene into the level chosen in GameConstants.currentLevel: builds that
// level's template at the origin and puts the player and the camera rig at its start pose.
class LevelLoader : public yk::Behaviour {
public:
    // Template of each level, by level index.
    std::vector<yk::Ref<yk::SceneObject>> levelsArray;
    yk::Ref<yk::SceneObject> currentPlayer;
    yk::Ref<yk::SceneObject> currentPlayerCam;
    // Child i: the player's local position and the camera's local rotation for level i.
    yk::Ref<yk::SceneObject> playerPositionForEachLevel;

    static void reflect(yk::FieldList<LevelLoader>& f);

    void onCreate() override;

    // The level built by this loader; empty when the level index had no template.
    yk::SceneObject* currentLevelObject() const { return level_.get(); }

private:
    void buildLevel(int level);
    void placePlayer(int level);

    yk::Ref<yk::SceneObject> level_;
};

}  // namespace game
