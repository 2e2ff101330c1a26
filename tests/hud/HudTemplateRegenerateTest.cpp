// The committed HUD template and icons are what their generator makes, byte for byte.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(HudTemplateRegenerate, GeneratorWritesTheCommittedFiles) {
    const fs::path source(YK_SOURCE_DIR);
    const fs::path out = fs::path(::testing::TempDir()) / "hud-template-regenerate";
    fs::remove_all(out);
    const std::string command = "python3 \"" +
                                (source / "tools/scenes/make-hud-template.py").string() +
                                "\" --out \"" + out.string() + "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        const fs::path rel = fs::relative(entry.path(), out);
        EXPECT_TRUE(readAll(entry.path()) == readAll(source / "assets" / rel))
            << rel << ": run tools/scenes/make-hud-template.py";
    }
    EXPECT_GT(files, 20);
}

}  // namespace
