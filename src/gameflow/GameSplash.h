#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfo.h"

namespace yk {
class VideoPlayer;
}

namespace game {

// The app's first scene: plays the maker's video full-screen (a touch cuts it short), then
// opens the scene named by GameConstants.currentScene, without the loading scene.
class GameSplash : public yk::Behaviour {
public:
    // File name among the app's videos; empty plays nothing.
    std::string videoName = "Tolva.mp4";

    static void reflect(yk::FieldList<GameSplash>& f);

    void onStart() override;

private:
    yk::Routine playThenLeave();
    yk::Routine showSplash();

    yk::VideoPlayer* video_ = nullptr;
};

}  // namespace game
