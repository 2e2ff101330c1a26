#pragma once

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfo.h"

namespace yk {
class Image;
class Texture;
}  // namespace yk

namespace game {

// A logo played as a flip-book on the object's image, for ever or a set number of passes.
class AnimatedLogo : public yk::Behaviour {
public:
    bool isLoop = true;
    // Passes left when not looping; counts down each time the frames start over.
    int counter = 3;
    std::vector<std::shared_ptr<yk::Texture>> ninjaFrames;
    float delayTime = 0.1f;
    int frameCounter = 0;

    static void reflect(yk::FieldList<AnimatedLogo>& f);

    void onStart() override;
    // Shown again (its menu panel came back), a logo that still runs goes on where it stood.
    void onEnable() override;
    // Starts the flip-book (once more) from where frameCounter stands.
    void showLogoAnim();

private:
    yk::Routine showLogoAnimation();

    yk::WaitSeconds delay_;
    yk::Image* image_ = nullptr;
    bool started_ = false;
};

}  // namespace game
