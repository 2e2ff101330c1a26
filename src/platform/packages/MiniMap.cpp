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
    if (!scene || !scene->runsObjects()) return;
    SceneObject& object = scene->createObject(sceneObject().name() + " Camera");
    auto* camera = object.addComponent<Camera>();
    camera->fieldOfView = fieldOfView;
    camera->targetWidth = std::max(16, resolution);
    camera->targetHeight = std::max(16, resolution);
    camera->drawSky = false;
    camera->backgroundColor = Color{0.1f, 0.18f, 0.12f, 1};
    camera->depth = -1;
    ownCamera_ = &object;
    mapCamera = camera;
}

void MiniMap::showCameraPicture() {
    Camera* camera = mapCamera.get();
    Image* image = sceneObject().getComponent<Image>();
    if (!camera || !image || !camera->rendersToTexture()) return;
    const std::shared_ptr<Texture>& picture = camera->targetTexture();
    if (image->sprite != picture) image->setSprite(picture);
}

void MiniMap::follow() {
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
        if (f.x * f.x + f.z * f.z > 1e-8f) yaw = std::atan2(f.x, f.z) * math::kRadToDeg;
    }
    // Pitch 90 looks straight down; the camera's up is then the heading (+Z at yaw 0).
    camera->transform().setPositionAndRotation(p + Vec3(0, std::max(0.5f, height), 0),
                                               math::euler(90, yaw, 0));
    camera->farClipPlane = std::max(camera->farClipPlane, height + 100);
}

std::optional<Vec2> MiniMap::markerPosition(const MiniMapMarker& marker,
                                            const ScreenRect& rect) const {
    const Camera* camera = mapCamera.get();
    if (!camera) return std::nullopt;
    // Projected as the camera draws its texture, then stretched over the rectangle as the
    // image stretches that texture.
    const Vec2 picture = camera->rendersToTexture()
                             ? Vec2(float(camera->targetWidth), float(camera->targetHeight))
                             : rect.size();
    const Vec3 p =
        camera->worldToScreenPoint(marker.transform().position(), glm::max(picture, Vec2(1)));
    if (p.z <= 0) return std::nullopt;
    Vec2 at = rect.min + Vec2(p) / glm::max(picture, Vec2(1)) * rect.size();
    if (rect.contains(at)) return at;
    if (!marker.keepOnEdge) return std::nullopt;
    return glm::clamp(at, rect.min, rect.max);
}

void MiniMap::draw(const ScreenRect& rect, UiDrawContext& context) {
    follow();
    if (!mapCamera) return;
    const float mapAlpha = drawColor().a;
    auto drawMarker = [&](const MiniMapMarker& m) {
        if (&m.engine() != &engine()) return;
        const std::optional<Vec2> at = markerPosition(m, rect);
        if (!at) return;
        const float half = std::max(1.0f, m.size * context.pixelsPerUnit) * 0.5f;
        // Held inside the map, so a marker on the edge is drawn whole.
        const Vec2 lo = rect.min + Vec2(std::min(half, rect.size().x * 0.5f),
                                        std::min(half, rect.size().y * 0.5f));
        const Vec2 hi = rect.max - (lo - rect.min);
        const Vec2 c = glm::clamp(*at, lo, hi);
        UiDrawList::Quad q;
        q.min = c - Vec2(half);
        q.max = c + Vec2(half);
        q.color = m.color;
        q.color.a *= m.alpha() * mapAlpha;
        q.texture = m.icon.get();
        if (q.color.a > 0) context.out.add(q);
    };
    for (const MiniMapMarker* m : MiniMapMarker::shown())
        if (!m->onTop) drawMarker(*m);
    for (const MiniMapMarker* m : MiniMapMarker::shown())
        if (m->onTop) drawMarker(*m);
}

void MiniMap::onEnable() {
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
        .field("rotateWithTarget", &MiniMap::rotateWithTarget);
}

}  // namespace yk
