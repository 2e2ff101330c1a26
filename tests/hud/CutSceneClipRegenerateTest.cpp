// The committed cut-scene flights are what their generator makes, byte for byte.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(CutSceneClipRegenerate, GeneratorWritesTheCommittedFlights) {
    const fs::path source(YK_SOURCE_DIR);
    const fs::path out = fs::path(::testing::TempDir()) / "cut-scene-clips-regenerate";
    fs::remove_all(out);
    const std::string command = "python3 \"" +
                                (source / "tools/scenes/make-cut-scenes.py").string() +
                                "\" --out \"" + out.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(out / "templates")) {
        ++files;
        const fs::path rel = fs::relative(entry.path(), out);
        EXPECT_TRUE(contents(entry.path()) == contents(source / "assets" / rel))
            << rel << ": run tools/scenes/make-cut-scenes.py";
    }
    EXPECT_EQ(files, 7);
}

}  // namespace
