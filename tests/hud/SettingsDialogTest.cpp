/*
 * Works the settings dialog inside a running level as a player would: it pauses, opens the dialog
 * from the pause dialog, then clicks buttons, moves sliders and presses keys. Results are read
 * from the dialog's own texts, from the engine objects the settings act on and from the
 * preferences file. Tests about stored values either call start() a second time or write the file
 * before the first, and load GameSettings before opening the dialog so that it shows what was
 * stored.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "HudFixture.h"
#include "gameflow/GameSettings.h"
#include "hud/SettingsDialog.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

using game::GameConstants;
using game::GameState;
using game::GP_Menus;
using yk::Key;

namespace hudtest {
namespace {

const char* kDialog = "SettingsDialog";
const char* kPanel = "SettingsDialog/Panel";

// The level's settings dialog, opened from the pause dialog.
class SettingsDialogTest : public HudFixture {
protected:
    void openFromPause() {
        hud->PauseLevel();
        click("Dialogs/PauseDialog/Panel/Settings");
        frame();
        ASSERT_TRUE(shown(kDialog));
    }
    // Press and release go in on separate frames, so the key is down for one whole frame before it
    // comes up.
    void pressKey(Key k) {
        injector->next = [k](yk::Engine& e) { e.input().pressKey(k); };
        frame();
        injector->next = [k](yk::Engine& e) { e.input().releaseKey(k); };
        frame();
    }
    // The path is relative to the panel: "Bindings/Jump/Key" reads the text of
    // "SettingsDialog/Panel/Bindings/Jump/Key/Label".
    std::string label(const std::string& button) {
        return object(std::string(kPanel) + "/" + button + "/Label")
            .getComponent<yk::Text>()
            ->getText();
    }
    std::string prompt() {
        return object(std::string(kPanel) + "/Prompt").getComponent<yk::Text>()->getText();
    }
    yk::Slider& slider(const std::string& name) {
        return *object(std::string(kPanel) + "/Sliders/" + name).getComponent<yk::Slider>();
    }
    // Looked up on each call, so a test that calls start() twice does not hold on to bindings from
    // the first engine.
    yk::DesktopBindings& bindings() { return engine->module<yk::UiSystem>()->bindings(); }
    // What the preferences file holds now.
    int stored(const std::string& key) {
        // A new Preferences object reads the file again, so a value that was changed but not yet
        // written does not pass. -1 marks a missing key, distinct from the 0 of a toggle that is
        // off.
        return yk::Preferences(engine->prefs().path()).getInt(key, -1);
    }
};

// Every setting the dialog changes is applied and saved at once, and a second launch on the
// same save folder shows and uses what was chosen.
TEST_F(SettingsDialogTest, ChangesAreAppliedSavedAndReadAtTheNextStart) {
    start();
    openFromPause();
    EXPECT_EQ(slider("masterVolume").value(), 100);
    EXPECT_EQ(label("Toggles/cameraShake"), "On");
    EXPECT_EQ(label("Bindings/Jump/Key"), "Space");
    EXPECT_EQ(label("Bindings/Jump/Pad"), "A");

    // Sliders work in percent and the engine in factors: 35 becomes a volume of 0.35, and 250 a
    // stick scale of 2.5.
    slider("masterVolume").setValue(35);
    slider("lookStick").setValue(250);
    frame();
    EXPECT_FLOAT_EQ(engine->module<yk::AudioSystem>()->masterVolume(), 0.35f);
    EXPECT_FLOAT_EQ(bindings().stickLook.scale, 2.5f);
    EXPECT_EQ(object(std::string(kPanel) + "/Sliders/lookStick/Value")
                  .getComponent<yk::Text>()
                  ->getText(),
              "250%");
    click(std::string(kPanel) + "/Toggles/cameraShake");
    click(std::string(kPanel) + "/Toggles/invertMouse");
    click(std::string(kPanel) + "/Toggles/fullscreen");
    EXPECT_FALSE(game::GameSettings::cameraShake);
    EXPECT_TRUE(bindings().mouseLook.invertY);
    EXPECT_EQ(label("Toggles/invertMouse"), "On");
    // The click makes the dialog wait, and the next key pressed becomes the binding.
    click(std::string(kPanel) + "/Bindings/Kick/Key");
    pressKey(Key::U);
    EXPECT_EQ(label("Bindings/Kick/Key"), "U");
    EXPECT_EQ(prompt(), "Kick is now U");

    EXPECT_EQ(stored(yk::AudioSystem::kMasterVolumeKey), 35);
    EXPECT_EQ(stored("lookStickSpeed"), 250);
    EXPECT_EQ(stored("lookMouseInvert"), 1);
    EXPECT_EQ(stored(game::GameSettings::CameraShakeKey), 0);
    EXPECT_EQ(stored("fullscreen"), 1);
    EXPECT_EQ(stored("bindKey.Kick"), int(Key::U));

    game::GameSettings::cameraShake = true;  // what a new process starts with
    start();
    // cameraShake is static and was just set to true, so the false expected at the end can only
    // come from the file through this load.
    game::GameSettings::load(engine->prefs());
    openFromPause();
    EXPECT_EQ(slider("masterVolume").value(), 35);
    EXPECT_EQ(slider("lookStick").value(), 250);
    EXPECT_EQ(label("Toggles/cameraShake"), "Off");
    EXPECT_EQ(label("Toggles/invertMouse"), "On");
    EXPECT_EQ(label("Toggles/fullscreen"), "On");
    EXPECT_EQ(label("Bindings/Kick/Key"), "U");
    EXPECT_FALSE(game::GameSettings::cameraShake);
}

// A damaged preferences file: the dialog shows the defaults (or the nearest value in range).
TEST_F(SettingsDialogTest, BrokenStoredValuesShowAsTheirDefaults) {
    // The file has to exist before start(), so that the engine finds these values when it opens
    // its preferences.
    std::filesystem::create_directories(saveDir);
    std::ofstream(saveDir / "preferences.json")
        << R"({"audioMusicVolume": 250, "lookTouchSpeed": 1, "lookTouchInvert": 3,
               "bindKey.Jump": 4242, "bindPad.Climb": -7, "cameraShake": 9,
               "lookMouseSpeed": "fast"})";
    start();
    game::GameSettings::load(engine->prefs());
    openFromPause();
    EXPECT_EQ(slider("musicVolume").value(), 100);
    // A number below the range moves to its lower end, here from 1 to the minimum. Unknown key
    // codes, toggles other than 0 or 1 and text in place of a number give the default.
    EXPECT_EQ(slider("lookTouch").value(), yk::DesktopBindings::kMinLookPercent);
    EXPECT_EQ(label("Toggles/invertTouch"), "Off");
    EXPECT_EQ(label("Bindings/Jump/Key"), "Space");
    EXPECT_EQ(label("Bindings/Climb/Pad"), "B");
    EXPECT_EQ(label("Toggles/cameraShake"), "On");
    EXPECT_EQ(slider("lookMouse").value(), 100);
}

// A key chosen in the dialog drives its action and the old key no longer does.
TEST_F(SettingsDialogTest, ABindingChangedHerePressesItsButton) {
    start();
    openFromPause();
    click(std::string(kPanel) + "/Bindings/Jump/Key");
    EXPECT_EQ(prompt(), "Press a key for Jump (Escape keeps it)");
    // A refused key does not end the wait: after F3 the dialog still listens, and N is taken
    // without another click.
    pressKey(Key::F3);
    EXPECT_EQ(prompt(), "F3 is kept by the game; press another key for Jump");
    pressKey(Key::N);
    EXPECT_EQ(bindings().keyFor("Jump"), Key::N);
    injector->next = [](yk::Engine& e) { e.input().pressKey(Key::N); };
    frame();
    frame();
    EXPECT_TRUE(engine->virtualInput().buttonHeld("Jump"));
    // N goes up as Space goes down, so Jump would still read as held if the old key were bound as
    // well.
    injector->next = [](yk::Engine& e) {
        e.input().releaseKey(Key::N);
        e.input().pressKey(Key::Space);
    };
    frame();
    frame();
    EXPECT_FALSE(engine->virtualInput().buttonHeld("Jump"));

    click(std::string(kPanel) + "/Reset");
    EXPECT_EQ(bindings().keyFor("Jump"), Key::Space);
    EXPECT_EQ(stored("bindKey.Jump"), int(Key::Space));
}

// The back key belongs to the dialog while it is open: it cancels a binding it waits for,
// then closes the dialog, and the level stays paused under it.
TEST_F(SettingsDialogTest, TheBackKeyCancelsThenClosesAndTheLevelStaysPaused) {
    start();
    openFromPause();
    // The dialog now waits for a key, so the first back press only cancels that and Punch keeps J.
    // Each press is released before the next, so that it counts as a new one.
    click(std::string(kPanel) + "/Bindings/Punch/Key");
    pressBack();
    releaseBack();
    EXPECT_TRUE(shown(kDialog));
    EXPECT_EQ(bindings().keyFor("Punch"), Key::J);
    EXPECT_EQ(GameConstants::currentGameState, GameState::LevelPaused);
    pressBack();
    releaseBack();
    EXPECT_FALSE(shown(kDialog));
    EXPECT_TRUE(dialogShown(GP_Menus::LevelPaused));
    EXPECT_EQ(GameConstants::currentGameState, GameState::LevelPaused);
    pressBack();  // now the pause dialog's own: resume
    EXPECT_EQ(GameConstants::currentGameState, GameState::GamePlay);
}

}  // namespace
}  // namespace hudtest
