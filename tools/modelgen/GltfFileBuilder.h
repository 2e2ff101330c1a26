#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/MathTypes.h"

namespace tinygltf {
class Model;
}

namespace modelgen {

using yk::Color;
using yk::Mat4;
using yk::Quat;
using yk::Vec3;

// Triangles of one material. Positions and normals are in the game's left-handed axes; each
// triangle (a, b, c) has cross(b - a, c - a) along its outward normal. `joints` holds one
// bone per vertex (the segmented bodies are rigidly skinned) or is empty for a rigid mesh.
struct Primitive {
    int material = 0;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<uint8_t> joints;
    std::vector<uint32_t> indices;
};

// An event a clip fires at `time`: calls `operation` on its object, with an optional argument.
struct ClipEventEntry {
    float time = 0;
    std::string operation;
    std::string argument;  // empty: no argument
};

// Builds one glTF 2.0 model from game-space data and writes it as a .glb. The game is
// left-handed and glTF right-handed with the same up and front, so everything is mirrored
// in X on the way out (and the engine mirrors it back on load).
class GltfFileBuilder {
public:
    GltfFileBuilder();
    ~GltfFileBuilder();

    int addMaterial(const std::string& name, const Color& color);
    // `parent` -1 makes a root node of the scene.
    int addNode(const std::string& name, int parent, const Vec3& translation,
                const Quat& rotation = Quat(1, 0, 0, 0));
    void setScale(int node, const Vec3& scale);
    void setSkin(const std::vector<int>& jointNodes, const std::vector<Mat4>& inverseBinds);
    void setMesh(int node, const std::string& name, const std::vector<Primitive>& primitives,
                 bool skinned);

    struct Channel {
        int node = -1;
        std::vector<Vec3> translations;  // one per key time, or empty
        std::vector<Quat> rotations;     // one per key time, or empty
    };
    // Extras carry what glTF has no field for: "loop", "rootMotionY" and "events".
    void addAnimation(const std::string& name, bool loop, bool rootMotionY,
                      const std::vector<float>& times, const std::vector<Channel>& channels,
                      const std::vector<ClipEventEntry>& events);

    bool write(const std::string& path, std::string& error);

private:
    int addAccessor(const void* data, size_t bytes, size_t count, int componentType, int type,
                    int target, std::vector<double> min = {}, std::vector<double> max = {});

    tinygltf::Model* model_;
    std::vector<unsigned char> buffer_;
};

}  // namespace modelgen
