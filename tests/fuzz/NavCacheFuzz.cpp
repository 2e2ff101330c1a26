// The navigation cache file: its header is checked as a level load reads it, and its
// payload, taken as if the checksum matched, either makes a mesh that answers queries or is
// refused.
#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshCache.h"

namespace {
// Where the cache file keeps the key and the payload (NavMeshCache's header).
constexpr size_t kKeyOffset = 16;
constexpr size_t kHeaderSize = 40;

void query(const yk::NavMesh& mesh) {
    mesh.polygonCount();
    const yk::Vec3 points[] = {{0, 0, 0}, {5, 0, 5}, {-20, 1, 30}, {100, -3, -100}};
    for (const yk::Vec3& a : points) {
        mesh.nearestPoint(a);
        for (const yk::Vec3& b : points) {
            mesh.findPath(a, b);
            mesh.pathLength(a, b);
        }
    }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    yk::Log::setEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    uint64_t key = 0;
    if (size >= kKeyOffset + sizeof key) std::memcpy(&key, data + kKeyOffset, sizeof key);
    const fuzz::InputFile file(data, size);
    std::vector<uint8_t> payload;
    const auto result = yk::NavMeshCache::read(file.path(), key, payload);
    if (result == yk::NavMeshCache::ReadResult::Loaded && payload.size() + kHeaderSize != size)
        fuzz::fail("NavMeshCache::read", "the payload does not fill the file");
    if (result != yk::NavMeshCache::ReadResult::Loaded)
        payload.assign(data + std::min(size, kHeaderSize), data + size);
    std::string error;
    if (auto mesh = yk::NavMesh::fromData(std::move(payload), error))
        query(*mesh);
    else
        fuzz::requireOneLineError("NavMesh::fromData", error);
    return 0;
}
