/*
 * Flattens a glTF scene into a single mesh. A depth-first walk from the scene's roots multiplies
 * node matrices down to each primitive, whose vertices are transformed in glTF's space and only
 * then turned to the game's axes. Vertices, indices, parts and lights are appended to the one
 * output mesh, so a primitive's indices are shifted past the vertices already there. Materials are
 * built on first use by a reader that lives for one load and refers to the model, which must
 * outlive it. Unreadable positions or indices fail the whole load, while missing optional
 * attributes and images leave defaults.
 */
#include "GltfMeshLoader.h"

#include <stb_image.h>
#include <tiny_gltf.h>

#include <cmath>
#include <filesystem>
#include <glm/gtc/type_ptr.hpp>
#include <map>

#include "../animation/GltfAccessor.h"
#include "../animation/GltfAxes.h"
#include "../animation/GltfReader.h"
#include "../core/Assets.h"
#include "../core/Log.h"
#include "ColorSpace.h"

namespace yk {

namespace {
namespace fs = std::filesystem;

// A node carries either a full matrix, stored column by column as glm keeps it, or separate parts
// multiplied as translation * rotation * scale, so that scale acts on a point first. An absent
// part is an empty array and counts as identity.
Mat4 nodeMatrix(const tinygltf::Node& n) {
    if (n.matrix.size() == 16) {
        Mat4 m;
        for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = float(n.matrix[size_t(i)]);
        return m;
    }
    Mat4 m(1);
    if (n.translation.size() == 3)
        m = glm::translate(
            m, Vec3(float(n.translation[0]), float(n.translation[1]), float(n.translation[2])));
    // glTF stores a quaternion as x, y, z, w, while the constructor takes w first, hence element 3
    // in front.
    if (n.rotation.size() == 4)
        m *= glm::mat4_cast(Quat(float(n.rotation[3]), float(n.rotation[0]), float(n.rotation[1]),
                                 float(n.rotation[2])));
    if (n.scale.size() == 3)
        m = glm::scale(m, Vec3(float(n.scale[0]), float(n.scale[1]), float(n.scale[2])));
    return m;
}

// Reads a file's materials and images once each, sharing textures through Assets where the
// image lies inside the data folder (so every model that uses textures/stone.png draws with
// the same texture and batches with the others).
class MaterialReader {
public:
    MaterialReader(const tinygltf::Model& model, const std::string& folder, Assets* assets)
        : model_(model), folder_(folder), assets_(assets) {}

    // Builds a material at its first request and returns a reference into the map, which stays
    // valid while others are added because std::map does not move its elements. An index outside
    // the list, such as -1 for a primitive without a material, is cached as well and gives plain
    // white with specular 0.1.
    const Material& material(int index) {
        auto it = materials_.find(index);
        if (it != materials_.end()) return it->second;
        Material m;
        m.specular = 0.1f;
        if (index >= 0 && size_t(index) < model_.materials.size()) {
            const tinygltf::Material& g = model_.materials[size_t(index)];
            const auto& pbr = g.pbrMetallicRoughness;
            const auto& f = pbr.baseColorFactor;
            // Alpha counts only in BLEND mode. An opaque material with a factor alpha of 0.5 still
            // gets 1, so Material::transparent() does not take it for a see-through one.
            if (f.size() == 4)
                m.color = srgbColor(float(f[0]), float(f[1]), float(f[2]),
                                    g.alphaMode == "BLEND" ? float(f[3]) : 1.0f);
            m.texture = texture(pbr.baseColorTexture.index);
            m.normalMap = texture(g.normalTexture.index);
            m.normalScale = float(g.normalTexture.scale);
            // Smooth surfaces shine: rough stone barely, water and metal clearly.
            m.specular = specularOf(float(pbr.roughnessFactor));
            if (g.emissiveFactor.size() == 3)
                m.emission = srgbColor(float(g.emissiveFactor[0]), float(g.emissiveFactor[1]),
                                       float(g.emissiveFactor[2]));
            // Extras are free-form JSON, so presence and type are checked before the string is
            // read; any other value leaves the surface Lit.
            if (g.extras.IsObject() && g.extras.Has("shader") &&
                g.extras.Get("shader").IsString() &&
                g.extras.Get("shader").Get<std::string>() == "water")
                m.shading = Shading::Water;
        }
        return materials_.emplace(index, std::move(m)).first->second;
    }

private:
    // Follows glTF's step from texture to image and caches by image, so two textures that differ
    // only in their sampler share one Texture. A failed read is cached as null too, which keeps
    // its warning from being logged again for the next material.
    std::shared_ptr<Texture> texture(int textureIndex) {
        if (textureIndex < 0 || size_t(textureIndex) >= model_.textures.size()) return nullptr;
        const int source = model_.textures[size_t(textureIndex)].source;
        if (source < 0 || size_t(source) >= model_.images.size()) return nullptr;
        auto it = images_.find(source);
        if (it != images_.end()) return it->second;
        auto t = readImage(model_.images[size_t(source)]);
        images_.emplace(source, t);
        return t;
    }

