#include "GltfMeshLoader.h"

#include <tiny_gltf.h>

#include <cstring>
#include <glm/gtc/type_ptr.hpp>

#include "platform/animation/GltfReader.h"

namespace yk {

namespace {
const unsigned char* accessorData(const tinygltf::Model& m, const tinygltf::Accessor& a,
                                  size_t elementSize, size_t& stride) {
    if (a.bufferView < 0 || size_t(a.bufferView) >= m.bufferViews.size()) return nullptr;
    const auto& view = m.bufferViews[size_t(a.bufferView)];
    if (view.buffer < 0 || size_t(view.buffer) >= m.buffers.size()) return nullptr;
    const auto& buffer = m.buffers[size_t(view.buffer)];
    stride = view.byteStride ? view.byteStride : elementSize;
    const size_t start = view.byteOffset + a.byteOffset;
    if (a.count == 0) return nullptr;
    if (start + stride * (a.count - 1) + elementSize > buffer.data.size()) return nullptr;
    return buffer.data.data() + start;
}

bool readVec(const tinygltf::Model& m, int index, int components, std::vector<float>& out) {
    if (index < 0 || size_t(index) >= m.accessors.size()) return false;
    const auto& a = m.accessors[size_t(index)];
    if (a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT ||
        tinygltf::GetNumComponentsInType(uint32_t(a.type)) != components)
        return false;
    size_t stride = 0;
    const unsigned char* p = accessorData(m, a, sizeof(float) * size_t(components), stride);
    if (!p) return false;
    out.resize(a.count * size_t(components));
    for (size_t i = 0; i < a.count; ++i)
        std::memcpy(&out[i * size_t(components)], p + i * stride,
                    sizeof(float) * size_t(components));
    return true;
}

bool readIndices(const tinygltf::Model& m, int index, std::vector<uint32_t>& out) {
    if (index < 0 || size_t(index) >= m.accessors.size()) return false;
    const auto& a = m.accessors[size_t(index)];
    const size_t size = a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE    ? 1
                        : a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ? 2
                        : a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT   ? 4
                                                                                    : 0;
    if (!size) return false;
    size_t stride = 0;
    const unsigned char* p = accessorData(m, a, size, stride);
    if (!p) return false;
    out.resize(a.count);
    for (size_t i = 0; i < a.count; ++i) {
        const unsigned char* e = p + i * stride;
        if (size == 1) out[i] = *e;
        if (size == 2) out[i] = uint32_t(e[0] | (e[1] << 8));
        if (size == 4) std::memcpy(&out[i], e, 4);
    }
    return true;
}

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
    if (n.rotation.size() == 4)
        m *= glm::mat4_cast(Quat(float(n.rotation[3]), float(n.rotation[0]), float(n.rotation[1]),
                                 float(n.rotation[2])));
    if (n.scale.size() == 3)
        m = glm::scale(m, Vec3(float(n.scale[0]), float(n.scale[1]), float(n.scale[2])));
    return m;
}

void addNode(const tinygltf::Model& model, int nodeIndex, const Mat4& parent, Mesh& out,
             int depth) {
    if (nodeIndex < 0 || size_t(nodeIndex) >= model.nodes.size() || depth > 64) return;
    const auto& node = model.nodes[size_t(nodeIndex)];
    const Mat4 world = parent * nodeMatrix(node);
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
    if (node.mesh >= 0 && size_t(node.mesh) < model.meshes.size()) {
        for (const auto& prim : model.meshes[size_t(node.mesh)].primitives) {
            if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) continue;
            auto pos = prim.attributes.find("POSITION");
            std::vector<float> p, n, t;
            if (pos == prim.attributes.end() || !readVec(model, pos->second, 3, p)) continue;
            const size_t count = p.size() / 3;
            if (auto it = prim.attributes.find("NORMAL"); it != prim.attributes.end())
                if (!readVec(model, it->second, 3, n) || n.size() != p.size()) n.clear();
            if (auto it = prim.attributes.find("TEXCOORD_0"); it != prim.attributes.end())
                if (!readVec(model, it->second, 2, t) || t.size() / 2 != count) t.clear();
            std::vector<uint32_t> idx;
            if (prim.indices >= 0) {
                if (!readIndices(model, prim.indices, idx)) continue;
            } else {
                for (uint32_t i = 0; i < count; ++i) idx.push_back(i);
            }
            const uint32_t base = uint32_t(out.vertices.size());
            for (size_t i = 0; i < count; ++i) {
                Vec3 vp = Vec3(world * Vec4(p[i * 3], p[i * 3 + 1], p[i * 3 + 2], 1));
                Vec3 vn =
                    n.empty()
                        ? Vec3(0, 1, 0)
                        : glm::normalize(normalMatrix * Vec3(n[i * 3], n[i * 3 + 1], n[i * 3 + 2]));
                // Right-handed to left-handed: mirror x.
                vp.x = -vp.x;
                vn.x = -vn.x;
                const Vec2 uv = t.empty() ? Vec2(0) : Vec2(t[i * 2], t[i * 2 + 1]);
                out.vertices.push_back({vp, vn, uv});
            }
            for (size_t i = 0; i + 2 < idx.size(); i += 3) {
                if (idx[i] >= count || idx[i + 1] >= count || idx[i + 2] >= count) continue;
                // Mirroring flips the winding; swap two corners to keep faces outward.
                out.indices.insert(out.indices.end(),
                                   {base + idx[i], base + idx[i + 2], base + idx[i + 1]});
            }
        }
    }
    for (int child : node.children) addNode(model, child, world, out, depth + 1);
}
}  // namespace

std::shared_ptr<Mesh> GltfMeshLoader::load(const std::string& path, std::string& error) {
    tinygltf::Model model;
    // Images are the materials' business, not the mesh's: read none.
    if (!GltfReader::readFile(path, model, error, {.skipImages = true})) return nullptr;
    return fromGltf(model, error);
}

std::shared_ptr<Mesh> GltfMeshLoader::fromGltf(const tinygltf::Model& model, std::string& error) {
    auto mesh = std::make_shared<Mesh>();
    std::vector<int> roots;
    if (!model.scenes.empty()) {
        const size_t s = model.defaultScene >= 0 ? size_t(model.defaultScene) : 0;
        if (s < model.scenes.size()) roots = model.scenes[s].nodes;
    } else {
        for (size_t i = 0; i < model.nodes.size(); ++i) roots.push_back(int(i));
    }
    for (int r : roots) addNode(model, r, Mat4(1), *mesh, 0);
    if (mesh->indices.empty()) {
        error = "the model has no triangles";
        return nullptr;
    }
    mesh->recalculateBounds();
    return mesh;
}

}  // namespace yk
