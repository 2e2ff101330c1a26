// The renderer's CPU half: culling, material batches, shadow casters, skinning palettes and
// the main camera, without a window.

#include <gtest/gtest.h>

#include <set>

#include "RenderTestScene.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/FramePlanner.h"
#include "platform/render/Frustum.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelMeshes.h"
#include "platform/render/PointLight.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace yk::test {
namespace {

// A camera at the origin looking along +Z; the world is filled by hand (no renderer module).
class FramePlannerTest : public ::testing::Test {
protected:
    Engine engine{{.headless = true, .saveDir = ::testing::TempDir() + "/render-plan"}};
    RenderWorld world;
    FramePlanner planner;
    FramePlan plan;
    Camera* camera = nullptr;

    FramePlannerTest() {
        SceneObject& o = engine.persistentScene().createObject("Camera");
        camera = o.addComponent<Camera>();
        camera->fieldOfView = 60;
        camera->farClipPlane = 100;
    }

    MeshRenderer& box(const Vec3& position, Color color = {1, 1, 1, 1}) {
        SceneObject& o = engine.persistentScene().createObject("Box");
        o.transform().setPosition(position);
        auto* r = o.addComponent<MeshRenderer>();
        r->primitive = PrimitiveShape::Box;
        r->material.color = color;
        RenderWorld::join(world.meshes, r);
        return *r;
    }
    void planFrame() { planner.plan(world, *camera, 16.0f / 9.0f, plan); }
};

TEST_F(FramePlannerTest, KeepsWhatTheCameraSeesAndCullsTheRest) {
    struct Case {
        Vec3 position;
        bool visible;
    };
    const Case cases[] = {
        {{0, 0, 10}, true},    {{0, 0, -10}, false},   // ahead, behind
        {{30, 0, 10}, false},  {{-30, 0, 10}, false},  // far to the sides
        {{0, 0, 150}, false},                          // past the far plane
        {{0, 0, 0.6f}, true},                          // straddling the near plane
        {{9.5f, 0, 10}, true},                         // its corner pokes into view
    };
    for (const Case& c : cases) {
        world.meshes.clear();
        box(c.position);
        planFrame();
        EXPECT_EQ(plan.items.size(), c.visible ? 1u : 0u)
            << c.position.x << "," << c.position.y << "," << c.position.z;
        EXPECT_EQ(plan.culled, c.visible ? 0u : 1u);
    }
}

TEST_F(FramePlannerTest, GroupsDrawsByMaterialIntoOneBatchEach) {
    const Color colors[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    for (int i = 0; i < 30; ++i) box(Vec3(float(i % 5) - 2, float(i / 5) - 3, 20), colors[i % 3]);
    box(Vec3(0, 0, -20), colors[0]);  // culled: not in any batch
    planFrame();
    ASSERT_EQ(plan.items.size(), 30u);
    ASSERT_EQ(plan.batches.size(), 3u);
    uint32_t next = 0;
    std::set<std::tuple<float, float, float>> seen;
    for (const DrawBatch& b : plan.batches) {
        EXPECT_EQ(b.first, next);
        EXPECT_EQ(b.count, 10u);
        for (uint32_t i = b.first; i < b.first + b.count; ++i)
            EXPECT_EQ(*plan.items[i].material, *b.material);
        seen.insert({b.material->color.r, b.material->color.g, b.material->color.b});
        next += b.count;
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(next, plan.items.size());
}

TEST_F(FramePlannerTest, SeeThroughMaterialsComeAfterOpaqueOnes) {
    const Color glass{0.5f, 0.8f, 1, 0.4f}, stone{0.5f, 0.5f, 0.5f, 1}, wood{0.6f, 0.4f, 0.2f, 1};
    for (int i = 0; i < 12; ++i)
        box(Vec3(float(i % 4) - 2, float(i / 4) - 1, 15), i % 3 == 0   ? glass
                                                          : i % 3 == 1 ? stone
                                                                       : wood);
    planFrame();
    ASSERT_EQ(plan.batches.size(), 3u);
    EXPECT_FALSE(plan.batches[0].material->transparent());
    EXPECT_FALSE(plan.batches[1].material->transparent());
    EXPECT_TRUE(plan.batches[2].material->transparent());
}

TEST_F(FramePlannerTest, ShadowCastersIncludeUnseenObjectsInTheSunsReach) {
    SceneObject& sunObject = engine.persistentScene().createObject("Sun");
    sunObject.transform().setEulerAngles(Vec3(60, 0, 0));
    auto* sun = sunObject.addComponent<DirectionalLight>();
    sun->shadowDistance = 40;
    RenderWorld::join(world.lights, sun);

    box(Vec3(0, 0, 10));                      // seen, casts
    box(Vec3(0, 0, -1.5f));                   // behind the camera, still casts onto the view
    box(Vec3(0, 0, 10)).castShadows = false;  // seen, casts nothing
    box(Vec3(500, 0, 500));                   // far away: neither
    planFrame();
    EXPECT_TRUE(plan.hasShadows);
    EXPECT_EQ(plan.items.size(), 2u);
    EXPECT_EQ(plan.shadowCasters.size(), 2u);
    for (const DrawItem& d : plan.shadowCasters) EXPECT_TRUE(d.castShadows);

    sun->shadows = false;
    planFrame();
    EXPECT_FALSE(plan.hasShadows);
    EXPECT_TRUE(plan.shadowCasters.empty());
}

// A box whose six faces are three parts: stone, water (see-through), stone again.
std::shared_ptr<Mesh> threePartBox() {
    auto mesh = Mesh::box();
    Material stone, water;
    stone.color = {0.5f, 0.5f, 0.5f, 1};
    water.shading = Shading::Water;
    mesh->parts = {{0, 12, stone}, {12, 12, water}, {24, 12, stone}};
    return mesh;
}

TEST_F(FramePlannerTest, FileMaterialsDrawAsPartsTintedByTheRenderer) {
    SceneObject& sunObject = engine.persistentScene().createObject("Sun");
    sunObject.transform().setEulerAngles(Vec3(60, 0, 0));
    RenderWorld::join(world.lights, sunObject.addComponent<DirectionalLight>());
    MeshRenderer& r = box(Vec3(0, 0, 10));
    r.mesh = threePartBox();
    planFrame();
    ASSERT_EQ(plan.items.size(), 3u);
    // The two stone parts batch together, the water comes last.
    ASSERT_EQ(plan.batches.size(), 2u);
    EXPECT_EQ(plan.batches[0].count, 2u);
    EXPECT_EQ(plan.items[2].material->shading, Shading::Water);
    EXPECT_EQ(plan.items[2].firstIndex, 12u);
    EXPECT_EQ(plan.items[2].indexCount, 12u);
    EXPECT_FLOAT_EQ(plan.items[0].material->color.r, 0.5f);  // a white renderer: as the file says
    // Into the shadow map: the two stone runs, not the water between them.
    ASSERT_EQ(plan.shadowCasters.size(), 2u);
    EXPECT_EQ(plan.shadowCasters[0].firstIndex, 0u);
    EXPECT_EQ(plan.shadowCasters[0].indexCount, 12u);
    EXPECT_EQ(plan.shadowCasters[1].firstIndex, 24u);

    r.material.color = {0.5f, 1, 1, 1};
    planFrame();
    EXPECT_FLOAT_EQ(plan.items[0].material->color.r, 0.25f);  // tinted
    EXPECT_FLOAT_EQ(plan.items[0].material->color.g, 0.5f);
    r.material.texture = Texture::solid(1, 2, 3, 4);
    planFrame();
    for (const DrawItem& d : plan.items) EXPECT_EQ(d.material->texture, r.material.texture);
}

TEST_F(FramePlannerTest, EachItemGetsTheNearestLightsThatReachIt) {
    MeshRenderer& near = box(Vec3(0, 0, 10));
    MeshRenderer& far = box(Vec3(6, 0, 10));
    auto lamp = [&](Vec3 at, float range) {
        SceneObject& o = engine.persistentScene().createObject("Lamp");
        o.transform().setPosition(at);
        auto* l = o.addComponent<PointLight>();
        l->range = range;
        RenderWorld::join(world.pointLights, l);
        return l;
    };
    lamp(Vec3(0, 3, 10), 5);   // 2.5 m above the near box's top
    lamp(Vec3(0, 0, 12), 3);   // 1.5 m behind it
    lamp(Vec3(6, 0, 14), 2);   // 3.5 m from the far box: out of its reach
    lamp(Vec3(0, 0, -20), 1);  // behind the camera: lights nothing it sees
    planFrame();
    ASSERT_EQ(plan.pointLights.size(), 3u);
    auto itemOf = [&](const MeshRenderer& r) -> const DrawItem& {
        for (const DrawItem& d : plan.items)
            if (Vec3(d.model[3]) == r.transform().position()) return d;
        ADD_FAILURE() << "no item";
        return plan.items.front();
    };
    const DrawItem& a = itemOf(near);
    ASSERT_EQ(a.lightCount, 2u);
    EXPECT_EQ(plan.pointLights[a.lights[0]].position, Vec3(0, 0, 12));  // the nearer first
    EXPECT_EQ(plan.pointLights[a.lights[1]].position, Vec3(0, 3, 10));
    EXPECT_EQ(itemOf(far).lightCount, 0u);

    // No more than four, however many reach.
    for (int i = 0; i < 6; ++i) lamp(Vec3(0.1f * float(i), 1, 9), 10);
    planFrame();
    EXPECT_EQ(itemOf(near).lightCount, DrawItem::kMaxLights);
}

TEST_F(FramePlannerTest, AMeshsOwnLightsShineFromWhereItStands) {
    MeshRenderer& torch = box(Vec3(2, 0, 10));
    torch.mesh = Mesh::box();
    torch.mesh->lights.push_back({Vec3(0, 0.5f, 0), Color{1, 1, 1, 1}, 2, 3});
    torch.transform().setLocalScale(Vec3(2));
    planFrame();
    ASSERT_EQ(plan.pointLights.size(), 1u);
    EXPECT_EQ(plan.pointLights[0].position, Vec3(2, 1, 10));
    EXPECT_FLOAT_EQ(plan.pointLights[0].range, 6);    // scaled with the mesh
    EXPECT_FLOAT_EQ(plan.pointLights[0].color.r, 2);  // linear, times the intensity
}

TEST_F(FramePlannerTest, SkinnedCharacterDrawsThroughItsPosePalette) {
    setUpAnimation(engine);
    SceneObject& figure = engine.persistentScene().createObject("Figure");
    figure.setActive(false);
    figure.transform().setPosition(Vec3(1, 0, 8));
    auto* player = figure.addComponent<ClipPlayer>();
    player->model = makeWavingFigure();
    player->defaultClip = "Wave";
    auto* skin = figure.addComponent<SkinnedMeshRenderer>();
    figure.setActive(true);
    RenderWorld::join(world.skinned, skin);
    engine.runFrame(1.0 / 60.0);  // the clip poses the figure

    planFrame();
    ASSERT_EQ(plan.items.size(), 1u);
    const DrawItem& item = plan.items[0];
    ASSERT_EQ(item.boneCount, 3u);
    ASSERT_EQ(plan.palettes.size(), 3u);
    // Palette = character world × model-space bone × inverse bind: the hand end of the raised
    // arm (bind y 0.75, 0.75 below the shoulder) lands 0.75 above the shoulder.
    const Mat4& arm = plan.palettes[item.paletteOffset + 2];
    const Vec3 hand = Vec3(arm * Vec4(0.45f, 0.75f, 0, 1));
    EXPECT_NEAR(hand.x, 1.45f, 1e-4f);
    EXPECT_NEAR(hand.y, 2.25f, 1e-4f);
    EXPECT_NEAR(hand.z, 8.0f, 1e-4f);
    // The hips have no track: they stay where the bind pose has them.
    const Vec3 hip = Vec3(plan.palettes[item.paletteOffset] * Vec4(0, 0.9f, 0, 1));
    EXPECT_NEAR(glm::distance(hip, Vec3(1, 0.9f, 8)), 0, 1e-4f);

    // A bone object turned after the animation (a ragdoll, a dive's tilt) is drawn turned: the
    // hips tipped a quarter turn forward carry the raised hand ahead of the figure.
    Transform* hips = player->pose().bone(0);
    ASSERT_NE(hips, nullptr);
    const Vec3 hipsAt = hips->position();
    hips->setRotation(glm::angleAxis(glm::half_pi<float>(), Vec3(1, 0, 0)) * hips->rotation());
    planFrame();
    const Vec3 tipped =
        Vec3(plan.palettes[plan.items[0].paletteOffset + 2] * Vec4(0.45f, 0.75f, 0, 1));
    EXPECT_NEAR(tipped.y, hipsAt.y, 0.05f);
    EXPECT_NEAR(tipped.z, hipsAt.z + (2.25f - hipsAt.y), 0.05f);

    skin->material.color = kCharacterColor;
    planFrame();
    EXPECT_EQ(plan.items[0].material->color, kCharacterColor);  // white mesh × tint
    ASSERT_EQ(plan.seenSkinned.size(), 1u);

    // Behind the camera: not drawn, and reported unseen (for the animators' culling).
    figure.transform().setPosition(Vec3(1, 0, -8));
    planFrame();
    EXPECT_TRUE(plan.items.empty());
    EXPECT_TRUE(plan.seenSkinned.empty());
}

TEST_F(FramePlannerTest, ModelMeshesAreConvertedOncePerModel) {
    auto model = makeWavingFigure();
    const auto& a = ModelMeshes::of(model);
    const auto& b = ModelMeshes::of(model);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].get(), b[0].get());
    EXPECT_TRUE(a[0]->skinned());
    EXPECT_EQ(a[0]->indices.size(), model->meshes[0].indices.size());

    // Joints past the skeleton are clamped rather than reading past the palette.
    model->meshes[0].joints[0] = {200, 0, 0, 0};
    EXPECT_EQ(ModelMeshes::convert(*model, 0)->joints[0].x, 2.0f);
}

TEST_F(FramePlannerTest, ExplicitBoneObjectsAndHandedMatrices) {
    auto mesh = Mesh::box();
    mesh->joints.assign(mesh->vertices.size(), Vec4(0));
    mesh->weights.assign(mesh->vertices.size(), Vec4(1, 0, 0, 0));
    mesh->inverseBind = {Mat4(1), Mat4(1)};
    SceneObject& o = engine.persistentScene().createObject("Skinned");
    SceneObject& bone = engine.persistentScene().createObject("Bone");
    bone.transform().setPosition(Vec3(0, 0, 5));
    auto* skin = o.addComponent<SkinnedMeshRenderer>();
    skin->mesh = mesh;
    skin->bones = {Ref<SceneObject>(&bone)};  // the second joint has no bone object
    o.transform().setPosition(Vec3(0, 1, 0));

    std::vector<Mat4> palette;
    ASSERT_EQ(skin->computePalette(palette), 2u);
    EXPECT_EQ(Vec3(palette[0][3]), Vec3(0, 0, 5));
    EXPECT_EQ(Vec3(palette[1][3]), Vec3(0, 1, 0));  // at the renderer, not the origin

    palette.clear();
    skin->setBoneMatrices({glm::translate(Mat4(1), Vec3(3, 0, 0))});
    skin->computePalette(palette);
    EXPECT_EQ(Vec3(palette[0][3]), Vec3(3, 0, 0));
}

TEST_F(FramePlannerTest, MainCameraIsFoundWithoutARenderer) {
    SceneObject& second = engine.persistentScene().createObject("Second");
    auto* other = second.addComponent<Camera>();
    SceneObject& mapObject = engine.persistentScene().createObject("Map");
    auto* map = mapObject.addComponent<Camera>();
    map->targetWidth = map->targetHeight = 64;
    map->isMain = true;  // a texture camera is never the screen's
    EXPECT_EQ(Camera::main(engine), camera);
    other->isMain = true;
    EXPECT_EQ(Camera::main(engine), other);
    second.setActive(false);
    EXPECT_EQ(Camera::main(engine), camera);
}

// A second camera marked main takes the view only with a higher depth, and gives it back
// when it is unmarked or goes away.
TEST_F(FramePlannerTest, MainCameraOfTheHigherDepthTakesTheView) {
    camera->isMain = true;
    SceneObject& flightObject = engine.persistentScene().createObject("Flight");
    auto* flight = flightObject.addComponent<Camera>();
    flight->isMain = true;
    EXPECT_EQ(Camera::main(engine), camera) << "equal depths: the first enabled";
    flight->depth = 1;
    EXPECT_EQ(Camera::main(engine), flight);
    flight->isMain = false;
    EXPECT_EQ(Camera::main(engine), camera);
    flight->isMain = true;
    flightObject.setActive(false);
    EXPECT_EQ(Camera::main(engine), camera);
}

TEST_F(FramePlannerTest, WorldToScreenPointUsesWindowPixelsYDown) {
    camera->transform().setPosition(Vec3(0, 0, 0));
    const Vec2 screen(1280, 720);
    const Vec3 centre = camera->worldToScreenPoint(Vec3(0, 0, 10), screen);
    EXPECT_NEAR(centre.x, 640, 1e-3f);
    EXPECT_NEAR(centre.y, 360, 1e-3f);
    EXPECT_NEAR(centre.z, 10, 1e-3f);
    const Vec3 upRight = camera->worldToScreenPoint(Vec3(1, 1, 10), screen);
    EXPECT_GT(upRight.x, 640);
    EXPECT_LT(upRight.y, 360);
}

TEST(FrustumTest, RotatedBoundsEncloseTheTurnedBox) {
    const Bounds unit{Vec3(-0.5f), Vec3(0.5f)};
    const Mat4 turned = glm::rotate(Mat4(1), glm::radians(45.0f), Vec3(0, 1, 0));
    const Bounds b =
        Frustum::transformBounds(unit, glm::translate(Mat4(1), Vec3(2, 0, 0)) * turned);
    EXPECT_NEAR(b.min.x, 2 - 0.7071f, 1e-4f);
    EXPECT_NEAR(b.max.z, 0.7071f, 1e-4f);
    EXPECT_NEAR(b.max.y, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace yk::test
