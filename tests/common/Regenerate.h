#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testrun {

inline std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs each generator (a Python script of the repository) with "--out" into a scratch folder
// and expects every file written there to equal its committed copy under assets/, byte for
// byte. Returns how many files were compared.
inline int expectGeneratorsWriteTheCommittedFiles(const std::vector<std::string>& tools,
                                                  const std::string& scratchName) {
    namespace fs = std::filesystem;
    const fs::path source(YK_SOURCE_DIR);
    const fs::path out =
        fs::path(::testing::TempDir()) / (scratchName + "-" + std::to_string(::getpid()));
    fs::remove_all(out);
    std::string rerun;
    for (const std::string& tool : tools) {
        const std::string command = "python3 \"" + (source / tool).string() + "\" --out \"" +
                                    out.string() + "\" > /dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        rerun += (rerun.empty() ? "run " : " and ") + tool;
    }
    int files = 0;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(out, ec)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        const fs::path rel = fs::relative(entry.path(), out);
        EXPECT_TRUE(fileBytes(entry.path()) == fileBytes(source / "assets" / rel))
            << rel << ": " << rerun;
    }
    fs::remove_all(out, ec);
    return files;
}

}  // namespace testrun
