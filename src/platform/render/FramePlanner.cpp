#include "FramePlanner.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "../core/SceneObject.h"
#include "Camera.h"
#include "DirectionalLight.h"
#include "Frustum.h"
#include "MeshRenderer.h"
#include "RenderWorld.h"
#include "SkinnedMeshRenderer.h"

namespace yk {

Mat4 FramePlanner::lightViewProjection(const Vec3& lightDirection, const Vec3& center,
                                       float radius) {
    const Vec3 dir =
        glm::length(lightDirection) > 0 ? glm::normalize(lightDirection) : Vec3(0, -1, 0);
    const Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const Vec3 eye = center - dir * (radius * 2);
    const Mat4 view = glm::lookAtLH(eye, center, up);
    const Mat4 proj = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, radius * 4);
    return proj * view;
}

void FramePlanner::plan(const RenderWorld& world, const Camera& camera, float aspect,
                        FramePlan& out) {
    out.clear();
    out.view = camera.viewMatrix();
    out.projection = camera.projectionMatrix(aspect);
    out.viewProjection = out.projection * out.view;
    out.cameraPosition = camera.transform().position();
    const Frustum frustum(out.viewProjection);

    const DirectionalLight* sun = world.lights.empty() ? nullptr : world.lights.front();
    std::optional<Frustum> lightFrustum;
    if (sun) {
        out.lightDirection = sun->transform().forward();
        if (sun->shadows && sun->shadowDistance > 0) {
            const float radius = sun->shadowDistance * 0.5f;
            const Vec3 center = out.cameraPosition + camera.transform().forward() * radius;
            out.lightViewProjection = lightViewProjection(out.lightDirection, center, radius);
            out.hasShadows = true;
            lightFrustum.emplace(out.lightViewProjection);
        }
    }

    scratch_.clear();
    auto consider = [&](DrawItem&& item, const Bounds& worldBox) {
        const Vec3 c = worldBox.center(), e = worldBox.extents();
        if (lightFrustum && item.castShadows && lightFrustum->intersects(c, e))
            out.shadowCasters.push_back(item);
        if (frustum.intersects(c, e)) {
            scratch_.push_back(std::move(item));
            return true;
        }
        ++out.culled;
        return false;
    };

    for (const MeshRenderer* r : world.meshes) {
        const Mesh* mesh = r->drawnMesh();
        if (!mesh || mesh->indices.empty()) continue;
        const Mat4& model = r->transform().localToWorld();
        DrawItem item{mesh, &r->material, model, 0, 0, r->castShadows, r->receiveShadows};
        consider(std::move(item), Frustum::transformBounds(mesh->bounds(), model));
    }

    for (const SkinnedMeshRenderer* r : world.skinned) {
        skinnedDraws_.clear();
        r->gather(out.palettes, skinnedDraws_);
        bool seen = false;
        for (const SkinnedMeshRenderer::Draw& d : skinnedDraws_) {
            Bounds local = d.mesh->bounds();
            if (d.boneCount > 0) {
                // A posed body stays near its bind pose: its bind bounds, doubled.
                const Vec3 c = local.center(), e = local.extents() * 2.0f;
                local = {c - e, c + e};
            }
            DrawItem item{d.mesh,      d.material,     d.model, d.paletteOffset,
                          d.boneCount, r->castShadows, true};
            seen |= consider(std::move(item), Frustum::transformBounds(local, d.model));
        }
        if (seen) out.seenSkinned.push_back(r);
    }

    keys_.clear();
    for (uint32_t i = 0; i < scratch_.size(); ++i)
        keys_.push_back({scratch_[i].material->transparent(), scratch_[i].material->sortKey(),
                         uintptr_t(scratch_[i].mesh), i});
    // See-through materials last, so what lies behind them is already drawn.
    std::sort(keys_.begin(), keys_.end(), [](const Keyed& a, const Keyed& b) {
        if (a.transparent != b.transparent) return b.transparent;
        return a.material != b.material ? a.material < b.material : a.mesh < b.mesh;
    });
    out.items.reserve(scratch_.size());
    for (const Keyed& k : keys_) {
        const DrawItem& item = scratch_[k.index];
        if (out.batches.empty() || !(*out.batches.back().material == *item.material))
            out.batches.push_back({item.material, uint32_t(out.items.size()), 0});
        ++out.batches.back().count;
        out.items.push_back(item);
    }
}

}  // namespace yk
