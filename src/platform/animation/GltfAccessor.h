#pragma once

#include <string>
#include <vector>

namespace tinygltf {
class Model;
}

namespace yk::gltf {

// Every element of an accessor as floats, `components` per element (normalized integers
// brought to 0..1 or -1..1). Checks every index and byte range, so a broken file fails here
// instead of reading out of bounds.
bool readAccessor(const tinygltf::Model& m, int index, int components, std::vector<float>& out,
                  std::string& error);

}  // namespace yk::gltf
