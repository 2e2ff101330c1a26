/*
 * Builds a Model from a parsed glTF file. fromGltf checks the node tree, makes bones from the
 * first skin or else from the animated nodes, and then calls readMesh for the nodes with meshes
 * and readClip for the animations. nodeToBone and jointToBone translate the file's numbering into
 * bone indices, so the skeleton must be complete before either runs. Geometry and poses pass
 * through GltfAxes as they are read, and a reported error abandons the whole model.
 */
#include "Model.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "GltfAccessor.h"
#include "GltfAxes.h"
#include "GltfReader.h"
#include "platform/core/Assets.h"

namespace yk {
namespace {

using gltf::readAccessor;

// A node carries either a matrix or separate translation, rotation and scale. Column lengths of
// the matrix give the scale, and the columns divided by them give the rotation. Parts the node
// omits keep BonePose's defaults.
BonePose nodePose(const tinygltf::Node& n) {
    BonePose p;
    if (n.matrix.size() == 16) {
        Mat4 m;
        // The 16 numbers are stored column by column: entry 12 lands in m[3][0], the X
        // translation.
        for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = float(n.matrix[i]);
        p.position = Vec3(m[3]);
        p.scale = Vec3(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2])));
        const glm::mat3 r(Vec3(m[0]) / p.scale.x, Vec3(m[1]) / p.scale.y, Vec3(m[2]) / p.scale.z);
        p.rotation = glm::quat_cast(r);
    } else {
        if (n.translation.size() == 3)
            p.position =
                Vec3(float(n.translation[0]), float(n.translation[1]), float(n.translation[2]));
        // glTF stores quaternions as x, y, z, w, while the Quat constructor takes w first.
        if (n.rotation.size() == 4)
            p.rotation = glm::normalize(Quat(float(n.rotation[3]), float(n.rotation[0]),
                                             float(n.rotation[1]), float(n.rotation[2])));
        if (n.scale.size() == 3)
            p.scale = Vec3(float(n.scale[0]), float(n.scale[1]), float(n.scale[2]));
    }
    // Converts position and rotation to the game's axes. Scale stays as it is, because mirroring X
    // does not change sizes along the axes.
    p.position = GltfAxes::point(p.position);
    p.rotation = GltfAxes::rotation(p.rotation);
    return p;
}

// A texture's picture as RGBA8, decoded once per image of the file. A texture that cannot be
// used (missing, not 8-bit) leaves the mesh without it.
std::shared_ptr<const ModelImage> textureImage(
    const tinygltf::Model& m, int texture, std::vector<std::shared_ptr<const ModelImage>>& cache) {
    if (texture < 0 || texture >= int(m.textures.size())) return nullptr;
    const int source = m.textures[texture].source;
    if (source < 0 || source >= int(m.images.size())) return nullptr;
    // Sizes the cache on first use; later calls ask for the same size and keep its entries. It is
    // keyed by image, so textures with a common source share one picture.
    cache.resize(m.images.size());
    if (cache[source]) return cache[source];
    const tinygltf::Image& img = m.images[source];
    const int channels = img.component;
    // The exact size test also turns away images without pixels and keeps the copy loop inside the
    // data.
    if (img.bits != 8 || channels < 1 || channels > 4 || img.width <= 0 || img.height <= 0 ||
        img.image.size() != size_t(img.width) * img.height * channels)
        return nullptr;
    auto out = std::make_shared<ModelImage>();
    out->width = img.width;
    out->height = img.height;
    out->rgba.resize(size_t(img.width) * img.height * 4);
    for (size_t i = 0, n = size_t(img.width) * img.height; i < n; ++i) {
        const unsigned char* p = &img.image[i * channels];
        // One channel is grey, two are grey and alpha, three RGB, four RGBA. The pair (200, 128)
        // becomes (200, 200, 200, 128); without alpha the pixel is opaque.
        const unsigned char grey = p[0];
        out->rgba[i * 4] = grey;
        out->rgba[i * 4 + 1] = channels >= 3 ? p[1] : grey;
        out->rgba[i * 4 + 2] = channels >= 3 ? p[2] : grey;
        out->rgba[i * 4 + 3] = channels == 4 ? p[3] : channels == 2 ? p[1] : 255;
    }
    cache[source] = out;
    return out;
}

