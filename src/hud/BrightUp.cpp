/*
 * Restarts the fade at each enabling and advances it once per late update, so its length counts in
 * frames, not seconds.
 */
#include "BrightUp.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

namespace game {

void BrightUp::onEnable() {
    image = yk::Ref<yk::Image>(sceneObject().getComponent<yk::Image>());
    currentTrans = 255;
    if (yk::Image* i = image.get()) i->setEnabled(true);
}

void BrightUp::onLateUpdate() {
    yk::Image* i = image.get();
    // 255 / 2.5 gives 102 fading calls; the next call finds 0 and destroys the object or disables
    // the image.
    if (currentTrans > 0) {
        if (i) i->color = yk::Color{0, 0, 0, currentTrans / 255.0f};
        currentTrans -= kStep;
    } else if (isDestroyed) {
        engine().destroy(sceneObject());
    } else if (i && i->enabled()) {
        i->setEnabled(false);
    }
}

void BrightUp::reflect(yk::FieldList<BrightUp>& f) {
    f.field("isDestroyed", &BrightUp::isDestroyed)
        .field("image", &BrightUp::image)
        .field("currentTrans", &BrightUp::currentTrans);
}

}  // namespace game
