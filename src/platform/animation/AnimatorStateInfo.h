#pragma once

#include <memory>
#include <string_view>

#include "AnimationController.h"

namespace yk {

// What a layer of an Animator is playing. Empty (no state) when the layer has no states.
struct AnimatorStateInfo {
    // Keeps the state alive when a behaviour holds the info across a controller swap.
    std::shared_ptr<const AnimationController> controller;
    const ControllerState* state = nullptr;
    float normalizedTime = 0;  // whole part: completed loops
    float length = 0;          // seconds of one cycle at speed 1
    float speed = 0;

    // The full name ("Machine.State") or the bare state name.
    bool isName(std::string_view name) const {
        return state && (state->fullName == name || state->name == name);
    }
    bool isTag(std::string_view tag) const { return state && state->tag == tag; }
    std::string_view fullName() const {
        return state ? std::string_view(state->fullName) : std::string_view();
    }
};

}  // namespace yk
