/*
 * Builds the draw lists of one frame for one camera. Camera and sun come first, since their
 * frustums decide which point lights, meshes and shadow casters are kept. Visible items gather in
 * scratch_ with their boxes in bounds_, get their nearest lights, and are then sorted and cut into
 * batches by material. The plan holds plain pointers to the renderers' meshes and materials, so it
 * must be used while those are alive and unchanged.
 */
#include "FramePlanner.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "../core/SceneObject.h"
#include "Camera.h"
#include "ColorSpace.h"
#include "DirectionalLight.h"
#include "Frustum.h"
#include "MeshRenderer.h"
#include "PointLight.h"
#include "RenderWorld.h"
#include "SkinnedMeshRenderer.h"

namespace yk {

Mat4 FramePlanner::lightViewProjection(const Vec3& lightDirection, const Vec3& center,
                                       float radius) {
    const Vec3 dir =
        glm::length(lightDirection) > 0 ? glm::normalize(lightDirection) : Vec3(0, -1, 0);
    // Looking nearly straight up or down, the y axis would be parallel to the view and useless as
    // up.
    const Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    // For radius 20 the eye stands 40 back and the depth runs from 0 to 80, so casters up to 40
    // before the centre, toward the light, still get into the map.
    const Vec3 eye = center - dir * (radius * 2);
    const Mat4 view = glm::lookAtLH(eye, center, up);
    const Mat4 proj = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, radius * 4);
    return proj * view;
}

