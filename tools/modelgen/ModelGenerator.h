#pragma once

#include <string>
#include <vector>

namespace modelgen {

// Writes the project's placeholder props as <dir>/props/<name>.glb (the characters are made
// in Blender: tools/blender/make-characters.sh). The same code always writes the same bytes.
class ModelGenerator {
public:
    // Paths relative to the output folder, in the order they are written.
    static std::vector<std::string> fileNames();
    static bool generateAll(const std::string& dir, std::string& error);
};

}  // namespace modelgen
