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
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PointLight.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/TrailRenderer.h"

namespace yk::test {
namespace {

// The game's own models are read from the source tree, because the engine's data folder here is a
// temporary one.
const std::string kSource = YK_SOURCE_DIR;

// Gives each test a headless engine whose data folder is a temporary one that the test fills
// itself. The folder is named by process id, so test processes running side by side do not share
// files, and it is removed after each test so that nothing carries over to the next.
class AssetLoadingTest : public ::testing::Test {
protected:
    // Must stay declared before engine: members are initialised in order of declaration, and the
    // engine's options are built from this path.
    std::string dir = ::testing::TempDir() + "/render-assets-" + std::to_string(::getpid());
    Engine engine{{.headless = true, .dataDir = dir, .saveDir = dir + "/save"}};

    void SetUp() override {
        std::filesystem::create_directories(dir + "/scenes");
        setUpAnimation(engine);
        setUpRender(engine, false);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The folder must exist already, since an ofstream creates none and its failure would go
    // unnoticed here. Binary mode keeps the bytes as given.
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
        // The indices form a triangle list, three to a triangle.
        EXPECT_EQ(mesh->indices.size() % 3, 0u) << name;
        const Vec3 size = mesh->bounds().max - mesh->bounds().min;
        // Catches a mesh whose points have all collapsed into one place, which would pass the
        // index checks.
        EXPECT_GT(size.x + size.y + size.z, 0.05f) << name;
        // An index past the vertices would read outside the buffer when drawn. ASSERT stops at the
        // first one instead of reporting thousands.
        for (uint32_t i : mesh->indices) ASSERT_LT(i, mesh->vertices.size()) << name;
    }
}

TEST_F(AssetLoadingTest, BrokenFilesFailWithAReason) {
    write("empty.glb", "");
    // 64 bytes are enough to hold a glb header, so this is turned down for its content and not for
    // its length.
    write("garbage.glb", std::string(64, '\x7f'));
    write("notjson.gltf", "{ this is not json");
    write("noimage.png", "PNG? no");
    // missing.glb is not written above, so it stands for a path with no file. The error string is
    // new for each name, so an earlier message cannot satisfy a later check.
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
    // The last pixel is white with alpha 128. Its colour must come back as 255, which would not
    // happen if loading multiplied colour by alpha.
    const uint8_t pixels[2 * 2 * 4] = {255, 0, 0,   255, 0,   255, 0,   255,  // top: red, green
                                       0,   0, 255, 255, 255, 255, 255, 128};
    const std::string path = dir + "/tiny.png";
    // The last argument is the row stride: 2 pixels of 4 bytes make 8.
    ASSERT_TRUE(stbi_write_png(path.c_str(), 2, 2, 4, pixels, 8));
    std::string error;
    auto t = Texture::load(path, error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->width(), 2);
    EXPECT_EQ(t->height(), 2);
    EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + 16), t->pixels());

    // The revision has to change with the pixels, since the texture object itself stays the same
    // and gives no other sign of new content.
    const uint32_t before = t->revision();
    t->setPixels(1, 1, {1, 2, 3, 4});
    EXPECT_NE(t->revision(), before);
    EXPECT_EQ(t->width(), 1);
    t->setPixels(2, 1, {9});  // too few bytes: filled up rather than read past
    // 2 x 1 pixels of 4 bytes each, although a single byte was given.
    EXPECT_EQ(t->pixels().size(), 8u);
}

