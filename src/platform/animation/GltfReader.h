#pragma once

#include <string>

namespace tinygltf {
class Model;
}

namespace yk {

// Parses glTF 2.0 with tinygltf, from a file or from memory, for the model and mesh loaders.
class GltfReader {
public:
    struct Options {
        // Leaves images undecoded (a mesh needs none).
        bool skipImages = false;
    };

    // Binary (.glb) by the file's extension, else JSON (.gltf). External buffers and images are
    // looked up next to the file. False with a one-line `error` (without the path).
    static bool readFile(const std::string& path, tinygltf::Model& out, std::string& error,
                         Options options);
    // The same for bytes held in memory; external files are looked up in `baseDir`.
    static bool readMemory(const unsigned char* data, size_t size, bool binary,
                           const std::string& baseDir, tinygltf::Model& out, std::string& error,
                           Options options);
};

}  // namespace yk
