/*
 * Keeps sliders, toggles and binding rows in step with the audio, look, display and input
 * settings, taking each widget's object name as the name of the setting it edits. refresh copies
 * the live settings into the widgets and records the slider values in shown_; applySliders
 * compares against that record and writes back what moved. While waiting_ is set, updates go to
 * captureBinding instead and the sliders are not read. A static count of enabled dialogs and the
 * frame of the last back press taken let capturesBackKey tell others whether that key is in use.
 */
#include "SettingsDialog.h"

#include <cmath>

#include "gameflow/GameSettings.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/DesktopBindings.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "sound/SoundManager.h"

namespace game {

int SettingsDialog::openDialogs_ = 0;
// Starts at the largest uint64_t, a frame number the counter will not reach, so nothing counts as
// closed before the first back press.
uint64_t SettingsDialog::closedByBackFrame_ = ~uint64_t(0);

namespace {

constexpr int kClick = 0;
constexpr const char* kHint = "Click a key or pad button to change it.";

void playClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(kClick);
}

// Looks at direct children only and returns the first match. A null parent gives null, so lookups
// can be chained without checks between them, as refresh does with setLabel.
yk::SceneObject* childNamed(const yk::SceneObject* parent, const std::string& name) {
    if (!parent) return nullptr;
    for (size_t i = 0; i < parent->transform().childCount(); ++i) {
        yk::SceneObject& c = parent->transform().childObject(i);
        if (c.name() == name) return &c;
    }
    return nullptr;
}

void setLabel(yk::SceneObject* button, const std::string& words) {
    if (yk::SceneObject* label = childNamed(button, "Label"))
        if (auto* text = label->getComponent<yk::Text>()) text->setText(words);
}

// The look speed each look slider sets.
yk::DesktopBindings::LookSpeed* lookOf(yk::DesktopBindings& b, const std::string& setting) {
    // A look name and its invert name lead to the same LookSpeed; the caller then uses scale for
    // lookMouse or invertY for invertMouse. Null means the name is no look setting.
    if (setting == "lookMouse" || setting == "invertMouse") return &b.mouseLook;
    if (setting == "lookTouch" || setting == "invertTouch") return &b.touchLook;
    if (setting == "lookStick" || setting == "invertStick") return &b.stickLook;
    return nullptr;
}

}  // namespace

bool SettingsDialog::capturesBackKey() {
    if (openDialogs_ > 0) return true;
    // Covers the rest of the frame in which the dialog closed. If the back key closes it in frame
    // 120, the count may already be 0 when the level asks, yet the answer stays true until frame
    // 121.
    return yk::Engine::hasCurrent() &&
           closedByBackFrame_ == yk::Engine::current().time().frameCount();
}

void SettingsDialog::onEnable() {
    ++openDialogs_;
    // Both ends of a showing clear the capture, so a reopened dialog does not bind its first key
    // press to an action chosen earlier. This must precede refresh, which writes the hint only
    // when nothing is awaited.
    waiting_ = Waiting::Nothing;
    refresh();
}

void SettingsDialog::onDisable() {
    --openDialogs_;
    waiting_ = Waiting::Nothing;
}

void SettingsDialog::Open() {
    playClick();
    sceneObject().setActive(true);
}

void SettingsDialog::Close() {
    playClick();
    sceneObject().setActive(false);
}

void SettingsDialog::onUpdate() {
    if (waiting_ != Waiting::Nothing) {
        captureBinding();
        return;
    }
    if (input().backKeyDown()) {
        // Recorded before Close, because hiding the object lowers openDialogs_ and this frame
        // number is then all that keeps the key from acting elsewhere too.
        closedByBackFrame_ = time().frameCount();
        Close();
        return;
    }
    applySliders();
}

// ---- Values ------------------------------------------------------------------------------

int SettingsDialog::settingValue(const std::string& setting) const {
    yk::Engine& e = engine();
    // Rounds instead of truncating, so a stored 0.6999 reads 70 and not 69.
    auto percent = [](float v) { return int(std::lround(v * 100)); };
    if (const yk::AudioSystem* audio = e.module<yk::AudioSystem>()) {
        if (setting == "masterVolume") return percent(audio->masterVolume());
        if (setting == "musicVolume") return percent(audio->musicVolume());
        if (setting == "effectsVolume") return percent(audio->effectsVolume());
    }
    if (yk::UiSystem* ui = e.module<yk::UiSystem>())
        if (const auto* look = lookOf(ui->bindings(), setting)) return percent(look->scale);
    // Unknown names, and volumes without an audio module, read as 100.
    return 100;
}