// A quad in two primitives (two materials) with tangents, vertex colours and a light, written
// as a .gltf with its .bin beside it and its image one folder up, inside the data folder.
struct QuadFile {
    // Lays out the .bin by hand, so the offsets noted beside each block must match the bufferViews
    // below. For example, four positions of three 4-byte floats take 48 bytes, so the normals
    // start at 48. The indices start at 224 and the file ends at 236. Changing one block moves all
    // that follow it.
    static void write(const std::string& dir) {
        std::filesystem::create_directories(dir + "/models");
        std::filesystem::create_directories(dir + "/textures");
        const uint8_t grey[4] = {128, 128, 128, 255};
        stbi_write_png((dir + "/textures/grey.png").c_str(), 1, 1, 4, grey, 4);
        std::string bin;
        // Appends the floats' bytes as the machine holds them; glTF expects little-endian.
        auto floats = [&bin](std::initializer_list<float> v) {
            bin.append(reinterpret_cast<const char*>(std::data(v)), v.size() * sizeof(float));
        };
        floats({0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1});              // positions   0
        floats({0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0});              // normals    48
        floats({0, 0, 1, 0, 1, 1, 0, 1});                          // uvs        96
        floats({1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1});  // tangents  128
        // Only the second vertex is dark: 16384 / 65535 is about 0.25 once normalized.
        const uint16_t colors[16] = {65535, 65535, 65535, 65535, 16384, 16384, 16384, 65535,
                                     65535, 65535, 65535, 65535, 65535, 65535, 65535, 65535};
        bin.append(reinterpret_cast<const char*>(colors), sizeof(colors));  // colours 192
        // Two triangles, one for each primitive: the first three indices are read from offset 224,
        // the other three from 230.
        const uint16_t indices[6] = {0, 2, 1, 0, 3, 2};
        bin.append(reinterpret_cast<const char*>(indices), sizeof(indices));  // indices 224
        std::ofstream(dir + "/models/quad.bin", std::ios::binary) << bin;
        // 0.2140 is the linear value of sRGB 0.5, which the tests look for after loading. "stone"
        // names no alphaMode, so glTF takes it as opaque in spite of its alpha of 0.5, while
        // "water" blends. Both primitives use the same vertex accessors and differ only in indices
        // and material.
        std::ofstream(dir + "/models/quad.gltf") << R"({
  "asset": {"version": "2.0"}, "scene": 0,
  "scenes": [{"nodes": [0, 1]}],
  "extensionsUsed": ["KHR_lights_punctual"],
  "extensions": {"KHR_lights_punctual": {"lights": [
      {"type": "point", "color": [1.0, 0.2140, 0.0], "intensity": 1.5, "range": 4}]}},
  "nodes": [{"mesh": 0},
            {"translation": [2, 1, 0], "extensions": {"KHR_lights_punctual": {"light": 0}}}],
  "buffers": [{"uri": "quad.bin", "byteLength": 236}],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 48},
                  {"buffer": 0, "byteOffset": 48, "byteLength": 48},
                  {"buffer": 0, "byteOffset": 96, "byteLength": 32},
                  {"buffer": 0, "byteOffset": 128, "byteLength": 64},
                  {"buffer": 0, "byteOffset": 192, "byteLength": 32},
                  {"buffer": 0, "byteOffset": 224, "byteLength": 6},
                  {"buffer": 0, "byteOffset": 230, "byteLength": 6}],
  "accessors": [
      {"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3",
       "min": [0, 0, 0], "max": [1, 0, 1]},
      {"bufferView": 1, "componentType": 5126, "count": 4, "type": "VEC3"},
      {"bufferView": 2, "componentType": 5126, "count": 4, "type": "VEC2"},
      {"bufferView": 3, "componentType": 5126, "count": 4, "type": "VEC4"},
      {"bufferView": 4, "componentType": 5123, "normalized": true, "count": 4, "type": "VEC4"},
      {"bufferView": 5, "componentType": 5123, "count": 3, "type": "SCALAR"},
      {"bufferView": 6, "componentType": 5123, "count": 3, "type": "SCALAR"}],
  "images": [{"uri": "../textures/grey.png"}],
  "textures": [{"source": 0}],
  "materials": [
      {"name": "stone", "pbrMetallicRoughness": {"baseColorFactor": [0.2140, 0.2140, 0.2140, 0.5],
                                                 "baseColorTexture": {"index": 0},
                                                 "roughnessFactor": 1.0},
       "normalTexture": {"index": 0, "scale": 0.5}, "emissiveFactor": [0, 0, 0]},
      {"name": "water", "alphaMode": "BLEND", "extras": {"shader": "water"},
       "pbrMetallicRoughness": {"baseColorFactor": [1, 1, 1, 0.5], "roughnessFactor": 0.0},
       "emissiveFactor": [1.0, 0.2140, 0.0]}],
  "meshes": [{"primitives": [
      {"attributes": {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2, "TANGENT": 3, "COLOR_0": 4},
       "indices": 5, "material": 0},
      {"attributes": {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2, "TANGENT": 3, "COLOR_0": 4},
       "indices": 6, "material": 1}]}]
})";
    }
};

