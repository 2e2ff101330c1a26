/*
 * Keeps baked navigation data on disk so that an unchanged level need not be baked again.
 * loadOrBake hashes the inputs into a key, tries the file at `path`, and falls back to the builder
 * when the file is missing, stale, corrupt or refused by NavMesh. A fresh bake is written back
 * under that key; if the write fails, the mesh in memory is still used. An empty path skips the
 * disk for both reading and writing.
 */
#include "NavMeshCache.h"

#include <xxhash.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "../core/Log.h"
#include "NavMeshBuilder.h"

namespace yk {
namespace {

// There is no terminating zero, so this is compared with memcmp and not as a string.
constexpr char kMagic[8] = {'Y', 'K', 'N', 'A', 'V', 'M', 'S', 'H'};
// Bumped whenever the bake steps change, so older files read as stale.
constexpr uint32_t kFormatVersion = 1;

// Written and read as raw bytes, 40 in all, in the machine's own byte order. `reserved` fills the
// gap that would otherwise be padding before the 64-bit `key`. A change of layout needs a new
// kFormatVersion.
struct Header {
    char magic[8];
    uint32_t version;
    uint32_t reserved;
    uint64_t key;
    uint64_t size;
    uint64_t checksum;
};

uint64_t checksumOf(const std::vector<uint8_t>& data) {
    return XXH3_64bits(data.data(), data.size());
}

}  // namespace

uint64_t NavMeshCache::keyOf(const NavGeometry& geometry, const NavMeshSettings& settings) {
    XXH3_state_t* state = XXH3_createState();
    XXH3_64bits_reset(state);
    const uint32_t version = kFormatVersion;
    XXH3_64bits_update(state, &version, sizeof version);
    // A plain float array has no padding, so the hash sees values alone. A setting that affects
    // the bake must be listed here, or changing it would still load the old mesh.
    const float values[] = {settings.agentRadius,   settings.agentHeight, settings.agentMaxClimb,
                            settings.agentMaxSlope, settings.cellSize,    settings.cellHeight,
                            settings.minRegionArea};
    XXH3_64bits_update(state, values, sizeof values);
    // The counts mark where one array ends and the next begins, and are widened to 64 bits so
    // their size does not depend on size_t.
    const uint64_t counts[] = {geometry.vertices().size(), geometry.indices().size()};
    XXH3_64bits_update(state, counts, sizeof counts);
    // Raw bits are hashed, so even a reordering of the same vertices gives a new key.
    XXH3_64bits_update(state, geometry.vertices().data(),
                       geometry.vertices().size() * sizeof(float));
    XXH3_64bits_update(state, geometry.indices().data(), geometry.indices().size() * sizeof(int));
    const uint64_t key = XXH3_64bits_digest(state);
    XXH3_freeState(state);
    return key;
}

NavMeshCache::ReadResult NavMeshCache::read(const std::string& path, uint64_t key,
                                            std::vector<uint8_t>& data) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return ReadResult::Missing;
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h) ||
        std::memcmp(h.magic, kMagic, sizeof kMagic) != 0)
        return ReadResult::Corrupt;
    // Tested before size and checksum, so an outdated file reads as stale even if its payload is
    // damaged too.
    if (h.version != kFormatVersion || h.key != key) return ReadResult::Stale;
    std::error_code ec;
    const auto fileSize = std::filesystem::file_size(path, ec);
    // Catches cut-off files and trailing bytes before memory is set aside for the payload: 1000
    // bytes of data need a file of exactly 1040.
    if (ec || fileSize != sizeof h + h.size) return ReadResult::Corrupt;
    data.resize(size_t(h.size));
    if (!in.read(reinterpret_cast<char*>(data.data()), std::streamsize(h.size)) ||
        checksumOf(data) != h.checksum) {
        // Leaves the caller an empty vector rather than half-read data.
        data.clear();
        return ReadResult::Corrupt;
    }
    return ReadResult::Loaded;
}

bool NavMeshCache::write(const std::string& path, uint64_t key, const std::vector<uint8_t>& data,
                         std::string& error) {
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.version = kFormatVersion;
    h.key = key;
    h.size = data.size();
    h.checksum = checksumOf(data);
    // Writing beside the target and renaming at the end keeps an interrupted write from leaving a
    // partial file at `path`.
    const std::string temp = path + ".tmp";
    std::error_code made;
    // The result is not tested: if the folder is still missing, opening the file below fails and
    // reports it.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), made);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return error = "cannot write " + temp, false;
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
        // Stream errors persist, so this one test covers both writes and the flush. The file is
        // closed first because Windows does not remove an open one.
        if (!out.flush()) {
            out.close();
            std::remove(temp.c_str());
            return error = "cannot write " + temp, false;
        }
    }
    std::error_code ec;
    // The stream's scope has ended by now, so the file is closed before it is renamed.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::remove(temp.c_str());
        return error = "cannot replace " + path + ": " + ec.message(), false;
    }
    return true;
}

std::unique_ptr<NavMesh> NavMeshCache::loadOrBake(const NavGeometry& geometry,
                                                  const NavMeshSettings& settings,
                                                  const std::string& path, Origin* origin) {
    const uint64_t key = keyOf(geometry, settings);
    std::string error;
    if (!path.empty()) {
        std::vector<uint8_t> data;
        const ReadResult result = read(path, key, data);
        if (result == ReadResult::Loaded) {
            if (auto mesh = NavMesh::fromData(std::move(data), error)) {
                if (origin) *origin = Origin::Cached;
                return mesh;
            }
            Log::warning("Navigation cache " + path + " unreadable (" + error + "); rebaking");
        } else if (result == ReadResult::Corrupt) {
            // Missing and stale files are ordinary cases and lead to a bake without a message.
            Log::warning("Navigation cache " + path + " is corrupt; rebaking");
        }
    }
    std::vector<uint8_t> data = NavMeshBuilder::build(geometry, settings, error);
    if (data.empty()) {
        Log::error("Navigation mesh not baked: " + error);
        return nullptr;
    }
    // Must come before fromData, which is handed `data` by move.
    if (!path.empty() && !write(path, key, data, error))
        Log::warning("Navigation cache not saved: " + error);
    auto mesh = NavMesh::fromData(std::move(data), error);
    if (!mesh) {
        Log::error("Navigation mesh not usable: " + error);
        return nullptr;
    }
    // `origin` may be null, and is set only when a mesh is returned.
    if (origin) *origin = Origin::Baked;
    return mesh;
}

}  // namespace yk