void SettingsDialog::applySetting(const std::string& setting, int value) {
    yk::Engine& e = engine();
    if (yk::AudioSystem* audio = e.module<yk::AudioSystem>()) {
        const float v = float(value) / 100.0f;
        if (setting == "masterVolume") audio->setMasterVolume(v);
        if (setting == "musicVolume") audio->setMusicVolume(v);
        if (setting == "effectsVolume") audio->setEffectsVolume(v);
    }
    if (yk::UiSystem* ui = e.module<yk::UiSystem>())
        if (auto* look = lookOf(ui->bindings(), setting)) {
            look->scale = float(value) / 100.0f;
            storeBindings();
        }
}

bool SettingsDialog::toggleValue(const std::string& setting) const {
    yk::Engine& e = engine();
    if (setting == "cameraShake") return GameSettings::cameraShake;
    if (setting == "fullscreen") {
        if (const yk::Renderer* r = e.module<yk::Renderer>()) return r->fullscreen();
        // Without a renderer the saved preference stands in, off when unset; setToggle writes the
        // same key in that case, so the two agree.
        return e.prefs().getInt(yk::Renderer::kFullscreenKey, 0) == 1;
    }
    if (yk::UiSystem* ui = e.module<yk::UiSystem>())
        if (const auto* look = lookOf(ui->bindings(), setting)) return look->invertY;
    return false;
}

void SettingsDialog::setToggle(const std::string& setting, bool on) {
    yk::Engine& e = engine();
    if (setting == "cameraShake") {
        GameSettings::setCameraShake(e.prefs(), on);
    } else if (setting == "fullscreen") {
        if (yk::Renderer* r = e.module<yk::Renderer>()) {
            r->setFullscreen(e, on);
        } else {
            e.prefs().setInt(yk::Renderer::kFullscreenKey, on ? 1 : 0);
            e.prefs().save();
        }
    } else if (yk::UiSystem* ui = e.module<yk::UiSystem>()) {
        if (auto* look = lookOf(ui->bindings(), setting)) {
            look->invertY = on;
            storeBindings();
        }
    }
}

void SettingsDialog::storeBindings() {
    if (yk::UiSystem* ui = engine().module<yk::UiSystem>()) {
        ui->bindings().store(engine().prefs());
        engine().prefs().save();
    }
}

// ---- Widgets -----------------------------------------------------------------------------

void SettingsDialog::refresh() {
    shown_.clear();
    if (const yk::SceneObject* list = sliders.get())
        for (size_t i = 0; i < list->transform().childCount(); ++i) {
            yk::SceneObject& row = list->transform().childObject(i);
            auto* slider = row.getComponent<yk::Slider>();
            if (!slider) continue;
            const int value = settingValue(row.name());
            // The slider and shown_ get the same whole percent, so the next applySliders sees no
            // move, provided the slider keeps what it is given. A stored 0.333 shows as 33 and is
            // not rewritten as 0.33 just by being shown.
            slider->setValue(float(value));
            shown_[row.name()] = value;
            if (yk::SceneObject* v = childNamed(&row, "Value"))
                if (auto* text = v->getComponent<yk::Text>())
                    text->setText(std::to_string(value) + "%");
        }
    if (const yk::SceneObject* list = toggles.get())
        for (size_t i = 0; i < list->transform().childCount(); ++i) {
            yk::SceneObject& button = list->transform().childObject(i);
            setLabel(&button, toggleValue(button.name()) ? "On" : "Off");
        }
    const yk::UiSystem* ui = engine().module<yk::UiSystem>();
    if (const yk::SceneObject* list = bindings.get(); list && ui)
        for (size_t i = 0; i < list->transform().childCount(); ++i) {
            yk::SceneObject& row = list->transform().childObject(i);
            const yk::Key key = ui->bindings().keyFor(row.name());
            setLabel(childNamed(&row, "Key"),
                     key == yk::Key::Unknown ? "-" : std::string(yk::keyName(key)));
            const auto pad = ui->bindings().padFor(row.name());
            setLabel(childNamed(&row, "Pad"),
                     pad ? std::string(yk::gamepadButtonName(*pad)) : std::string("-"));
        }
    // Leaves the prompt alone during a capture, so a toggle clicked meanwhile does not wipe the
    // request for a key.
    if (waiting_ == Waiting::Nothing) setPrompt(kHint);
}

