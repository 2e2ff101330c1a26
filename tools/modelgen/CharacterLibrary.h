#pragma once

#include <string>
#include <vector>

#include "HumanoidRig.h"
#include "MaterialSet.h"
#include "MeshBuilder.h"

namespace modelgen {

// A prop carried by a bone: the character gets an object of this name below the bone.
struct CarriedProp {
    std::string node;
    std::string prop;
    Bone bone;
    Vec3 position;
    Vec3 angles;  // pitch, yaw, roll in degrees
};

// How one character variant looks on the shared skeleton.
struct CharacterLook {
    enum class Head { Mask, Helmet, Hair, LongHair, Bald };
    std::string file;  // without ".glb"
    Color skin, top, sleeves, hands, legs, feet, accent;
    Head head = Head::Hair;
    Color hair{0.1f, 0.08f, 0.06f, 1};
    bool armour = false;
    bool robe = false;
    bool skirt = false;
    std::vector<CarriedProp> props;
};

// The characters and their segmented low-poly bodies: one box per bone, rigidly skinned.
class CharacterLibrary {
public:
    static std::vector<CharacterLook> looks();
    static void buildBody(const CharacterLook& look, MaterialSet& materials, MeshBuilder& mesh);
};

}  // namespace modelgen