// The primitive's material: colour, pictures (read only where the mesh has texture
// coordinates to show them), emission and roughness.
void readMaterial(const tinygltf::Model& m, int material, bool mapped, SkinnedMesh& sm,
                  std::vector<std::shared_ptr<const ModelImage>>& images) {
    // A primitive without a valid material keeps SkinnedMesh's default values.
    if (material < 0 || material >= int(m.materials.size())) return;
    const tinygltf::Material& g = m.materials[material];
    const auto& f = g.pbrMetallicRoughness.baseColorFactor;
    if (f.size() == 4) sm.color = {float(f[0]), float(f[1]), float(f[2]), float(f[3])};
    if (mapped) {
        sm.baseColorImage = textureImage(m, g.pbrMetallicRoughness.baseColorTexture.index, images);
        sm.normalImage = textureImage(m, g.normalTexture.index, images);
    }
    sm.normalScale = float(g.normalTexture.scale);
    sm.roughness = float(g.pbrMetallicRoughness.roughnessFactor);
    if (g.emissiveFactor.size() == 3)
        sm.emission = Vec3(float(g.emissiveFactor[0]), float(g.emissiveFactor[1]),
                           float(g.emissiveFactor[2]));
}

// Appends one SkinnedMesh per triangle primitive. `bake`, if given, is applied after the axis
// conversion, so it must be in game axes. An empty jointToBone means skin data is not read. After
// a failure `out` may already hold earlier primitives, which is harmless only because fromGltf
// then drops the model.
bool readMesh(const tinygltf::Model& m, int meshIndex, const std::vector<int>& jointToBone,
              const Mat4* bake, std::vector<SkinnedMesh>& out,
              std::vector<std::shared_ptr<const ModelImage>>& images, std::string& error) {
    if (meshIndex < 0 || meshIndex >= int(m.meshes.size()))
        return error = "mesh out of range", false;
    const tinygltf::Mesh& mesh = m.meshes[meshIndex];
    for (const tinygltf::Primitive& prim : mesh.primitives) {
        // Mode -1 is tinygltf's unset value and counts as triangles, the glTF default. Points,
        // lines, strips and fans are skipped without an error.
        if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) continue;
        auto pos = prim.attributes.find("POSITION");
        if (pos == prim.attributes.end())
            return error = "mesh \"" + mesh.name + "\" has no positions", false;
        SkinnedMesh sm;
        sm.name = mesh.name;
        // Scratch space shared by the attributes: readAccessor replaces its contents, so each must
        // be used up before the next is read.
        std::vector<float> f;
        if (auto uv = prim.attributes.find("TEXCOORD_0"); uv != prim.attributes.end()) {
            if (!readAccessor(m, uv->second, 2, f, error)) return false;
            for (size_t i = 0; i + 1 < f.size(); i += 2) sm.uvs.emplace_back(f[i], f[i + 1]);
        }
        // Comes after the texture coordinates because their presence decides whether pictures are
        // fetched.
        readMaterial(m, prim.material, !sm.uvs.empty(), sm, images);
        if (!readAccessor(m, pos->second, 3, f, error)) return false;
        const size_t count = f.size() / 3;
        if (!sm.uvs.empty() && sm.uvs.size() != count)
            return error = "texture coordinate count differs from position count", false;
        // Normals need the inverse transpose to stay perpendicular under uneven scale: stretching
        // X by 2 halves a normal's X before it is normalized again.
        const glm::mat3 normalBake =
            bake ? glm::mat3(glm::transpose(glm::inverse(*bake))) : glm::mat3(1);
        for (size_t i = 0; i < count; ++i) {
            Vec3 p = GltfAxes::point(Vec3(f[i * 3], f[i * 3 + 1], f[i * 3 + 2]));
            if (bake) p = Vec3(*bake * Vec4(p, 1));
            sm.positions.push_back(p);
        }
        if (auto nrm = prim.attributes.find("NORMAL"); nrm != prim.attributes.end()) {
            if (!readAccessor(m, nrm->second, 3, f, error)) return false;
            if (f.size() / 3 != count)
                return error = "normal count differs from position count", false;
            for (size_t i = 0; i < count; ++i)
                sm.normals.push_back(glm::normalize(
                    normalBake * GltfAxes::point(Vec3(f[i * 3], f[i * 3 + 1], f[i * 3 + 2]))));
        }
        // Optional per-vertex data: dropped when it does not match the positions.
        auto optional = [&](const char* name, int components, std::vector<float>& into) {
            // Any mismatch empties `into`, so the loops that follow run zero times, and the
            // reader's message is thrown away instead of failing the mesh.
            auto it = prim.attributes.find(name);
            std::string ignored;
            if (it == prim.attributes.end() ||
                !readAccessor(m, it->second, components, into, ignored) ||
                into.size() != count * size_t(components))
                into.clear();
        };
        optional("TANGENT", 4, f);
        for (size_t i = 0; i < f.size() / 4; ++i) {
            Vec3 t = GltfAxes::point(Vec3(f[i * 4], f[i * 4 + 1], f[i * 4 + 2]));
            // A tangent lies along the surface, so it takes the matrix itself, not the inverse
            // transpose used for normals.
            if (bake) t = glm::mat3(*bake) * t;
            // The mirror turns the basis' handedness around.
            sm.tangents.push_back(Vec4(glm::normalize(t), f[i * 4 + 3] < 0 ? 1.0f : -1.0f));
        }
        optional("COLOR_0", 4, f);
        for (size_t i = 0; i < f.size() / 4; ++i)
            sm.colors.push_back(Vec4(f[i * 4], f[i * 4 + 1], f[i * 4 + 2], f[i * 4 + 3]));
        // COLOR_0 may be RGBA or RGB, and readAccessor accepts only the exact count. Three
        // components are tried once four have failed, with alpha set to 1.
        if (sm.colors.empty()) {
            optional("COLOR_0", 3, f);
            for (size_t i = 0; i < f.size() / 3; ++i)
                sm.colors.push_back(Vec4(f[i * 3], f[i * 3 + 1], f[i * 3 + 2], 1));
        }
        auto jt = prim.attributes.find("JOINTS_0");
        auto wt = prim.attributes.find("WEIGHTS_0");
        if (!jointToBone.empty() && jt != prim.attributes.end() && wt != prim.attributes.end()) {
            // Weights need their own buffer, as `f` holds the joint numbers at the same time.
            std::vector<float> w;
            if (!readAccessor(m, jt->second, 4, f, error) ||
                !readAccessor(m, wt->second, 4, w, error))
                return false;
            if (f.size() / 4 != count || w.size() / 4 != count)
                return error = "skin weight count differs from position count", false;
            for (size_t i = 0; i < count; ++i) {
                glm::u16vec4 j;
                Vec4 wv(w[i * 4], w[i * 4 + 1], w[i * 4 + 2], w[i * 4 + 3]);
                for (int c = 0; c < 4; ++c) {
                    // JOINTS_0 counts positions in the skin's joint list, not nodes or bones, so
                    // it goes through jointToBone. The range is checked even for influences of
                    // zero weight.
                    const int joint = int(f[i * 4 + c]);
                    if (joint < 0 || joint >= int(jointToBone.size()))
                        return error = "skin joint index out of range", false;
                    j[c] = uint16_t(jointToBone[joint]);
                }
                // Weights are scaled to add up to 1: (0.5, 0.3, 0, 0) becomes (0.625, 0.375, 0,
                // 0). If they add up to nothing, the vertex follows its first joint entirely.
                const float sum = wv.x + wv.y + wv.z + wv.w;
                sm.joints.push_back(j);
                sm.weights.push_back(sum > 0 ? wv / sum : Vec4(1, 0, 0, 0));
            }
        }
        if (prim.indices >= 0) {
            if (!readAccessor(m, prim.indices, 1, f, error)) return false;
            for (float v : f) {
                if (v < 0 || size_t(v) >= count) return error = "vertex index out of range", false;
                sm.indices.push_back(uint32_t(v));
            }
        } else {
            // Without indices the vertices are used in order, so later steps always find an index
            // list.
            for (size_t i = 0; i < count; ++i) sm.indices.push_back(uint32_t(i));
        }
        // Tested before the winding swap, which works on whole triangles: 0, 1, 2 becomes 0, 2, 1.
        if (sm.indices.size() % 3) return error = "triangle list of a broken length", false;
        // The mirror turns the winding around.
        for (size_t i = 0; i + 2 < sm.indices.size(); i += 3)
            std::swap(sm.indices[i + 1], sm.indices[i + 2]);
        out.push_back(std::move(sm));
    }
    return true;
}