    // Takes the image from a buffer view when it has one, else from the file its uri names. Null
    // means the material is drawn without this image; it does not fail the load.
    std::shared_ptr<Texture> readImage(const tinygltf::Image& image) {
        std::string error;
        if (image.bufferView >= 0) {
            if (size_t(image.bufferView) >= model_.bufferViews.size()) return nullptr;
            const auto& view = model_.bufferViews[size_t(image.bufferView)];
            if (view.buffer < 0 || size_t(view.buffer) >= model_.buffers.size()) return nullptr;
            const auto& data = model_.buffers[size_t(view.buffer)].data;
            if (view.byteOffset + view.byteLength > data.size()) return nullptr;
            int w = 0, h = 0, n = 0;
            // The final 4 asks for RGBA whatever the image holds, so a 2 × 2 image gives 16 bytes;
            // n only receives the image's own channel count.
            stbi_uc* pixels = stbi_load_from_memory(data.data() + view.byteOffset,
                                                    int(view.byteLength), &w, &h, &n, 4);
            if (!pixels) {
                Log::warning("an embedded image of a model is unreadable; drawn without it");
                return nullptr;
            }
            auto t = std::make_shared<Texture>(
                w, h, std::vector<uint8_t>(pixels, pixels + size_t(w) * size_t(h) * 4));
            stbi_image_free(pixels);
            return t;
        }
        // Images given inline as data URIs, or with no uri at all, give no texture.
        if (image.uri.empty() || image.uri.rfind("data:", 0) == 0) return nullptr;
        // Normalizing removes "..", so different spellings of one path meet in one name: folder
        // data/models with ../textures/stone.png becomes data/textures/stone.png.
        const fs::path full = (folder_ / image.uri).lexically_normal();
        if (assets_) {
            const fs::path data = fs::path(assets_->dataDir()).lexically_normal();
            const fs::path rel = full.lexically_relative(data);
            // A relative path that starts with ".." leaves the data folder, and an empty one means
            // none exists, as between two drives. Only a path inside is passed on relative to the
            // data folder, here textures/stone.png; others go by their full path.
            const bool inside = !rel.empty() && *rel.begin() != "..";
            auto t = assets_->load<Texture>(inside ? rel.generic_string() : full.string(), error);
            if (!t) Log::warning("model image " + full.string() + ": " + error);
            return t;
        }
        auto t = Texture::load(full.string(), error);
        if (!t) Log::warning("model image " + full.string() + ": " + error);
        return t;
    }

