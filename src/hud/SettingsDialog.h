#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

namespace yk {
class SceneObject;
class Text;
}  // namespace yk

namespace game {

// The settings dialog of the title screen and the pause dialog: volumes, look speed and
// direction for the mouse, the touchpad and the right stick, fullscreen, camera shake, and
// the key and pad bindings. Every change is applied and saved at once. The dialog's object is
// its root; Open shows it and Close (or the back key) hides it.
//
// Level data names its widgets after what they set:
//   sliders:  Slider objects named masterVolume, musicVolume, effectsVolume (0-100) and
//             lookMouse, lookTouch, lookStick (look speed in percent); a child "Value" text
//             shows the number
//   toggles:  Button objects named invertMouse, invertTouch, invertStick, fullscreen,
//             cameraShake; a child "Label" text shows On or Off
//   bindings: one row per action of the desktop bindings, named after it, with the buttons
//             "Key" and "Pad" whose "Label" text shows the binding
class SettingsDialog : public yk::Behaviour {
public:
    yk::Ref<yk::SceneObject> sliders;
    yk::Ref<yk::SceneObject> toggles;
    yk::Ref<yk::SceneObject> bindings;
    yk::Ref<yk::Text> prompt;  // what the dialog waits for, or a hint

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

    void Open();
    void Close();
    void Toggle(std::string setting);
    // Waits for the next key (or pad button) and binds it to `action`; Escape (Back) cancels.
    void RebindKey(std::string action);
    void RebindPad(std::string action);
    void ResetBindings();

    // A dialog is open, or was closed by the back key in this frame: the back key is its own.
    static bool capturesBackKey();

    static void reflect(yk::FieldList<SettingsDialog>& f);

private:
    enum class Waiting { Nothing, Key, Pad };

    void refresh();
    void applySliders();
    bool toggleValue(const std::string& setting) const;
    void setToggle(const std::string& setting, bool on);
    void storeBindings();
    void captureBinding();
    void setPrompt(const std::string& text);
    int settingValue(const std::string& setting) const;
    void applySetting(const std::string& setting, int value);

    Waiting waiting_ = Waiting::Nothing;
    std::string waitingFor_;
    // What each slider was last set to, so that only a moved one is applied.
    std::map<std::string, int> shown_;

    static int openDialogs_;
    static uint64_t closedByBackFrame_;
};

}  // namespace game
