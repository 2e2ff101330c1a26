// Meshes, textures and render components from files: the game's own models, scene files, and
// broken input that must fail with a message instead of crashing.

#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/animation/AnimationTypes.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/FramePlanner.h"
#include "platform/render/GltfMeshLoader.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/TrailRenderer.h"

namespace yk::test {
namespace {

const std::string kSource = YK_SOURCE_DIR;

class AssetLoadingTest : public ::testing::Test {
protected:
    std::string dir = ::testing::TempDir() + "/render-assets-" + std::to_string(::getpid());
    Engine engine{{.headless = true, .dataDir = dir, .saveDir = dir + "/save"}};

    void SetUp() override {
        std::filesystem::create_directories(dir + "/scenes");
        setUpAnimation(engine);
        setUpRender(engine, false);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void write(const std::string& relative, const std::string& text) {
        std::ofstream(dir + "/" + relative, std::ios::binary) << text;
    }
};

TEST_F(AssetLoadingTest, GameModelsLoadAsStaticMeshes) {
    for (const char* name : {"props/sword.glb", "props/treasure_chest.glb", "ninja.glb"}) {
        std::string error;
        auto mesh = GltfMeshLoader::load(kSource + "/assets/models/" + name, error);
        ASSERT_TRUE(mesh) << name << ": " << error;
        EXPECT_GE(mesh->indices.size(), 3u) << name;
        EXPECT_EQ(mesh->indices.size() % 3, 0u) << name;
        const Vec3 size = mesh->bounds().max - mesh->bounds().min;
        EXPECT_GT(size.x + size.y + size.z, 0.05f) << name;
        for (uint32_t i : mesh->indices) ASSERT_LT(i, mesh->vertices.size()) << name;
    }
}

TEST_F(AssetLoadingTest, BrokenFilesFailWithAReason) {
    write("empty.glb", "");
    write("garbage.glb", std::string(64, '\x7f'));
    write("notjson.gltf", "{ this is not json");
    write("noimage.png", "PNG? no");
    for (const char* name : {"empty.glb", "garbage.glb", "notjson.gltf", "missing.glb"}) {
        std::string error;
        EXPECT_FALSE(GltfMeshLoader::load(dir + "/" + name, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    for (const char* name : {"noimage.png", "missing.png"}) {
        std::string error;
        EXPECT_FALSE(Texture::load(dir + "/" + name, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

TEST_F(AssetLoadingTest, PngTextureKeepsItsPixelsTopRowFirst) {
    const uint8_t pixels[2 * 2 * 4] = {255, 0, 0,   255, 0,   255, 0,   255,  // top: red, green
                                       0,   0, 255, 255, 255, 255, 255, 128};
    const std::string path = dir + "/tiny.png";
    ASSERT_TRUE(stbi_write_png(path.c_str(), 2, 2, 4, pixels, 8));
    std::string error;
    auto t = Texture::load(path, error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->width(), 2);
    EXPECT_EQ(t->height(), 2);
    EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + 16), t->pixels());

    const uint32_t before = t->revision();
    t->setPixels(1, 1, {1, 2, 3, 4});
    EXPECT_NE(t->revision(), before);
    EXPECT_EQ(t->width(), 1);
    t->setPixels(2, 1, {9});  // too few bytes: filled up rather than read past
    EXPECT_EQ(t->pixels().size(), 8u);
}

TEST_F(AssetLoadingTest, SceneFileSetsRenderComponents) {
    write("scenes/Yard.json", R"({ "objects": [
      { "name": "Cam", "components": [ { "type": "Camera", "fieldOfView": 70, "isMain": true,
                                          "targetWidth": 256, "targetHeight": 128 } ] },
      { "name": "Sky", "components": [ { "type": "Environment", "fog": false,
                                          "skyTop": [0.1, 0.2, 0.3] } ] },
      { "name": "Crate", "components": [ { "type": "MeshRenderer", "primitive": "Box",
          "castShadows": false, "material": { "color": "#ff8000", "specular": 0.3 } } ] },
      { "name": "Sword", "components": [
          { "type": "MeshRenderer", "mesh": ")" +
                                  kSource + R"(/assets/models/props/sword.glb" },
          { "type": "TrailRenderer", "time": 0.3, "enabled": false } ] },
      { "name": "Blood", "components": [ { "type": "ParticleSystem", "burst": 20, "loop": false,
          "startColor": [0.6, 0, 0, 1] } ] }
    ] })");
    std::string error;
    ASSERT_TRUE(engine.scenes().loadNow("Yard", error)) << error;

    auto* cam = engine.find("Cam")->getComponent<Camera>();
    EXPECT_FLOAT_EQ(cam->fieldOfView, 70);
    EXPECT_TRUE(cam->rendersToTexture());
    EXPECT_EQ(cam->targetTexture()->width(), 256);
    EXPECT_FALSE(engine.find("Sky")->getComponent<Environment>()->fog);
    auto* crate = engine.find("Crate")->getComponent<MeshRenderer>();
    EXPECT_EQ(crate->primitive, PrimitiveShape::Box);
    EXPECT_FALSE(crate->castShadows);
    EXPECT_NEAR(crate->material.color.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(crate->material.specular, 0.3f);
    auto* sword = engine.find("Sword");
    ASSERT_TRUE(sword->getComponent<MeshRenderer>()->mesh);
    EXPECT_FALSE(sword->getComponent<TrailRenderer>()->enabled());
    EXPECT_FLOAT_EQ(sword->getComponent<TrailRenderer>()->time, 0.3f);
    auto* blood = engine.find("Blood")->getComponent<ParticleSystem>();
    EXPECT_EQ(blood->particles().size(), 20u);
    EXPECT_FLOAT_EQ(blood->startColor.r, 0.6f);
}

TEST_F(AssetLoadingTest, BadValuesRejectTheSceneWithTheirName) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"type": "MeshRenderer", "primitive": "Cube"})", "Cube"},
        {R"({"type": "MeshRenderer", "material": {"color": "orange"}})", "colour"},
        {R"({"type": "MeshRenderer", "material": {"color": [1, 0]}})", "colour"},
        {R"({"type": "MeshRenderer", "mesh": "models/none.glb"})", "none.glb"},
    };
    int n = 0;
    for (auto [component, expected] : cases) {
        const std::string name = "Bad" + std::to_string(n++);
        write("scenes/" + name + ".json",
              std::string(R"({ "objects": [ { "name": "X", "components": [ )") + component +
                  " ] } ] }");
        std::string error;
        EXPECT_FALSE(engine.scenes().loadNow(name, error)) << component;
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
}

TEST_F(AssetLoadingTest, TheNinjaModelIsDrawnThroughItsPose) {
    SceneObject& ninja = engine.persistentScene().createObject("Ninja");
    ninja.setActive(false);
    auto* player = ninja.addComponent<ClipPlayer>();
    std::string error;
    player->model = engine.assets().load<Model>("models/ninja.glb", error);
    if (!player->model)  // the data dir is a temp folder: load it from the source tree
        player->model = engine.assets().load<Model>(kSource + "/assets/models/ninja.glb", error);
    ASSERT_TRUE(player->model) << error;
    auto* skin = ninja.addComponent<SkinnedMeshRenderer>();
    ninja.setActive(true);
    ninja.transform().setPosition(Vec3(0, 0, 5));

    SceneObject& camObject = engine.persistentScene().createObject("Cam");
    auto* cam = camObject.addComponent<Camera>();
    RenderWorld world;
    RenderWorld::join(world.skinned, skin);
    FramePlanner planner;
    FramePlan plan;
    planner.plan(world, *cam, 16.0f / 9.0f, plan);
    ASSERT_FALSE(plan.items.empty());
    size_t skinned = 0;
    for (const DrawItem& d : plan.items) {
        if (d.boneCount == 0) continue;
        ++skinned;
        EXPECT_LE(d.boneCount, SkinnedMeshRenderer::kMaxBones);
        EXPECT_LE(d.paletteOffset + d.boneCount, plan.palettes.size());
    }
    EXPECT_GT(skinned, 0u);
}

}  // namespace
}  // namespace yk::test
