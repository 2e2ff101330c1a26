// Loading the generated models: skeleton, meshes, attachments and clips as the game sees them.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>

#include "AnimationTestSupport.h"
#include "modelgen/GltfFileBuilder.h"
#include "platform/animation/Model.h"
#include "platform/animation/Skeleton.h"

namespace yk {
namespace {

// Loads the generated .glb files through Model::loadFile and checks the parts that the animation
// code relies on: bone order and rest pose, clip lengths and loop flags, attachments, and props
// without a skeleton. The later tests turn to bad input, from missing and damaged files to clips
// whose key times make no sense, and expect an empty result with an error that names the culprit.
// The tests share no state; each loads or writes the files it needs.
TEST(ModelLoad, NinjaHasTheSharedSkeletonWithHipsAsRoot) {
    std::string error;
    auto model = Model::loadFile(test::modelPath("ninja.glb"), error);
    ASSERT_TRUE(model) << error;
    const Skeleton& sk = model->skeleton;
    EXPECT_EQ(sk.size(), 21);
    EXPECT_EQ(sk.bones[0].name, "hips");
    EXPECT_EQ(sk.bones[0].parent, -1);
    for (const char* name :
         {bones::kHips, bones::kSpine, bones::kChest, bones::kNeck, bones::kHead, bones::kUpperLegL,
          bones::kLowerLegL, bones::kFootL, bones::kUpperLegR, bones::kLowerLegR, bones::kFootR,
          "hand_L", "hand_R", "upperArm_L", "lowerArm_R"})
        EXPECT_GE(sk.find(name), 0) << name;
    // A parent always comes before its children, which lets a single forward pass over the bones
    // build model-space matrices. Bone 0 is left out because its parent is -1.
    for (int i = 1; i < sk.size(); ++i) EXPECT_LT(sk.bones[i].parent, i) << sk.bones[i].name;
}

TEST(ModelLoad, RestPoseStandsOnTheGroundFacingForward) {
    std::string error;
    auto model = Model::loadFile(test::modelPath("ninja.glb"), error);
    ASSERT_TRUE(model) << error;
    const Skeleton& sk = model->skeleton;
    std::vector<BonePose> rest;
    for (const Bone& b : sk.bones) rest.push_back(b.rest);
    // Sized in advance because modelSpace gets bare pointers: both arrays need one element per
    // bone, in skeleton order.
    std::vector<Mat4> ms(sk.bones.size());
    sk.modelSpace(rest.data(), ms.data());
    // Column 3 of a glm matrix holds the translation, here the bone's position in model space.
    const Vec3 head(ms[sk.find("head")][3]);
    const Vec3 footL(ms[sk.find("foot_L")][3]);
    const Vec3 footR(ms[sk.find("foot_R")][3]);
    const Vec3 toesL(ms[sk.find("toes_L")][3]);
    EXPECT_GT(head.y, 1.5f);
    // The foot bone sits 8 cm above the ground plane.
    EXPECT_NEAR(footL.y, 0.08f, 1e-4f);
    // Left is -X in the game's axes, and the toes point forward (+Z).
    EXPECT_LT(footL.x, 0.0f);
    EXPECT_GT(footR.x, 0.0f);
    EXPECT_GT(toesL.z, footL.z);
    // The bind pose matches the rest pose: the palette starts as the identity.
    for (size_t i = 0; i < sk.bones.size(); ++i) {
        // The skinning matrix of a bone: the inverse bind takes a vertex into the bone's space and
        // the current pose brings it back. In the rest pose the two cancel out.
        const Mat4 p = ms[i] * sk.bones[i].inverseBind;
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                EXPECT_NEAR(p[c][r], c == r ? 1.0f : 0.0f, 1e-4f) << sk.bones[i].name;
    }
}

TEST(ModelLoad, ClipsHaveTheirDurationsAndLoopFlags) {
    std::string error;
    auto model = Model::loadFile(test::modelPath("guard_armed.glb"), error);
    ASSERT_TRUE(model) << error;
    struct Case {
        const char* clip;
        float duration;
        bool loop;
    };
    // Both kinds are covered: cycles that loop, and one-shot actions such as a punch or a death
    // that must stop at their end.
    for (const Case& c : {Case{"walking", 1.0f, true}, Case{"run", 0.7f, true},
                          Case{"idle", 2.0f, true}, Case{"punch01", 0.6f, false},
                          Case{"death03", 1.4f, false}, Case{"Clapping", 0.5f, true}}) {
        const AnimationClip* clip = model->findClip(c.clip);
        // Ends the test on a missing clip, before the pointer is used below.
        ASSERT_TRUE(clip) << c.clip;
        EXPECT_NEAR(clip->duration, c.duration, 1e-4f) << c.clip;
        EXPECT_EQ(clip->loop, c.loop) << c.clip;
    }
}

TEST(ModelLoad, EveryCharacterCarriesTheClipsItsBehaviourPlaysByName) {
    const char* guardClips[] = {"idle",    "talking", "sitting01", "sitting02", "walking",
                                "run",     "punch01", "punch02",   "kicking01", "kicking02",
                                "sword01", "sword02", "defend",    "gothit01",  "gothit02",
                                "death01", "death02", "death03",   "death04",   "death05"};
    const char* civilianClips[] = {"idle",    "walking",  "run",     "terrified", "dua",
                                   "Victory", "Clapping", "death01", "death05"};
    // Each file is checked against both lists, so a guard must also carry the civilian clips and a
    // civilian the guard ones. A clip added to either list has to exist in all seven models.
    for (const char* file : {"guard_armed.glb", "guard_unarmed.glb", "civilian_man.glb",
                             "civilian_woman.glb", "priest.glb", "prisoner.glb", "ninja.glb"}) {
        std::string error;
        auto model = Model::loadFile(test::modelPath(file), error);
        ASSERT_TRUE(model) << error;
        for (const char* c : guardClips) EXPECT_TRUE(model->findClip(c)) << file << " " << c;
        for (const char* c : civilianClips) EXPECT_TRUE(model->findClip(c)) << file << " " << c;
        // One skinned mesh is enough; the others may be rigid.
        EXPECT_TRUE(std::any_of(model->meshes.begin(), model->meshes.end(),
                                [](const SkinnedMesh& m) { return m.skinned(); }))
            << file;
    }
}

TEST(ModelLoad, ArmedGuardCarriesSwordAndShieldOnChildBones) {
    std::string error;
    auto model = Model::loadFile(test::modelPath("guard_armed.glb"), error);
    ASSERT_TRUE(model) << error;
    // Attachments refer to their bone by index, which is turned into a name here. An unknown
    // attachment gives "(none)", so a missing one shows up as a readable mismatch.
    auto boneOf = [&](const std::string& name) {
        for (const ModelAttachment& a : model->attachments)
            if (a.name == name) return model->skeleton.bones[a.bone].name;
        return std::string("(none)");
    };
    EXPECT_EQ(boneOf("sword"), "hand_R");
    EXPECT_EQ(boneOf("shield"), "lowerArm_L");
}

TEST(ModelLoad, PropsAreRigidMeshes) {
    for (const char* prop : {"sword", "scabbard", "bow", "quiver", "arrow", "shuriken", "rifle",
                             "pistol", "treasure_chest", "key", "shield"}) {
        std::string error;
        auto model = Model::loadFile(test::modelPath(std::string("props/") + prop + ".glb"), error);
        ASSERT_TRUE(model) << prop << ": " << error;
        // No bones at all, as a prop has no pose of its own.
        EXPECT_EQ(model->skeleton.size(), 0) << prop;
        ASSERT_FALSE(model->meshes.empty()) << prop;
        EXPECT_FALSE(model->meshes.front().skinned()) << prop;
        // Three indices make a triangle, so a remainder would mean an incomplete one.
        EXPECT_EQ(model->meshes.front().indices.size() % 3, 0u) << prop;
    }
}

TEST(ModelLoad, MissingOrBrokenFileGivesAClearError) {
    std::string error;
    EXPECT_FALSE(Model::loadFile(test::modelPath("no_such_model.glb"), error));
    EXPECT_NE(error.find("no_such_model.glb"), std::string::npos) << error;

    const std::string path = test::TempDir("model").file("broken.glb");
    // The text starts with the four letters that open a real binary glTF file, so a check of those
    // alone would let it through; what follows is no valid header.
    test::writeFile(path, "glTF not really a binary glTF");
    // Cleared so that the message of the first failure cannot satisfy the second check.
    error.clear();
    EXPECT_FALSE(Model::loadFile(path, error));
    EXPECT_NE(error.find("broken.glb"), std::string::npos) << error;
}

}  // namespace
}  // namespace yk