// Gathers an animation's channels into one track per bone, then reads the loop flag, rootMotionY
// and the events from the extras. The duration ends up as the latest key or event time.
bool readClip(const tinygltf::Model& m, const tinygltf::Animation& anim,
              const std::vector<int>& nodeToBone, const Skeleton& skeleton, AnimationClip& clip,
              std::string& error) {
    clip.name = anim.name;
    std::vector<float> times, values;
    for (const tinygltf::AnimationChannel& ch : anim.channels) {
        if (ch.sampler < 0 || ch.sampler >= int(anim.samplers.size()))
            return error = "clip \"" + anim.name + "\": sampler out of range", false;
        const tinygltf::AnimationSampler& s = anim.samplers[ch.sampler];
        if (!readAccessor(m, s.input, 1, times, error))
            return error = "clip \"" + anim.name + "\": " + error, false;
        // Must come before the order test: comparisons with NaN are false, so is_sorted could let
        // one through.
        if (std::any_of(times.begin(), times.end(), [](float t) { return !std::isfinite(t); }))
            return error = "clip \"" + anim.name + "\": a key time is not a number", false;
        if (!std::is_sorted(times.begin(), times.end()))
            return error = "clip \"" + anim.name + "\": key times go backward", false;
        // Channels of nodes outside the skeleton still set the clip's length (a clip may
        // animate nothing we play and only carry events).
        if (!times.empty()) clip.duration = std::max(clip.duration, times.back());
        // Channels whose target is not a bone are dropped here, after their times have counted
        // towards the duration.
        if (ch.target_node < 0 || ch.target_node >= int(nodeToBone.size())) continue;
        const int bone = nodeToBone[ch.target_node];
        if (bone < 0) continue;
        // Other paths, such as morph weights, also get 3 here but are skipped by the next test
        // before the number is used.
        const int comps = ch.target_path == "rotation" ? 4 : 3;
        if (ch.target_path != "translation" && ch.target_path != "rotation" &&
            ch.target_path != "scale")
            continue;
        if (!readAccessor(m, s.output, comps, values, error))
            return error = "clip \"" + anim.name + "\": " + error, false;
        const bool cubic = s.interpolation == "CUBICSPLINE";
        const size_t per = cubic ? 3 : 1;
        // Guards the pointer arithmetic below: two cubic rotation keys need 2 * 4 * 3 = 24 floats,
        // and the value of key 1 starts at (1 * 3 + 1) * 4 = 16.
        if (times.empty() || values.size() != times.size() * comps * per)
            return error = "clip \"" + anim.name + "\": key counts do not match", false;
        // A glTF channel animates a single property, so translation, rotation and scale of one
        // bone arrive separately and meet in the same track.
        auto track = std::find_if(clip.tracks.begin(), clip.tracks.end(),
                                  [&](const AnimationClip::Track& t) { return t.bone == bone; });
        if (track == clip.tracks.end()) {
            clip.tracks.push_back({});
            track = clip.tracks.end() - 1;
            track->bone = bone;
            // The same pose that fromGltf gives the bone as its rest, already in game axes.
            track->rest = nodePose(m.nodes[ch.target_node]);
        }
        for (size_t k = 0; k < times.size(); ++k) {
            // Cubic splines keep in-tangent, value, out-tangent; the value is enough here.
            const float* v = &values[(k * per + (cubic ? 1 : 0)) * comps];
            // Each property keeps its own time list, because its channel may have keys at
            // different moments from the others.
            if (ch.target_path == "translation") {
                track->positionTimes.push_back(times[k]);
                track->positions.push_back(GltfAxes::point(Vec3(v[0], v[1], v[2])));
            } else if (ch.target_path == "rotation") {
                track->rotationTimes.push_back(times[k]);
                track->rotations.push_back(
                    GltfAxes::rotation(glm::normalize(Quat(v[3], v[0], v[1], v[2]))));
            } else {
                track->scaleTimes.push_back(times[k]);
                track->scales.push_back(Vec3(v[0], v[1], v[2]));
            }
        }
    }
    if (anim.extras.IsObject()) {
        // Get returns a null value for an absent key, so the type tests fail and the clip keeps
        // its defaults.
        const tinygltf::Value& loop = anim.extras.Get("loop");
        if (loop.IsBool()) clip.loop = loop.Get<bool>();
        const tinygltf::Value& rootY = anim.extras.Get("rootMotionY");
        if (rootY.IsBool()) clip.rootMotionY = rootY.Get<bool>();
        const tinygltf::Value& events = anim.extras.Get("events");
        // The IsArray test sits in the loop condition, so absent or malformed `events` gives no
        // passes.
        for (size_t i = 0; events.IsArray() && i < events.ArrayLen(); ++i) {
            const tinygltf::Value& e = events.Get(int(i));
            const tinygltf::Value& op = e.Get("operation");
            const tinygltf::Value& t = e.Get("time");
            if (!op.IsString() || !t.IsNumber())
                return error = "clip \"" + anim.name + "\": an event needs a time and an operation",
                       false;
            ClipEvent ev;
            ev.time = float(t.GetNumberAsDouble());
            ev.operation = op.Get<std::string>();
            const tinygltf::Value& arg = e.Get("argument");
            // Integers are tested before numbers because IsNumber accepts both; the other order
            // would turn 3 into 3.0. An argument of another kind, or none, leaves the event's
            // default.
            if (arg.IsString())
                ev.argument = arg.Get<std::string>();
            else if (arg.IsBool())
                ev.argument = arg.Get<bool>();
            else if (arg.IsInt())
                ev.argument = arg.Get<int>();
            else if (arg.IsNumber())
                ev.argument = arg.GetNumberAsDouble();
            if (!std::isfinite(ev.time) || ev.time < 0)
                return error = "clip \"" + anim.name + "\": an event's time is negative", false;
            // An event after the last key lengthens the clip so that playback reaches it: keys up
            // to 1.0 and an event at 1.2 give a duration of 1.2.
            clip.duration = std::max(clip.duration, ev.time);
            clip.events.push_back(std::move(ev));
        }
    }
    // Runs last, when tracks, events and duration are complete, and relies on the finished
    // skeleton for rootParent.
    clip.prepare(skeleton.rootParent, skeleton.skinned);
    return true;
}

}  // namespace

