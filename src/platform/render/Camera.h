#pragma once

#include <memory>

#include "../core/Component.h"
#include "../core/TypeInfo.h"
#include "Texture.h"

namespace yk {

// A view into the scene. Screen cameras draw in order of `depth`; a camera with a target
// size draws into its own texture, which interface images can show.
class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool isMain = false;
    int depth = 0;
    bool drawSky = true;
    Color backgroundColor{0.2f, 0.25f, 0.3f, 1};
    int targetWidth = 0;  // 0: the screen
    int targetHeight = 0;

    bool rendersToTexture() const { return targetWidth > 0 && targetHeight > 0; }
    // The texture this camera draws into (made on first call); null for screen cameras.
    const std::shared_ptr<Texture>& targetTexture();

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix(float aspect) const;
    // Window pixels (y down) of a world point; z is the distance in front of the camera.
    Vec3 worldToScreenPoint(const Vec3& world, Vec2 screen) const;

    // The enabled screen camera marked main with the highest depth (the first enabled of
    // equals: a cut scene's camera of a higher depth takes the view while it is marked), else
    // the first enabled screen camera; null if none.
    static Camera* main(Engine& engine);

    void onEnable() override;
    void onDisable() override;
    static void reflect(FieldList<Camera>& f);

private:
    std::shared_ptr<Texture> target_;
};

}  // namespace yk