namespace yk {
namespace {

// Reads the whole file unchanged; binary mode prevents newline translation. A file that cannot be
// opened gives an empty string, so callers have to check the size.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Damaged files of every kind are refused (or read) without touching memory they do not own.
TEST(ModelLoad, DamagedFilesNeverCrash) {
    const std::string good = readBytes(test::modelPath("props/sword.glb"));
    // Stops here if the sample could not be read, since the damage below needs real content to
    // work on.
    ASSERT_GT(good.size(), 200u);
    test::TempDir dir("damaged");
    // A fixed seed, so that every run damages the same bytes and a failure can be repeated.
    std::mt19937 rng(7);
    int refused = 0;
    // The first 40 files are cut short and the other 80 keep their length but have bytes
    // overwritten.
    for (int i = 0; i < 120; ++i) {
        std::string bad = good;
        if (i < 40) {
            // The length grows in steps of a fortieth: i = 0 leaves an empty file, i = 20 half of
            // it, i = 39 all but the last fortieth.
            bad.resize(good.size() * size_t(i) / 40);  // cut short
        } else {
            // Between one and five writes: i = 40 makes one, i = 44 makes five.
            for (int k = 0; k < 1 + i % 5; ++k)  // a few bytes overwritten
                bad[rng() % bad.size()] = char(rng() & 0xff);
        }
        const std::string path = dir.file("bad" + std::to_string(i) + ".glb");
        test::writeFile(path, bad);
        std::string error;
        auto model = Model::loadFile(path, error);
        // Loading may succeed, for instance when the changed bytes are plain vertex data. What
        // counts is that a refusal names the file.
        if (!model) {
            ++refused;
            EXPECT_NE(error.find(path), std::string::npos) << error;
        }
    }
    // Matches the number of shortened files; the overwritten ones may go either way.
    EXPECT_GE(refused, 40);
}

}  // namespace
}  // namespace yk