    const tinygltf::Model& model_;
    fs::path folder_;
    // May be null; image files are then loaded directly and shared only within this reader.
    Assets* assets_;
    std::map<int, Material> materials_;
    std::map<int, std::shared_ptr<Texture>> images_;
};

// Appends one primitive to the mesh with its node's transform baked in. It returns false when
// positions are missing, or positions or indices cannot be read, and does so before anything is
// appended.
bool readPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& prim, const Mat4& world,
                   Mesh& out, std::string& error) {
    using gltf::readAccessor;
    auto pos = prim.attributes.find("POSITION");
    std::vector<float> p, n, t, tan, col;
    if (pos == prim.attributes.end() || !readAccessor(model, pos->second, 3, p, error))
        return false;
    const size_t count = p.size() / 3;
    // Leaves the array empty unless the attribute reads well and matches the position count
    // exactly: 100 positions need 300 normal floats. The loop below tests for emptiness and then
    // keeps MeshVertex's default.
    auto optional = [&](const char* name, int components, std::vector<float>& into) {
        auto it = prim.attributes.find(name);
        std::string ignored;
        if (it == prim.attributes.end() ||
            !readAccessor(model, it->second, components, into, ignored) ||
            into.size() != count * size_t(components))
            into.clear();
    };
    optional("NORMAL", 3, n);
    optional("TEXCOORD_0", 2, t);
    optional("TANGENT", 4, tan);
    int colorComponents = 4;
    // glTF allows RGB or RGBA here, so four components are tried first and then three, with alpha
    // filled in as 1.
    optional("COLOR_0", 4, col);
    if (col.empty()) {
        colorComponents = 3;
        optional("COLOR_0", 3, col);
    }
    std::vector<uint32_t> idx;
    if (prim.indices >= 0) {
        // The accessor delivers floats, which represent whole numbers exactly up to 16,777,216.
        std::vector<float> f;
        if (!readAccessor(model, prim.indices, 1, f, error)) return false;
        idx.reserve(f.size());
        for (float v : f) idx.push_back(uint32_t(v));
    } else {
        // Without indices the vertices are used in order, three to a triangle.
        for (uint32_t i = 0; i < count; ++i) idx.push_back(i);
    }
    // The inverse transpose keeps normals perpendicular to the surface under uneven scale: scaling
    // x by 2 halves a normal's x before it is normalized.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
    // A primitive's indices count from 0. With 24 vertices already in the mesh, its index 2
    // becomes 26.
    const uint32_t base = uint32_t(out.vertices.size());
    for (size_t i = 0; i < count; ++i) {
        MeshVertex v;
        v.position = GltfAxes::point(Vec3(world * Vec4(p[i * 3], p[i * 3 + 1], p[i * 3 + 2], 1)));
        if (!n.empty())
            v.normal = GltfAxes::point(
                glm::normalize(normalMatrix * Vec3(n[i * 3], n[i * 3 + 1], n[i * 3 + 2])));
        if (!t.empty()) v.uv = Vec2(t[i * 2], t[i * 2 + 1]);
        // Tangents lie in the surface and so take the world matrix itself, not the normal matrix.
        if (!tan.empty()) {
            // The mirror turns the tangent's x and the basis' handedness around.
            const Vec3 d = GltfAxes::point(glm::normalize(
                glm::mat3(world) * Vec3(tan[i * 4], tan[i * 4 + 1], tan[i * 4 + 2])));
            v.tangent = Vec4(d, tan[i * 4 + 3] < 0 ? 1.0f : -1.0f);
        }
        if (!col.empty()) {
            const float* c = &col[i * size_t(colorComponents)];
            v.color = Vec4(c[0], c[1], c[2], colorComponents == 4 ? c[3] : 1.0f);
        }
        out.vertices.push_back(v);
    }
    const size_t first = out.indices.size();
    // A triangle that points past this primitive's vertices is dropped alone, and leftover indices
    // are ignored: seven make two triangles.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        if (idx[i] >= count || idx[i + 1] >= count || idx[i + 2] >= count) continue;
        // Mirroring flips the winding; swap two corners to keep faces outward.
        out.indices.insert(out.indices.end(),
                           {base + idx[i], base + idx[i + 2], base + idx[i + 1]});
    }
    if (tan.empty() && !t.empty()) {
        // Tangents for this primitive's vertices only, from its own triangles.
        Mesh piece;
        // The copied vertices already have their normals, which the tangents are built from.
        // Working on a copy leaves earlier primitives' tangents as they are.
        piece.vertices.assign(out.vertices.begin() + base, out.vertices.end());
        for (size_t i = first; i < out.indices.size(); ++i)
            piece.indices.push_back(out.indices[i] - base);
        piece.computeTangents();
        std::copy(piece.vertices.begin(), piece.vertices.end(), out.vertices.begin() + base);
    }
    return true;
}