TEST_F(AssetLoadingTest, GltfMaterialsBecomeTheMeshsParts) {
    QuadFile::write(dir);
    std::string error;
    auto mesh = engine.assets().load<Mesh>("models/quad.gltf", error);
    ASSERT_TRUE(mesh) << error;
    ASSERT_EQ(mesh->parts.size(), 2u);
    // Both primitives end up in one index buffer, one after the other: part 0 covers indices 0 to
    // 2 and part 1 covers 3 to 5. A part drawn with the wrong range would show the other's
    // material.
    EXPECT_EQ(mesh->parts[0].firstIndex, 0u);
    EXPECT_EQ(mesh->parts[0].indexCount, 3u);
    EXPECT_EQ(mesh->parts[1].firstIndex, 3u);
    EXPECT_EQ(mesh->parts[1].indexCount, 3u);

    // glTF factors are linear; the material keeps colours as an artist picks them (sRGB).
    const Material& stone = mesh->parts[0].material;
    EXPECT_NEAR(stone.color.r, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(stone.color.a, 1.0f);  // opaque: the factor's alpha does not count
    EXPECT_EQ(stone.shading, Shading::Lit);
    EXPECT_FLOAT_EQ(stone.normalScale, 0.5f);
    ASSERT_TRUE(stone.texture);
    // Colour and normal map name the same image, so both must hold the same texture object and not
    // two copies.
    EXPECT_EQ(stone.texture, stone.normalMap);
    // The image inside the data folder is the one every other user of the path shares.
    EXPECT_EQ(stone.texture, engine.assets().load<Texture>("textures/grey.png", error));
    const Material& water = mesh->parts[1].material;
    // The shading comes from "extras" in the file, and transparency from its BLEND mode, which
    // also makes the factor's alpha count.
    EXPECT_EQ(water.shading, Shading::Water);
    EXPECT_TRUE(water.transparent());
    EXPECT_FLOAT_EQ(water.color.a, 0.5f);
    // Emission is converted like the base colour: linear 0.2140 becomes 0.5.
    EXPECT_NEAR(water.emission.g, 0.5f, 0.01f);
    EXPECT_GT(water.specular, stone.specular);  // smooth shines more than rough

    // glTF's x is mirrored into the game's: positions, tangents, the basis' handedness.
    ASSERT_EQ(mesh->vertices.size(), 8u);  // each primitive brings its own copy
    EXPECT_FLOAT_EQ(mesh->vertices[1].position.x, -1.0f);
    EXPECT_FLOAT_EQ(mesh->vertices[1].tangent.x, -1.0f);
    // Mirroring one axis turns the basis over, so w must change sign along with the tangent's x.
    // Here the normal is (0, 1, 0): in the file cross(normal, tangent) * w is (0, 0, -1), and with
    // the tangent (-1, 0, 0) only a w of -1 gives (0, 0, -1) again. Without the flip, normal maps
    // would be lit the wrong way along v.
    EXPECT_FLOAT_EQ(mesh->vertices[1].tangent.w, -1.0f);
    // Vertex colours are taken over as they are: 0.25 stays 0.25, with no change to sRGB as for
    // the material factors.
    EXPECT_NEAR(mesh->vertices[1].color.r, 0.25f, 0.001f);
    EXPECT_FLOAT_EQ(mesh->vertices[0].color.r, 1.0f);

    ASSERT_EQ(mesh->lights.size(), 1u);
    // The light's place is its node's translation (2, 1, 0), with x mirrored like the vertices.
    EXPECT_EQ(mesh->lights[0].position, Vec3(-2, 1, 0));
    EXPECT_FLOAT_EQ(mesh->lights[0].range, 4.0f);
    EXPECT_FLOAT_EQ(mesh->lights[0].intensity, 1.5f);
    EXPECT_NEAR(mesh->lights[0].color.g, 0.5f, 0.01f);
}

TEST_F(AssetLoadingTest, MeshWithoutTangentsGetsThemFromItsTextureCoordinates) {
    // The plane's u runs along +x and its v along +z: the image's top lies toward -z.
    for (const std::shared_ptr<Mesh>& mesh : {Mesh::plane(), Mesh::box()}) {
        for (const MeshVertex& v : mesh->vertices) {
            const Vec3 t(v.tangent);
            // Holds for each vertex of both shapes: the tangent has unit length, lies in the
            // surface, and w is a pure sign. Anything else would skew or scale the basis used for
            // normal maps.
            EXPECT_NEAR(glm::length(t), 1.0f, 1e-4f);
            EXPECT_NEAR(glm::dot(t, v.normal), 0.0f, 1e-4f);
            EXPECT_TRUE(v.tangent.w == 1.0f || v.tangent.w == -1.0f);
        }
    }
    const auto plane = Mesh::plane();
    const MeshVertex& corner = plane->vertices[0];
    EXPECT_EQ(Vec3(corner.tangent), Vec3(1, 0, 0));
    // Rebuilds the third axis of the basis from the other two. For an upward normal and a tangent
    // along +x the cross product is (0, 0, -1), so w has to be 1 for it to point to the image's
    // top.
    const Vec3 towardTop = glm::cross(corner.normal, Vec3(corner.tangent)) * corner.tangent.w;
    EXPECT_NEAR(towardTop.z, -1.0f, 1e-5f);
}

TEST_F(AssetLoadingTest, SceneFileSetsRenderComponents) {
    // The raw string is broken off once to put in the sword's full path, since the model lies
    // outside the temporary data folder.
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
          "startColor": [0.6, 0, 0, 1] } ] },
      { "name": "Moat", "components": [ { "type": "MeshRenderer", "primitive": "Plane",
          "material": { "shading": "Water", "worldUv": 6, "tiling": [2, 3],
                        "emission": [0.1, 0.2, 0.3], "normalScale": 0.5 } } ] },
      { "name": "Torch", "components": [ { "type": "PointLight", "range": 7, "intensity": 2,
          "color": [1, 0.5, 0.2] } ] }
    ] })");
    std::string error;
    ASSERT_TRUE(engine.scenes().loadNow("Yard", error)) << error;

    auto* cam = engine.find("Cam")->getComponent<Camera>();
    EXPECT_FLOAT_EQ(cam->fieldOfView, 70);
    // The scene sets only a target width and height; those alone make the camera draw into a
    // texture.
    EXPECT_TRUE(cam->rendersToTexture());
    EXPECT_EQ(cam->targetTexture()->width(), 256);
    EXPECT_FALSE(engine.find("Sky")->getComponent<Environment>()->fog);
    auto* crate = engine.find("Crate")->getComponent<MeshRenderer>();
    EXPECT_EQ(crate->primitive, PrimitiveShape::Box);
    EXPECT_FALSE(crate->castShadows);
    // Hex 80 is 128, so green is 128 / 255, about 0.502. Colours in scene files are kept as
    // written, unlike the linear factors of a glTF file.
    EXPECT_NEAR(crate->material.color.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(crate->material.specular, 0.3f);
    auto* sword = engine.find("Sword");
    ASSERT_TRUE(sword->getComponent<MeshRenderer>()->mesh);
    // "enabled" belongs to the component and "time" is the trail's own field; both are read from
    // the same object.
    EXPECT_FALSE(sword->getComponent<TrailRenderer>()->enabled());
    EXPECT_FLOAT_EQ(sword->getComponent<TrailRenderer>()->time, 0.3f);
    auto* blood = engine.find("Blood")->getComponent<ParticleSystem>();
    // The burst is there as soon as the scene has loaded, before a single frame has run.
    EXPECT_EQ(blood->particles().size(), 20u);
    EXPECT_FLOAT_EQ(blood->startColor.r, 0.6f);
    const Material& moat = engine.find("Moat")->getComponent<MeshRenderer>()->material;
    EXPECT_EQ(moat.shading, Shading::Water);
    EXPECT_FLOAT_EQ(moat.worldUv, 6);
    EXPECT_EQ(moat.tiling, Vec2(2, 3));
    EXPECT_FLOAT_EQ(moat.emission.b, 0.3f);
    EXPECT_FLOAT_EQ(moat.normalScale, 0.5f);
    auto* torch = engine.find("Torch")->getComponent<PointLight>();
    EXPECT_FLOAT_EQ(torch->range, 7);
    EXPECT_FLOAT_EQ(torch->intensity, 2);
    EXPECT_FLOAT_EQ(torch->color.g, 0.5f);
}

