/*
 * Writes each prop of PropLibrary to its own .glb under "props/", with a fresh file builder,
 * material set and mesh per prop.
 */
#include "ModelGenerator.h"

#include <filesystem>

#include "PropLibrary.h"

namespace modelgen {
namespace {

// The prop becomes one root node with a rigid mesh, so the bone numbers in its pieces are not
// written.
bool writeProp(const std::string& name, const std::string& path, std::string& error) {
    GltfFileBuilder file;
    MaterialSet materials(file);
    MeshBuilder mesh;
    if (!PropLibrary::build(name, materials, mesh))
        return error = "no prop \"" + name + "\"", false;
    file.setMesh(file.addNode(name, -1, Vec3(0)), name, mesh.primitives(), false);
    return file.write(path, error);
}

}  // namespace

std::vector<std::string> ModelGenerator::fileNames() {
    std::vector<std::string> names;
    for (const std::string& p : PropLibrary::names()) names.push_back("props/" + p + ".glb");
    return names;
}

// Directories that already exist are no error. The first failing prop ends the run with its
// message in `error`, and files written before it stay on disk.
bool ModelGenerator::generateAll(const std::string& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(dir) / "props", ec);
    if (ec) return error = dir + ": " + ec.message(), false;
    for (const std::string& p : PropLibrary::names())
        if (!writeProp(p, dir + "/props/" + p + ".glb", error)) return false;
    return true;
}

}  // namespace modelgen
