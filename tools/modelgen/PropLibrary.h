#pragma once

#include <string>
#include <vector>

#include "MaterialSet.h"
#include "MeshBuilder.h"

namespace modelgen {

// Weapons and props. Each is built in its own frame with its grip (or base) at the origin:
// blades, barrels and arrows point along +Z, a bow's limbs run along Y with the string toward
// -Z, chests and keys stand on y = 0.
class PropLibrary {
public:
    static const std::vector<std::string>& names();
    // False for an unknown name.
    static bool build(const std::string& name, MaterialSet& materials, MeshBuilder& mesh,
                      int bone = -1);
};

}  // namespace modelgen
