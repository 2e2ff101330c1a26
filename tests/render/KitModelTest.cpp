// The castle kit's models are made in Blender (tools/blender/make-kit.sh), whose files are not
// the same bytes from one run to the next; what the script says of each model
// (assets/models/kit/kit.json: triangles, materials, lights, bounds) is checked instead,
// together with what every kit model must bring the renderer.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTypes.h"

namespace yk::test {
namespace {

using nlohmann::json;

const std::string kAssets = std::string(YK_SOURCE_DIR) + "/assets";

class KitModels : public ::testing::Test {
protected:
    Engine engine{{.headless = true,
                   .dataDir = kAssets,
                   .saveDir = ::testing::TempDir() + "/kit-models-" + std::to_string(::getpid())}};
    json kit;
    std::map<std::string, std::shared_ptr<Mesh>> meshes;

    void SetUp() override {
        setUpRender(engine, false);
        std::ifstream in(kAssets + "/models/kit/kit.json");
        ASSERT_TRUE(in) << "no assets/models/kit/kit.json: run tools/blender/make-kit.sh";
        kit = json::parse(in);
        for (const auto& [name, entry] : kit.items()) {
            std::string error;
            auto mesh = engine.assets().load<Mesh>("models/kit/" + name + ".glb", error);
            ASSERT_TRUE(mesh) << name << ": " << error;
            meshes[name] = mesh;
        }
    }
};

TEST_F(KitModels, EachFileIsWhatTheScriptSaysOfIt) {
    EXPECT_GE(kit.size(), 40u);
    for (const auto& [name, entry] : kit.items()) {
        const Mesh& mesh = *meshes[name];
        EXPECT_EQ(mesh.indices.size(), entry["triangles"].get<size_t>() * 3) << name;
        // The exporter writes one primitive per material: each becomes one part.
        EXPECT_EQ(mesh.parts.size(), entry["materials"].size()) << name;
        EXPECT_EQ(mesh.lights.size(), entry["lights"].get<size_t>()) << name;
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(mesh.bounds().min[a], entry["min"][a].get<float>(), 0.011f) << name;
            EXPECT_NEAR(mesh.bounds().max[a], entry["max"][a].get<float>(), 0.011f) << name;
        }
        for (uint32_t i : mesh.indices) ASSERT_LT(i, mesh.vertices.size()) << name;
    }
}

TEST_F(KitModels, VerticesBringNormalsTangentsAndBakedOcclusion) {
    for (const auto& [name, mesh] : meshes) {
        size_t bad = 0, shaded = 0;
        for (const MeshVertex& v : mesh->vertices) {
            const Vec3 t(v.tangent);
            const bool unit = std::fabs(glm::length(v.normal) - 1) < 0.01f &&
                              std::fabs(glm::length(t) - 1) < 0.01f;
            // Not along the normal (the shader squares it up against the normal itself).
            const bool across = std::fabs(glm::dot(t, v.normal)) < 0.99f;
            const bool handed = v.tangent.w == 1.0f || v.tangent.w == -1.0f;
            // Occlusion darkens but never blackens (the script keeps a floor of 0.3).
            const bool occlusion = v.color.r >= 0.29f && v.color.r <= 1.001f &&
                                   v.color.r == v.color.g && v.color.g == v.color.b;
            if (!unit || !across || !handed || !occlusion) ++bad;
            if (v.color.r < 0.9f) ++shaded;
        }
        EXPECT_EQ(bad, 0u) << name;
        // Every piece standing on the ground has some corner its occlusion darkens.
        if (kit[name]["min"][1].get<float>() >= -0.05f && mesh->vertices.size() > 100) {
            EXPECT_GT(shaded, 0u) << name;
        }
    }
}

TEST_F(KitModels, SurfacesShareTheirImagesSoPiecesBatchTogether) {
    std::map<std::string, const Texture*> byPath;
    std::set<uint64_t> looks;
    for (const auto& [name, mesh] : meshes) {
        const auto& materials = kit[name]["materials"];
        const bool hasWater =
            std::find(materials.begin(), materials.end(), "water") != materials.end();
        int water = 0;
        for (const MeshPart& p : mesh->parts) {
            const Material& m = p.material;
            looks.insert(m.sortKey());
            if (m.shading == Shading::Water) ++water;
            if (!m.texture) continue;
            const std::string path = Assets::pathOf(m.texture.get());
            // Loaded by their place in the data folder, once for every model.
            EXPECT_EQ(path.rfind("textures/", 0), 0u) << name << ": " << path;
            auto [it, fresh] = byPath.emplace(path, m.texture.get());
            EXPECT_EQ(it->second, m.texture.get()) << name << ": " << path;
            EXPECT_TRUE(m.normalMap || path == "textures/parchment.png") << name << ": " << path;
        }
        EXPECT_EQ(water, hasWater ? 1 : 0) << name;
    }
    // A surface looks the same in every model that uses it, so there are no more looks than
    // surfaces however many pieces: that is what batches them.
    std::set<std::string> surfaces;
    for (const auto& [name, entry] : kit.items())
        for (const auto& m : entry["materials"]) surfaces.insert(m.get<std::string>());
    EXPECT_LE(looks.size(), surfaces.size());
}

}  // namespace
}  // namespace yk::test
