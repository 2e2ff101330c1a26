#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/EngineModule.h"

namespace yk {

class Animator;
class ClipPlayer;

// Evaluates every enabled Animator and ClipPlayer once per frame, in the engine's animate
// hook. Add it with engine.addModule(std::make_unique<AnimationSystem>()).
class AnimationSystem : public EngineModule {
public:
    const char* name() const override { return "animation"; }
    void animate(Engine& engine, float dt) override;

    void add(Animator& a);
    void remove(Animator& a);
    void add(ClipPlayer& p);
    void remove(ClipPlayer& p);

    size_t animatorCount() const;
    size_t clipPlayerCount() const;

private:
    // Removal during a pass leaves a hole that the pass's end closes.
    std::vector<Animator*> animators_;
    std::vector<ClipPlayer*> players_;
    bool iterating_ = false;
    bool holes_ = false;
};

}  // namespace yk