void SettingsDialog::applySliders() {
    const yk::SceneObject* list = sliders.get();
    if (!list) return;
    bool changed = false;
    for (size_t i = 0; i < list->transform().childCount(); ++i) {
        yk::SceneObject& row = list->transform().childObject(i);
        const auto* slider = row.getComponent<yk::Slider>();
        if (!slider) continue;
        // Compares whole percents: a drag from 62 to 62.4 still rounds to 62 and applies nothing,
        // while 62.6 applies 63.
        const int value = int(std::lround(slider->value()));
        auto it = shown_.find(row.name());
        if (it != shown_.end() && it->second == value) continue;
        applySetting(row.name(), value);
        changed = true;
    }
    // Waits for the loop to end, since refresh sets every slider from the stored settings and
    // would undo a second moved slider not yet read. It also updates the number beside the slider.
    if (changed) refresh();
}

void SettingsDialog::setPrompt(const std::string& words) {
    if (yk::Text* t = prompt.get()) t->setText(words);
}

// ---- Buttons -----------------------------------------------------------------------------

void SettingsDialog::Toggle(std::string setting) {
    playClick();
    setToggle(setting, !toggleValue(setting));
    refresh();
}

void SettingsDialog::RebindKey(std::string action) {
    playClick();
    waiting_ = Waiting::Key;
    waitingFor_ = std::move(action);
    // Uses waitingFor_, as action has been moved from.
    setPrompt("Press a key for " + waitingFor_ + " (Escape keeps it)");
}

void SettingsDialog::RebindPad(std::string action) {
    playClick();
    waiting_ = Waiting::Pad;
    waitingFor_ = std::move(action);
    setPrompt("Press a pad button for " + waitingFor_ + " (Back keeps it)");
}

void SettingsDialog::ResetBindings() {
    playClick();
    if (yk::UiSystem* ui = engine().module<yk::UiSystem>()) ui->bindings().resetBindings();
    storeBindings();
    // Also abandons a capture under way, and does so before refresh so that the hint comes back.
    waiting_ = Waiting::Nothing;
    refresh();
}

void SettingsDialog::captureBinding() {
    yk::UiSystem* ui = engine().module<yk::UiSystem>();
    if (!ui) return;
    const yk::Input& in = input();
    // Ends the capture. The message goes last because refresh, with waiting_ cleared, puts kHint
    // in the prompt.
    auto done = [&](const std::string& message) {
        waiting_ = Waiting::Nothing;
        refresh();
        setPrompt(message);
    };
    // The back key cancels: it is the dialog's in this frame, not the menu's or the level's.
    if (in.backKeyDown()) {
        closedByBackFrame_ = time().frameCount();
        done(kHint);
        return;
    }
    // The first key (or pad button) that went down this frame, as its code and name.
    int code = -1;
    std::string name;
    if (waiting_ == Waiting::Key) {
        // The search stops once code leaves -1, so of two keys going down in one frame the lower
        // code wins: 30 before 41. Pad codes start at 0, which is why nothing found is -1.
        for (int k = 1; k < int(yk::Key::Count) && code < 0; ++k)
            if (in.keyDown(yk::Key(k))) code = k, name = yk::keyName(yk::Key(k));
    } else {
        for (int b = 0; b < int(yk::GamepadButton::Count) && code < 0; ++b)
            if (in.gamepad().buttonDown(yk::GamepadButton(b)))
                code = b, name = yk::gamepadButtonName(yk::GamepadButton(b));
    }
    if (code < 0) return;
    const bool bound = waiting_ == Waiting::Key
                           ? ui->bindings().bindKey(waitingFor_, yk::Key(code))
                           : ui->bindings().bindPad(waitingFor_, yk::GamepadButton(code));
    // A refused key leaves waiting_ and waitingFor_ as they were, so the next update listens
    // again; nothing is stored.
    if (!bound) {
        setPrompt(name + " is kept by the game; press another " +
                  (waiting_ == Waiting::Key ? "key" : "button") + " for " + waitingFor_);
        return;
    }
    storeBindings();
    done(waitingFor_ + " is now " + name);
}

void SettingsDialog::reflect(yk::FieldList<SettingsDialog>& f) {
    f.field("sliders", &SettingsDialog::sliders)
        .field("toggles", &SettingsDialog::toggles)
        .field("bindings", &SettingsDialog::bindings)
        .field("prompt", &SettingsDialog::prompt)
        .operation("Open", &SettingsDialog::Open)
        .operation("Close", &SettingsDialog::Close)
        .operation("Toggle", &SettingsDialog::Toggle)
        .operation("RebindKey", &SettingsDialog::RebindKey)
        .operation("RebindPad", &SettingsDialog::RebindPad)
        .operation("ResetBindings", &SettingsDialog::ResetBindings);
}

}  // namespace game
