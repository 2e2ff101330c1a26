// The committed placeholder art is what the generator makes: regenerating gives the same bytes.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "AnimationTestSupport.h"
#include "modelgen/ModelGenerator.h"

namespace yk {
namespace {

// Binary mode stops any newline translation, so the bytes compare as they are on disk. A file that
// cannot be opened gives an empty string, not an error.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Regenerate, GeneratorWritesTheCommittedFilesByteForByte) {
    test::TempDir dir("regen");
    std::string error;
    ASSERT_TRUE(modelgen::ModelGenerator::generateAll(dir.path(), error)) << error;
    const auto files = modelgen::ModelGenerator::fileNames();
    ASSERT_FALSE(files.empty());
    for (const std::string& f : files) {
        const std::string fresh = readAll(dir.file(f));
        const std::string committed = readAll(test::modelPath(f));
        // Checked first because two unreadable files would both read as empty and so compare
        // equal.
        ASSERT_FALSE(fresh.empty()) << f;
        EXPECT_EQ(fresh.size(), committed.size()) << f << ": run `modelgen assets/models`";
        EXPECT_TRUE(fresh == committed) << f << ": run `modelgen assets/models`";
    }
}

TEST(Regenerate, UnwritableFolderIsReported) {
    test::TempDir dir("regen-bad");
    // A plain file holds the path that generateAll is given as its folder, so writing below it
    // fails whatever rights the user running the test has.
    test::writeFile(dir.file("blocker"), "a file where a folder should be");
    std::string error;
    EXPECT_FALSE(modelgen::ModelGenerator::generateAll(dir.file("blocker"), error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace yk
