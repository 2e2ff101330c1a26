#pragma once

namespace yk {
class Preferences;
}

namespace game {

// The player's choices that the game applies itself; the engine keeps its own (volumes in the
// audio system, bindings and look speeds in the desktop bindings, fullscreen in the renderer).
// Kept in the preferences, read at start; anything but 0 or 1 reads as the default.
class GameSettings {
public:
    GameSettings() = delete;

    static constexpr const char* CameraShakeKey = "cameraShake";

    // The camera shakes on heavy blows (on by default).
    static bool cameraShake;

    static void load(const yk::Preferences& prefs);
    // Stores the choice and saves the file at once.
    static void setCameraShake(yk::Preferences& prefs, bool on);
};

}  // namespace game
