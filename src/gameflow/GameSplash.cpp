/*
 * Plays the named video, if there is one, then loads the scene named in
 * GameConstants::currentScene. Both paths end in showSplash: directly when videoName is empty,
 * otherwise after playThenLeave has seen the video end.
 */
#include "GameSplash.h"

#include "GameConstants.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/video/VideoPlayer.h"

namespace game {

void GameSplash::reflect(yk::FieldList<GameSplash>& f) {
    f.field("videoName", &GameSplash::videoName);
}

void GameSplash::onStart() {
    if (videoName.empty()) {
        startRoutine(showSplash());
        return;
    }
    video_ = sceneObject().getComponent<yk::VideoPlayer>();
    if (!video_) video_ = sceneObject().addComponent<yk::VideoPlayer>();
    video_->skippable = true;
    video_->play(videoName);
    startRoutine(playThenLeave());
}

yk::Routine GameSplash::playThenLeave() {
    // An unplayable file has already counted as ended, so this never waits for ever.
    co_await yk::WaitUntil([this] { return video_->hasEnded(); });
    startRoutine(showSplash());
}

yk::Routine GameSplash::showSplash() {
    co_await yk::WaitSeconds(0.01f);
    // The scene name is read after the wait, so a change made during it still counts.
    yk::Engine::current().scenes().loadScene(GameConstants::currentScene);
}

}  // namespace game
