/*
 * Gives loaders a path to open for bytes that exist only in memory, and gives the targets one way
 * to report a broken promise. The path names an open descriptor under /proc/self/fd, so it works
 * only while its InputFile lives. Trouble in the helpers themselves ends in the same abort as a
 * failed check.
 */
#include "FuzzSupport.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fuzz {

InputFile::InputFile(const uint8_t* data, size_t size) {
    fd_ = ::memfd_create("fuzz-input", MFD_CLOEXEC);
    if (fd_ < 0) fail("memfd_create", "cannot make the input file");
    size_t written = 0;
    // One write may take fewer bytes than asked, so the rest is offered again. An empty input
    // skips the loop and leaves an empty file.
    while (written < size) {
        const ssize_t n = ::write(fd_, data + written, size - written);
        if (n <= 0) fail("write", "cannot fill the input file");
        written += size_t(n);
    }
    path_ = "/proc/self/fd/" + std::to_string(fd_);
}

InputFile::~InputFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::string sourceDir() {
    // A variable that is set but empty counts as unset.
    if (const char* dir = std::getenv("YK_SOURCE_DIR"); dir && *dir) return dir;
    return YK_SOURCE_DIR;
}

const std::string& scratchDir() {
    static const std::string dir = [] {
        const auto d = std::filesystem::temp_directory_path() /
                       ("yamikage-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d.string();
    }();
    return dir;
}

void fail(std::string_view what, std::string_view detail) {
    std::fprintf(stderr, "fuzz: %.*s: %.*s\n", int(what.size()), what.data(), int(detail.size()),
                 detail.data());
    std::abort();
}

void requireOneLineError(std::string_view loader, const std::string& error) {
    if (error.empty()) fail(loader, "refused the input without saying why");
    if (error.find('\n') != std::string::npos)
        fail(loader, "gave an error of several lines: " + error);
}

}  // namespace fuzz
