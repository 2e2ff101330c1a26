#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

namespace yk {
class Image;
}

namespace game {

// Fades a black image from opaque to clear by 2.5 of 255 a frame (102 frames), then removes
// its object or only switches the image off.
class BrightUp : public yk::Behaviour {
public:
    bool isDestroyed = true;
    yk::Ref<yk::Image> image;  // found when enabled
    float currentTrans = 255;  // opacity, 0 to 255

    static constexpr float kStep = 2.5f;

    void onEnable() override;
    void onLateUpdate() override;

    static void reflect(yk::FieldList<BrightUp>& f);
};

}  // namespace game
