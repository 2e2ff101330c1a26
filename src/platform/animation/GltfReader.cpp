/*
 * Wraps tinygltf for files and memory blocks. Both entry points set up a fresh parser with
 * configure, choose the binary or JSON call, and on failure turn the parser's text into one line.
 * Warnings are collected but not passed on.
 */
#include "GltfReader.h"

#include <tiny_gltf.h>

namespace yk {
namespace {

// Returning true tells tinygltf the image is dealt with, so parsing goes on with its pixels left
// empty.
bool skipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int,
               const unsigned char*, int, void*) {
    return true;
}

// tinygltf lists its complaints a line each; the game reports a fault in one line.
std::string oneLine(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    std::string out;
    for (char c : text) {
        if (c == '\n' || c == '\r')
            out += "; ";
        else
            out += c;
    }
    // "a\nb\n" comes out as "a; b", since trailing newlines were stripped first; empty text gets a
    // general message.
    return out.empty() ? "cannot read the glTF file" : out;
}

void configure(tinygltf::TinyGLTF& reader, const GltfReader::Options& options) {
    if (options.skipImages) reader.SetImageLoader(skipImage, nullptr);
}

}  // namespace

bool GltfReader::readFile(const std::string& path, tinygltf::Model& out, std::string& error,
                          Options options) {
    tinygltf::TinyGLTF reader;
    configure(reader, options);
    std::string warn, err;
    const bool binary = path.size() >= 4 && path.compare(path.size() - 4, 4, ".glb") == 0;
    const bool ok = binary ? reader.LoadBinaryFromFile(&out, &err, &warn, path)
                           : reader.LoadASCIIFromFile(&out, &err, &warn, path);
    if (!ok) error = oneLine(err);
    return ok;
}

bool GltfReader::readMemory(const unsigned char* data, size_t size, bool binary,
                            const std::string& baseDir, tinygltf::Model& out, std::string& error,
                            Options options) {
    tinygltf::TinyGLTF reader;
    configure(reader, options);
    std::string warn, err;
    bool ok = false;
    if (binary) {
        // tinygltf takes the length as an unsigned int, so a larger size is refused before the
        // cast could cut it short; `err` then stays empty and oneLine supplies the message.
        ok = size <= 0xffffffffu &&
             reader.LoadBinaryFromMemory(&out, &err, &warn, data, unsigned(size), baseDir);
    } else {
        ok = size <= 0xffffffffu &&
             reader.LoadASCIIFromString(&out, &err, &warn, reinterpret_cast<const char*>(data),
                                        unsigned(size), baseDir);
    }
    if (!ok) error = oneLine(err);
    return ok;
}

}  // namespace yk
