// The shipped characters (made in Blender by tools/blender/make-characters.sh) hold what the
// game asks of them: the shared skeleton, every clip the controllers and behaviours play by
// name with its flags, the weapons the game shows and hides, a textured mesh within budget,
// and walks and runs whose planted feet keep pace with their root motion.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "AnimationTestSupport.h"
#include "platform/animation/Model.h"
#include "platform/animation/PoseAccumulator.h"

namespace yk {
namespace {

// The tests load finished models by name and check them as data, without running an engine or a
// scene. A model that fails to load is reported and skipped, so the remaining ones are still
// checked. Required clip names are gathered from the controller files together with a fixed list,
// while expected bones, lengths, weapons and speeds are tables in the tests. The two gait tests
// share one path: a clip is sampled at even times, turned into model-space joint positions, and
// measured from those. A character added to this list comes under all the tests but the weapon
// one, which has its own table.
const char* const kCharacters[] = {"ninja",          "guard_unarmed", "guard_armed",
                                   "guard_captain",  "gladiator",     "civilian_man",
                                   "civilian_woman", "priest",        "prisoner"};

// A failed load records a test failure here and returns null, so callers only need to skip the
// model and go on to the next.
std::shared_ptr<Model> load(const std::string& name) {
    std::string error;
    auto model = Model::loadFile(test::modelPath(name + ".glb"), error);
    EXPECT_TRUE(model) << error;
    return model;
}

// Every "clip" named by the player's controllers, and the clips the behaviours play by name.
std::set<std::string> clipsTheGameNames() {
    // These names are required even when no controller mentions them. The set absorbs the overlap
    // when a controller names the same clip.
    std::set<std::string> names = {"idle",      "talking", "sitting01", "sitting02", "walking",
                                   "run",       "punch01", "punch02",   "kicking01", "kicking02",
                                   "sword01",   "sword02", "defend",    "gothit01",  "gothit02",
                                   "death01",   "death02", "death03",   "death04",   "death05",
                                   "terrified", "dua",     "Victory",   "Clapping"};
    // The recursion needs a std::function because a lambda held in an auto variable cannot name
    // itself. Strings, numbers and other plain values match neither branch and end the descent.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
        if (j.is_object()) {
            for (auto it = j.begin(); it != j.end(); ++it) {
                // Only the key decides, at whatever depth it stands, so clips nested in
                // sub-machines are found without knowing the controller's layout. A "clip" that is
                // not a string is not collected, but is still searched.
                if (it.key() == "clip" && it->is_string()) names.insert(it->get<std::string>());
                walk(*it);
            }
        } else if (j.is_array()) {
            for (const auto& e : j) walk(e);
        }
    };
    // Entries are not filtered by extension. The parser throws on anything that is not JSON, so a
    // stray file in this folder fails the test.
    for (const auto& entry :
         std::filesystem::directory_iterator(test::sourceDir() + "/assets/controllers")) {
        std::ifstream in(entry.path());
        walk(nlohmann::json::parse(in));
    }
    return names;
}

// Bones are matched by name and by their parent's name, so extra bones and another order are
// allowed, apart from the root. The rotation check takes the absolute value of w because q and -q
// are the same rotation: either sign near 1 means no rotation.
TEST(CharacterFiles, EachHasTheSharedSkeletonWithNeckToesAndHands) {
    const std::vector<std::pair<std::string, std::string>> bones = {{"hips", ""},
                                                                    {"spine", "hips"},
                                                                    {"chest", "spine"},
                                                                    {"neck", "chest"},
                                                                    {"head", "neck"},
                                                                    {"shoulder_L", "chest"},
                                                                    {"upperArm_L", "shoulder_L"},
                                                                    {"lowerArm_L", "upperArm_L"},
                                                                    {"hand_L", "lowerArm_L"},
                                                                    {"shoulder_R", "chest"},
                                                                    {"upperArm_R", "shoulder_R"},
                                                                    {"lowerArm_R", "upperArm_R"},
                                                                    {"hand_R", "lowerArm_R"},
                                                                    {"upperLeg_L", "hips"},
                                                                    {"lowerLeg_L", "upperLeg_L"},
                                                                    {"foot_L", "lowerLeg_L"},
                                                                    {"toes_L", "foot_L"},
                                                                    {"upperLeg_R", "hips"},
                                                                    {"lowerLeg_R", "upperLeg_R"},
                                                                    {"foot_R", "lowerLeg_R"},
                                                                    {"toes_R", "foot_R"}};
    for (const char* name : kCharacters) {
        auto model = load(name);
        if (!model) continue;
        const Skeleton& sk = model->skeleton;
        // The root must be bone 0: the planted-foot measurement reads the root's position from
        // index 0.
        EXPECT_EQ(sk.bones[0].name, "hips") << name;
        for (const auto& [bone, parent] : bones) {
            // A missing bone gives a negative index, so the assertion stops the test before it is
            // used to read the array.
            const int i = sk.find(bone);
            ASSERT_GE(i, 0) << name << " has no " << bone;
            const int p = sk.bones[i].parent;
            // A negative parent marks a root and becomes an empty string, which matches the empty
            // parent listed for the hips.
            EXPECT_EQ(p < 0 ? std::string() : sk.bones[p].name, parent) << name << " " << bone;
            // The game's colliders and clips on the bones assume the model's own axes.
            EXPECT_NEAR(std::abs(sk.bones[i].rest.rotation.w), 1.0f, 1e-4f) << name << " " << bone;
        }
    }
}

TEST(CharacterFiles, EachCarriesEveryClipTheGameNamesWithItsFlags) {
    const std::set<std::string> wanted = clipsTheGameNames();
    // Guards against a pass that proves little. The fixed list holds 24 names, so at least 37 more
    // have to come from the controllers.
    ASSERT_GT(wanted.size(), 60u);
    struct Flags {
        const char* clip;
        float length;
        bool loop;
        bool rootMotionY;
    };
    // Lengths the game's timings were made for (attacks, climbs, getting up).
    const Flags flags[] = {{"walking", 1.0f, true, false},       {"run", 0.7f, true, false},
                           {"punch01", 0.6f, false, false},      {"kicking01", 0.85f, false, false},
                           {"sword01", 0.7f, false, false},      {"sword06", 0.9f, false, false},
                           {"climb_top", 1.3f, false, false},    {"wallrun_up", 0.5f, false, true},
                           {"vault_high", 1.2f, false, false},   {"fall", 0.8f, true, false},
                           {"standup_back", 1.5f, false, false}, {"death03", 1.4f, false, false}};
    for (const char* name : kCharacters) {
        auto model = load(name);
        if (!model) continue;
        // Missing clips are expected, not asserted, so one run lists all of them for each
        // character.
        for (const std::string& clip : wanted)
            EXPECT_TRUE(model->findClip(clip)) << name << " lacks " << clip;
        for (const Flags& f : flags) {
            const AnimationClip* clip = model->findClip(f.clip);
            // The clip is dereferenced below, so a missing one ends the whole test, including the
            // characters still to come.
            ASSERT_TRUE(clip) << name << " " << f.clip;
            EXPECT_NEAR(clip->duration, f.length, 1e-3f) << name << " " << f.clip;
            EXPECT_EQ(clip->loop, f.loop) << name << " " << f.clip;
            EXPECT_EQ(clip->rootMotionY, f.rootMotionY) << name << " " << f.clip;
        }
    }
}

TEST(CharacterFiles, EachIsOneTexturedSkinWithinItsTriangleBudget) {
    for (const char* name : kCharacters) {
        auto model = load(name);
        if (!model) continue;
        size_t triangles = 0;
        int textured = 0;
        for (const SkinnedMesh& mesh : model->meshes) {
            // Unskinned meshes count neither towards the triangle budget nor as the textured skin.
            if (!mesh.skinned()) continue;
            triangles += mesh.indices.size() / 3;
            // An image alone is not enough: there must be one texture coordinate for each vertex.
            if (mesh.baseColorImage && mesh.uvs.size() == mesh.positions.size()) ++textured;
            // Skinning blends bone matrices by these weights, so a sum other than 1 would scale
            // the vertex towards or away from the origin.
            for (const Vec4& w : mesh.weights) EXPECT_NEAR(w.x + w.y + w.z + w.w, 1.0f, 1e-3f);
        }
        EXPECT_GE(triangles, 3000u) << name;
        EXPECT_LE(triangles, 10000u) << name;
        EXPECT_GE(textured, 1) << name << " has no textured skin";
    }
}

TEST(CharacterFiles, WeaponsHangOnTheBonesTheGameShowsThemOn) {
    struct Case {
        const char* character;
        const char* attachment;
        const char* bone;
    };
    const Case cases[] = {
        {"ninja", "sword_Hand", "hand_R"},       {"ninja", "sword_Holster", "chest"},
        {"ninja", "scabbard", "chest"},          {"ninja", "bow_Hand", "hand_L"},
        {"ninja", "bow_Arrow", "hand_L"},        {"ninja", "bow_Holster", "chest"},
        {"ninja", "bow_Quiver", "chest"},        {"ninja", "rifle_Hand", "hand_R"},
        {"ninja", "rifle_Holster", "chest"},     {"ninja", "pistol_Hand", "hand_R"},
        {"ninja", "pistol_Holster", "hips"},     {"guard_armed", "sword", "hand_R"},
        {"guard_armed", "shield", "lowerArm_L"}, {"gladiator", "sword", "hand_R"},
        {"gladiator", "shield", "lowerArm_L"}};
    for (const Case& c : cases) {
        auto model = load(c.character);
        if (!model) continue;
        // The placeholder makes a missing attachment fail the comparison below with a readable
        // message. If two attachments share a name, the last one decides.
        std::string bone = "(none)";
        for (const ModelAttachment& a : model->attachments)
            if (a.name == c.attachment) bone = model->skeleton.bones[a.bone].name;
        EXPECT_EQ(bone, c.bone) << c.character << " " << c.attachment;
    }
}

// Model-space positions of every bone at `time` with the root's travel kept in the pose.
std::vector<Vec3> bonePositions(const Model& model, const AnimationClip& clip, float time) {
    const Skeleton& sk = model.skeleton;
    PoseAccumulator acc;
    acc.reset(sk.size());
    clip.sample(time, false, acc, 1.0f);
    // The pose is sized beforehand because the calls below write through a bare pointer and cannot
    // grow it.
    std::vector<BonePose> rest, pose(sk.bones.size());
    for (const Bone& b : sk.bones) rest.push_back(b.rest);
    acc.writeOver(pose.data(), rest.data());
    std::vector<Mat4> ms(sk.bones.size());
    sk.modelSpace(pose.data(), ms.data());
    std::vector<Vec3> out;
    // Matrices are stored by columns, and the fourth column holds the joint's translation.
    for (const Mat4& m : ms) out.emplace_back(Vec3(m[3]));
    return out;
}

// How far a planted foot travels backward under the body for each metre the root moves:
// 1 when the foot stays put on the ground. The toes' joint is the foot's last point on the
// ground (flat, then rolling over the ball), so frames with it down are the planted ones.
float plantedFootShare(const Model& model, const AnimationClip& clip, const char* toes,
                       const Vec3& direction) {
    constexpr int kSamples = 200;
    // The toes must name an existing bone, since the result indexes the positions directly. The
    // skeleton test covers both names used here.
    const int bone = model.skeleton.find(toes);
    std::vector<Vec3> toe, root;
    float lowest = 1e9f;
    // Both ends are included: 201 poses make 200 steps.
    for (int i = 0; i <= kSamples; ++i) {
        const float t = clip.duration * float(i) / kSamples;
        const auto p = bonePositions(model, clip, t);
        toe.push_back(p[bone]);
        root.push_back(p[0]);
        // The ground is taken to be the lowest height this joint reaches in the clip, as the joint
        // sits at its own height above the sole.
        lowest = std::min(lowest, p[bone].y);
    }
    float footTravel = 0, rootTravel = 0;
    for (int i = 0; i < kSamples; ++i) {
        // A step counts only if both its ends are within 5 mm of the lowest point, which leaves
        // out the moments of landing and lifting off.
        if (toe[i].y > lowest + 0.005f || toe[i + 1].y > lowest + 0.005f) continue;
        const Vec3 rootStep = root[i + 1] - root[i];
        // Subtracting the root gives the foot's movement as seen from the body. A walk at 1.5 m/s
        // lasting 1 s moves the root 0.0075 m a step; a fixed foot then moves -0.0075 m, a share
        // of 1. If it slid 0.001 m forward it would move -0.0065 m, a share of about 0.87.
        const Vec3 footStep = (toe[i + 1] - root[i + 1]) - (toe[i] - root[i]);
        rootTravel += glm::dot(rootStep, direction);
        footTravel -= glm::dot(footStep, direction);
    }
    // With no planted step, or a root moving against the direction, the result is 0. That avoids a
    // division by zero and fails the caller's check for a share near 1.
    return rootTravel > 0 ? footTravel / rootTravel : 0.0f;
}

// The speed is in metres per second along the direction, which must have unit length because it is
// used in dot products to project movement.
struct Locomotion {
    const char* clip;
    float speed;
    Vec3 direction;
};
// The directions fix the model's axes: forward is +z and the character's right is +x.
const Locomotion kLocomotion[] = {
    {"walking", 1.5f, {0, 0, 1}},       {"walking_back", 1.5f, {0, 0, -1}},
    {"walking_left", 1.5f, {-1, 0, 0}}, {"walking_right", 1.5f, {1, 0, 0}},
    {"run", 4.0f, {0, 0, 1}},           {"run_back", 3.0f, {0, 0, -1}},
    {"run_left", 3.5f, {-1, 0, 0}},     {"run_right", 3.5f, {1, 0, 0}}};

TEST(CharacterFiles, PlantedFeetKeepPaceWithTheWalksAndRuns) {
    for (const char* name : kCharacters) {
        auto model = load(name);
        if (!model) continue;
        for (const Locomotion& c : kLocomotion) {
            const AnimationClip* clip = model->findClip(c.clip);
            ASSERT_TRUE(clip) << name << " " << c.clip;
            // Root motion is taken over one whole cycle, so changes of pace within a stride
            // average out. The run covers 2.8 m in 0.7 s, which gives its 4 m/s.
            const RootMotion m = clip->rootMotion(0, clip->duration, true);
            EXPECT_NEAR(glm::dot(m.position, c.direction) / clip->duration, c.speed, 0.01f)
                << name << " " << c.clip;
            // Each foot is measured alone, so a sliding foot cannot be hidden by a good one.
            for (const char* toes : {"toes_L", "toes_R"})
                EXPECT_NEAR(plantedFootShare(*model, *clip, toes, c.direction), 1.0f, 0.03f)
                    << name << " " << c.clip << " " << toes;
        }
    }
}

// Side steps close the trailing foot up to the leading one instead of crossing the legs, and
// no gait brings the ankles closer than a foot's width apart.
TEST(CharacterFiles, FeetNeverCrossInTheWalksAndRuns) {
    constexpr int kSamples = 120;
    constexpr float kApart = 0.1f;
    for (const char* name : kCharacters) {
        auto model = load(name);
        if (!model) continue;
        const int left = model->skeleton.find("foot_L"), right = model->skeleton.find("foot_R");
        for (const Locomotion& c : kLocomotion) {
            const AnimationClip* clip = model->findClip(c.clip);
            ASSERT_TRUE(clip) << name << " " << c.clip;
            float closest = 1e9f;
            for (int i = 0; i <= kSamples; ++i) {
                const auto p = bonePositions(*model, *clip, clip->duration * float(i) / kSamples);
                // The difference is signed, not a distance. Right at 0.08 and left at -0.09 give
                // 0.17, while crossed feet, right at -0.02 and left at 0.03, give -0.05 and fail.
                // Only x counts, so a long stride forward does not make up for feet that are too
                // close sideways.
                closest = std::min(closest, p[right].x - p[left].x);
            }
            EXPECT_GT(closest, kApart) << name << " " << c.clip;
        }
    }
}

}  // namespace
}  // namespace yk
