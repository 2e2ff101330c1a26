/*
 * Offers the ad, then loads the target scene while a routine toggles the indicator once per frame.
 * If that load fails, the main screen is loaded instead.
 */
#include "Loading.h"

#include "GameConstants.h"
#include "advertising/AdsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game {

void Loading::reflect(yk::FieldList<Loading>& f) {
    f.field("mStart", &Loading::mStart);
}

void Loading::onStart() {
    if (AdsManager* ads = AdsManager::adsInitializer.get()) ads->ShowOpenAppFullAdIfAvailable();
    startRoutine(loadScene(GameConstants::currentScene));
}

// The name is taken by value, so the routine owns its copy across the waits, even if currentScene
// changes meanwhile.
yk::Routine Loading::loadScene(std::string levelName) {
    auto progress = yk::Engine::current().scenes().loadSceneAsync(levelName);
    while (!progress->isDone) {
        if (yk::SceneObject* indicator = mStart.get())
            indicator->setActive(!indicator->activeSelf());
        co_await yk::WaitFrame{};
    }
    // A scene that cannot be read would leave the player on this screen for good.
    if (progress->failed && levelName != GameConstants::MAIN_SCREEN) {
        // The main screen itself is excluded above, so its own failure does not trigger another
        // attempt.
        GameConstants::currentScene = GameConstants::MAIN_SCREEN;
        yk::Engine::current().scenes().loadScene(GameConstants::MAIN_SCREEN);
    }
}

}  // namespace game
