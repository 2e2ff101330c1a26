/*
 * Builds the animation clips of a humanoid skeleton in code, from hand-set joint angles and sine
 * waves. ClipLibrary::humanoidClips calls one function per clip group and gathers the results into
 * a single list. Most clips list a few timed poses and pass them to eased, which blends, samples
 * and lifts them off the ground; the walk, run and wall-run cycles come from locomotion and the
 * crawl from its own loop, and these skip that lift. Angles are pitch, yaw and roll in degrees:
 * negative pitch swings a hanging limb toward +z, the forward direction, while positive pitch tips
 * an upright bone that way. Nothing is shared between calls, so every call rebuilds the clips.
 */
#include "ClipLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace modelgen {
namespace {

constexpr float kTwoPi = 6.2831853f;

// Blends each angle as a plain number, not along the shortest turn: from -90 to 120 the halfway
// value is 15, and a yaw going from 350 to 10 passes through 180. Key poses must therefore be
// written with angles whose straight-line path is the wanted movement. t is not clamped here;
// callers pass 0 to 1.
Pose mix(const Pose& a, const Pose& b, float t) {
    Pose p;
    for (int i = 0; i < kBoneCount; ++i) p.angles[i] = glm::mix(a.angles[i], b.angles[i], t);
    p.root = glm::mix(a.root, b.root, t);
    p.rootYaw = a.rootYaw + (b.rootYaw - a.rootYaw) * t;
    return p;
}

// The product applies roll to the bone first, then pitch, then yaw. Rotations do not commute, so
// another order would bend the limbs differently wherever a pose sets more than one angle on a
// bone, and the heights found in keepAboveGround would change with it.
Quat eulerQuat(const Vec3& a) {
    return glm::angleAxis(glm::radians(a.y), Vec3(0, 1, 0)) *
           glm::angleAxis(glm::radians(a.x), Vec3(1, 0, 0)) *
           glm::angleAxis(glm::radians(a.z), Vec3(0, 0, 1));
}

// Lifts a pose whose lowest bone would sink into the ground (y = 0), which blends between
// standing and lying poses otherwise do half-way through a fall.
void keepAboveGround(Pose& p) {
    // Added below each joint, because the test looks at joint positions and not at the boxes
    // around them.
    constexpr float kSkin = 0.02f;  // the body's boxes reach this far past the bones
    const auto& rig = HumanoidRig::bones();
    std::array<Quat, kBoneCount> rot;
    std::array<Vec3, kBoneCount> pos;
    float lowest = 1e9f;
    // Walks the skeleton from the root outwards, turning local angles into positions. A bone reads
    // its parent's finished rotation and position, so the rig must list each parent before its
    // children.
    for (int b = 0; b < kBoneCount; ++b) {
        const int parent = rig[b].parent;
        Quat q = eulerQuat(p.angles[b]);
        if (parent < 0) {
            rot[b] = glm::angleAxis(glm::radians(p.rootYaw), Vec3(0, 1, 0)) * q;
            // The root's own rotation turns what hangs below it but does not move the root joint
            // itself.
            pos[b] = rig[b].offset + p.root;
        } else {
            rot[b] = rot[parent] * q;
            pos[b] = pos[parent] + rot[parent] * rig[b].offset;
        }
        lowest = std::min(lowest, pos[b].y - kSkin);
    }
    // Every position contains root.y, so one shift raises the whole body by the same amount: a
    // lowest point of -0.12 adds 0.12 to the root. The pose is only ever raised, never lowered,
    // which leaves jumps and other airborne poses where they were set.
    if (lowest < 0) p.root.y -= lowest;
}

// Key poses eased into each other (smoothstep) and resampled, so that a handful of poses
// reads as a smooth move rather than a linear robot.
KeyedClip eased(std::string name, bool loop, const std::vector<PoseKey>& poses) {
    KeyedClip c;
    c.name = std::move(name);
    c.loop = loop;
    // The last key's time is the clip's length. The list must hold at least one key, since back()
    // on an empty vector is undefined, and the times must ascend from 0.
    const float end = poses.back().time;
    // At least one step, so that a very short clip does not divide by zero below. If the rate were
    // 30 per second, a 0.7 s clip would get 21 steps and 22 keys.
    const int steps = std::max(1, int(std::lround(end * ClipLibrary::kSampleRate)));
    // Runs to steps inclusive, so the first and last samples fall on the clip's two ends. The key
    // times in between are not stored as such: a key that falls between two samples is only
    // approached, which matters for very brief poses.
    for (int s = 0; s <= steps; ++s) {
        const float t = end * float(s) / float(steps);
        // Finds the pair of poses around t. The search stops at the last pair, so the final sample
        // still has a pose to blend to. With jump's times 0, 0.15, 0.3, 0.55 and 0.7, t = 0.4
        // stops at k = 2 and blends from the pose at 0.3 to the one at 0.55.
        size_t k = 0;
        while (k + 2 < poses.size() && poses[k + 1].time <= t) ++k;
        const PoseKey& a = poses[k];
        // With a single pose in the list the index is held at 0, so a and b are the same key.
        const PoseKey& b = poses[std::min(k + 1, poses.size() - 1)];
        // Two keys at the same time would divide by zero; f = 0 then keeps pose a.
        float f = b.time > a.time ? std::clamp((t - a.time) / (b.time - a.time), 0.0f, 1.0f) : 0;
        // The smoothstep curve has no speed at either end, so the body comes to rest at every key
        // pose: 0.25 becomes about 0.16, 0.5 stays 0.5. Repeating a pose in two neighbouring keys
        // holds it still between them.
        f = f * f * (3 - 2 * f);
        Pose p = mix(a.pose, b.pose, f);
        // Must come after the blend: two poses that each clear the ground can still sink into it
        // half-way.
        keepAboveGround(p);
        c.keys.push_back({t, p});
    }
    return c;
}

// ---------------------------------------------------------------- locomotion

enum class Heading { Forward, Backward, Left, Right };

// The numbers that tell one gait from another. Several gaits are written as bare value lists, so
// reordering the fields would silently change them. stride must not be 0, because gaitPose divides
// by it. Knee bends are positive, elbow bends negative, and a negative lean tips the body back.
struct Gait {
    float cycle;     // seconds per two steps
    float speed;     // metres per second
    float stride;    // thigh swing, degrees
    float knee;      // extra knee bend in the swing, degrees
    float kneeBase;  // knee bend throughout
    float armSwing;  // degrees
    float elbow;     // forearm bend, degrees
    float lean;      // forward lean of the spine, degrees
    float bob;       // hips' vertical travel, metres
};

// The speed is taken from ClipLibrary's constant, so root travel in the clip follows any change to
// it; the cycle and stride do not, and the feet may slide if they are left as they were.
constexpr Gait kWalk{1.0f, ClipLibrary::kWalkSpeed, 24, 45, 6, 18, -15, 3, 0.03f};
constexpr Gait kRun{0.7f, ClipLibrary::kRunSpeed, 42, 85, 15, 40, -85, 12, 0.06f};

// Computes one moment of a step cycle from sines of the phase, where 0 to 1 covers a left and a
// right step. The sines meet themselves at the ends, so phase 0 and phase 1 give the same pose.
// Only the hips' height is set on the root; locomotion adds the travel.
Pose gaitPose(float phase, const Gait& g, Heading h) {
    Pose p;
    const float s = std::sin(kTwoPi * phase);
    const float c = std::cos(kTwoPi * phase);
    const bool sideways = h == Heading::Left || h == Heading::Right;
    // Backward and leftward cycles run the forward cycle in reverse.
    const float dir = (h == Heading::Backward || h == Heading::Left) ? -1.0f : 1.0f;
    // At phase 0.25 of the walk the left thigh is at -24, fully ahead, and the right one at 24,
    // fully behind.
    const float swingL = -g.stride * s;  // negative: the left thigh ahead
    // The cosine is the rate of the thigh's sine. In the forward cycle it is positive while the
    // left thigh moves ahead, so the extra bend lifts the foot just then. Walking at phase 0, the
    // left knee bends 6 + 45 = 51 degrees and the right one 6; max keeps a knee from bending the
    // wrong way.
    const float kneeL = g.kneeBase + g.knee * std::max(0.0f, c * dir);
    const float kneeR = g.kneeBase + g.knee * std::max(0.0f, -c * dir);
    if (!sideways) {
        // Half of the constant knee bend is taken back at the thigh, so that bent knees do not
        // leave the lower legs trailing behind the body.
        p.set(UpperLegL, swingL - g.kneeBase * 0.5f);
        p.set(UpperLegR, -swingL - g.kneeBase * 0.5f);
        p.set(LowerLegL, kneeL).set(LowerLegR, kneeR);
        // Turns the foot against 40 percent of the leg's pitch, which keeps the sole closer to
        // level. Walking at phase 0.25, the left foot gets -(-24 + 6) * 0.4 = 7.2 degrees.
        p.set(FootL, -(swingL + kneeL) * 0.4f).set(FootR, -(-swingL + kneeR) * 0.4f);
        // Dividing by stride brings the thigh swing to -1..1 before it is scaled to armSwing. The
        // sign is reversed, so each arm goes back while the leg on its side goes ahead.
        p.set(UpperArmL, -swingL * g.armSwing / g.stride, 0, -6);
        p.set(UpperArmR, swingL * g.armSwing / g.stride, 0, 6);
        // Spine and chest share the lean 60 to 40, so a run's 12 degrees split into 7.2 and 4.8.
        // Going backward the factors are negative and add up to half, which tips the body slightly
        // back.
        p.set(Spine, g.lean * (h == Heading::Backward ? -0.3f : 0.6f), s * 4);
        p.set(Chest, g.lean * (h == Heading::Backward ? -0.2f : 0.4f), s * 6);
    } else {
        // Side steps: the thighs swing out and in; the body leans into the travel.
        const float side = g.stride * 0.6f * s;
        p.set(UpperLegL, -g.kneeBase, 0, -side - 4);
        p.set(UpperLegR, -g.kneeBase, 0, -side + 4);
        p.set(LowerLegL, kneeL * 0.6f).set(LowerLegR, kneeR * 0.6f);
        p.set(FootL, -kneeL * 0.3f).set(FootR, -kneeR * 0.3f);
        p.set(UpperArmL, -10, 0, -8 - g.armSwing * 0.2f)
            .set(UpperArmR, -10, 0, 8 + g.armSwing * 0.2f);
        // Negative roll tips an upright bone toward +x, the direction in which Heading::Right
        // travels.
        p.set(Spine, g.lean * 0.5f, 0, (h == Heading::Right ? -1.0f : 1.0f) * g.lean * 0.3f);
        p.set(Chest, g.lean * 0.3f);
    }
    p.set(LowerArmL, g.elbow).set(LowerArmR, g.elbow);
    // Takes back half of the lean so that the face does not drop with the chest.
    p.set(Head, -g.lean * 0.5f);
    // Doubled frequency gives one rise and fall per step. The value stays between -bob and 0, so
    // the hips dip below their rest height but never go above it.
    p.root.y = -g.bob * (0.5f + 0.5f * std::cos(2 * kTwoPi * phase));
    return p;
}

// Samples gaitPose over one cycle and adds the root's travel. The result does not go through
// eased: the sines are already smooth, and easing would make the body stop at every key.
KeyedClip locomotion(const char* name, const Gait& g, Heading h) {
    KeyedClip c;
    c.name = name;
    c.loop = true;
    constexpr int kKeys = 16;
    // Gives 17 keys for 16 intervals. The last repeats the first one's limbs, so the loop closes,
    // while the root has moved on by speed times cycle; run_back covers 3.0 * 0.7 = 2.1 m per
    // loop.
    for (int k = 0; k <= kKeys; ++k) {
        const float f = float(k) / kKeys;
        const float t = f * g.cycle;
        Pose p = gaitPose(h == Heading::Backward || h == Heading::Left ? 1.0f - f : f, g, h);
        // Measured by time and not by phase, so the cycles that run through the phase in reverse
        // still travel at a steady speed in their own direction.
        const float travel = g.speed * t;
        if (h == Heading::Forward) p.root.z = travel;
        if (h == Heading::Backward) p.root.z = -travel;
        if (h == Heading::Right) p.root.x = travel;
        if (h == Heading::Left) p.root.x = -travel;
        c.keys.push_back({t, p});
    }
    return c;
}

// ---------------------------------------------------------------- poses used by many clips

Pose stand() {
    // The neutral pose that many clips start from, end in or build on. Changing it shifts the
    // joins between those clips as well as the idle.
    Pose p;
    p.both(UpperArmL, UpperArmR, 0, 0, 6).both(LowerArmL, LowerArmR, -8);
    return p;
}

// Knees bent, left leg ahead, fists up. The unarmed attacks begin and end in this exact pose,
// which lets one follow another without a jump; the lowered root goes with the bent knees.
Pose fightStance() {
    Pose p;
    p.both(UpperLegL, UpperLegR, -12).both(LowerLegL, LowerLegR, 22).both(FootL, FootR, -10);
    p.set(UpperLegL, -22, 0, -4).set(UpperLegR, -2, 0, 4);
    p.both(UpperArmL, UpperArmR, -45, 0, 12).both(LowerArmL, LowerArmR, -110);
    p.set(Spine, 6).set(Chest, 4);
    p.root.y = -0.05f;
    return p;
}

// Depth 0 gives the legs of a straight stance and 1 the deepest squat used here. The foot cancels
// the sum of thigh and shin and so stays level at any depth: at 0.5 the angles are -30, 55 and
// -25, with the hips 0.18 m down. Callers often overwrite the root afterwards and then lose that
// drop.
Pose crouch(float depth) {
    Pose p = stand();
    const float thigh = -60 * depth, shin = 110 * depth;
    p.both(UpperLegL, UpperLegR, thigh, 0, 4).both(LowerLegL, LowerLegR, shin);
    p.both(FootL, FootR, -(thigh + shin));
    p.set(Spine, 20 * depth).set(Chest, 10 * depth);
    p.root.y = -0.36f * depth;
    return p;
}

// The hips' pitch tips the whole body over backward, head toward -z. The hip joint does not move
// with that rotation, so the root must be lowered separately to bring the body to the floor.
Pose lyingOnBack() {
    Pose p;
    p.set(Hips, -90).set(Head, 10);
    p.both(UpperArmL, UpperArmR, -10, 0, 70).both(LowerArmL, LowerArmR, -20);
    p.both(UpperLegL, UpperLegR, -8, 0, 8).both(LowerLegL, LowerLegR, 10);
    p.root = {0, -0.86f, -0.05f};
    return p;
}

Pose lyingOnFront() {
    Pose p;
    p.set(Hips, 90).set(Head, -25, 20);
    p.both(UpperArmL, UpperArmR, -150, 0, 20).both(LowerArmL, LowerArmR, -30);
    p.both(UpperLegL, UpperLegR, 0, 0, 6).both(FootL, FootR, 60);
    p.root = {0, -0.86f, 0.05f};
    return p;
}

// The roll of 88 degrees lays the body down toward -x, the left side, with the legs bent unevenly.
Pose lyingOnSide() {
    Pose p;
    p.set(Hips, 0, 0, 88).set(Head, 0, 0, -15);
    p.set(UpperArmL, -60, 0, -20).set(LowerArmL, -60);
    p.set(UpperArmR, -30, 0, 10).set(LowerArmR, -20);
    p.set(UpperLegL, -40).set(LowerLegL, 60).set(UpperLegR, -10).set(LowerLegR, 20);
    p.root = {-0.1f, -0.85f, 0};
    return p;
}

// ---------------------------------------------------------------- clip groups

std::vector<KeyedClip> groundClips() {
    std::vector<KeyedClip> out;
    out.push_back(locomotion("walking", kWalk, Heading::Forward));
    out.push_back(locomotion("walking_back", kWalk, Heading::Backward));
    out.push_back(locomotion("walking_left", kWalk, Heading::Left));
    out.push_back(locomotion("walking_right", kWalk, Heading::Right));
    out.push_back(locomotion("run", kRun, Heading::Forward));
    // The values follow the order of Gait's fields: cycle, speed, stride, knee, kneeBase,
    // armSwing, elbow, lean, bob.
    out.push_back(
        locomotion("run_back", {0.7f, 3.0f, 34, 70, 12, 30, -80, 8, 0.05f}, Heading::Backward));
    out.push_back(
        locomotion("run_left", {0.7f, 3.5f, 40, 70, 12, 30, -80, 8, 0.05f}, Heading::Left));
    out.push_back(
        locomotion("run_right", {0.7f, 3.5f, 40, 70, 12, 30, -80, 8, 0.05f}, Heading::Right));

    Pose breathe = stand();
    // set returns the pose itself, which is why the root can be assigned at the end of the chain.
    breathe.set(Chest, -2).set(Head, 2).root.y = -0.01f;
    out.push_back(eased("idle", true, {{0, stand()}, {1.0f, breathe}, {2.0f, stand()}}));

    Pose balance = stand();
    balance.both(UpperArmL, UpperArmR, 0, 0, 80).both(LowerArmL, LowerArmR, -5);
    // The two sways mirror each other, and the clip returns to the first one so that it loops
    // without a jump.
    Pose balanceL = balance, balanceR = balance;
    balanceL.set(Spine, 0, 0, 6).set(UpperArmL, 0, 0, -70).set(UpperArmR, 0, 0, 90);
    balanceR.set(Spine, 0, 0, -6).set(UpperArmL, 0, 0, -90).set(UpperArmR, 0, 0, 70);
    out.push_back(eased("balance", true, {{0, balanceL}, {1.0f, balanceR}, {2.0f, balanceL}}));

    // Jump: crouch, push off, tuck; the height itself comes from the physics body.
    Pose extend = stand();
    extend.both(UpperArmL, UpperArmR, -150, 0, 10).both(FootL, FootR, 30).set(Head, -10);
    extend.root.y = 0.04f;
    // Keeps the bent legs of the crouch but replaces its root height of -0.252 with 0.1, so the
    // feet are drawn up instead of the hips going down. The clip ends in this pose and not in a
    // stance.
    Pose tuck = crouch(0.7f);
    tuck.both(UpperArmL, UpperArmR, -70, 0, 20).both(LowerArmL, LowerArmR, -60);
    tuck.root.y = 0.1f;
    out.push_back(
        eased("jump", false,
              {{0, stand()}, {0.15f, crouch(0.5f)}, {0.3f, extend}, {0.55f, tuck}, {0.7f, tuck}}));

    Pose fallA = stand(), fallB = stand();
    fallA.both(UpperArmL, UpperArmR, -30, 0, 110).both(LowerArmL, LowerArmR, -30);
    fallA.set(UpperLegL, -30).set(LowerLegL, 50).set(UpperLegR, -5).set(LowerLegR, 20);
    fallA.set(Chest, -8);
    // Starts again from fallA so that the two poses share everything not set below; the legs then
    // swap their angles, which makes them pedal in the air.
    fallB = fallA;
    fallB.set(UpperArmL, -50, 0, -90).set(UpperArmR, -10, 0, 120);
    fallB.set(UpperLegL, -5).set(LowerLegL, 20).set(UpperLegR, -30).set(LowerLegR, 50);
    out.push_back(eased("fall", true, {{0, fallA}, {0.4f, fallB}, {0.8f, fallA}}));

    // Begins from fallA, the first pose of the fall loop, so landing picks up where falling leaves
    // off. The deep crouch is held from 0.1 to 0.25 s before the body rises.
    Pose impact = crouch(0.9f);
    impact.both(UpperArmL, UpperArmR, -40, 0, 25).both(LowerArmL, LowerArmR, -30);
    out.push_back(
        eased("land", false, {{0, fallA}, {0.1f, impact}, {0.25f, impact}, {0.5f, stand()}}));
    return out;
}

std::vector<KeyedClip> unarmedCombatClips() {
    std::vector<KeyedClip> out;
    const Pose guard = fightStance();

    Pose jab = guard;
    // The upper arm comes up to nearly level while the elbow opens from -110 to -5; the yaw of
    // chest and spine brings the right shoulder forward behind the fist.
    jab.set(UpperArmR, -88, 0, -8).set(LowerArmR, -5).set(Chest, 4, -22).set(Spine, 6, -10);
    jab.set(UpperLegR, -6, 0, 4);
    out.push_back(eased("punch01", false, {{0, guard}, {0.18f, jab}, {0.32f, jab}, {0.6f, guard}}));

    Pose hookWind = guard, hook = guard;
    // The chest first turns 20 degrees the other way, so the hook's turn to 30 covers 50 degrees
    // in 0.15 s.
    hookWind.set(Chest, 4, -20).set(UpperArmL, -60, 0, -50);
    hook.set(UpperArmL, -85, 0, -70).set(LowerArmL, -95).set(Chest, 6, 30).set(Spine, 6, 12);
    out.push_back(
        eased("punch02", false,
              {{0, guard}, {0.15f, hookWind}, {0.3f, hook}, {0.42f, hook}, {0.7f, guard}}));

    Pose chamber = guard, frontKick = guard;
    // The thigh is already up in this pose, so the kick itself comes from the knee opening from
    // 100 to 5 degrees. The clip passes through the same pose on the way back, folding the leg
    // before the foot is set down.
    chamber.set(UpperLegR, -85).set(LowerLegR, 100).set(FootR, -10).set(Spine, -5);
    frontKick.set(UpperLegR, -95).set(LowerLegR, 5).set(FootR, -20).set(Spine, -12);
    frontKick.set(UpperLegL, -5).set(LowerLegL, 10);
    out.push_back(eased("kicking01", false,
                        {{0, guard},
                         {0.2f, chamber},
                         {0.35f, frontKick},
                         {0.5f, frontKick},
                         {0.65f, chamber},
                         {0.85f, guard}}));

    Pose sideChamber = guard, roundhouse = guard;
    // Same scheme as the front kick, with the left leg rolled out to the side and the body leaning
    // over to balance it.
    sideChamber.set(UpperLegL, -70, 0, -50).set(LowerLegL, 100).set(Spine, 0, 20, 10);
    roundhouse.set(UpperLegL, -80, 0, -75).set(LowerLegL, 10).set(FootL, -20);
    roundhouse.set(Spine, 0, 35, 20).set(Chest, 0, 10, 5).set(UpperLegR, -5).set(LowerLegR, 10);
    out.push_back(eased("kicking02", false,
                        {{0, guard},
                         {0.22f, sideChamber},
                         {0.4f, roundhouse},
                         {0.55f, roundhouse},
                         {0.72f, sideChamber},
                         {0.9f, guard}}));

    // Hit reactions push the body back a little (root motion for the ninja).
    Pose struck = stand();
    struck.set(Spine, -14).set(Chest, -12).set(Head, -20);
    struck.both(UpperArmL, UpperArmR, -30, 0, 35).both(LowerArmL, LowerArmR, -40);
    struck.set(UpperLegR, -20).set(LowerLegR, 25).move(0, -0.03f, -0.18f);
    // The final pose is the guard moved 0.22 m back, so the clip does not return to where it
    // began. Whatever plays next has to continue from the moved position or the body will snap
    // forward.
    Pose settle = guard;
    settle.root.z = -0.22f;
    out.push_back(eased("gothit01", false, {{0, guard}, {0.12f, struck}, {0.5f, settle}}));

    Pose struckSide = stand();
    struckSide.set(Spine, 5, 10, 14).set(Chest, 5, 0, 12).set(Head, 10, 0, 20);
    struckSide.set(UpperArmL, -20, 0, -40).set(UpperArmR, -10, 0, 20);
    struckSide.set(LowerLegL, 30).set(UpperLegL, -15).move(0.1f, -0.06f, -0.05f);
    Pose settleSide = guard;
    // Assigning the whole root also replaces its height, so the guard's -0.05 is written out again
    // here.
    settleSide.root = {0.12f, -0.05f, -0.06f};
    out.push_back(eased("gothit02", false, {{0, guard}, {0.12f, struckSide}, {0.5f, settleSide}}));

    Pose cover = guard;
    cover.both(UpperArmL, UpperArmR, -95, 0, -25).both(LowerArmL, LowerArmR, -115);
    cover.set(Head, 12).set(Spine, 12).set(Chest, 6);
    Pose coverHit = cover;
    // The blow pushes the covered body 0.1 m back, and coverEnd keeps that distance so that it
    // does not slide forward again while the arms come down.
    coverHit.set(Spine, 2).set(Chest, -4).move(0, -0.06f, -0.1f);
    Pose coverEnd = guard;
    coverEnd.root.z = -0.1f;
    out.push_back(
        eased("defend", false, {{0, guard}, {0.12f, cover}, {0.25f, coverHit}, {0.6f, coverEnd}}));
    // The block loop stays in the cover and never passes through the guard, unlike defend above.
    Pose coverB = cover;
    coverB.set(Spine, 14).root.y = -0.07f;
    out.push_back(eased("block", true, {{0, cover}, {0.5f, coverB}, {1.0f, cover}}));
    return out;
}

std::vector<KeyedClip> weaponClips() {
    std::vector<KeyedClip> out;
    Pose swordGuard = fightStance();
    swordGuard.set(UpperArmR, -40, 0, 10).set(LowerArmR, -50).set(HandR, 0, 0, -20);
    swordGuard.set(UpperArmL, -30, 0, -20).set(LowerArmL, -70);
    Pose swordGuardB = swordGuard;
    swordGuardB.set(Chest, 6).root.y = -0.065f;
    out.push_back(
        eased("sword_idle", true, {{0, swordGuard}, {1.0f, swordGuardB}, {2.0f, swordGuard}}));

    // Times a cut as fractions of its length: a 0.7 s cut winds up until 0.21, strikes by 0.35,
    // follows through until 0.455 and is back in the guard at 0.7. Because each cut starts and
    // ends in swordGuard, they can be chained in any order.
    auto slash = [&](const char* name, Pose wind, Pose strike, float length) {
        // The follow-through is the strike eased 30 percent of the way back to the guard, so the
        // sword slows down there instead of stopping dead.
        Pose follow = mix(strike, swordGuard, 0.3f);
        out.push_back(eased(name, false,
                            {{0, swordGuard},
                             {length * 0.3f, wind},
                             {length * 0.5f, strike},
                             {length * 0.65f, follow},
                             {length, swordGuard}}));
    };
    // Left-button combo (sword01, sword02, sword03) and right-button combo (sword04..06).
    Pose w = swordGuard, s = swordGuard;
    // The first cut falls from overhead: the arm's pitch goes from -165 to -50 while chest and
    // spine swing from leaning back to leaning forward.
    w.set(UpperArmR, -165, 0, 10).set(LowerArmR, -40).set(Chest, -8).set(Spine, -6);
    s.set(UpperArmR, -50, 0, -10).set(LowerArmR, 0).set(Chest, 18).set(Spine, 15);
    s.set(UpperLegL, -40).set(LowerLegL, 50);
    slash("sword01", w, s, 0.7f);
    // Both poses go back to the guard before each cut; otherwise angles set for the previous one
    // would carry over into this one.
    w = swordGuard, s = swordGuard;
    w.set(UpperArmR, -90, 0, 70).set(LowerArmR, -30).set(Chest, 0, 35).set(Spine, 0, 15);
    s.set(UpperArmR, -85, 0, -50).set(LowerArmR, -10).set(Chest, 5, -40).set(Spine, 5, -20);
    slash("sword02", w, s, 0.7f);
    w = swordGuard, s = swordGuard;
    w.set(UpperArmR, -100, 0, -60).set(LowerArmR, -60).set(Chest, 0, -35);
    s.set(UpperArmR, -95, 0, 80).set(LowerArmR, -5).set(Chest, 8, 40).set(Spine, 8, 20);
    // Steps 0.15 m forward with the strike. The closing guard has no such offset, so the body
    // draws back again by the end of the clip.
    s.set(UpperLegR, -45).set(LowerLegR, 50).move(0, -0.1f, 0.15f);
    slash("sword03", w, s, 0.8f);
    w = swordGuard, s = swordGuard;
    w.set(UpperArmR, -20, 0, 40).set(LowerArmR, -20).set(Chest, 15, 25).set(Spine, 10);
    s.set(UpperArmR, -170, 0, -20).set(LowerArmR, -10).set(Chest, -10, -20).set(Head, -10);
    slash("sword04", w, s, 0.7f);
    w = swordGuard, s = swordGuard;
    w.set(UpperArmR, -70, 0, 20).set(LowerArmR, -110).set(Chest, 0, 25);
    s.set(UpperArmR, -92, 0, -5).set(LowerArmR, 0).set(Chest, 10, -15).set(Spine, 10);
    s.set(UpperLegL, -55).set(LowerLegL, 60).set(UpperLegR, 20).move(0, -0.12f, 0.25f);
    slash("sword05", w, s, 0.7f);
    w = swordGuard, s = swordGuard;
    // Spine and chest together wind up to a yaw of 100 degrees and then swing to -90, so the cut
    // sweeps round the body. The head turns against them to keep facing roughly ahead.
    w.set(UpperArmR, -95, 0, 90).set(Spine, 0, 60).set(Chest, 0, 40).set(Head, 0, -40);
    s.set(UpperArmR, -95, 0, -40).set(Spine, 0, -50).set(Chest, 0, -40).set(Head, 0, 30);
    s.both(UpperLegL, UpperLegR, -35).both(LowerLegL, LowerLegR, 60).move(0, -0.2f, 0);
    slash("sword06", w, s, 0.9f);

    // Bow: the body turns side-on, the left arm holds the bow out, the right hand draws.
    Pose bowIdle = stand();
    bowIdle.set(UpperArmL, -20, 0, -8).set(LowerArmL, -30);
    out.push_back(eased("bow_idle", true, {{0, bowIdle}, {1.0f, bowIdle}, {2.0f, bowIdle}}));
    Pose aim = bowIdle;
    // The body yaws 40 + 30 = 70 degrees away; the head takes back 65 of them and the left arm,
    // one line below, all 70, so both still point at the target.
    aim.set(Spine, 0, 40).set(Chest, 0, 30).set(Head, 0, -65);
    aim.set(UpperArmL, -90, -70, 0).set(LowerArmL, 0);
    Pose drawn = aim;
    drawn.set(UpperArmR, -90, -80, 0).set(LowerArmR, -150).set(HandR, 0, 0, 20);
    // Ends in the drawn pose without looping. bow_shot starts from that same pose, so the two must
    // be changed together.
    out.push_back(eased("bow_draw", false, {{0, bowIdle}, {0.35f, aim}, {0.8f, drawn}}));
    Pose released = drawn;
    released.set(UpperArmR, -80, -40, 60).set(LowerArmR, -100);
    out.push_back(eased("bow_shot", false,
                        {{0, drawn}, {0.08f, released}, {0.3f, released}, {0.6f, bowIdle}}));

    Pose windUp = stand(), toss = stand();
    // The throw goes from here to the toss in 0.12 s, with the chest turning from 30 to -25
    // degrees; the quick change is what makes it read as a throw.
    windUp.set(UpperArmR, -150, 0, 30).set(LowerArmR, -70).set(Chest, -8, 30).set(Spine, 0, 15);
    windUp.set(UpperArmL, -60, 0, -10).set(UpperLegL, -25).set(LowerLegL, 30);
    toss.set(UpperArmR, -70, 0, -20).set(LowerArmR, -5).set(Chest, 15, -25).set(Spine, 8, -10);
    toss.set(UpperArmL, -10, 0, -20).set(UpperLegL, -30).set(LowerLegL, 30);
    out.push_back(
        eased("throw", false,
              {{0, stand()}, {0.2f, windUp}, {0.32f, toss}, {0.45f, toss}, {0.7f, stand()}}));

    Pose rifle = stand();
    rifle.set(UpperArmR, -55, 0, -15).set(LowerArmR, -75).set(HandR, 0, 0, 10);
    rifle.set(UpperArmL, -75, 0, 25).set(LowerArmL, -40).set(Head, 8, 0, 5);
    rifle.set(Spine, 0, 15).set(Chest, 0, 10);
    Pose rifleB = rifle;
    rifleB.set(Chest, 2, 10).root.y = -0.01f;
    out.push_back(eased("rifle_idle", true, {{0, rifle}, {1.0f, rifleB}, {2.0f, rifle}}));
    Pose recoil = rifle;
    // Reached in 0.05 s and released over 0.3 s, a sharp kick with a slow recovery. The shot
    // starts and ends on the first pose of rifle_idle, so it can interrupt and return to that
    // loop.
    recoil.set(Chest, -6, 10).set(UpperArmR, -60, 0, -15).set(Head, 2, 0, 5);
    out.push_back(eased("rifle_shot", false, {{0, rifle}, {0.05f, recoil}, {0.35f, rifle}}));

    Pose pistol = stand();
    pistol.set(UpperArmR, -85, 0, -5).set(LowerArmR, -5).set(UpperArmL, -20, 0, -5);
    pistol.set(Spine, 0, 10);
    Pose pistolB = pistol;
    pistolB.set(Chest, 2).root.y = -0.01f;
    out.push_back(eased("pistol_idle", true, {{0, pistol}, {1.0f, pistolB}, {2.0f, pistol}}));
    Pose kick = pistol;
    // The same pattern as the rifle shot, with the arm and elbow taking the kick instead of the
    // chest.
    kick.set(UpperArmR, -100, 0, -5).set(LowerArmR, -20);
    out.push_back(eased("pistol_shot", false, {{0, pistol}, {0.05f, kick}, {0.3f, pistol}}));
    return out;
}

std::vector<KeyedClip> deathClips() {
    std::vector<KeyedClip> out;
    const Pose up = stand();

    Pose buckle = up;
    buckle.set(Spine, -15).set(Chest, -10).set(Head, -25).both(LowerLegL, LowerLegR, 30);
    buckle.both(UpperLegL, UpperLegR, -15).both(UpperArmL, UpperArmR, -40, 0, 40).root.y = -0.12f;
    // An extra pose 60 percent of the way down, which shapes the fall between buckling and lying.
    // Its root height is 0.4 * -0.12 + 0.6 * -0.86 = -0.564; where limbs would reach below the
    // floor, eased lifts the body. The lying pose appears twice at the end so that the body
    // settles before the clip stops.
    Pose tipping = mix(buckle, lyingOnBack(), 0.6f);
    out.push_back(eased(
        "death01", false,
        {{0, up}, {0.25f, buckle}, {0.7f, tipping}, {1.0f, lyingOnBack()}, {1.3f, lyingOnBack()}}));

    Pose doubled = up;
    doubled.set(Spine, 35).set(Chest, 20).set(Head, 15).both(UpperArmL, UpperArmR, -40, 0, -15);
    doubled.both(LowerArmL, LowerArmR, -90).both(LowerLegL, LowerLegR, 40);
    doubled.both(UpperLegL, UpperLegR, -20).root.y = -0.15f;
    out.push_back(eased("death02", false,
                        {{0, up},
                         {0.3f, doubled},
                         {0.75f, mix(doubled, lyingOnFront(), 0.6f)},
                         {1.05f, lyingOnFront()},
                         {1.3f, lyingOnFront()}}));

    Pose twist = up;
    twist.set(Spine, 10, -30, 15).set(Chest, 0, -20, 10).set(Head, 0, 0, 20);
    twist.set(UpperArmL, -30, 0, -60).set(LowerLegL, 45).set(UpperLegL, -20).root.y = -0.1f;
    out.push_back(eased("death03", false,
                        {{0, up},
                         {0.3f, twist},
                         {0.8f, mix(twist, lyingOnSide(), 0.6f)},
                         {1.1f, lyingOnSide()},
                         {1.4f, lyingOnSide()}}));

    Pose kneel = up;
    // Thighs upright and shins folded back by 95 degrees, with the root lowered by 0.42 m. The
    // pose is held from 0.4 to 0.8 s and later serves as the basis for kneelUp.
    kneel.both(UpperLegL, UpperLegR, 0, 0, 5).both(LowerLegL, LowerLegR, 95);
    kneel.both(FootL, FootR, 40).set(Spine, 20).set(Chest, 10).set(Head, 25);
    kneel.both(UpperArmL, UpperArmR, -20, 0, 5).both(LowerArmL, LowerArmR, -40);
    kneel.root.y = -0.42f;
    out.push_back(eased(
        "death04", false,
        {{0, up}, {0.4f, kneel}, {0.8f, kneel}, {1.2f, lyingOnFront()}, {1.5f, lyingOnFront()}}));

    Pose spun = up;
    // Spine and chest yaw by 110 degrees together, and the blend into the lying pose unwinds them
    // during the fall.
    spun.set(Spine, -10, 70, 0).set(Chest, -10, 40).set(Head, -20, 20);
    spun.set(UpperArmL, -60, 0, -100).set(UpperArmR, -20, 0, 90).root.y = -0.05f;
    out.push_back(eased("death05", false,
                        {{0, up},
                         {0.35f, spun},
                         {0.8f, mix(spun, lyingOnBack(), 0.5f)},
                         {1.15f, lyingOnBack()},
                         {1.4f, lyingOnBack()}}));

    // Getting up: from the back (revive, and the ragdoll's face-up stand-up) and the front.
    Pose sitUp;
    sitUp.set(Hips, -20).set(Spine, 25).set(Chest, 10);
    sitUp.both(UpperLegL, UpperLegR, -70).both(LowerLegL, LowerLegR, 20);
    sitUp.both(UpperArmL, UpperArmR, 20, 0, 20).both(LowerArmL, LowerArmR, -10);
    sitUp.root = {0, -0.8f, -0.05f};
    Pose squat = crouch(1.0f);
    squat.set(Spine, 35).both(UpperArmL, UpperArmR, -40, 0, 10);
    // One key list for two clip names, so the two stay identical. It begins in lyingOnBack, the
    // pose in which death01 and death05 end.
    const std::vector<PoseKey> fromBack = {
        {0, lyingOnBack()}, {0.5f, sitUp}, {1.0f, squat}, {1.5f, up}};
    out.push_back(eased("revive", false, fromBack));
    out.push_back(eased("standup_back", false, fromBack));

    Pose pushUp = lyingOnFront();
    pushUp.set(Hips, 70).both(UpperArmL, UpperArmR, -80, 0, 10).both(LowerArmL, LowerArmR, 0);
    pushUp.root = {0, -0.7f, 0};
    Pose kneelUp = kneel;
    kneelUp.set(Head, 0).set(UpperLegL, -80).set(LowerLegL, 85).root.y = -0.4f;
    out.push_back(eased("standup_front", false,
                        {{0, lyingOnFront()}, {0.45f, pushUp}, {0.95f, kneelUp}, {1.5f, up}}));
    return out;
}

std::vector<KeyedClip> traversalClips() {
    std::vector<KeyedClip> out;
    // Wall runs: a running cycle with the feet toward the wall, faster than a plain run.
    constexpr Gait kWallRun{0.6f, 5.0f, 40, 80, 15, 30, -80, 6, 0.03f};
    for (int side = 0; side < 2; ++side) {
        KeyedClip c =
            locomotion(side == 0 ? "wallrun_left" : "wallrun_right", kWallRun, Heading::Forward);
        // Rewrites the finished run key by key: the hips roll the feet toward the wall, the head
        // takes back about half of the tilt, and the arm away from the wall is held out in place
        // of its swing. The root's forward travel stays as locomotion made it.
        for (PoseKey& k : c.keys) {
            k.pose.set(Hips, 0, 0, side == 0 ? -28.0f : 28.0f);
            k.pose.set(Head, 0, 0, side == 0 ? 15.0f : -15.0f);
            Bone outer = side == 0 ? UpperArmR : UpperArmL;
            k.pose.set(outer, -20, 0, side == 0 ? 60.0f : -60.0f);
        }
        out.push_back(c);
    }
    KeyedClip up =
        locomotion("wallrun_up", {0.5f, 3.0f, 45, 90, 20, 35, -90, -20, 0.02f}, Heading::Forward);
    up.loop = false;
    up.rootMotionY = true;
    // Up the wall instead of along the ground.
    for (PoseKey& k : up.keys) {
        // Adds the forward travel to the height instead of replacing it, which keeps the bob of
        // the steps. It must run before z is cleared; with 3.0 m/s over 0.5 s the clip rises about
        // 1.5 m.
        k.pose.root.y += k.pose.root.z;
        k.pose.root.z = 0;
    }
    out.push_back(up);

    Pose reach = stand(), over = stand(), drop = crouch(0.4f);
    reach.both(UpperArmL, UpperArmR, -80).set(Spine, 25).both(UpperLegL, UpperLegR, -20);
    // The roots of these poses carry the vault itself: forward through 0.4, 1.0 and 1.6 to 1.7 m,
    // with the hips 0.3 m up at the crest.
    reach.root = {0, 0, 0.4f};
    over.both(UpperArmL, UpperArmR, -20, 0, 25).both(UpperLegL, UpperLegR, -90, 0, 10);
    over.both(LowerLegL, LowerLegR, 110).set(Spine, 15).root = {0, 0.3f, 1.0f};
    drop.root.z = 1.6f;
    Pose done = stand();
    done.root.z = 1.7f;
    out.push_back(
        eased("vault_low", false,
              {{0, stand()}, {0.25f, reach}, {0.5f, over}, {0.75f, drop}, {0.95f, done}}));
    // Reuses the limbs of the low vault and changes the path: 0.65 m at the crest, 1.8 m forward,
    // and 1.2 s in place of 0.95.
    Pose reachHigh = reach, overHigh = over, dropHigh = drop, doneHigh = done;
    reachHigh.both(UpperArmL, UpperArmR, -150).root = {0, 0.15f, 0.4f};
    overHigh.root = {0, 0.65f, 1.0f};
    dropHigh.root = {0, 0, 1.7f};
    doneHigh.root = {0, 0, 1.8f};
    out.push_back(eased(
        "vault_high", false,
        {{0, stand()}, {0.3f, reachHigh}, {0.65f, overHigh}, {0.95f, dropHigh}, {1.2f, doneHigh}}));
    return out;
}

std::vector<KeyedClip> socialClips() {
    std::vector<KeyedClip> out;
    const Pose up = stand();

    Pose talkA = up, talkB = up, talkC = up;
    talkA.set(UpperArmR, -30, 0, 15).set(LowerArmR, -80).set(Head, 5, 10);
    // The middle gesture is used twice, on the way to talkC and back from it, so the loop gets
    // four moves out of three poses.
    talkB.set(UpperArmR, -45, 0, 25).set(LowerArmR, -70).set(UpperArmL, -30, 0, -20);
    talkB.set(LowerArmL, -60).set(Head, -3, -5);
    talkC.set(UpperArmL, -20, 0, -15).set(LowerArmL, -80).set(Head, 8, 15).set(Chest, 0, 5);
    out.push_back(eased("talking", true,
                        {{0, talkA}, {0.8f, talkB}, {1.6f, talkC}, {2.4f, talkB}, {3.0f, talkA}}));

    Pose chair;
    // Thighs level and shins turned back by the same 90 degrees, so the lower legs hang straight
    // down. The root drop of 0.45 m sets the height of the seat this pose fits.
    chair.both(UpperLegL, UpperLegR, -90, 0, 6).both(LowerLegL, LowerLegR, 90);
    chair.both(UpperArmL, UpperArmR, -35, 0, 8).both(LowerArmL, LowerArmR, -45).set(Spine, 5);
    chair.root.y = -0.45f;
    Pose chairB = chair;
    chairB.set(Head, 8, 15).set(Chest, -2);
    out.push_back(eased("sitting01", true, {{0, chair}, {1.5f, chairB}, {3.0f, chair}}));

    // On the ground, legs out in front, leaning back on the hands.
    Pose ground;
    ground.both(UpperLegL, UpperLegR, -88, 0, 6).both(LowerLegL, LowerLegR, 8);
    ground.both(FootL, FootR, -10).set(Spine, -18).set(Chest, -5).set(Head, 12);
    ground.both(UpperArmL, UpperArmR, 35, 0, 12).both(LowerArmL, LowerArmR, -5);
    ground.root.y = -0.84f;
    Pose groundB = ground;
    groundB.set(Head, 10, -15).set(Spine, 15);
    out.push_back(eased("sitting02", true, {{0, ground}, {1.5f, groundB}, {3.0f, ground}}));

    // Head and chest flip between the two sides every quarter second, which turns small angles
    // into a tremble.
    Pose fear = crouch(0.25f);
    fear.both(UpperArmL, UpperArmR, -130, 0, -10).both(LowerArmL, LowerArmR, -110);
    fear.set(Chest, -10).set(Head, -10);
    Pose fearL = fear, fearR = fear;
    fearL.set(Head, -10, -15).set(Chest, -12, -8);
    fearR.set(Head, -12, 15).set(Chest, -8, 8);
    out.push_back(
        eased("terrified", true,
              {{0, fearL}, {0.25f, fearR}, {0.5f, fearL}, {0.75f, fearR}, {1.0f, fearL}}));

    // "dua": hands raised palms up in front of the chest, head bowed.
    Pose pray = up;
    pray.both(UpperArmL, UpperArmR, -35, 0, 12).both(LowerArmL, LowerArmR, -75);
    pray.both(HandL, HandR, 0, 0, 70).set(Head, 20).set(Spine, 4);
    Pose prayB = pray;
    prayB.set(Head, 26).set(Spine, 7).both(LowerArmL, LowerArmR, -85);
    out.push_back(eased("dua", true, {{0, pray}, {1.5f, prayB}, {3.0f, pray}}));

    Pose cheer = up, cheerUp = up;
    cheer.set(UpperArmR, -170, 0, 10).set(LowerArmR, -20).set(UpperArmL, -30, 0, -30);
    cheer.set(LowerArmL, -100).set(Head, -10);
    // Copies cheer only now that its arms are set; the value given at the declaration is replaced.
    cheerUp = cheer;
    cheerUp.set(UpperArmL, -165, 0, -10).set(LowerArmL, -20).both(FootL, FootR, 30);
    cheerUp.root.y = 0.12f;
    Pose cheerDip = crouch(0.25f);
    cheerDip.set(UpperArmR, -170, 0, 10).set(UpperArmL, -120, 0, -20).set(LowerArmL, -60);
    // The dip fills the last 0.3 s and is also the first pose, so each hop pushes off from a short
    // rest.
    out.push_back(
        eased("Victory", true,
              {{0, cheerDip}, {0.3f, cheerUp}, {0.6f, cheer}, {0.9f, cheerDip}, {1.2f, cheerDip}}));

    Pose apart = up, together = up;
    apart.both(UpperArmL, UpperArmR, -55, 0, 18).both(LowerArmL, LowerArmR, -60);
    together.both(UpperArmL, UpperArmR, -55, 0, -12).both(LowerArmL, LowerArmR, -55);
    together.set(Head, 5);
    out.push_back(eased("Clapping", true, {{0, apart}, {0.25f, together}, {0.5f, apart}}));
    return out;
}

// Climbing: the player's controller places the body against the wall, so these play in
// place; they only show the limbs' work.
std::vector<KeyedClip> climbClips() {
    std::vector<KeyedClip> out;
    Pose hang;
    // The reference pose of this group: other climbing clips begin or end in it, so a change here
    // shows at each of those joins.
    hang.both(UpperArmL, UpperArmR, -172, 0, 10).both(LowerArmL, LowerArmR, -12);
    hang.both(UpperLegL, UpperLegR, -12, 0, 4).both(LowerLegL, LowerLegR, 22).set(Head, -12);
    Pose hangB = hang;
    hangB.both(UpperLegL, UpperLegR, -6, 0, 4).both(LowerLegL, LowerLegR, 14).set(Spine, -3);
    out.push_back(eased("hang_idle", true, {{0, hang}, {1.0f, hangB}, {2.0f, hang}}));

    Pose dangle = hang;
    dangle.both(UpperLegL, UpperLegR, 4, 0, 6).both(LowerLegL, LowerLegR, 6).set(Spine, 4);
    Pose dangleB = dangle;
    dangleB.set(UpperLegL, -8, 0, -6).set(UpperLegR, 10, 0, 6);
    out.push_back(eased("hang_overhang", true, {{0, dangle}, {0.8f, dangleB}, {1.6f, dangle}}));

    // Shimmy: the leading hand reaches out, the body follows, the trailing hand closes up.
    for (int side = 0; side < 2; ++side) {
        // Mirrors the poses below: s gives the sign of sideways angles, -x for left and +x for
        // right, while lead and trail swap the arms.
        const float s = side == 0 ? -1.0f : 1.0f;  // left, right
        const Bone lead = side == 0 ? UpperArmL : UpperArmR;
        const Bone trail = side == 0 ? UpperArmR : UpperArmL;
        Pose reach = hang, close = hang;
        reach.set(lead, -160, 0, s * 35).set(trail, -172, 0, -s * 2);
        reach.set(Spine, 0, 0, s * 5).set(Hips, 0, 0, -s * 4);
        reach.set(side == 0 ? UpperLegL : UpperLegR, -15, 0, s * 12);
        close.set(lead, -172, 0, s * 12).set(trail, -165, 0, s * 20);
        close.set(Spine, 0, 0, -s * 3).set(Hips, 0, 0, s * 3);
        out.push_back(eased(side == 0 ? "shimmy_left" : "shimmy_right", true,
                            {{0, hang}, {0.3f, reach}, {0.6f, close}, {1.0f, hang}}));
        Pose turn = hang;
        // Spine and chest turn 70 degrees toward the corner, then the clip goes back to the plain
        // hang.
        turn.set(Spine, 0, s * 45).set(Chest, 0, s * 25).set(Head, -10, s * 30);
        turn.set(lead, -150, 0, s * 50).set(Hips, 0, 0, -s * 8);
        out.push_back(eased(side == 0 ? "corner_left" : "corner_right", false,
                            {{0, hang}, {0.35f, turn}, {0.8f, hang}}));
    }

    // Up onto a ledge or a top: hands press down, the body rises past them, a knee comes up.
    Pose press = hang, mantle = hang, kneeUp = crouch(0.6f);
    press.both(UpperArmL, UpperArmR, -120, 0, 20).both(LowerArmL, LowerArmR, -110);
    // From here the roots rise through 0.45, 0.95 and 1.4 to 1.5 m and move 0.5 m forward, so the
    // clip ends standing above and ahead of where it hung.
    press.set(Spine, 15).both(UpperLegL, UpperLegR, -25).root = {0, 0.45f, 0.1f};
    mantle.both(UpperArmL, UpperArmR, -20, 0, 25).both(LowerArmL, LowerArmR, -30);
    mantle.set(Spine, 35).set(UpperLegR, -70).set(LowerLegR, 100).root = {0, 0.95f, 0.3f};
    // Replaces the lowered root that crouch(0.6) set, so this height is measured like those of the
    // other poses.
    kneeUp.root = {0, 1.4f, 0.45f};
    Pose up = stand();
    up.root = {0, 1.5f, 0.5f};
    out.push_back(eased("climb_top", false,
                        {{0, hang}, {0.35f, press}, {0.7f, mantle}, {1.0f, kneeUp}, {1.3f, up}}));

    // Approaches, three variants each ("RandomM" 0-2): from standing up to the hang.
    const float spread[3] = {0, 10, -8};
    for (int v = 0; v < 3; ++v) {
        Pose ready = crouch(0.5f), leap = stand();
        // spread varies the arms and the times below shift by 0.05 s per variant: the third one
        // has -38 degrees here, leaps at 0.6 s and hangs at 0.9 s.
        ready.both(UpperArmL, UpperArmR, -30 + spread[v], 0, 10);
        leap.both(UpperArmL, UpperArmR, -175, 0, 12 + spread[v]).both(FootL, FootR, 40);
        leap.root.y = 0.3f;
        char name[32];
        // Numbers start at 1, so variant 0 is named climb_up01. eased takes a std::string, so the
        // clip does not keep pointing at this local buffer.
        std::snprintf(name, sizeof name, "climb_up0%d", v + 1);
        out.push_back(eased(name, false,
                            {{0, stand()},
                             {0.25f + 0.05f * float(v), ready},
                             {0.5f + 0.05f * float(v), leap},
                             {0.8f + 0.05f * float(v), hang}}));
    }
    Pose reachUp = stand();
    reachUp.both(UpperArmL, UpperArmR, -170, 0, 12).both(FootL, FootR, 25).root.y = 0.05f;
    out.push_back(eased("climb_up_short", false, {{0, stand()}, {0.3f, reachUp}, {0.55f, hang}}));
    // Down to a ledge below: turn to the wall, lower, hang.
    Pose lower = crouch(1.0f);
    lower.set(Spine, 45).both(UpperArmL, UpperArmR, -60, 0, 15);
    Pose slip = hang;
    // The hanging pose 0.8 m higher up; the blend down to the plain hang lowers the body onto the
    // arms.
    slip.root = {0, 0.8f, 0};
    out.push_back(
        eased("climb_down", false, {{0, stand()}, {0.35f, lower}, {0.7f, slip}, {1.0f, hang}}));
    out.push_back(eased("climb_down_short", false, {{0, stand()}, {0.3f, lower}, {0.6f, hang}}));

    // Free climbing on a wall: arms and legs in turn.
    Pose wallA = hang, wallB = hang;
    wallA.set(UpperArmL, -175, 0, -15).set(LowerArmL, -10).set(UpperArmR, -130, 0, 20);
    wallA.set(LowerArmR, -80).set(UpperLegR, -60).set(LowerLegR, 80).set(UpperLegL, -10);
    wallA.set(LowerLegL, 20);
    wallB.set(UpperArmR, -175, 0, 15).set(LowerArmR, -10).set(UpperArmL, -130, 0, -20);
    wallB.set(LowerArmL, -80).set(UpperLegL, -60).set(LowerLegL, 80).set(UpperLegR, -10);
    wallB.set(LowerLegR, 20);
    out.push_back(eased("wall_climb_idle", true, {{0, wallA}, {1.0f, wallA}, {2.0f, wallA}}));
    // Climbing up and down alternate the same two mirrored poses, and the down clip merely starts
    // with the other one. Direction on the wall has to come from the movement of the body.
    out.push_back(eased("wall_climb_up", true, {{0, wallA}, {0.5f, wallB}, {1.0f, wallA}}));
    out.push_back(eased("wall_climb_down", true, {{0, wallB}, {0.5f, wallA}, {1.0f, wallB}}));

    // Jumping off the wall: push away, arms out.
    Pose push = hang;
    push.both(UpperArmL, UpperArmR, -100, 0, 50).set(Spine, -20).set(Head, -20);
    push.both(UpperLegL, UpperLegR, -40).both(LowerLegL, LowerLegR, 60);
    out.push_back(eased("climb_jump", false, {{0, hang}, {0.2f, push}, {0.6f, stand()}}));
    return out;
}

// Swimming: the swim mode moves the body itself; these play in place.
std::vector<KeyedClip> swimClips() {
    std::vector<KeyedClip> out;
    // Treading water: upright, hands sculling, legs cycling.
    Pose treadA = stand(), treadB = stand();
    treadA.both(UpperArmL, UpperArmR, -40, 0, 45).both(LowerArmL, LowerArmR, -30);
    treadA.set(UpperLegL, -35).set(LowerLegL, 60).set(UpperLegR, -5).set(LowerLegR, 30);
    treadA.both(FootL, FootR, 40).set(Head, -10);
    treadB = treadA;
    treadB.both(UpperArmL, UpperArmR, -40, 0, 20).both(LowerArmL, LowerArmR, -50);
    // The legs trade angles with treadA, so that the loop cycles them.
    treadB.set(UpperLegL, -5).set(LowerLegL, 30).set(UpperLegR, -35).set(LowerLegR, 60);
    treadB.root.y = 0.03f;
    out.push_back(eased("swim_idle", true, {{0, treadA}, {0.6f, treadB}, {1.2f, treadA}}));

    // Front crawl: the body lies forward, the arms turn over in turn, the legs flutter.
    KeyedClip crawl;
    crawl.name = "swim";
    crawl.loop = true;
    constexpr int kKeys = 16;
    constexpr float kCycle = 1.2f;
    // As in locomotion, the sines are sampled straight into keys, the last repeating the first to
    // close the loop. These keys bypass eased and so get neither its pauses nor its lift off the
    // ground.
    for (int k = 0; k <= kKeys; ++k) {
        const float f = float(k) / kKeys, a = kTwoPi * f;
        Pose p;
        p.set(Hips, 80).set(Head, -60);
        // The arms run half a cycle apart: at a = 0 the left one is at -180, stretched out past
        // the head, and the right one at 0, along the body; half-way through they have changed
        // places.
        p.set(UpperArmL, -90 - 90 * std::cos(a), 0, -10)
            .set(UpperArmR, -90 + 90 * std::cos(a), 0, 10);
        // Each elbow bends further, from -20 to -40, during the half cycle in which its arm sweeps
        // from the head down to the hip, and stays at -20 while the arm returns.
        p.set(LowerArmL, -20 - 20 * std::max(0.0f, std::sin(a)));
        p.set(LowerArmR, -20 - 20 * std::max(0.0f, -std::sin(a)));
        // Twice the frequency of the arms, so each leg kicks twice per stroke, opposite to the
        // other.
        p.set(UpperLegL, 12 * std::sin(2 * a)).set(UpperLegR, -12 * std::sin(2 * a));
        p.both(LowerLegL, LowerLegR, 15).both(FootL, FootR, 50);
        p.set(Chest, 0, 12 * std::sin(a));
        p.root.y = -0.4f;
        crawl.keys.push_back({f * kCycle, p});
    }
    out.push_back(crawl);

    Pose tuck = stand(), dive = stand();
    // The dive starts from the first pose of swim_idle, tips forward through this tuck, and ends
    // with the hips at 100 degrees, head slightly below level. It does not return to the upright
    // pose.
    tuck.set(Hips, 60).set(Spine, 30).both(UpperArmL, UpperArmR, -180, 0, 5);
    tuck.both(UpperLegL, UpperLegR, -30).both(LowerLegL, LowerLegR, 40);
    dive.set(Hips, 100).both(UpperArmL, UpperArmR, -180, 0, 3).set(Head, -20);
    dive.both(FootL, FootR, 50).root.y = -0.3f;
    out.push_back(eased("swim_dive", false, {{0, treadA}, {0.35f, tuck}, {0.8f, dive}}));
    return out;
}

}  // namespace

std::vector<KeyedClip> ClipLibrary::humanoidClips() {
    std::vector<KeyedClip> all;
    // The list holds plain function pointers, so each group function must have the same signature.
    // The clips keep the order of the groups, and nothing here checks for names used twice. Moving
    // from c is allowed because the vector returned by group() lives until its loop ends and is
    // then thrown away.
    for (auto group : {groundClips, unarmedCombatClips, weaponClips, deathClips, traversalClips,
                       socialClips, climbClips, swimClips})
        for (KeyedClip& c : group()) all.push_back(std::move(c));
    return all;
}

}  // namespace modelgen
