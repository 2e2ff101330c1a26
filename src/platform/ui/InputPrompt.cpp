/*
 * Rewrites the Text on its own object at each late update, reading the last device and the
 * bindings afresh, so a change of either shows without a notification.
 */
#include "InputPrompt.h"

#include "../core/Engine.h"
#include "../core/SceneObject.h"
#include "Text.h"
#include "UiSystem.h"

namespace yk {

std::string InputPrompt::promptText() const {
    const UiSystem* ui = engine().module<UiSystem>();
    if (!ui) return "";
    const DesktopBindings& b = ui->bindings();
    switch (engine().input().lastDevice()) {
        case Input::Device::Gamepad:
            if (const auto pad = b.padFor(button)) return std::string(gamepadButtonName(*pad));
            return "";
        case Input::Device::KeyboardMouse: {
            const Key key = b.keyFor(button);
            return key == Key::Unknown ? "" : std::string(keyName(key));
        }
        // The empty string also clears a prompt left from a pad or key.
        case Input::Device::None:
        case Input::Device::Touch:
            return "";
    }
    return "";
}

void InputPrompt::onLateUpdate() {
    Text* text = sceneObject().getComponent<Text>();
    if (!text) return;
    std::string words = promptText();
    // Set only when the words differ, so a steady prompt leaves the Text alone.
    if (text->getText() != words) text->setText(std::move(words));
}

void InputPrompt::reflect(FieldList<InputPrompt>& f) {
    f.field("button", &InputPrompt::button);
}

}  // namespace yk
