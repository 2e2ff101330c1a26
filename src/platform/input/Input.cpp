/*
 * Turns device events into state that game code polls. Events arrive between two beginFrame calls
 * and set held keys, press and release edges and touches; beginFrame wipes the previous frame's
 * edges, so it has to run before the new frame's events are fed in. Step edges are kept apart and
 * fall only in endPhysicsStep or a capture, so a press survives frames in which no physics step
 * runs.
 */
#include "Input.h"

#include <algorithm>

namespace yk {

float Input::axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void Input::pressKey(Key k) {
    const size_t i = size_t(k);
    if (i == 0 || i >= kKeys) return;
    // A repeated press of a held key raises no second edge.
    if (!held_[i]) {
        downFrame_[i] = true;
        downStep_[i] = true;
    }
    held_[i] = true;
}

void Input::releaseKey(Key k) {
    const size_t i = size_t(k);
    if (i == 0 || i >= kKeys) return;
    if (held_[i]) upFrame_[i] = true;
    held_[i] = false;
}

void Input::touchBegin(int id, Vec2 pos) {
    touches_.push_back(Touch{id, pos, Vec2(0), Touch::Phase::Began});
}

void Input::touchMove(int id, Vec2 pos) {
    for (auto& t : touches_)
        if (t.id == id && t.phase != Touch::Phase::Ended) {
            t.delta += pos - t.position;
            t.position = pos;
            // A touch that begins and moves within one frame stays Began, so readers still see its
            // start.
            if (t.phase != Touch::Phase::Began) t.phase = Touch::Phase::Moved;
        }
}

void Input::touchEnd(int id, Vec2 pos) {
    for (auto& t : touches_)
        if (t.id == id) {
            t.position = pos;
            t.phase = Touch::Phase::Ended;
        }
}

void Input::beginFrame() {
    downFrame_.fill(false);
    upFrame_.fill(false);
    backExtra_ = false;
    pointerCaptured_ = false;
    gamepad_.beginFrame();
    for (auto& [n, v] : axes_) v = 0;
    // Ended touches go first, or the loop below would revive them as Stationary.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == Touch::Phase::Ended; });
    for (auto& t : touches_) {
        t.phase = Touch::Phase::Stationary;
        t.delta = Vec2(0);
    }
}

void Input::capturePointerAndBack() {
    pointerCaptured_ = true;
    for (auto& [name, value] : axes_) value = 0;
    backExtra_ = false;
    downFrame_[size_t(Key::Escape)] = false;
    downStep_[size_t(Key::Escape)] = false;
}

void Input::endPhysicsStep() {
    downStep_.fill(false);
}

}  // namespace yk
