/*
 * Converts the meshes of an animated model into drawable ones, once per model, and hands out the
 * results by reference. Both lookups go through one static cache, so whichever is called first
 * does the work for the other. The cache holds models weakly and does not keep them alive, but a
 * dead model's meshes and textures stay until the next conversion clears them out. It has no lock,
 * so calls must not overlap between threads.
 */
#include "ModelMeshes.h"

#include <algorithm>
#include <map>

#include "../animation/Model.h"
#include "ColorSpace.h"

namespace yk {

// The caller must pass a valid meshIndex, as it is not checked. Positions set the vertex count,
// and the result is one part that covers all its indices.
std::shared_ptr<Mesh> ModelMeshes::convert(const Model& model, size_t meshIndex,
                                           std::shared_ptr<Texture> colorTexture,
                                           std::shared_ptr<Texture> normalTexture) {
    const SkinnedMesh& src = model.meshes[meshIndex];
    auto mesh = std::make_shared<Mesh>();
    const size_t n = src.positions.size();
    mesh->vertices.resize(n);
    for (size_t i = 0; i < n; ++i) {
        MeshVertex& v = mesh->vertices[i];
        v.position = src.positions[i];
        // Normals and texture coordinates are used as far as they reach, while tangents and
        // colours count only when there is one for each vertex. The rest keep MeshVertex's
        // defaults.
        if (i < src.normals.size()) v.normal = src.normals[i];
        if (i < src.uvs.size()) v.uv = src.uvs[i];
        if (src.tangents.size() == n) v.tangent = src.tangents[i];
        if (src.colors.size() == n) v.color = src.colors[i];
    }
    for (size_t i = 0; i + 2 < src.indices.size(); i += 3)
        if (src.indices[i] < n && src.indices[i + 1] < n && src.indices[i + 2] < n)
            mesh->indices.insert(mesh->indices.end(),
                                 {src.indices[i], src.indices[i + 1], src.indices[i + 2]});
    // Comes after the triangles are copied, because the tangents are summed over them.
    if (src.tangents.size() != n && src.uvs.size() == n) mesh->computeTangents();
    if (src.skinned() && src.joints.size() == n) {
        // The highest joint index allowed; with 20 joints, an index of 25 becomes 19. The max
        // keeps an empty skeleton at 0 instead of -1.
        const float last = float(std::max(0, model.skeleton.size() - 1));
        mesh->joints.resize(n);
        // A vertex without weights of its own follows its first joint fully.
        mesh->weights.resize(n, Vec4(1, 0, 0, 0));
        for (size_t i = 0; i < n; ++i) {
            mesh->joints[i] = glm::min(Vec4(src.joints[i]), Vec4(last));
            if (i < src.weights.size()) mesh->weights[i] = src.weights[i];
        }
        // The palette already holds the inverse bind matrices.
        mesh->inverseBind.assign(size_t(model.skeleton.size()), Mat4(1));
    }
    Material m;
    m.color = srgbColor(src.color.r, src.color.g, src.color.b, src.color.a);
    m.texture = std::move(colorTexture);
    m.normalMap = std::move(normalTexture);
    m.normalScale = src.normalScale;
    m.emission = srgbColor(src.emission.x, src.emission.y, src.emission.z);
    m.specular = specularOf(src.roughness);
    mesh->parts.push_back({0, uint32_t(mesh->indices.size()), std::move(m)});
    mesh->recalculateBounds();
    return mesh;
}

namespace {

struct Converted {
    std::weak_ptr<const Model> model;
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<std::shared_ptr<Texture>> textures;
};

const Converted* converted(const std::shared_ptr<const Model>& model) {
    static std::map<const Model*, Converted> cache;
    if (!model) return nullptr;
    auto it = cache.find(model.get());
    // A new model can be allocated at a dead one's address, so finding the key is not enough; the
    // weak pointer must still lead to this very model.
    if (it != cache.end() && it->second.model.lock() == model) return &it->second;
    // Models that are gone leave their entries; drop them while we are here.
    std::erase_if(cache, [](const auto& e) { return e.second.model.expired(); });
    Converted entry{model, {}, {}};
    std::map<const ModelImage*, std::shared_ptr<Texture>> byImage;
    auto textureOf = [&byImage](const std::shared_ptr<const ModelImage>& image) {
        if (!image) return std::shared_ptr<Texture>();
        // A first request creates an empty slot that the next line fills, so meshes that use the
        // same image share one Texture within this model.
        std::shared_ptr<Texture>& texture = byImage[image.get()];
        if (!texture) texture = std::make_shared<Texture>(image->width, image->height, image->rgba);
        return texture;
    };
    for (size_t i = 0; i < model->meshes.size(); ++i) {
        const SkinnedMesh& src = model->meshes[i];
        // Pushed even when null, so that texture i belongs to mesh i.
        entry.textures.push_back(textureOf(src.baseColorImage));
        entry.meshes.push_back(
            ModelMeshes::convert(*model, i, entry.textures.back(), textureOf(src.normalImage)));
    }
    // Elements of a std::map do not move, so the pointer stays good while the model lives, even as
    // others are added.
    return &cache.insert_or_assign(model.get(), std::move(entry)).first->second;
}

}  // namespace

// A null model gives an empty list, so callers can loop over the result without a check.
const std::vector<std::shared_ptr<Mesh>>& ModelMeshes::of(
    const std::shared_ptr<const Model>& model) {
    static const std::vector<std::shared_ptr<Mesh>> none;
    const Converted* c = converted(model);
    return c ? c->meshes : none;
}

const std::vector<std::shared_ptr<Texture>>& ModelMeshes::texturesOf(
    const std::shared_ptr<const Model>& model) {
    static const std::vector<std::shared_ptr<Texture>> none;
    const Converted* c = converted(model);
    return c ? c->textures : none;
}

}  // namespace yk
