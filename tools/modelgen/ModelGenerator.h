#pragma once

#include <string>
#include <vector>

namespace modelgen {

// Writes the project's placeholder art: every character (the shared humanoid skeleton with
// its clips and carried props) as <dir>/<name>.glb and every prop as <dir>/props/<name>.glb.
// The same code always writes the same bytes.
class ModelGenerator {
public:
    // Paths relative to the output folder, in the order they are written.
    static std::vector<std::string> fileNames();
    static bool generateAll(const std::string& dir, std::string& error);
};

}  // namespace modelgen
