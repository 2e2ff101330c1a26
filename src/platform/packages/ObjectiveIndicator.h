#pragma once

#include <memory>
#include <vector>

#include "../core/Behaviour.h"
#include "../core/MathTypes.h"
#include "../core/TypeInfo.h"
#include "../render/Texture.h"

namespace yk {

class Camera;

// Points the player at a world object: a marker `offset` above it while it is on screen, an
// arrow at the screen's edge toward it while it is not. `deactivate(true)` fades it out over
// `fadeTime` seconds of game time; either way it ends switched off (setEnabled(true) shows it
// again). The IndicatorOverlay module draws every shown indicator over the scene.
class ObjectiveIndicator : public Behaviour {
public:
    Color color{1, 0.82f, 0.2f, 1};
    float size = 26;          // interface units (of a 720-unit-high screen)
    Vec3 offset{0, 2.3f, 0};  // world metres above the object's pivot
    float edgeMargin = 36;    // interface units between an edge arrow and the screen's edge
    float fadeTime = 0.6f;
    std::shared_ptr<Texture> icon;       // the marker, tinted by `color`; none: a square
    std::shared_ptr<Texture> arrowIcon;  // the edge arrow pointing up, turned toward the object
    // Metres from the camera beyond which nothing is drawn (0: no limit).
    float maxDistance = 0;
    // Metres from the camera within which an object off screen gets its edge arrow (0: always).
    float edgeDistance = 0;
    // Layers that hide the marker while they stand between the camera and it (0: none).
    uint32_t hideBehind = 0;

    struct Placement {
        bool onScreen = false;
        Vec2 position{0};       // window pixels, y down
        Vec2 direction{0, -1};  // on screen: straight down at the object; else toward it
    };
    // Where it shows for a camera drawing a screen of `screen` pixels.
    Placement placeOn(const Camera& camera, Vec2 screen) const;

    void deactivate(bool fade);
    bool isFading() const { return fadeElapsed_ >= 0; }
    float alpha() const;

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

    // Indicators shown now, in every engine.
    static const std::vector<ObjectiveIndicator*>& shown();

    static void reflect(FieldList<ObjectiveIndicator>& f);

private:
    float fadeElapsed_ = -1;
};

}  // namespace yk
