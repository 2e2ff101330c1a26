/*
 * Keeps a camera above the target and draws marks over the picture it renders. Each draw first
 * runs follow, which makes a camera if needed, shows its texture in the Image and moves it, so the
 * marks are projected with the camera's new placement. Marks go through mapPosition, which yields
 * a window position or nothing, and then drawMark, which fits them inside the map.
 */
#include "MiniMap.h"

#include <algorithm>
#include <cmath>

#include "../core/Engine.h"
#include "../core/MathUtil.h"
#include "../core/SceneObject.h"
#include "../ui/Image.h"
#include "MiniMapMarker.h"

namespace yk {

void MiniMap::makeCamera() {
    Scene* scene = sceneObject().scene();
    // Without a scene that runs objects no camera is made; follow tries again at the next draw.
    if (!scene || !scene->runsObjects()) return;
    SceneObject& object = scene->createObject(sceneObject().name() + " Camera");
    auto* camera = object.addComponent<Camera>();
    camera->fieldOfView = fieldOfView;
    // Size and field of view are read just here, so later changes to them don't reach a camera
    // already made.
    camera->targetWidth = std::max(16, resolution);
    camera->targetHeight = std::max(16, resolution);
    camera->drawSky = false;
    camera->backgroundColor = Color{0.1f, 0.18f, 0.12f, 1};
    camera->depth = -1;
    // Remembered apart from mapCamera, so that onDestroy removes the camera made here but not one
    // supplied from outside.
    ownCamera_ = &object;
    mapCamera = camera;
}

void MiniMap::showCameraPicture() {
    Camera* camera = mapCamera.get();
    Image* image = sceneObject().getComponent<Image>();
    if (!camera || !image || !camera->rendersToTexture()) return;
    const std::shared_ptr<Texture>& picture = camera->targetTexture();
    // Compared first, so setSprite runs just when the texture object has changed.
    if (image->sprite != picture) image->setSprite(picture);
}

void MiniMap::follow() {
    // Testing ownCamera_ too keeps a second camera from being made if mapCamera is cleared while
    // the first still exists.
    if (!mapCamera && !ownCamera_) makeCamera();
    Camera* camera = mapCamera.get();
    if (!camera) return;
    showCameraPicture();
    const SceneObject* t = target.get();
    if (!t) return;
    const Vec3 p = t->transform().position();
    float yaw = 0;
    if (rotateWithTarget) {
        const Vec3 f = t->transform().forward();
        // A target facing straight up or down has no heading, so yaw stays 0. Facing +X gives
        // atan2(1, 0), a yaw of 90 degrees.
        if (f.x * f.x + f.z * f.z > 1e-8f) yaw = std::atan2(f.x, f.z) * math::kRadToDeg;
    }
    // Pitch 90 looks straight down; the camera's up is then the heading (+Z at yaw 0).
    camera->transform().setPositionAndRotation(p + Vec3(0, std::max(0.5f, height), 0),
                                               math::euler(90, yaw, 0));
    // Reaches at least 100 metres below the target: a height of 40 needs 140. It is raised but
    // never lowered, so a larger value set elsewhere survives.
    camera->farClipPlane = std::max(camera->farClipPlane, height + 100);
}

std::optional<Vec2> MiniMap::markerPosition(const MiniMapMarker& marker,
                                            const ScreenRect& rect) const {
    return mapPosition(marker.transform().position(), rect, marker.keepOnEdge);
}

std::optional<Vec2> MiniMap::mapPosition(const Vec3& world, const ScreenRect& rect,
                                         bool keepOnEdge) const {
    const Camera* camera = mapCamera.get();
    if (!camera) return std::nullopt;
    // Projected as the camera draws its texture, then stretched over the rectangle as the
    // image stretches that texture.
    const Vec2 picture = glm::max(
        camera->rendersToTexture() ? Vec2(float(camera->targetWidth), float(camera->targetHeight))
                                   : rect.size(),
        Vec2(1));
    const Vec3 p = camera->worldToScreenPoint(world, picture);
    // A point level with the camera or behind it has no usable projection, so it is left out even
    // with keepOnEdge.
    if (p.z <= 0) return std::nullopt;
    // In a map 200 wide starting at x = 100, pixel 128 of a 256-wide picture lands at 100 + 128 /
    // 256 * 200 = 200.
    const Vec2 at = rect.min + Vec2(p) / picture * rect.size();
    if (rect.contains(at)) return at;
    if (!keepOnEdge) return std::nullopt;
    // Each axis is clamped by itself, so a mark far off diagonally ends up in a corner.
    return glm::clamp(at, rect.min, rect.max);
}

void MiniMap::drawMark(const Vec2& at, float size, Color color, const Texture* icon,
                       const ScreenRect& rect, UiDrawContext& context) const {
    // Marks fade along with the map's own colour.
    color.a *= drawColor().a;
    if (color.a <= 0) return;
    const float half = std::max(1.0f, size * context.pixelsPerUnit) * 0.5f;
    // Held inside the map, so a mark on the edge is drawn whole.
    const Vec2 inset(std::min(half, rect.size().x * 0.5f), std::min(half, rect.size().y * 0.5f));
    // The inset is at most half the map, which keeps the lower clamp bound from passing the upper
    // one when a mark is larger than the map.
    const Vec2 c = glm::clamp(at, rect.min + inset, rect.max - inset);
    UiDrawList::Quad q;
    q.min = c - Vec2(half);
    q.max = c + Vec2(half);
    q.color = color;
    q.texture = icon;
    context.out.add(q);
}

void MiniMap::draw(const ScreenRect& rect, UiDrawContext& context) {
    follow();
    if (!mapCamera) return;
    auto drawMarker = [&](const MiniMapMarker& m) {
        if (&m.engine() != &engine()) return;
        const std::optional<Vec2> at = markerPosition(m, rect);
        if (!at) return;
        Color color = m.color;
        color.a *= m.alpha();
        drawMark(*at, m.size, color, m.icon.get(), rect, context);
    };
    // Two passes put the onTop markers over the rest while keeping the order of appearance within
    // each group; the target's mark comes last.
    for (const MiniMapMarker* m : MiniMapMarker::shown())
        if (!m->onTop) drawMarker(*m);
    for (const MiniMapMarker* m : MiniMapMarker::shown())
        if (m->onTop) drawMarker(*m);
    if (const SceneObject* t = target.get(); t && targetColor.a > 0)
        if (const auto at = mapPosition(t->transform().position(), rect, true))
            drawMark(*at, targetMarkerSize, targetColor, nullptr, rect, context);
}

void MiniMap::onEnable() {
    // Applies to a supplied camera as well as one made here; before the first follow there may be
    // none.
    if (Camera* camera = mapCamera.get()) camera->setEnabled(true);
}

void MiniMap::onDisable() {
    // A hidden map costs no render pass.
    if (Camera* camera = mapCamera.get()) camera->setEnabled(false);
}

void MiniMap::onDestroy() {
    if (SceneObject* own = ownCamera_.get()) engine().destroy(*own);
}

void MiniMap::reflect(FieldList<MiniMap>& f) {
    reflectGraphic(f);
    f.field("target", &MiniMap::target)
        .field("mapCamera", &MiniMap::mapCamera)
        .field("height", &MiniMap::height)
        .field("fieldOfView", &MiniMap::fieldOfView)
        .field("resolution", &MiniMap::resolution)
        .field("rotateWithTarget", &MiniMap::rotateWithTarget)
        .field("targetColor", &MiniMap::targetColor)
        .field("targetMarkerSize", &MiniMap::targetMarkerSize);
}

}  // namespace yk
