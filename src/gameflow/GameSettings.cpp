/*
 * Holds the camera-shake choice in memory and stores it as 1 or 0; with nothing stored, load turns
 * it on.
 */
#include "GameSettings.h"

#include "platform/core/Preferences.h"

namespace game {

bool GameSettings::cameraShake = true;

void GameSettings::load(const yk::Preferences& prefs) {
    cameraShake = prefs.getInt(CameraShakeKey, 1) != 0;
}

void GameSettings::setCameraShake(yk::Preferences& prefs, bool on) {
    cameraShake = on;
    prefs.setInt(CameraShakeKey, on ? 1 : 0);
    prefs.save();
}

}  // namespace game
