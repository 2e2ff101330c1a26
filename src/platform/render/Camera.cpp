/*
 * Turns a camera's transform and lens settings into view and projection matrices, and picks the
 * main camera of an engine. Enabled cameras join a list shared by the whole process, which main()
 * searches, and also their engine's render world if it has one.
 */
#include "Camera.h"

#include <algorithm>
#include <cmath>

#include "../core/Engine.h"
#include "../core/MathUtil.h"
#include "../core/SceneObject.h"
#include "RenderWorld.h"

namespace yk {

const std::shared_ptr<Texture>& Camera::targetTexture() {
    static const std::shared_ptr<Texture> none;
    if (!rendersToTexture()) return none;
    // A changed size makes a new texture; a pointer copied earlier still holds the old one, so ask
    // again.
    if (!target_ || target_->width() != targetWidth || target_->height() != targetHeight)
        target_ = Texture::renderTarget(targetWidth, targetHeight);
    return target_;
}

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    const Vec3 p = t.position();
    return glm::lookAtLH(p, p + t.forward(), t.up());
}

Mat4 Camera::projectionMatrix(float aspect) const {
    const float n = std::max(0.001f, nearClipPlane);
    // Near and far must differ, or the projection divides by zero.
    const float f = std::max(n + 0.001f, farClipPlane);
    return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)),
                                 std::max(0.01f, aspect), n, f);
}

Vec3 Camera::worldToScreenPoint(const Vec3& world, Vec2 screen) const {
    const Vec4 clip =
        projectionMatrix(screen.x / std::max(1.0f, screen.y)) * viewMatrix() * Vec4(world, 1);
    // A point in the camera's own plane has w near 0, which can't be divided by.
    const float w = std::fabs(clip.w) < 1e-6f ? 1e-6f : clip.w;
    const Vec2 ndc = Vec2(clip) / w;
    // On an 800 by 600 screen, ndc (0, 0.5) lands at (400, 150). Behind the camera z is negative
    // and x and y come out mirrored, so check z before using them.
    return Vec3((ndc.x * 0.5f + 0.5f) * screen.x, (0.5f - ndc.y * 0.5f) * screen.y, clip.w);
}

namespace {
// Enabled cameras of every engine, in the order they were enabled. Kept here rather than in
// the render world so headless runs (no renderer) still find the main camera.
std::vector<Camera*>& liveCameras() {
    static std::vector<Camera*> list;
    return list;
}
}  // namespace

Camera* Camera::main(Engine& engine) {
    Camera* first = nullptr;
    Camera* marked = nullptr;
    for (Camera* c : liveCameras()) {
        // The list mixes engines, so those of others are skipped here.
        if (&c->engine() != &engine || c->rendersToTexture()) continue;
        if (c->isMain && (!marked || c->depth > marked->depth)) marked = c;
        if (!first) first = c;
    }
    return marked ? marked : first;
}

void Camera::onEnable() {
    RenderWorld::join(liveCameras(), this);
    if (RenderWorld* w = renderWorldOf(engine())) RenderWorld::join(w->cameras, this);
}
void Camera::onDisable() {
    RenderWorld::leave(liveCameras(), this);
    if (RenderWorld* w = renderWorldOf(engine())) RenderWorld::leave(w->cameras, this);
}

void Camera::reflect(FieldList<Camera>& f) {
    f.field("fieldOfView", &Camera::fieldOfView);
    f.field("nearClipPlane", &Camera::nearClipPlane);
    f.field("farClipPlane", &Camera::farClipPlane);
    f.field("isMain", &Camera::isMain);
    f.field("depth", &Camera::depth);
    f.field("drawSky", &Camera::drawSky);
    f.field("backgroundColor", &Camera::backgroundColor);
    f.field("targetWidth", &Camera::targetWidth);
    f.field("targetHeight", &Camera::targetHeight);
}

}  // namespace yk
