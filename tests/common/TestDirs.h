#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace testrun {

// "<suite>-<test>" of the running test, with the slashes of parameterised names replaced.
inline std::string testName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    std::replace(name.begin(), name.end(), '/', '-');
    return name;
}

// The test's name, new at each call, for a scratch folder of its own.
inline std::string uniqueTestName() {
    static int serial = 0;
    return testName() + "-" + std::to_string(++serial);
}

// An empty scratch folder for the running test in this process: "<prefix>-<suite>-<test>-<pid>".
inline std::filesystem::path freshTestDir(const std::string& prefix) {
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) /
        (prefix + "-" + testName() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

}  // namespace testrun