// Adds the node's point light, if it has one; other kinds of light and indices outside the model's
// list are passed over. The position is the translation column of the world matrix.
void addLight(const tinygltf::Model& model, const tinygltf::Node& node, const Mat4& world,
              Mesh& out) {
    auto ext = node.extensions.find("KHR_lights_punctual");
    if (ext == node.extensions.end() || !ext->second.Has("light")) return;
    const int index = ext->second.Get("light").GetNumberAsInt();
    if (index < 0 || size_t(index) >= model.lights.size()) return;
    const tinygltf::Light& light = model.lights[size_t(index)];
    if (light.type != "point") return;
    MeshLight l;
    l.position = GltfAxes::point(Vec3(world[3]));
    if (light.color.size() == 3)
        l.color = srgbColor(float(light.color[0]), float(light.color[1]), float(light.color[2]));
    l.intensity = float(light.intensity);
    // A missing range, which glTF treats as unlimited, reads as 0 and becomes 6.
    l.range = light.range > 0 ? float(light.range) : 6.0f;
    out.lights.push_back(l);
}

// Adds a node and its subtree, handing its world matrix down to the children. A bad index or a
// depth beyond 64 is skipped as success, which also bounds the descent when nodes form a cycle.
// False comes only from an unreadable primitive and stops the whole walk.
bool addNode(const tinygltf::Model& model, int nodeIndex, const Mat4& parent, Mesh& out,
             MaterialReader& materials, int depth, std::string& error) {
    if (nodeIndex < 0 || size_t(nodeIndex) >= model.nodes.size() || depth > 64) return true;
    const auto& node = model.nodes[size_t(nodeIndex)];
    const Mat4 world = parent * nodeMatrix(node);
    addLight(model, node, world, out);
    if (node.mesh >= 0 && size_t(node.mesh) < model.meshes.size()) {
        for (const auto& prim : model.meshes[size_t(node.mesh)].primitives) {
            // Unset is -1 in tinygltf and means triangles, glTF's default. Strips, fans, lines and
            // points are left out.
            if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) continue;
            const uint32_t first = uint32_t(out.indices.size());
            if (!readPrimitive(model, prim, world, out, error)) return false;
            const uint32_t added = uint32_t(out.indices.size()) - first;
            if (added == 0) continue;
            // Two primitives in a row with equal materials and 36 and 12 indices become one part
            // of 48; a different material between them keeps them apart.
            const Material& m = materials.material(prim.material);
            // Runs in one material next to each other draw as one part.
            if (!out.parts.empty() && out.parts.back().material == m &&
                out.parts.back().firstIndex + out.parts.back().indexCount == first)
                out.parts.back().indexCount += added;
            else
                out.parts.push_back({first, added, m});
        }
    }
    for (int child : node.children)
        if (!addNode(model, child, world, out, materials, depth + 1, error)) return false;
    return true;
}
}  // namespace

std::shared_ptr<Mesh> GltfMeshLoader::load(const std::string& path, std::string& error,
                                           Assets* assets) {
    tinygltf::Model model;
    // Images are read by the materials that use them, not by tinygltf.
    if (!GltfReader::readFile(path, model, error, {.skipImages = true})) return nullptr;
    return fromGltf(model, error, fs::path(path).parent_path().string(), assets);
}

std::shared_ptr<Mesh> GltfMeshLoader::fromGltf(const tinygltf::Model& model, std::string& error,
                                               const std::string& folder, Assets* assets) {
    auto mesh = std::make_shared<Mesh>();
    std::vector<int> roots;
    if (!model.scenes.empty()) {
        // A file that names no default scene has -1 here and uses its first. An index past the
        // list leaves no roots and ends in the error below.
        const size_t s = model.defaultScene >= 0 ? size_t(model.defaultScene) : 0;
        if (s < model.scenes.size()) roots = model.scenes[s].nodes;
    } else {
        for (size_t i = 0; i < model.nodes.size(); ++i) roots.push_back(int(i));
    }
    MaterialReader materials(model, folder, assets);
    for (int r : roots)
        if (!addNode(model, r, Mat4(1), *mesh, materials, 0, error)) return nullptr;
    // Lights alone do not make a mesh, so a model that holds nothing else fails here too.
    if (mesh->indices.empty()) {
        error = "the model has no triangles";
        return nullptr;
    }
    mesh->recalculateBounds();
    return mesh;
}

}  // namespace yk
