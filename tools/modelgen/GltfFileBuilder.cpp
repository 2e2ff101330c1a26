/*
 * Packs game-space meshes, skeletons and clips into a tinygltf model and writes it as one binary
 * file. Geometry and key data are converted to glTF axes, then appended by addAccessor to the
 * shared buffer_, which the model's views address by byte offset until write() installs it as
 * buffer 0. Nodes, materials and accessors are referred to by index, so a node has to be added
 * before its children, its scale and its mesh.
 */
#include "GltfFileBuilder.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/animation/GltfAxes.h"

namespace modelgen {
namespace {

using yk::GltfAxes;

std::vector<double> toDoubles(const Vec3& v) {
    return {double(v.x), double(v.y), double(v.z)};
}

// glTF stores quaternions as x, y, z, w while the Quat constructor takes w first, so the identity
// Quat(1, 0, 0, 0) comes out as 0, 0, 0, 1.
std::vector<double> toDoubles(const Quat& q) {
    return {double(q.x), double(q.y), double(q.z), double(q.w)};
}

}  // namespace

GltfFileBuilder::GltfFileBuilder() : model_(new tinygltf::Model) {
    model_->asset.version = "2.0";
    model_->asset.generator = "Yamikage modelgen";
    // Created up front because addNode puts parentless nodes into scenes[0] without checking that
    // it exists.
    model_->scenes.emplace_back();
    model_->defaultScene = 0;
}

// The header only forward-declares tinygltf::Model; the type is complete here, where delete needs
// its destructor.
GltfFileBuilder::~GltfFileBuilder() {
    delete model_;
}

// Gives one tightly packed array its own view and accessor and returns the accessor's index.
// `bytes` is the data size and `count` the number of elements, so three Vec3 are 36 bytes with
// count 3. A `target` of 0 leaves the view without a usage hint, as for keyframes and matrices.
int GltfFileBuilder::addAccessor(const void* data, size_t bytes, size_t count, int componentType,
                                 int type, int target, std::vector<double> min,
                                 std::vector<double> max) {
    while (buffer_.size() % 4) buffer_.push_back(0);
    tinygltf::BufferView view;
    view.buffer = 0;
    // Read after the padding and before the insert, so it is this array's start and a multiple of
    // 4, as glTF requires for float data: with 6 bytes stored, two zeros are added and the view
    // starts at 8.
    view.byteOffset = buffer_.size();
    view.byteLength = bytes;
    view.target = target;
    const auto* p = static_cast<const unsigned char*>(data);
    buffer_.insert(buffer_.end(), p, p + bytes);
    model_->bufferViews.push_back(view);

    tinygltf::Accessor a;
    a.bufferView = int(model_->bufferViews.size()) - 1;
    a.componentType = componentType;
    a.type = type;
    a.count = count;
    a.minValues = std::move(min);
    a.maxValues = std::move(max);
    model_->accessors.push_back(a);
    return int(model_->accessors.size()) - 1;
}

int GltfFileBuilder::addMaterial(const std::string& name, const Color& c) {
    tinygltf::Material m;
    m.name = name;
    m.pbrMetallicRoughness.baseColorFactor = {c.r, c.g, c.b, c.a};
    m.pbrMetallicRoughness.metallicFactor = 0.0;
    m.pbrMetallicRoughness.roughnessFactor = 0.8;
    model_->materials.push_back(m);
    return int(model_->materials.size()) - 1;
}

int GltfFileBuilder::addNode(const std::string& name, int parent, const Vec3& t, const Quat& r) {
    tinygltf::Node n;
    n.name = name;
    // Identity transforms are left out, since glTF defines a missing translation or rotation as
    // identity.
    if (t != Vec3(0)) n.translation = toDoubles(GltfAxes::point(t));
    if (r != Quat(1, 0, 0, 0)) n.rotation = toDoubles(GltfAxes::rotation(r));
    model_->nodes.push_back(n);
    const int index = int(model_->nodes.size()) - 1;
    if (parent < 0)
        model_->scenes[0].nodes.push_back(index);
    else
        model_->nodes[parent].children.push_back(index);
    return index;
}

// Mirroring an axis flips signs but not lengths along it, so scale factors need no axis
// conversion.
void GltfFileBuilder::setScale(int node, const Vec3& scale) {
    model_->nodes[node].scale = toDoubles(scale);
}

// `joints` and `ibm` run in parallel, one matrix per joint. The joint numbers stored in vertices
// index this list, not the model's nodes, so joints[b] has to be the node of bone b. The first
// joint is recorded as the skeleton's root.
void GltfFileBuilder::setSkin(const std::vector<int>& joints, const std::vector<Mat4>& ibm) {
    std::vector<float> data;
    for (const Mat4& m : ibm) {
        const Mat4 g = GltfAxes::matrix(m);
        // Column by column, the order glTF prescribes for matrices; g[c] is a glm column.
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) data.push_back(g[c][r]);
    }
    tinygltf::Skin skin;
    skin.name = "Skeleton";
    skin.joints = joints;
    skin.skeleton = joints.empty() ? -1 : joints.front();
    skin.inverseBindMatrices = addAccessor(data.data(), data.size() * sizeof(float), ibm.size(),
                                           TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_MAT4, 0);
    model_->skins.push_back(skin);
}