void FramePlanner::assignLights(const FramePlan& plan, const Bounds& box, DrawItem& item) {
    // The nearest lights whose reach touches the item's box.
    float nearest[DrawItem::kMaxLights];
    int count = 0;
    // Light indices are stored in 16 bits, so later lights can't be referred to.
    for (size_t l = 0; l < plan.pointLights.size() && l <= 0xffff; ++l) {
        const PlannedLight& light = plan.pointLights[l];
        // The point of the box nearest the light; a light inside the box has distance 0.
        const Vec3 closest = glm::clamp(light.position, box.min, box.max);
        const Vec3 d = closest - light.position;
        const float distance2 = glm::dot(d, d);
        if (distance2 >= light.range * light.range) continue;
        // Insertion into a short sorted list, with equal distances keeping the earlier light
        // first. If the squares are 1, 4, 9, 16 and 6 comes, it goes in at 2, 9 moves up and 16
        // drops out.
        int at = count;
        while (at > 0 && nearest[at - 1] > distance2) --at;
        if (at >= DrawItem::kMaxLights) continue;
        const int last = std::min(count, DrawItem::kMaxLights - 1);
        for (int k = last; k > at; --k) {
            nearest[k] = nearest[k - 1];
            item.lights[k] = item.lights[k - 1];
        }
        nearest[at] = distance2;
        item.lights[at] = uint16_t(l);
        count = std::min(count + 1, DrawItem::kMaxLights);
    }
    item.lightCount = uint8_t(count);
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
            // Centred half the shadow distance ahead: at 40, a radius of 20 covers the view axis
            // from the camera to 40.
            const Vec3 center = out.cameraPosition + camera.transform().forward() * radius;
            out.lightViewProjection = lightViewProjection(out.lightDirection, center, radius);
            out.hasShadows = true;
            lightFrustum.emplace(out.lightViewProjection);
        }
    }

    // Point lights that can reach what the camera sees: lamps, and the glows meshes bring.
    auto addLight = [&](const Vec3& position, float range, const Color& color, float intensity) {
        if (range <= 0 || intensity <= 0 || !frustum.intersects(position, Vec3(range))) return;
        out.pointLights.push_back({position, range, linearRgb(color) * intensity});
    };
    for (const PointLight* l : world.pointLights)
        addLight(l->transform().position(), l->range, l->color, l->intensity);
    for (const MeshRenderer* r : world.meshes) {
        const Mesh* mesh = r->drawnMesh();
        if (!mesh || mesh->lights.empty()) continue;
        const Mat4& model = r->transform().localToWorld();
        // The cube root of the volume change is the mean scale, so (1, 1, 8) widens the range by
        // 2; the absolute value allows for mirrored objects.
        const float scale = std::cbrt(std::fabs(glm::determinant(glm::mat3(model))));
        for (const MeshLight& l : mesh->lights)
            addLight(Vec3(model * Vec4(l.position, 1)), l.range * scale, l.color, l.intensity);
    }

    scratch_.clear();
    bounds_.clear();
    // Tested against the light's frustum alone, as an object outside the camera's view can still
    // throw its shadow into it.
    auto castsInto = [&](const DrawItem& item, const Bounds& worldBox) {
        if (lightFrustum && item.castShadows &&
            lightFrustum->intersects(worldBox.center(), worldBox.extents()))
            out.shadowCasters.push_back(item);
    };
    auto addSeen = [&](DrawItem&& item, const Bounds& worldBox) {
        if (frustum.intersects(worldBox.center(), worldBox.extents())) {
            scratch_.push_back(std::move(item));
            // bounds_ must stay in step with scratch_, because assignLights pairs them by index.
            bounds_.push_back(worldBox);
            return true;
        }
        ++out.culled;
        return false;
    };
    auto consider = [&](DrawItem&& item, const Bounds& worldBox) {
        // The shadow copy has to be taken before the item is moved away.
        castsInto(item, worldBox);
        return addSeen(std::move(item), worldBox);
    };

    for (const MeshRenderer* r : world.meshes) {
        const Mesh* mesh = r->drawnMesh();
        if (!mesh || mesh->indices.empty()) continue;
        const Mat4& model = r->transform().localToWorld();
        const Bounds box = Frustum::transformBounds(mesh->bounds(), model);
        if (mesh->parts.empty()) {
            DrawItem item{mesh, &r->material, model, 0, 0, r->castShadows, r->receiveShadows};
            consider(std::move(item), box);
            continue;
        }
        // Consecutive parts that cast shadows go into the shadow map in one draw; see-through
        // parts (water, glass) cast none.
        DrawItem shadow{mesh, &r->material, model, 0, 0, r->castShadows, r->receiveShadows};
        for (size_t i = 0; i < mesh->parts.size(); ++i) {
            const MeshPart& part = mesh->parts[i];
            const Material& m = r->partMaterial(i);
            DrawItem item{mesh, &m, model, 0, 0, r->castShadows, r->receiveShadows};
            item.firstIndex = part.firstIndex;
            item.indexCount = part.indexCount;
            // A see-through part or a gap in the indices ends the run. Opaque parts at 0 (30
            // indices) and 30 (12), glass at 42 (6) and an opaque part at 48 (60) give two shadow
            // draws: 0 with 42 indices and 48 with 60.
            if (m.transparent() || shadow.firstIndex + shadow.indexCount != part.firstIndex) {
                // An empty run must not be sent, since a count of 0 means the whole mesh.
                if (shadow.indexCount) castsInto(shadow, box);
                shadow.firstIndex = part.firstIndex;
                shadow.indexCount = 0;
            }
            if (!m.transparent()) shadow.indexCount += part.indexCount;
            // Parts are tested with the box of the whole mesh, so they are seen or culled
            // together, and each adds to the culled count.
            addSeen(std::move(item), box);
        }
        if (shadow.indexCount) castsInto(shadow, box);
    }

    for (const SkinnedMeshRenderer* r : world.skinned) {
        skinnedDraws_.clear();
        // Gathered before any visibility test, because a body out of view may still cast a shadow.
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
            // No short circuit here: each draw has to be considered, even once one has been seen.
            seen |= consider(std::move(item), Frustum::transformBounds(local, d.model));
        }
        if (seen) out.seenSkinned.push_back(r);
    }

    // Done for visible items only; the shadow casters were copied earlier and carry no lights.
    if (!out.pointLights.empty())
        for (size_t i = 0; i < scratch_.size(); ++i) assignLights(out, bounds_[i], scratch_[i]);

    keys_.clear();
    // Small keys are sorted in place of the large items, and the index leads back to the item.
    for (uint32_t i = 0; i < scratch_.size(); ++i)
        keys_.push_back({scratch_[i].material->transparent(), scratch_[i].material->sortKey(),
                         uintptr_t(scratch_[i].mesh), i});
    // See-through materials last, so what lies behind them is already drawn.
    std::sort(keys_.begin(), keys_.end(), [](const Keyed& a, const Keyed& b) {
        if (a.transparent != b.transparent) return b.transparent;
        // Mesh addresses only bring equal meshes together; their order has no meaning and may
        // differ between runs.
        return a.material != b.material ? a.material < b.material : a.mesh < b.mesh;
    });
    out.items.reserve(scratch_.size());
    for (const Keyed& k : keys_) {
        const DrawItem& item = scratch_[k.index];
        // Materials are compared by value, so renderers with separate but equal materials share a
        // batch.
        if (out.batches.empty() || !(*out.batches.back().material == *item.material))
            out.batches.push_back({item.material, uint32_t(out.items.size()), 0});
        // A new batch opens with a count of 0, so its first item is counted here too.
        ++out.batches.back().count;
        out.items.push_back(item);
    }
}

}  // namespace yk