// The pointer refers into `clips` and lasts only as long as that vector is left alone; null means
// no such clip.
const AnimationClip* Model::findClip(std::string_view name) const {
    const int i = clipIndex(name);
    return i < 0 ? nullptr : &clips[i];
}

// With duplicate names the first clip wins. The index is what ClipPlayer stores in its channels.
int Model::clipIndex(std::string_view name) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return int(i);
    return -1;
}

std::shared_ptr<Model> Model::fromGltf(const tinygltf::Model& m, std::string& error) {
    auto model = std::make_shared<Model>();
    const int nodeCount = int(m.nodes.size());
    std::vector<int> parentOf(nodeCount, -1);
    for (int i = 0; i < nodeCount; ++i)
        for (int c : m.nodes[i].children) {
            // Gives each node at most one parent, refusing a second claim, a node listed as its
            // own child, and bad indices.
            if (c < 0 || c >= nodeCount || parentOf[c] >= 0 || c == i)
                return error = "node hierarchy is broken", nullptr;
            parentOf[c] = i;
        }
    // Two nodes naming each other as children pass the test above but loop here; climbing more
    // steps than there are nodes proves it. The later walks up parentOf have no guard of their own
    // and depend on this one.
    for (int i = 0; i < nodeCount; ++i) {
        int steps = 0;
        for (int p = parentOf[i]; p >= 0; p = parentOf[p])
            if (++steps > nodeCount) return error = "node hierarchy has a cycle", nullptr;
    }

    std::vector<int> nodeToBone(nodeCount, -1);
    std::vector<int> jointToBone;
    // The first skin alone defines the skeleton.
    const tinygltf::Skin* skin = m.skins.empty() ? nullptr : &m.skins[0];
    if (skin) {
        std::vector<int> joints;
        for (int j : skin->joints) {
            if (j < 0 || j >= nodeCount) return error = "skin joint out of range", nullptr;
            joints.push_back(j);
        }
        std::vector<bool> isJoint(nodeCount, false);
        for (int j : joints) isJoint[j] = true;
        // Finds the nearest ancestor that is a joint, climbing past plain nodes, or -1 for a root.
        auto jointParent = [&](int node) {
            for (int p = parentOf[node]; p >= 0; p = parentOf[p])
                if (isJoint[p]) return p;
            return -1;
        };
        int roots = 0;
        for (int j : joints) roots += jointParent(j) < 0;
        // rootParent can describe the nodes above only one root, and order.front() below counts on
        // there being exactly one.
        if (roots != 1) return error = "the skin needs exactly one root bone", nullptr;
        // Parents before children: repeatedly take the joints whose parent is placed.
        std::vector<int> order;
        // With joints listed as [7, 3] and 3 the parent of 7, the first pass skips 7 and makes 3
        // bone 0; the second makes 7 bone 1.
        while (order.size() < joints.size()) {
            const size_t before = order.size();
            for (int j : joints) {
                if (nodeToBone[j] >= 0) continue;
                const int p = jointParent(j);
                if (p < 0 || nodeToBone[p] >= 0) {
                    nodeToBone[j] = int(order.size());
                    order.push_back(j);
                }
            }
            // A repeated joint is placed once, so `order` can never reach the list's length. A
            // pass that adds nothing ends what would be an endless loop.
            if (order.size() == before) return error = "skin joints are listed twice", nullptr;
        }
        std::vector<float> ibm;
        if (skin->inverseBindMatrices >= 0 &&
            !readAccessor(m, skin->inverseBindMatrices, 16, ibm, error))
            return error = "inverse bind matrices: " + error, nullptr;
        if (!ibm.empty() && ibm.size() != joints.size() * 16)
            return error = "inverse bind matrix count differs from the joint count", nullptr;
        for (int node : order) {
            Bone b;
            b.name = m.nodes[node].name;
            const int p = jointParent(node);
            b.parent = p < 0 ? -1 : nodeToBone[p];
            b.rest = nodePose(m.nodes[node]);
            model->skeleton.bones.push_back(b);
        }
        // Inverse bind matrices follow the skin's joint order while bones are parents first, so
        // each one is routed through nodeToBone. Without matrices the identity is used.
        // jointToBone is filled in the file's order, as JOINTS_0 expects.
        for (size_t ji = 0; ji < joints.size(); ++ji) {
            Mat4 inv(1.0f);
            if (!ibm.empty())
                for (int k = 0; k < 16; ++k) inv[k / 4][k % 4] = ibm[ji * 16 + k];
            model->skeleton.bones[nodeToBone[joints[ji]]].inverseBind = GltfAxes::matrix(inv);
            jointToBone.push_back(nodeToBone[joints[ji]]);
        }
        // The root is placed first, having no joint to wait for. Transforms of the nodes above it
        // multiply on the left: for a root under B under A, the result is A * B.
        const int root = order.front();
        for (int p = parentOf[root]; p >= 0; p = parentOf[p])
            model->skeleton.rootParent = nodePose(m.nodes[p]).matrix() * model->skeleton.rootParent;
    }

    if (!skin) {
        // No skeleton: the animated nodes (with their ancestors, to keep the hierarchy) become
        // bones, so clips can move rigid parts and cameras. Without animations, nothing does.
        std::vector<bool> moving(nodeCount, false);
        for (const tinygltf::Animation& anim : m.animations)
            for (const tinygltf::AnimationChannel& ch : anim.channels)
                if (ch.target_node >= 0 && ch.target_node < nodeCount)
                    for (int n = ch.target_node; n >= 0 && !moving[n]; n = parentOf[n])
                        moving[n] = true;
        std::vector<int> depth(nodeCount, 0);
        for (int i = 0; i < nodeCount; ++i)
            for (int p = parentOf[i]; p >= 0; p = parentOf[p]) ++depth[i];
        std::vector<int> order;
        for (int i = 0; i < nodeCount; ++i)
            if (moving[i]) order.push_back(i);
        // Sorting by depth puts parents first, so nodeToBone and restModel already hold the
        // parent's entry when a child reads it. Nodes of equal depth keep the file's order.
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return depth[a] < depth[b]; });
        std::vector<Mat4> restModel;
        for (int node : order) {
            Bone b;
            b.name = m.nodes[node].name;
            b.parent = parentOf[node] < 0 ? -1 : nodeToBone[parentOf[node]];
            b.rest = nodePose(m.nodes[node]);
            restModel.push_back(b.parent < 0 ? b.rest.matrix()
                                             : restModel[b.parent] * b.rest.matrix());
            // Derived from the rest pose itself, so a bone at rest combined with its inverse bind
            // gives the identity.
            b.inverseBind = glm::inverse(restModel.back());
            nodeToBone[node] = int(model->skeleton.bones.size());
            model->skeleton.bones.push_back(b);
        }
        model->skeleton.skinned = false;
    }

    // Meshes: skinned ones, rigid ones carried by a bone, and rigid ones in model space.
    std::vector<std::shared_ptr<const ModelImage>> images;
    // A mesh used by several nodes is read once for each, because the matrix baked into its
    // vertices can differ; decoded pictures are shared through `images`.
    for (int i = 0; i < nodeCount; ++i) {
        const tinygltf::Node& n = m.nodes[i];
        if (n.mesh < 0) continue;
        if (n.mesh >= int(m.meshes.size())) return error = "mesh out of range", nullptr;
        // No matrix is baked in here: glTF places skinned vertices by their joints and ignores the
        // mesh node's own transform.
        if (n.skin >= 0) {
            if (!readMesh(m, n.mesh, jointToBone, nullptr, model->meshes, images, error))
                return nullptr;
            continue;
        }
        // A mesh on a moving node of a skeleton-less model rides on that node itself.
        int bone = nodeToBone[i] >= 0 && !model->skeleton.skinned ? nodeToBone[i] : -1;
        Mat4 local = bone >= 0 ? Mat4(1.0f) : nodePose(n).matrix();
        // Climbs to the nearest bone, multiplying the transforms of plain nodes on the left. If no
        // bone turns up, `local` ends as the mesh's full transform in model space.
        for (int p = parentOf[i]; p >= 0 && bone < 0; p = parentOf[p]) {
            if (nodeToBone[p] >= 0)
                bone = nodeToBone[p];
            else
                local = nodePose(m.nodes[p]).matrix() * local;
        }
        if (bone >= 0) {
            ModelAttachment a;
            a.name = n.name.empty() ? m.meshes[n.mesh].name : n.name;
            a.bone = bone;
            // A mesh riding on its own node needs no offset, as the bone already carries that
            // node's transform.
            a.local = bone == nodeToBone[i] ? BonePose{} : nodePose(n);
            a.mesh = int(model->meshes.size());
            const size_t before = model->meshes.size();
            // Folds any plain nodes between the bone and the mesh node into the vertices.
            const Mat4 between = local * glm::inverse(a.local.matrix());
            if (!readMesh(m, n.mesh, {}, &between, model->meshes, images, error)) return nullptr;
            // readMesh adds one mesh per primitive, so each new index gets its own attachment with
            // the same name, bone and offset. A mesh without triangles adds none.
            for (size_t k = before; k < model->meshes.size(); ++k) {
                ModelAttachment part = a;
                part.mesh = int(k);
                model->attachments.push_back(part);
            }
        } else {
            // With no bone above it, the mesh is fixed in model space and gets no attachment.
            if (!readMesh(m, n.mesh, {}, &local, model->meshes, images, error)) return nullptr;
        }
    }

    // Clips keep the file's order, so their indices match the animations; one unreadable clip
    // fails the whole load.
    for (const tinygltf::Animation& anim : m.animations) {
        AnimationClip clip;
        if (!readClip(m, anim, nodeToBone, model->skeleton, clip, error)) return nullptr;
        model->clips.push_back(std::move(clip));
    }
    return model;
}

// Puts the path in front of the message, since neither the reader nor fromGltf includes it.
// Default options leave image decoding on, which textureImage needs.
std::shared_ptr<Model> Model::loadFile(const std::string& path, std::string& error) {
    tinygltf::Model gltf;
    if (!GltfReader::readFile(path, gltf, error, {})) {
        error = path + ": " + error;
        return nullptr;
    }
    auto model = fromGltf(gltf, error);
    if (!model) error = path + ": " + error;
    return model;
}

void Model::registerLoader(Assets& assets) {
    assets.setLoader<Model>(
        [](const std::string& path, std::string& error) { return Model::loadFile(path, error); });
}

}  // namespace yk
