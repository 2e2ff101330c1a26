#pragma once

#include <memory>

#include "platform/animation/AnimationController.h"
#include "platform/core/TypeInfo.h"

namespace game {

// The animation-controller assets the ninja swaps in per mode: `baseC` on foot (Base and
// Combat), `climb` and `swim`. A mode that needs an asset is entered only when it is present.
struct AnimControllers {
    std::shared_ptr<yk::AnimationController> baseC;
    std::shared_ptr<yk::AnimationController> climb;
    std::shared_ptr<yk::AnimationController> swim;

    static void reflect(yk::FieldList<AnimControllers>& f);
};

}  // namespace game