// Each case pairs one broken component with a word its error must contain, so that whoever edits
// the scene can find the bad value. One bad component is enough to refuse the whole scene.
TEST_F(AssetLoadingTest, BadValuesRejectTheSceneWithTheirName) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"type": "MeshRenderer", "primitive": "Cube"})", "Cube"},
        {R"({"type": "MeshRenderer", "material": {"color": "orange"}})", "colour"},
        {R"({"type": "MeshRenderer", "material": {"color": [1, 0]}})", "colour"},
        {R"({"type": "MeshRenderer", "mesh": "models/none.glb"})", "none.glb"},
        {R"({"type": "MeshRenderer", "material": {"shading": "Lava"}})", "Lava"},
    };
    int n = 0;
    for (auto [component, expected] : cases) {
        // Each case gets a scene name of its own, Bad0, Bad1 and so on, so none can be answered by
        // a scene loaded earlier.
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
    // The object stays inactive until the player has its model and the skin is added, so neither
    // component starts up half set.
    ninja.setActive(false);
    auto* player = ninja.addComponent<ClipPlayer>();
    std::string error;
    player->model = engine.assets().load<Model>("models/ninja.glb", error);
    if (!player->model)  // the data dir is a temp folder: load it from the source tree
        player->model = engine.assets().load<Model>(kSource + "/assets/models/ninja.glb", error);
    ASSERT_TRUE(player->model) << error;
    auto* skin = ninja.addComponent<SkinnedMeshRenderer>();
    ninja.setActive(true);
    // The camera below is left where it is created, so the ninja is moved away from it and into
    // its view. Out of view there might be nothing to plan.
    ninja.transform().setPosition(Vec3(0, 0, 5));

    SceneObject& camObject = engine.persistentScene().createObject("Cam");
    auto* cam = camObject.addComponent<Camera>();
    // A render world of the test's own, joined by hand, holds just this one skin, so the draw
    // items counted below can come from nothing else.
    RenderWorld world;
    RenderWorld::join(world.skinned, skin);
    FramePlanner planner;
    FramePlan plan;
    planner.plan(world, *cam, 16.0f / 9.0f, plan);
    ASSERT_FALSE(plan.items.empty());
    size_t skinned = 0;
    for (const DrawItem& d : plan.items) {
        // Items without bones are not drawn through a pose and have no palette to check.
        if (d.boneCount == 0) continue;
        ++skinned;
        EXPECT_LE(d.boneCount, SkinnedMeshRenderer::kMaxBones);
        // An item's matrices are the boneCount entries from paletteOffset on. The whole stretch
        // must lie inside the plan's shared palette list: with offset 40 and 20 bones, the list
        // needs at least 60 entries.
        EXPECT_LE(d.paletteOffset + d.boneCount, plan.palettes.size());
    }
    // Without this the loop could skip each item and the test would pass having checked no
    // palette.
    EXPECT_GT(skinned, 0u);
}

}  // namespace
}  // namespace yk::test
