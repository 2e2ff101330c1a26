/*
 * Builds the chosen level when the loader is created and then moves the player and camera to that
 * level's start pose. The level index is read once and passed to both steps, which check it
 * separately: a missing template still lets the player be placed, and a missing pose leaves the
 * built level standing.
 */
#include "LevelLoader.h"

#include <string>

#include "GameConstants.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace game {

void LevelLoader::reflect(yk::FieldList<LevelLoader>& f) {
    f.field("levelsArray", &LevelLoader::levelsArray)
        .field("currentPlayer", &LevelLoader::currentPlayer)
        .field("currentPlayerCam", &LevelLoader::currentPlayerCam)
        .field("playerPositionForEachLevel", &LevelLoader::playerPositionForEachLevel);
}

void LevelLoader::onCreate() {
    const int level = GameConstants::currentLevel;
    buildLevel(level);
    placePlayer(level);
}

void LevelLoader::buildLevel(int level) {
    // The range tests come first, so the array is indexed only with a valid level; the last test
    // catches an unassigned template.
    if (level < 0 || size_t(level) >= levelsArray.size() || !levelsArray[size_t(level)]) {
        yk::Log::error("LevelLoader: no level template for level " + std::to_string(level));
        return;
    }
    level_ =
        engine().instantiate(*levelsArray[size_t(level)], yk::Vec3(0), glm::identity<yk::Quat>());
}

void LevelLoader::placePlayer(int level) {
    yk::SceneObject* poses = playerPositionForEachLevel.get();
    if (!poses || level < 0 || size_t(level) >= poses->transform().childCount()) {
        yk::Log::error("LevelLoader: no start pose for level " + std::to_string(level));
        return;
    }
    const yk::Transform& pose = poses->transform().child(size_t(level));
    // The pose is split: its rotation goes to the camera, its position to the player.
    if (yk::SceneObject* cam = currentPlayerCam.get())
        cam->transform().setLocalRotation(pose.localRotation());
    if (yk::SceneObject* player = currentPlayer.get())
        player->transform().setLocalPosition(pose.localPosition());
}

}  // namespace game
