#include "ModelGenerator.h"

#include <filesystem>

#include "CharacterLibrary.h"
#include "ClipLibrary.h"
#include "PropLibrary.h"

namespace modelgen {
namespace {

Quat eulerDegrees(const Vec3& a) {
    // Roll, then pitch, then yaw, as everywhere in the game.
    return glm::angleAxis(glm::radians(a.y), Vec3(0, 1, 0)) *
           glm::angleAxis(glm::radians(a.x), Vec3(1, 0, 0)) *
           glm::angleAxis(glm::radians(a.z), Vec3(0, 0, 1));
}

void addClip(GltfFileBuilder& file, const std::vector<int>& boneNodes, const KeyedClip& clip) {
    std::vector<float> times;
    for (const PoseKey& k : clip.keys) times.push_back(k.time);
    std::vector<GltfFileBuilder::Channel> channels;
    const auto& rig = HumanoidRig::bones();
    for (int b = 0; b < kBoneCount; ++b) {
        bool moves = b == Hips;
        for (const PoseKey& k : clip.keys) moves = moves || k.pose.angles[b] != Vec3(0);
        if (!moves) continue;
        GltfFileBuilder::Channel ch;
        ch.node = boneNodes[b];
        for (const PoseKey& k : clip.keys) {
            Quat q = eulerDegrees(k.pose.angles[b]);
            if (b == Hips) {
                q = glm::angleAxis(glm::radians(k.pose.rootYaw), Vec3(0, 1, 0)) * q;
                ch.translations.push_back(rig[b].offset + k.pose.root);
            }
            ch.rotations.push_back(q);
        }
        channels.push_back(std::move(ch));
    }
    file.addAnimation(clip.name, clip.loop, clip.rootMotionY, times, channels, clip.events);
}

bool writeCharacter(const CharacterLook& look, const std::vector<KeyedClip>& clips,
                    const std::string& path, std::string& error) {
    GltfFileBuilder file;
    MaterialSet materials(file);
    const auto& rig = HumanoidRig::bones();
    std::vector<int> nodes;
    std::vector<Mat4> inverseBinds;
    for (int b = 0; b < kBoneCount; ++b) {
        nodes.push_back(file.addNode(rig[b].name, rig[b].parent < 0 ? -1 : nodes[rig[b].parent],
                                     rig[b].offset));
        inverseBinds.push_back(glm::translate(Mat4(1.0f), -HumanoidRig::restPosition(b)));
    }
    file.setSkin(nodes, inverseBinds);
    MeshBuilder body;
    CharacterLibrary::buildBody(look, materials, body);
    file.setMesh(file.addNode("Body", -1, Vec3(0)), "Body", body.primitives(), true);
    for (const CarriedProp& p : look.props) {
        MeshBuilder mesh;
        if (!PropLibrary::build(p.prop, materials, mesh))
            return error = look.file + ": no prop \"" + p.prop + "\"", false;
        const int node = file.addNode(p.node, nodes[p.bone], p.position, eulerDegrees(p.angles));
        file.setMesh(node, p.prop, mesh.primitives(), false);
    }
    for (const KeyedClip& c : clips) addClip(file, nodes, c);
    return file.write(path, error);
}

bool writeProp(const std::string& name, const std::string& path, std::string& error) {
    GltfFileBuilder file;
    MaterialSet materials(file);
    MeshBuilder mesh;
    if (!PropLibrary::build(name, materials, mesh))
        return error = "no prop \"" + name + "\"", false;
    file.setMesh(file.addNode(name, -1, Vec3(0)), name, mesh.primitives(), false);
    return file.write(path, error);
}

}  // namespace

std::vector<std::string> ModelGenerator::fileNames() {
    std::vector<std::string> names;
    for (const CharacterLook& l : CharacterLibrary::looks()) names.push_back(l.file + ".glb");
    for (const std::string& p : PropLibrary::names()) names.push_back("props/" + p + ".glb");
    return names;
}

bool ModelGenerator::generateAll(const std::string& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(dir) / "props", ec);
    if (ec) return error = dir + ": " + ec.message(), false;
    const std::vector<KeyedClip> clips = ClipLibrary::humanoidClips();
    for (const CharacterLook& look : CharacterLibrary::looks())
        if (!writeCharacter(look, clips, dir + "/" + look.file + ".glb", error)) return false;
    for (const std::string& p : PropLibrary::names())
        if (!writeProp(p, dir + "/props/" + p + ".glb", error)) return false;
    return true;
}

}  // namespace modelgen
