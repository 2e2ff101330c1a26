/*
 * Checks when a baked mesh is read back from disk, when it is baked anew, and that damage or an
 * unwritable place costs time but never the mesh. The fixture gives each test its own folder and a
 * log listener, and its load() reports whether the mesh was Baked or Cached. Tests change the
 * geometry, the settings, the path or the file's bytes between loads and compare that answer. The
 * last test looks at the cache key alone, without any file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestLevel.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshCache.h"

using namespace yk;
using namespace navtest;
namespace fs = std::filesystem;

namespace {

struct NavMeshCacheFile : ::testing::Test {
    std::string dir;
    std::string path;
    int listener = -1;
    // Holds every log line above Info level, so an empty list means that a load went by without
    // complaint.
    std::vector<std::string> warnings;

    void SetUp() override {
        // The folder is named after the running test and emptied first; a file left by an earlier
        // run would turn the expected first Baked into Cached.
        dir = ::testing::TempDir() + "/navcache_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = dir + "/level.navmesh";
        listener = Log::addListener([this](Log::Level level, std::string_view line) {
            if (level != Log::Level::Info) warnings.emplace_back(line);
        });
    }
    // The listener captures `this`, so it has to go before the fixture does, or a later log line
    // would write into a destroyed object.
    void TearDown() override { Log::removeListener(listener); }

    // `path` is read at each call, so a test can redirect it or overwrite the file between loads.
    // A mesh from either origin must also answer a path query from x = 2 to x = 14, which shows
    // that it is usable and not merely present.
    NavMeshCache::Origin load(const NavGeometry& g, const NavMeshSettings& s = {}) {
        NavMeshCache::Origin origin{};
        auto mesh = NavMeshCache::loadOrBake(g, s, path, &origin);
        EXPECT_TRUE(mesh);
        if (mesh) {
            EXPECT_TRUE(mesh->findPath({2, 0, 1}, {14, 0, 1}).found());
        }
        return origin;
    }
    std::vector<char> bytes() const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void writeBytes(const std::vector<char>& b) const {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the next load opens it.
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(b.data(), std::streamsize(b.size()));
    }
};

TEST_F(NavMeshCacheFile, FirstLoadBakesAndWritesSecondLoadReadsTheFile) {
    EXPECT_EQ(load(lCorridor()), NavMeshCache::Origin::Baked);
    ASSERT_TRUE(fs::exists(path));
    const auto written = fs::last_write_time(path);
    EXPECT_EQ(load(lCorridor()), NavMeshCache::Origin::Cached);
    // A hit must leave the file untouched, and no temporary file may stay beside it.
    EXPECT_EQ(fs::last_write_time(path), written);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(NavMeshCacheFile, ChangedGeometryOrSettingsRebake) {
    ASSERT_EQ(load(lCorridor()), NavMeshCache::Origin::Baked);

    NavGeometry moved = lCorridor(false);
    // This box covers x from 8.1 to 9.1 and z from 0 to 2.5. Both geometries use the same file, so
    // the new bake has to replace the old one for the next load to be Cached.
    moved.addBox(at({8.6f, 1, 1.25f}), {0.5f, 1, 1.25f});
    EXPECT_EQ(load(moved), NavMeshCache::Origin::Baked);
    EXPECT_EQ(load(moved), NavMeshCache::Origin::Cached);

    NavMeshSettings wider;
    // The geometry stays the same here; the radius alone must be enough to make the file stale.
    wider.agentRadius = 0.6f;
    EXPECT_EQ(load(moved, wider), NavMeshCache::Origin::Baked);
    EXPECT_EQ(load(moved, wider), NavMeshCache::Origin::Cached);
    // A stale file is an expected event, not a fault.
    EXPECT_TRUE(warnings.empty());
}

TEST_F(NavMeshCacheFile, CorruptFileIsRebakedWithOneLogLine) {
    ASSERT_EQ(load(lCorridor()), NavMeshCache::Origin::Baked);
    const std::vector<char> good = bytes();
    ASSERT_GT(good.size(), 200u);

    struct Case {
        const char* what;
        std::vector<char> content;
    };
    std::vector<char> flipped = good;
    // Changes a single bit in the middle of the file and leaves the length and the start as they
    // were, so neither of these can give the damage away.
    flipped[good.size() / 2] ^= 0x40;
    std::vector<char> truncated(good.begin(), good.begin() + long(good.size() / 2));
    std::vector<char> badMagic = good;
    badMagic[0] = 'X';
    const Case cases[] = {{"flipped byte", flipped},
                          {"truncated", truncated},
                          {"wrong magic", badMagic},
                          {"empty", {}},
                          {"text", {'h', 'e', 'l', 'l', 'o'}}};
    for (const Case& c : cases) {
        writeBytes(c.content);
        // Cleared before each load, so that the count below belongs to this case alone.
        warnings.clear();
        EXPECT_EQ(load(lCorridor()), NavMeshCache::Origin::Baked) << c.what;
        EXPECT_EQ(warnings.size(), 1u) << c.what;
        // The file must equal the first one byte for byte, which also requires that baking the
        // same input twice gives the same output.
        EXPECT_EQ(bytes(), good) << c.what << ": the file is repaired";
    }
}

TEST_F(NavMeshCacheFile, AMissingFolderIsMade) {
    path = dir + "/missing-folder/level.navmesh";
    EXPECT_EQ(load(lCorridor()), NavMeshCache::Origin::Baked);
    EXPECT_EQ(load(lCorridor()), NavMeshCache::Origin::Cached);
}

TEST_F(NavMeshCacheFile, UnwritableLocationStillGivesAMesh) {
    // A file where the folder should be: no one, not even root, can write below it.
    std::ofstream(dir + "/not-a-folder") << "x";
    path = dir + "/not-a-folder/level.navmesh";
    EXPECT_EQ(load(lCorridor()), NavMeshCache::Origin::Baked);
    EXPECT_EQ(warnings.size(), 1u);
    // Nothing could be stored the first time, so the second load has to bake again.
    EXPECT_EQ(load(lCorridor()), NavMeshCache::Origin::Baked);
}

TEST(NavMeshCacheKey, DependsOnEveryInput) {
    const NavGeometry g = lCorridor();
    const uint64_t base = NavMeshCache::keyOf(g, {});
    // The geometry is built a second time, so the key must depend on its contents and not on the
    // object's address.
    EXPECT_EQ(NavMeshCache::keyOf(lCorridor(), {}), base);
    NavMeshSettings s;
    // Pointers to members let the loop change one setting at a time on a fresh copy. A setting
    // that is not listed here is not covered by this test.
    float NavMeshSettings::*members[] = {
        &NavMeshSettings::agentRadius,   &NavMeshSettings::agentHeight,
        &NavMeshSettings::agentMaxClimb, &NavMeshSettings::agentMaxSlope,
        &NavMeshSettings::cellSize,      &NavMeshSettings::cellHeight,
        &NavMeshSettings::minRegionArea};
    for (auto m : members) {
        NavMeshSettings changed = s;
        changed.*m += 0.05f;
        EXPECT_NE(NavMeshCache::keyOf(g, changed), base);
    }
    NavGeometry extra = lCorridor();
    extra.addTriangle({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
    EXPECT_NE(NavMeshCache::keyOf(extra, {}), base);
}

}  // namespace