namespace yk {
namespace {

TEST(ModelLoad, ClipsWithBrokenKeyTimesAreRefused) {
    struct Case {
        // Key times for one channel: the first case has a NaN in the middle, the second steps back
        // from 1.0 to 0.5.
        std::vector<float> times;
        const char* expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c :
         {Case{{0.0f, nan, 1.0f}, "not a number"}, Case{{0.0f, 1.0f, 0.5f}, "backward"}}) {
        test::TempDir dir("keys");
        modelgen::GltfFileBuilder file;
        // The smallest rig that can carry a clip: a single root bone, skinned with an identity
        // inverse bind matrix.
        const int hips = file.addNode("hips", -1, {0, 1, 0});
        file.setSkin({hips}, {Mat4(1.0f)});
        modelgen::GltfFileBuilder::Channel ch;
        ch.node = hips;
        // One identity rotation per key time, so the counts agree and the times are the one thing
        // wrong with the clip.
        ch.rotations.assign(c.times.size(), Quat(1, 0, 0, 0));
        file.addAnimation("bad", false, false, c.times, {ch}, {});
        std::string error;
        // Writing has to succeed despite the bad times, so that the refusal comes from the loader.
        ASSERT_TRUE(file.write(dir.file("keys.glb"), error)) << error;
        EXPECT_FALSE(Model::loadFile(dir.file("keys.glb"), error)) << c.expected;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // The message must also name the clip, because a model can hold many.
        EXPECT_NE(error.find("\"bad\""), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace yk
