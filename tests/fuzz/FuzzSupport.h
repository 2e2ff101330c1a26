#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What the fuzz targets share. Each target defines LLVMFuzzerTestOneInput (and may define
// LLVMFuzzerInitialize); libFuzzer drives it in the fuzz build, ReplayMain.cpp in the tests.
namespace fuzz {

// The input as a file that loaders open by path: a memory file, so nothing touches the disk.
class InputFile {
public:
    InputFile(const uint8_t* data, size_t size);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    const std::string& path() const { return path_; }

private:
    int fd_ = -1;
    std::string path_;
};

// The checked-out source tree (assets, shipped files).
std::string sourceDir();
// A scratch folder of this process, made on first use.
const std::string& scratchDir();

// Reports a broken promise of the code under test and aborts, so that the fuzzer keeps the
// input and the corpus replay fails on it.
[[noreturn]] void fail(std::string_view what, std::string_view detail);
// A loader that refuses an input must say why in one line.
void requireOneLineError(std::string_view loader, const std::string& error);

}  // namespace fuzz