// Normals, and joints when `skinned`, need one entry per position, because glTF requires equal
// counts for a primitive's attributes. A skinned node refers to skin 0, the first one setSkin
// adds.
void GltfFileBuilder::setMesh(int node, const std::string& name,
                              const std::vector<Primitive>& primitives, bool skinned) {
    tinygltf::Mesh mesh;
    mesh.name = name;
    for (const Primitive& p : primitives) {
        // glTF does not allow accessors without elements, so a primitive with no vertices is
        // dropped.
        if (p.positions.empty()) continue;
        std::vector<float> pos, nrm;
        // Starts inverted so that the first vertex sets both bounds. They are measured on
        // converted points because the mirror swaps the X bounds: x from 1 to 3 becomes -3 to -1.
        // glTF requires min and max for POSITION.
        Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
        for (const Vec3& v : p.positions) {
            const Vec3 g = GltfAxes::point(v);
            lo = glm::min(lo, g);
            hi = glm::max(hi, g);
            pos.insert(pos.end(), {g.x, g.y, g.z});
        }
        for (const Vec3& v : p.normals) {
            const Vec3 g = GltfAxes::point(v);
            nrm.insert(nrm.end(), {g.x, g.y, g.z});
        }
        tinygltf::Primitive prim;
        prim.mode = TINYGLTF_MODE_TRIANGLES;
        prim.material = p.material;
        prim.attributes["POSITION"] = addAccessor(
            pos.data(), pos.size() * 4, p.positions.size(), TINYGLTF_COMPONENT_TYPE_FLOAT,
            TINYGLTF_TYPE_VEC3, TINYGLTF_TARGET_ARRAY_BUFFER, toDoubles(lo), toDoubles(hi));
        prim.attributes["NORMAL"] =
            addAccessor(nrm.data(), nrm.size() * 4, p.normals.size(), TINYGLTF_COMPONENT_TYPE_FLOAT,
                        TINYGLTF_TYPE_VEC3, TINYGLTF_TARGET_ARRAY_BUFFER);
        if (skinned) {
            std::vector<uint8_t> joints;
            std::vector<float> weights;
            for (uint8_t j : p.joints) {
                // glTF takes influences in groups of four; the bone gets the full weight and the
                // other three slots stay at joint 0 with weight 0.
                joints.insert(joints.end(), {j, 0, 0, 0});
                weights.insert(weights.end(), {1.0f, 0.0f, 0.0f, 0.0f});
            }
            prim.attributes["JOINTS_0"] =
                addAccessor(joints.data(), joints.size(), p.joints.size(),
                            TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_TYPE_VEC4,
                            TINYGLTF_TARGET_ARRAY_BUFFER);
            prim.attributes["WEIGHTS_0"] = addAccessor(
                weights.data(), weights.size() * 4, p.joints.size(), TINYGLTF_COMPONENT_TYPE_FLOAT,
                TINYGLTF_TYPE_VEC4, TINYGLTF_TARGET_ARRAY_BUFFER);
        }
        // The mirror turns the winding around.
        std::vector<uint16_t> idx;
        // Swapping the last two corners keeps the front faces outward: 0 1 2, 0 2 3 becomes 0 2 1,
        // 0 3 2. Leftover indices that do not fill a triangle are dropped. The values are stored
        // in 16 bits, so vertex numbers must stay below 65535, which glTF reserves.
        for (size_t i = 0; i + 2 < p.indices.size(); i += 3)
            idx.insert(idx.end(), {uint16_t(p.indices[i]), uint16_t(p.indices[i + 2]),
                                   uint16_t(p.indices[i + 1])});
        prim.indices = addAccessor(idx.data(), idx.size() * 2, idx.size(),
                                   TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR,
                                   TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
        mesh.primitives.push_back(prim);
    }
    model_->meshes.push_back(mesh);
    model_->nodes[node].mesh = int(model_->meshes.size()) - 1;
    if (skinned) model_->nodes[node].skin = 0;
}

// `times` must hold at least one key and ascend, because its first and last entries become the
// accessor's min and max, which glTF requires for sampler input.
void GltfFileBuilder::addAnimation(const std::string& name, bool loop, bool rootMotionY,
                                   const std::vector<float>& times,
                                   const std::vector<Channel>& channels,
                                   const std::vector<ClipEventEntry>& events) {
    tinygltf::Animation anim;
    anim.name = name;
    // One time accessor serves all samplers of the clip, which is why each non-empty channel list
    // needs exactly one value per key time.
    const int input =
        addAccessor(times.data(), times.size() * 4, times.size(), TINYGLTF_COMPONENT_TYPE_FLOAT,
                    TINYGLTF_TYPE_SCALAR, 0, {double(times.front())}, {double(times.back())});
    auto addChannel = [&](int node, const char* path, int output) {
        tinygltf::AnimationSampler s;
        s.input = input;
        s.output = output;
        s.interpolation = "LINEAR";
        anim.samplers.push_back(s);
        tinygltf::AnimationChannel c;
        // Sampler indices are local to the animation, so the one just pushed is the last in
        // anim.samplers.
        c.sampler = int(anim.samplers.size()) - 1;
        c.target_node = node;
        c.target_path = path;
        anim.channels.push_back(c);
    };
    for (const Channel& ch : channels) {
        if (!ch.translations.empty()) {
            std::vector<float> v;
            for (const Vec3& t : ch.translations) {
                const Vec3 g = GltfAxes::point(t);
                v.insert(v.end(), {g.x, g.y, g.z});
            }
            addChannel(ch.node, "translation",
                       addAccessor(v.data(), v.size() * 4, ch.translations.size(),
                                   TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, 0));
        }
        if (!ch.rotations.empty()) {
            std::vector<float> v;
            for (const Quat& q : ch.rotations) {
                // Rotation outputs have to be unit quaternions in glTF, so keys of any other
                // non-zero length are normalized first.
                const Quat g = GltfAxes::rotation(glm::normalize(q));
                v.insert(v.end(), {g.x, g.y, g.z, g.w});
            }
            addChannel(ch.node, "rotation",
                       addAccessor(v.data(), v.size() * 4, ch.rotations.size(),
                                   TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, 0));
        }
    }
    tinygltf::Value::Object extras;
    extras["loop"] = tinygltf::Value(loop);
    // "loop" is written for every clip, while "rootMotionY" and "events" appear only when they
    // carry something.
    if (rootMotionY) extras["rootMotionY"] = tinygltf::Value(true);
    if (!events.empty()) {
        tinygltf::Value::Array list;
        for (const ClipEventEntry& e : events) {
            tinygltf::Value::Object o;
            o["time"] = tinygltf::Value(double(e.time));
            o["operation"] = tinygltf::Value(e.operation);
            if (!e.argument.empty()) o["argument"] = tinygltf::Value(e.argument);
            list.push_back(tinygltf::Value(o));
        }
        extras["events"] = tinygltf::Value(list);
    }
    anim.extras = tinygltf::Value(extras);
    model_->animations.push_back(anim);
}

// The buffer list is rebuilt from buffer_ on each call, so writing again after further additions
// does not stack up a second buffer. `error` is set only on failure.
bool GltfFileBuilder::write(const std::string& path, std::string& error) {
    model_->buffers.clear();
    tinygltf::Buffer b;
    b.data = buffer_;
    model_->buffers.push_back(b);
    tinygltf::TinyGLTF writer;
    // The flags mean, in order: images not embedded, buffers embedded, no pretty printing, binary
    // container.
    if (!writer.WriteGltfSceneToFile(model_, path, false, true, false, true)) {
        error = path + ": cannot write the file";
        return false;
    }
    return true;
}

}  // namespace modelgen
