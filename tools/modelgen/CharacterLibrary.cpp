/*
 * Describes the game's characters as plain data and turns one description into a body of boxes.
 * looks() lists the characters with their colours, head style, clothing flags and carried props;
 * buildBody() registers the colours as materials and adds boxes, each tied to one bone of the
 * humanoid rig and placed from that bone's rest position. Clothing and armour are extra, slightly
 * larger boxes laid over the same base body, not replacements for it. buildBody() doesn't read the
 * props, which are only listed here.
 */
#include "CharacterLibrary.h"

namespace modelgen {
namespace {

// Shared by several looks, and also used for sleeves, hands or feet that should appear bare.
constexpr Color kSkin{0.87f, 0.68f, 0.52f, 1};
constexpr Color kDarkSkin{0.62f, 0.44f, 0.3f, 1};

// Offsets are added without any rotation, so they run along the model's axes whichever way the
// bone points.
Vec3 at(Bone b, const Vec3& offset) {
    return HumanoidRig::restPosition(b) + offset;
}

// Weapons of the ninja, hidden or shown by the game; names follow the weapon slots.
std::vector<CarriedProp> ninjaWeapons() {
    // The same weapon is listed once for the hand and once for its holster, under different names
    // but with the same second string. The sword's holster and the scabbard share bone, offset and
    // angles so that the blade sits inside; move them together.
    return {
        {"sword_Hand", "sword", HandR, {0, -0.07f, 0.0f}, {0, 0, 0}},
        {"sword_Holster", "sword", Chest, {0.16f, 0.2f, -0.15f}, {90, 0, -30}},
        {"scabbard", "scabbard", Chest, {0.16f, 0.2f, -0.15f}, {90, 0, -30}},
        {"bow_Hand", "bow", HandL, {0, -0.07f, 0}, {90, 0, 0}},
        {"bow_Arrow", "arrow", HandL, {0, -0.07f, 0.02f}, {90, 0, 0}},
        {"bow_Holster", "bow", Chest, {0, 0.05f, -0.18f}, {0, 0, 40}},
        {"bow_Quiver", "quiver", Chest, {-0.12f, 0.05f, -0.17f}, {0, 0, -20}},
        {"rifle_Hand", "rifle", HandR, {0, -0.07f, 0}, {90, 0, 0}},
        {"rifle_Holster", "rifle", Chest, {0, 0.0f, -0.2f}, {-60, 0, 90}},
        {"pistol_Hand", "pistol", HandR, {0, -0.07f, 0}, {90, 0, 0}},
        {"pistol_Holster", "pistol", Hips, {0.19f, -0.04f, 0}, {90, 0, 0}},
    };
}

}  // namespace

// Builds the list afresh on each call and returns it by value, so callers may change their copy.
// Fields a look doesn't set keep the defaults of CharacterLook.
std::vector<CharacterLook> CharacterLibrary::looks() {
    using H = CharacterLook::Head;
    std::vector<CharacterLook> all;

    CharacterLook ninja;
    ninja.file = "ninja";
    const Color cloth{0.08f, 0.09f, 0.13f, 1};
    ninja.skin = kSkin;
    ninja.top = ninja.sleeves = ninja.legs = cloth;
    ninja.hands = ninja.feet = {0.04f, 0.04f, 0.05f, 1};
    ninja.accent = {0.6f, 0.08f, 0.08f, 1};
    ninja.head = H::Mask;
    ninja.hair = cloth;
    ninja.props = ninjaWeapons();
    all.push_back(ninja);

    CharacterLook guard;
    guard.file = "guard_unarmed";
    guard.skin = kSkin;
    guard.top = {0.35f, 0.22f, 0.12f, 1};
    guard.sleeves = {0.42f, 0.3f, 0.18f, 1};
    guard.hands = {0.25f, 0.17f, 0.1f, 1};
    guard.legs = {0.25f, 0.25f, 0.28f, 1};
    guard.feet = {0.15f, 0.1f, 0.07f, 1};
    guard.accent = {0.55f, 0.55f, 0.58f, 1};
    guard.head = H::Helmet;
    guard.armour = true;
    all.push_back(guard);

    // A copy of the finished guard, so armour, helmet and the other colours carry over. A change
    // to guard placed below this line would not reach it.
    CharacterLook armed = guard;
    armed.file = "guard_armed";
    armed.top = {0.5f, 0.12f, 0.1f, 1};
    armed.props = {
        {"sword", "sword", HandR, {0, -0.07f, 0.0f}, {0, 0, 0}},
        {"shield", "shield", LowerArmL, {-0.07f, -0.12f, 0}, {0, 0, 0}},
    };
    all.push_back(armed);

    // Sets neither head nor hair, so both come from the defaults.
    CharacterLook man;
    man.file = "civilian_man";
    man.skin = kSkin;
    man.top = {0.7f, 0.62f, 0.45f, 1};
    man.sleeves = man.top;
    man.hands = kSkin;
    man.legs = {0.35f, 0.25f, 0.15f, 1};
    man.feet = {0.2f, 0.14f, 0.08f, 1};
    man.accent = {0.3f, 0.45f, 0.3f, 1};
    all.push_back(man);

    CharacterLook woman;
    woman.file = "civilian_woman";
    woman.skin = kSkin;
    woman.top = {0.75f, 0.3f, 0.4f, 1};
    // Sleeves colour only the lower arms, as the upper arms take the top's colour. Skin here
    // therefore gives short sleeves, as it does for the prisoner.
    woman.sleeves = kSkin;
    woman.hands = kSkin;
    woman.legs = {0.55f, 0.2f, 0.3f, 1};
    woman.feet = {0.3f, 0.15f, 0.1f, 1};
    woman.accent = {0.95f, 0.85f, 0.4f, 1};
    woman.head = H::LongHair;
    woman.hair = {0.2f, 0.1f, 0.05f, 1};
    woman.skirt = true;
    all.push_back(woman);

    CharacterLook priest;
    priest.file = "priest";
    priest.skin = kDarkSkin;
    priest.top = {0.92f, 0.9f, 0.84f, 1};
    priest.sleeves = priest.top;
    priest.hands = kDarkSkin;
    // Same colour as the robe, so the part of the lower legs below its hem doesn't stand out.
    priest.legs = priest.top;
    priest.feet = {0.4f, 0.3f, 0.2f, 1};
    priest.accent = {0.85f, 0.55f, 0.1f, 1};
    priest.head = H::Bald;
    priest.robe = true;
    all.push_back(priest);

    CharacterLook prisoner;
    prisoner.file = "prisoner";
    prisoner.skin = kSkin;
    prisoner.top = {0.5f, 0.48f, 0.42f, 1};
    prisoner.sleeves = kSkin;
    prisoner.hands = kSkin;
    prisoner.legs = {0.4f, 0.38f, 0.33f, 1};
    // Skin on the feet makes him barefoot.
    prisoner.feet = kSkin;
    prisoner.accent = {0.3f, 0.3f, 0.32f, 1};
    prisoner.hair = {0.3f, 0.25f, 0.2f, 1};
    all.push_back(prisoner);
    return all;
}

// Adds the whole body to b in the rest pose, using indices that m hands out for the named colours.
// All eight are requested up front, even those a look may not use, such as hair under a helmet.
void CharacterLibrary::buildBody(const CharacterLook& look, MaterialSet& m, MeshBuilder& b) {
    const int skin = m("skin", look.skin), top = m("top", look.top);
    const int sleeves = m("sleeves", look.sleeves), hands = m("hands", look.hands);
    const int legs = m("legs", look.legs), feet = m("feet", look.feet);
    const int accent = m("accent", look.accent), hair = m("hair", look.hair);

    // Torso.
    b.box(legs, Hips, at(Hips, {0, -0.02f, 0}), {0.32f, 0.16f, 0.2f});
    // The belt is 0.01 wider and deeper than the hips box, so it stands out on every side and
    // doesn't share faces with it.
    b.box(accent, Hips, at(Hips, {0, 0.07f, 0}), {0.33f, 0.05f, 0.21f});
    b.box(top, Spine, at(Spine, {0, 0.1f, 0}), {0.28f, 0.2f, 0.18f});
    // Quat(1, 0, 0, 0) is no rotation, since glm takes w first; it is spelled out here and below
    // only to reach the last argument.
    b.box(top, Chest, at(Chest, {0, 0.1f, 0}), {0.36f, 0.24f, 0.22f}, Quat(1, 0, 0, 0), 1.05f);
    b.box(skin, Neck, at(Neck, {0, 0.04f, 0}), {0.08f, 0.1f, 0.08f});

    // Head, facing +Z.
    const Vec3 headCentre = at(Head, {0, 0.11f, 0.01f});
    // Half the depth is 0.11, so the face lies 0.11 in front of the centre; details must reach
    // beyond that to be seen.
    const Vec3 headSize{0.2f, 0.24f, 0.22f};
    // There is no default case: a new head style without its own case would get eyes but no head.
    switch (look.head) {
        case CharacterLook::Head::Mask:
            // The whole head is cloth, and a strip of skin is laid over it for the eyes. The strip
            // reaches 0.1 + 0.015 = 0.115 forward, just past the cloth at 0.11.
            b.box(hair, Head, headCentre, headSize);
            b.box(skin, Head, headCentre + Vec3(0, 0.03f, 0.1f), {0.17f, 0.045f, 0.03f});
            b.box(accent, Head, headCentre + Vec3(0, 0.09f, -0.02f), {0.21f, 0.03f, 0.23f});
            break;
        case CharacterLook::Head::Helmet:
            b.box(skin, Head, headCentre, headSize);
            b.box(accent, Head, headCentre + Vec3(0, 0.08f, 0), {0.23f, 0.12f, 0.25f},
                  Quat(1, 0, 0, 0), 0.8f);
            b.box(accent, Head, headCentre + Vec3(0, 0.025f, 0.02f), {0.27f, 0.02f, 0.29f});
            break;
        case CharacterLook::Head::Hair:
            b.box(skin, Head, headCentre, headSize);
            b.box(hair, Head, headCentre + Vec3(0, 0.1f, -0.01f), {0.21f, 0.06f, 0.23f});
            // Covers the back of the head, reaching 0.12 behind the centre where the head ends at
            // 0.11.
            b.box(hair, Head, headCentre + Vec3(0, 0.02f, -0.1f), {0.21f, 0.16f, 0.04f});
            break;
        case CharacterLook::Head::LongHair:
            b.box(skin, Head, headCentre, headSize);
            b.box(hair, Head, headCentre + Vec3(0, 0.1f, -0.01f), {0.22f, 0.07f, 0.24f});
            // Hangs to 0.19 below the centre, 0.07 lower than the head box, so the hair falls over
            // the neck.
            b.box(hair, Head, headCentre + Vec3(0, -0.04f, -0.1f), {0.22f, 0.3f, 0.05f});
            b.box(hair, Head, headCentre + Vec3(0, 0.06f, -0.15f), {0.08f, 0.08f, 0.07f});
            break;
        case CharacterLook::Head::Bald:
            b.box(skin, Head, headCentre, headSize);
            // With no hair on top, the hair colour goes to a beard: a box at the chin that stands
            // 0.01 out from the face.
            b.box(hair, Head, headCentre + Vec3(0, -0.09f, 0.1f), {0.12f, 0.08f, 0.04f});
            break;
    }
    // Eyes: two dark dots so the facing reads at a distance.
    const int eye = m("eyes", {0.05f, 0.05f, 0.05f, 1});
    // The dots reach 0.112 + 0.005 = 0.117 forward, so they show both on a bare face at 0.11 and
    // on the mask's strip at 0.115.
    for (float x : {-0.045f, 0.045f})
        b.box(eye, Head, headCentre + Vec3(x, 0.03f, 0.112f), {0.03f, 0.02f, 0.01f});

    // Arms and legs, both sides.
    for (int side = 0; side < 2; ++side) {
        // Mirrors the sideways offsets: side 0 is the left, towards -X. Limb boxes centred on
        // their bone have no sideways offset and need no sign.
        const float s = side == 0 ? -1.0f : 1.0f;
        const Bone upperArm = side == 0 ? UpperArmL : UpperArmR;
        const Bone lowerArm = side == 0 ? LowerArmL : LowerArmR;
        const Bone hand = side == 0 ? HandL : HandR;
        const Bone shoulder = side == 0 ? ShoulderL : ShoulderR;
        const Bone upperLeg = side == 0 ? UpperLegL : UpperLegR;
        const Bone lowerLeg = side == 0 ? LowerLegL : LowerLegR;
        const Bone foot = side == 0 ? FootL : FootR;
        const Bone toes = side == 0 ? ToesL : ToesR;
        b.box(top, shoulder, at(shoulder, {s * 0.06f, -0.03f, 0}), {0.14f, 0.1f, 0.14f});
        // The arm hangs straight down at rest: a box 0.28 long centred 0.14 below the joint starts
        // exactly at the shoulder end. The other limbs are placed in the same way.
        b.box(top, upperArm, at(upperArm, {0, -0.14f, 0}), {0.09f, 0.28f, 0.09f}, Quat(1, 0, 0, 0),
              1.1f);
        b.box(sleeves, lowerArm, at(lowerArm, {0, -0.125f, 0}), {0.075f, 0.25f, 0.075f},
              Quat(1, 0, 0, 0), 1.1f);
        b.box(hands, hand, at(hand, {0, -0.055f, 0.005f}), {0.055f, 0.11f, 0.085f});
        b.box(legs, upperLeg, at(upperLeg, {0, -0.2f, 0}), {0.14f, 0.43f, 0.14f}, Quat(1, 0, 0, 0),
              1.1f);
        b.box(legs, lowerLeg, at(lowerLeg, {0, -0.2f, 0}), {0.11f, 0.42f, 0.11f}, Quat(1, 0, 0, 0),
              1.1f);
        b.box(feet, foot, at(foot, {0, -0.04f, 0.04f}), {0.1f, 0.08f, 0.18f});
        b.box(feet, toes, at(toes, {0, 0.01f, 0.03f}), {0.1f, 0.06f, 0.07f});
        // Plates go over the limbs. The forearm's is 0.085 wide over a 0.075 sleeve, and the
        // shin's is moved 0.02 forward, so it stands out in front while its back stays inside the
        // leg.
        if (look.armour) {
            b.box(accent, shoulder, at(shoulder, {s * 0.08f, 0.0f, 0}), {0.17f, 0.06f, 0.17f});
            b.box(accent, lowerArm, at(lowerArm, {0, -0.15f, 0}), {0.085f, 0.14f, 0.085f});
            b.box(accent, lowerLeg, at(lowerLeg, {0, -0.15f, 0.02f}), {0.12f, 0.2f, 0.1f});
        }
        // The robe's lower part is made of one piece per leg bone, so it moves with the stride.
        // Each piece is wider than the leg and shifted 0.02 outwards, yet still covers the leg's
        // inner side.
        if (look.robe) {
            b.box(top, upperLeg, at(upperLeg, {s * 0.02f, -0.2f, 0}), {0.19f, 0.44f, 0.2f});
            b.box(top, lowerLeg, at(lowerLeg, {s * 0.02f, -0.16f, 0}), {0.17f, 0.36f, 0.18f},
                  Quat(1, 0, 0, 0), 0.9f);
        }
    }
    if (look.armour) {
        // Moved 0.02 forward at the torso's own depth, so the plate stands out in front and its
        // back is buried in the chest. It uses the same 1.05 as the chest box, so the two keep the
        // same shape.
        b.box(accent, Chest, at(Chest, {0, 0.09f, 0.02f}), {0.38f, 0.26f, 0.22f}, Quat(1, 0, 0, 0),
              1.05f);
        b.box(accent, Spine, at(Spine, {0, 0.08f, 0.01f}), {0.3f, 0.14f, 0.19f});
    }
    // A single box on the hips over both thighs, in the legs' colour. Unlike the robe it is rigid
    // and doesn't follow the legs.
    if (look.skirt)
        b.box(legs, Hips, at(Hips, {0, -0.16f, 0}), {0.38f, 0.3f, 0.26f}, Quat(1, 0, 0, 0), 0.85f);
    if (look.robe) {
        // Joins the two leg pieces to the torso. It ends 0.01 above the hip joint, below the belt,
        // which starts at 0.045 and so stays visible.
        b.box(top, Hips, at(Hips, {0, -0.1f, 0}), {0.36f, 0.22f, 0.24f});
        // A sash across the chest. The positive turn about Z leans its top towards -X, and
        // angleAxis expects radians, hence the conversion.
        b.box(accent, Chest, at(Chest, {0.06f, 0.12f, 0.0f}), {0.1f, 0.3f, 0.23f},
              Quat(glm::angleAxis(glm::radians(30.0f), Vec3(0, 0, 1))));
    }
}

}  // namespace modelgen
