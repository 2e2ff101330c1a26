#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "NavGeometry.h"
#include "NavMesh.h"
#include "NavMeshSettings.h"

namespace yk {

// The baked mesh kept in a file next to the level data, keyed by a hash of the geometry and
// the settings it was baked from, so a second load of an unchanged level skips Recast.
class NavMeshCache {
public:
    enum class ReadResult { Loaded, Missing, Stale, Corrupt };
    enum class Origin { Baked, Cached };

    static uint64_t keyOf(const NavGeometry& geometry, const NavMeshSettings& settings);

    static ReadResult read(const std::string& path, uint64_t key, std::vector<uint8_t>& data);
    // Written to a temporary file first and renamed, so a crash never leaves half a file.
    static bool write(const std::string& path, uint64_t key, const std::vector<uint8_t>& data,
                      std::string& error);

    // The cached mesh when the file matches, else a fresh bake that is then stored. An empty
    // `path` skips the file. Null (with one log line) when nothing could be baked.
    static std::unique_ptr<NavMesh> loadOrBake(const NavGeometry& geometry,
                                               const NavMeshSettings& settings,
                                               const std::string& path, Origin* origin = nullptr);
};

}  // namespace yk
