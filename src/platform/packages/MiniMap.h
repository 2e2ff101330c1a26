#pragma once

#include <optional>

#include "../core/Ref.h"
#include "../render/Camera.h"
#include "../ui/Graphic.h"

namespace yk {

class MiniMapMarker;

// A map view on an interface object: a camera looks straight down from `height` metres over
// `target` (turning with the target's heading when `rotateWithTarget`, else north, +Z, is up),
// draws into a texture that the object's Image shows, and the markers of the world objects are
// drawn over it. Without `mapCamera` the map makes its own camera. Without a target the camera
// stays where it was last.
class MiniMap : public Graphic {
public:
    Ref<SceneObject> target;
    Ref<Camera> mapCamera;
    float height = 40;       // metres above the target: the zoom
    float fieldOfView = 50;  // of a camera the map makes
    int resolution = 256;    // texture size of a camera the map makes
    bool rotateWithTarget = false;
    // The target's own mark, drawn over every marker; a clear colour draws none.
    Color targetColor{0, 0, 0, 0};
    float targetMarkerSize = 14;  // interface units

    MiniMap() { raycastTarget = false; }

    // Places the camera over the target (making the camera first if needed).
    void follow();
    // Where a marker shows inside `rect` (window pixels), or nothing when it is out of view.
    std::optional<Vec2> markerPosition(const MiniMapMarker& marker, const ScreenRect& rect) const;
    std::optional<Vec2> mapPosition(const Vec3& world, const ScreenRect& rect,
                                    bool keepOnEdge) const;

    void draw(const ScreenRect& rect, UiDrawContext& context) override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void reflect(FieldList<MiniMap>& f);

private:
    void makeCamera();
    void drawMark(const Vec2& at, float size, Color color, const Texture* icon,
                  const ScreenRect& rect, UiDrawContext& context) const;
    void showCameraPicture();

    Ref<SceneObject> ownCamera_;
};

}  // namespace yk
