/*
 * Builds weapon and treasure props out of boxes, plus one cylinder for the quiver. Every builder
 * gets a material index from the MaterialSet by name and colour, then hands it to the MeshBuilder
 * with the bone, a centre and a full size in the prop's own frame. The kProps table ties each
 * public name to its builder: names() lists the table in order, and build() searches it and runs
 * the match. A new prop therefore needs a builder and a row in the table.
 */
#include "PropLibrary.h"

#include <glm/gtc/constants.hpp>

namespace modelgen {
namespace {

constexpr Color kSteel{0.75f, 0.77f, 0.8f, 1};
constexpr Color kDarkSteel{0.3f, 0.32f, 0.35f, 1};
constexpr Color kWood{0.45f, 0.28f, 0.14f, 1};
constexpr Color kLeather{0.3f, 0.18f, 0.1f, 1};
constexpr Color kGold{0.9f, 0.72f, 0.2f, 1};
constexpr Color kWrap{0.12f, 0.1f, 0.1f, 1};
constexpr Color kFeather{0.85f, 0.85f, 0.8f, 1};

// The axis must have unit length, as glm::angleAxis does not normalize it; the callers here pass
// plain X or Y.
Quat around(const Vec3& axis, float degrees) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

// Sizes are full extents, so the blade centred at z 0.54 with length 0.74 runs from 0.17 to 0.91.
// It starts inside the guard, which ends at 0.185, so no gap shows.
void sword(MaterialSet& m, MeshBuilder& b, int bone) {
    b.box(m("wrap", kWrap), bone, {0, 0, 0.02f}, {0.032f, 0.032f, 0.22f});
    b.box(m("gold", kGold), bone, {0, 0, 0.14f}, {0.09f, 0.025f, 0.09f});
    b.box(m("steel", kSteel), bone, {0, 0, 0.54f}, {0.035f, 0.008f, 0.74f});
}

// Shares the sword's frame: z 0.16 to 0.92 encloses the blade's 0.17 to 0.91, and both cross
// measures are larger than the blade's. Move or lengthen one and the other has to follow.
void scabbard(MaterialSet& m, MeshBuilder& b, int bone) {
    b.box(m("lacquer", {0.25f, 0.05f, 0.05f, 1}), bone, {0, 0, 0.54f}, {0.05f, 0.028f, 0.76f});
    b.box(m("gold", kGold), bone, {0, 0, 0.9f}, {0.055f, 0.032f, 0.04f});
}

void bow(MaterialSet& m, MeshBuilder& b, int bone) {
    const int wood = m("wood", kWood);
    b.box(m("leather", kLeather), bone, {0, 0, 0}, {0.035f, 0.14f, 0.045f});
    // Each limb in two segments bending back toward the string.
    for (float side : {1.0f, -1.0f}) {
        b.box(wood, bone, {0, side * 0.22f, -0.02f}, {0.025f, 0.32f, 0.03f},
              around({1, 0, 0}, side * 10));
        b.box(wood, bone, {0, side * 0.5f, -0.09f}, {0.02f, 0.28f, 0.025f},
              around({1, 0, 0}, side * 25));
    }
    b.box(m("string", kFeather), bone, {0, 0, -0.14f}, {0.004f, 1.22f, 0.004f});
}

// The shaft ends at z 0.36 and the head begins at 0.355, a small overlap that keeps them joined.
// The two feather boxes share a centre and swap their thin axis, which makes a cross.
void arrow(MaterialSet& m, MeshBuilder& b, int bone) {
    b.box(m("wood", kWood), bone, {0, 0, 0}, {0.01f, 0.01f, 0.72f});
    b.box(m("darkSteel", kDarkSteel), bone, {0, 0, 0.39f}, {0.028f, 0.006f, 0.07f});
    b.box(m("feather", kFeather), bone, {0, 0, -0.31f}, {0.004f, 0.04f, 0.09f});
    b.box(m("feather", kFeather), bone, {0, 0, -0.31f}, {0.04f, 0.004f, 0.09f});
}

void quiver(MaterialSet& m, MeshBuilder& b, int bone) {
    b.cylinder(m("leather", kLeather), bone, {0, 0, 0}, 0.06f, 0.5f);
    for (int i = 0; i < 4; ++i) {
        // Bit 0 of i picks the side in x and the upper half of the range the side in z, so the
        // four shafts stand on a 2 by 2 grid. Their distance from the axis, about 0.028, stays
        // inside the radius of 0.06.
        const float x = (i % 2 ? 0.02f : -0.02f), z = (i < 2 ? 0.02f : -0.02f);
        b.box(m("wood", kWood), bone, {x, 0.32f, z}, {0.01f, 0.16f, 0.01f});
        b.box(m("feather", kFeather), bone, {x, 0.38f, z}, {0.004f, 0.07f, 0.03f});
    }
}

void shuriken(MaterialSet& m, MeshBuilder& b, int bone) {
    const int steel = m("darkSteel", kDarkSteel);
    b.box(steel, bone, {0, 0, 0}, {0.04f, 0.008f, 0.04f});
    for (int i = 0; i < 4; ++i) {
        const Quat r = around({0, 1, 0}, 45.0f + 90.0f * float(i));
        // The offset is turned by the same rotation as the box, so each point lies lengthwise
        // along its own direction. It covers 0.01 to 0.08 from the centre and so overlaps the
        // middle plate.
        b.box(steel, bone, r * Vec3(0, 0, 0.045f), {0.022f, 0.006f, 0.07f}, r, 1.0f);
    }
}

void rifle(MaterialSet& m, MeshBuilder& b, int bone) {
    const int wood = m("wood", kWood), metal = m("darkSteel", kDarkSteel);
    b.box(wood, bone, {0, -0.02f, -0.24f}, {0.045f, 0.11f, 0.26f});
    // Reaches from z -0.12 to 0.32: it overlaps the stock, which ends at -0.11, and meets the
    // barrel, which starts at 0.32.
    b.box(metal, bone, {0, 0.02f, 0.1f}, {0.05f, 0.07f, 0.44f});
    b.box(metal, bone, {0, 0.03f, 0.55f}, {0.022f, 0.022f, 0.46f});
    b.box(wood, bone, {0, -0.05f, 0.0f}, {0.035f, 0.1f, 0.04f});
}

void pistol(MaterialSet& m, MeshBuilder& b, int bone) {
    const int metal = m("darkSteel", kDarkSteel);
    b.box(m("wood", kWood), bone, {0, -0.04f, -0.01f}, {0.03f, 0.1f, 0.04f});
    b.box(metal, bone, {0, 0.025f, 0.06f}, {0.032f, 0.045f, 0.19f});
}

void treasureChest(MaterialSet& m, MeshBuilder& b, int bone) {
    const int wood = m("wood", kWood), gold = m("gold", kGold);
    b.box(wood, bone, {0, 0.22f, 0}, {0.8f, 0.44f, 0.5f});
    // The lid's underside is at 0.52 - 0.08 = 0.44, exactly the top of the body. The identity
    // rotation is there only so that the argument after it can be given.
    b.box(wood, bone, {0, 0.52f, 0}, {0.82f, 0.16f, 0.52f}, Quat(1, 0, 0, 0), 0.92f);
    // The bands are deeper than the lid (0.54 against 0.52), so their faces stand out from the
    // wood instead of coinciding with it.
    for (float x : {-0.3f, 0.3f}) b.box(gold, bone, {x, 0.3f, 0}, {0.06f, 0.62f, 0.54f});
    b.box(gold, bone, {0, 0.4f, 0.265f}, {0.1f, 0.12f, 0.02f});
}

void key(MaterialSet& m, MeshBuilder& b, int bone) {
    const int gold = m("gold", kGold);
    b.box(gold, bone, {0, 0.02f, -0.04f}, {0.05f, 0.012f, 0.012f});
    b.box(gold, bone, {0, 0.02f, -0.08f}, {0.05f, 0.012f, 0.012f});
    b.box(gold, bone, {-0.02f, 0.02f, -0.06f}, {0.012f, 0.012f, 0.05f});
    b.box(gold, bone, {0.02f, 0.02f, -0.06f}, {0.012f, 0.012f, 0.05f});
    b.box(gold, bone, {0, 0.02f, 0.03f}, {0.012f, 0.012f, 0.12f});
    b.box(gold, bone, {0.015f, 0.02f, 0.075f}, {0.03f, 0.012f, 0.012f});
    b.box(gold, bone, {0.015f, 0.02f, 0.05f}, {0.03f, 0.012f, 0.012f});
}

void shield(MaterialSet& m, MeshBuilder& b, int bone) {
    b.box(m("wood", kWood), bone, {0, 0, 0}, {0.03f, 0.42f, 0.34f});
    // The decorated face looks along -X: the wood ends at x -0.015, the metal strips at -0.022 and
    // the boss at -0.035, each layer in front of the last.
    b.box(m("darkSteel", kDarkSteel), bone, {-0.012f, 0, 0}, {0.02f, 0.44f, 0.04f});
    b.box(m("darkSteel", kDarkSteel), bone, {-0.012f, 0, 0}, {0.02f, 0.04f, 0.36f});
    b.box(m("gold", kGold), bone, {-0.025f, 0, 0}, {0.02f, 0.07f, 0.07f});
}

struct Entry {
    const char* name;
    void (*build)(MaterialSet&, MeshBuilder&, int);
};

constexpr Entry kProps[] = {
    {"sword", sword},
    {"scabbard", scabbard},
    {"bow", bow},
    {"quiver", quiver},
    {"arrow", arrow},
    {"shuriken", shuriken},
    {"rifle", rifle},
    {"pistol", pistol},
    {"shield", shield},
    {"key", key},
    {"treasure_chest", treasureChest},
};

}  // namespace

const std::vector<std::string>& PropLibrary::names() {
    // Filled once, on the first call, so the returned reference stays valid and its order is that
    // of kProps.
    static const std::vector<std::string> kNames = [] {
        std::vector<std::string> n;
        for (const Entry& e : kProps) n.push_back(e.name);
        return n;
    }();
    return kNames;
}

bool PropLibrary::build(const std::string& name, MaterialSet& materials, MeshBuilder& mesh,
                        int bone) {
    for (const Entry& e : kProps)
        if (name == e.name) {
            e.build(materials, mesh, bone);
            return true;
        }
    // An unknown name gets here before any builder has run, so materials and mesh are left
    // untouched.
    return false;
}

}  // namespace modelgen
