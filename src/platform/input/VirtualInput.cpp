/*
 * Merges several sources of control into named axes and buttons for game code. Axis values last
 * one frame: beginFrame zeroes them, so sources write after it, while overrides persist until
 * cleared. Buttons count their holders, and only the first holder raises the step and frame edges,
 * which endPhysicsStep and beginFrame lower separately.
 */
#include "VirtualInput.h"

#include <algorithm>

namespace yk {

float VirtualInput::axis(std::string_view name) const {
    auto it = axes_.find(name);
    if (it == axes_.end()) return 0;
    // Clamping happens on reading, so the stored sum keeps its excess: 0.8 + 0.7 reads as 1, and
    // adding -1 then gives 0.5, not 0.
    return std::clamp(it->second.isForced ? it->second.forced : it->second.value, -1.0f, 1.0f);
}

void VirtualInput::setAxis(std::string_view name, float value) {
    auto it = axes_.find(name);
    if (it == axes_.end()) it = axes_.emplace(std::string(name), Axis{}).first;
    it->second.value = value;
}

void VirtualInput::addAxis(std::string_view name, float value) {
    auto it = axes_.find(name);
    if (it == axes_.end()) it = axes_.emplace(std::string(name), Axis{}).first;
    it->second.value += value;
}

void VirtualInput::overrideAxis(std::string_view name, float value) {
    auto it = axes_.find(name);
    if (it == axes_.end()) it = axes_.emplace(std::string(name), Axis{}).first;
    it->second.forced = value;
    it->second.isForced = true;
}

void VirtualInput::clearAxisOverride(std::string_view name) {
    // The ordinary value kept collecting under the override and shows again at once.
    if (auto it = axes_.find(name); it != axes_.end()) it->second.isForced = false;
}

bool VirtualInput::buttonDownThisStep(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.downStep;
}

bool VirtualInput::buttonDownThisFrame(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.downFrame;
}

bool VirtualInput::buttonHeld(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.holders > 0;
}

void VirtualInput::pressButton(std::string_view name) {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) it = buttons_.emplace(std::string(name), Button{}).first;
    if (it->second.holders == 0) {
        it->second.downStep = true;
        it->second.downFrame = true;
    }
    ++it->second.holders;
}

void VirtualInput::releaseButton(std::string_view name) {
    auto it = buttons_.find(name);
    // A surplus release is ignored; a count of -1 would make the next press end at 0, not held.
    if (it != buttons_.end() && it->second.holders > 0) --it->second.holders;
}

void VirtualInput::beginFrame() {
    for (auto& [n, b] : buttons_) b.downFrame = false;
    for (auto& [n, a] : axes_) a.value = 0;
    // Only the drag is reset; the touchpad override carries on into later frames.
    touchpad_ = Vec2(0);
}

void VirtualInput::endPhysicsStep() {
    for (auto& [n, b] : buttons_) b.downStep = false;
}

}  // namespace yk
