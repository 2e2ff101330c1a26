#pragma once

#include <string>
#include <utility>
#include <vector>

#include "GltfFileBuilder.h"

namespace modelgen {

// The materials of one file, made on first use and shared by name.
class MaterialSet {
public:
    explicit MaterialSet(GltfFileBuilder& file) : file_(file) {}

    int operator()(const std::string& name, const Color& color) {
        for (const auto& [n, index] : made_)
            if (n == name) return index;
        const int index = file_.addMaterial(name, color);
        made_.emplace_back(name, index);
        return index;
    }

private:
    GltfFileBuilder& file_;
    std::vector<std::pair<std::string, int>> made_;
};

}  // namespace modelgen
