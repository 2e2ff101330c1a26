#pragma once

#include <vector>

#include "KeyedClip.h"

namespace modelgen {

// Every clip of the shared humanoid skeleton, keyframed in code. Locomotion carries root
// motion (walking 1.5 m/s, running 4 m/s); the rest stays in place unless its move needs
// travel (hit reactions, vaults, wall runs). Climbing and swimming clips are later additions
// of the same kind: a function returning KeyedClips, listed in humanoidClips().
class ClipLibrary {
public:
    static std::vector<KeyedClip> humanoidClips();

    static constexpr float kWalkSpeed = 1.5f;
    static constexpr float kRunSpeed = 4.0f;
    // Keys per second when key poses are eased into a clip.
    static constexpr float kSampleRate = 20.0f;
};

}  // namespace modelgen
