#pragma once

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeInfo.h"

namespace yk {
class Image;
class RectTransform;
class Texture;
}  // namespace yk

namespace game {

// A flip-book on an interface image: three pictures at three sizes, 0.15 s a frame, for as
// long as the object is shown. Each showing starts again at the first frame.
class LevelAnimation : public yk::Behaviour {
public:
    std::vector<std::shared_ptr<yk::Texture>> animations;  // level data; 0, 1 and 2 are used
    yk::Ref<yk::Image> mImage;                             // found when enabled
    yk::Ref<yk::RectTransform> mTransform;                 // found when enabled
    yk::WaitSeconds delay{0.15f};                          // shared by every frame

    void onEnable() override;
    yk::Routine showAnimation();

    static void reflect(yk::FieldList<LevelAnimation>& f);

private:
    void showFrame(float width, float height, size_t picture);
};

}  // namespace game
