// The mini-map: its camera over a moving target, markers where the camera sees them, their
// removal at once or faded, and a missing target or camera.

#include <cmath>

#include "PackagesFixture.h"
#include "platform/core/MathUtil.h"
#include "platform/render/Camera.h"

namespace packagestest {
namespace {

// The fields are taken by value, so adding the type here leaves the caller's JSON as it was. A
// test passes just the settings that differ from the component's defaults.
json marker(const std::string& name, Vec3 at, json fields = json::object()) {
    fields["type"] = "MiniMapMarker";
    return {{"name", name}, {"position", {at.x, at.y, at.z}}, {"components", {fields}}};
}

class MiniMapTest : public PackagesFixture {
protected:
    // Pixels from the map's centre per metre on the ground (default height 40, view 50°).
    float pixelsPerMetre() {
        // Half the panel's height in pixels over half the ground's height in metres that the
        // camera sees. For the 200 pixel panel that is 100 / (40 * tan 25°) = 100 / 18.65, about
        // 5.36 pixels per metre. It holds for points on the target's own level, 40 m below the
        // camera.
        return mapRect().size().y * 0.5f / (40.0f * std::tan(yk::math::kDegToRad * 25.0f));
    }
    // Asks the map where it would put the marker, without looking at what was drawn. The check is
    // an EXPECT because ASSERT needs a function that returns nothing; a marker out of view yields
    // (-1, -1), so the test runs on and its later comparisons fail as well.
    Vec2 shownAt(const std::string& name) {
        auto* m = object(name).getComponent<yk::MiniMapMarker>();
        const auto at = map().markerPosition(*m, mapRect());
        EXPECT_TRUE(at.has_value()) << name << " is out of the map's view";
        return at.value_or(Vec2(-1));
    }
};

TEST_F(MiniMapTest, CameraLooksDownFromAboveTheTargetAndFollowsIt) {
    // load() already runs one frame, so the map has had its chance to make the camera before the
    // first check.
    load({mainCamera(), hero(Vec3(10, 0, 5)), mapPanel({{"target", {{"ref", "Hero"}}}})});
    yk::Camera* camera = map().mapCamera.get();
    ASSERT_NE(camera, nullptr) << "the map makes its own camera";
    EXPECT_TRUE(camera->rendersToTexture());
    EXPECT_EQ(yk::Camera::main(engine)->sceneObject().name(), "Main Camera")
        << "a map camera never becomes the main camera";
    EXPECT_EQ(mapObject().getComponent<yk::Image>()->sprite, camera->targetTexture())
        << "the map's image shows the camera's picture";

    // The second place lifts the target to y = 1, where the camera must stand at y = 41: the
    // height counts from the target, not from the ground.
    for (Vec3 to : {Vec3(10, 0, 5), Vec3(-3, 1, 20), Vec3(0, 0, -7.5f)}) {
        object("Hero").transform().setPosition(to);
        frame();
        const yk::Transform& t = camera->transform();
        EXPECT_NEAR(glm::distance(t.position(), to + Vec3(0, 40, 0)), 0, 1e-4f);
        EXPECT_NEAR(glm::distance(t.forward(), Vec3(0, -1, 0)), 0, 1e-4f);
        // Looking straight down, the forward vector says nothing about how the picture is turned,
        // so the up vector is checked on its own.
        EXPECT_NEAR(glm::distance(t.up(), Vec3(0, 0, 1)), 0, 1e-4f) << "north is up";
    }
}

TEST_F(MiniMapTest, MarkersKeepTheirPlaceAroundAMovingTarget) {
    load({mainCamera(), hero(Vec3(0)), marker("East", Vec3(4, 0, 0)),
          marker("North", Vec3(0, 0, 6)), marker("Player", Vec3(0), {{"onTop", true}}),
          mapPanel({{"target", {{"ref", "Hero"}}}})});
    const float ppm = pixelsPerMetre();
    struct Case {
        Vec3 shift;
    };
    // Target and markers all shift by the same amount, so the expected places on the map are the
    // same in each round. The shifts keep y at 0, which keeps the pixels per metre valid.
    for (const Case& c : {Case{Vec3(0)}, Case{Vec3(25, 0, -12)}, Case{Vec3(-8, 0, 30)}}) {
        object("Hero").transform().setPosition(c.shift);
        object("Player").transform().setPosition(c.shift);
        object("East").transform().setPosition(c.shift + Vec3(4, 0, 0));
        object("North").transform().setPosition(c.shift + Vec3(0, 0, 6));
        frame();
        const Vec2 centre = mapRect().center();
        const Vec2 player = shownAt("Player"), east = shownAt("East"), north = shownAt("North");
        EXPECT_NEAR(player.x, centre.x, 0.01f);
        EXPECT_NEAR(player.y, centre.y, 0.01f);
        // 4 m at about 5.36 pixels per metre is some 21.4 pixels to the right of the centre.
        EXPECT_NEAR(east.x - centre.x, 4 * ppm, 0.05f) << "east is right";
        EXPECT_NEAR(east.y, centre.y, 0.05f);
        // Screen y grows downward, so a marker to the north has the smaller y and the difference
        // is taken the other way round from the one for east.
        EXPECT_NEAR(centre.y - north.y, 6 * ppm, 0.05f) << "north is up";
        EXPECT_NEAR(north.x, centre.x, 0.05f);
    }
    // Drawn: the panel's picture, then the guards' marks, the player's last.
    const auto quads = markerQuads();
    // Has to stop the test on a wrong count, since back() on an empty list is undefined.
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_NEAR((quads.back().min + quads.back().max).x * 0.5f, mapRect().center().x, 0.01f);
    EXPECT_NEAR(quads.back().max.x - quads.back().min.x, 12, 0.01f) << "the marker's size";
}

TEST_F(MiniMapTest, TheTargetsOwnMarkIsDrawnOverTheMarkers) {
    load({mainCamera(), hero(Vec3(0)), marker("Guard", Vec3(0)),
          mapPanel({{"target", {{"ref", "Hero"}}}, {"targetColor", {0, 0, 1, 1}}})});
    const auto quads = markerQuads();
    // Giving targetColor is what adds the second quad: the maps here that leave it out draw
    // nothing for the target itself. Guard and target stand on the same spot, so the order in the
    // list decides which one is seen.
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[1].color, (yk::Color{0, 0, 1, 1}));
    EXPECT_NEAR(quads[1].max.x - quads[1].min.x, 14, 0.01f);
    EXPECT_NEAR((quads[1].min.y + quads[1].max.y) * 0.5f, mapRect().center().y, 0.01f);
}

TEST_F(MiniMapTest, TurningWithTheTargetPutsItsHeadingUp) {
    load({mainCamera(), hero(Vec3(0)), marker("Ahead", Vec3(0)),
          mapPanel({{"target", {{"ref", "Hero"}}}, {"rotateWithTarget", true}})});
    object("Hero").transform().setRotation(yk::math::euler(0, 90, 0));  // facing +X
    // With the target facing +X, a point 5 m along +X is straight ahead of it. It must appear
    // about 26.8 pixels above the centre; on a map that did not turn it would be to the right
    // instead.
    object("Ahead").transform().setPosition(Vec3(5, 0, 0));
    frame();
    const Vec2 centre = mapRect().center(), ahead = shownAt("Ahead");
    EXPECT_NEAR(centre.y - ahead.y, 5 * pixelsPerMetre(), 0.05f);
    EXPECT_NEAR(ahead.x, centre.x, 0.05f);
}

TEST_F(MiniMapTest, MarkersOutOfViewAreLeftOutUnlessHeldOnTheEdge) {
    // The view reaches about 18.65 m from the target on each side, so 200 m is far outside it.
    // Both markers stand on the same spot and differ in keepOnEdge alone.
    load({mainCamera(), hero(Vec3(0)), marker("FarGuard", Vec3(200, 0, 0)),
          marker("FarGoal", Vec3(200, 0, 0), {{"keepOnEdge", true}}),
          mapPanel({{"target", {{"ref", "Hero"}}}})});
    const yk::ScreenRect r = mapRect();
    auto* guard = object("FarGuard").getComponent<yk::MiniMapMarker>();
    EXPECT_FALSE(map().markerPosition(*guard, r).has_value());
    const Vec2 goal = shownAt("FarGoal");
    // The place reported is exactly on the border. A quad centred there would stick out by half
    // its width, which is why the drawn quad is checked separately below.
    EXPECT_FLOAT_EQ(goal.x, r.max.x);
    EXPECT_NEAR(goal.y, r.center().y, 0.05f);
    const auto quads = markerQuads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_LE(quads[0].max.x, r.max.x) << "drawn whole inside the map";
}

TEST_F(MiniMapTest, RemovedAtOnceAMarkerGoesThatFrame) {
    load({mainCamera(), hero(Vec3(0)), marker("Guard", Vec3(2, 0, 0)),
          mapPanel({{"target", {{"ref", "Hero"}}}})});
    ASSERT_EQ(markerQuads().size(), 1u);
    // The marker goes during the next frame. The object that carried it stays in the scene, as it
    // is looked up again afterwards.
    object("Guard").getComponent<yk::MiniMapMarker>()->removeMarker(true);
    frame();
    EXPECT_TRUE(markerQuads().empty());
    EXPECT_EQ(object("Guard").getComponent<yk::MiniMapMarker>(), nullptr);
}

TEST_F(MiniMapTest, RemovedNotAtOnceAMarkerFadesOutThenGoes) {
    load({mainCamera(), hero(Vec3(0)),
          marker("Guard", Vec3(2, 0, 0), {{"color", {1, 0, 0, 1}}, {"fadeTime", 0.5}}),
          mapPanel({{"target", {{"ref", "Hero"}}}})});
    auto* m = object("Guard").getComponent<yk::MiniMapMarker>();
    m->removeMarker(false);
    m->removeMarker(false);  // a second call does not start the fade again
    frames(12);              // 0.24 s of 0.5
    ASSERT_EQ(markerQuads().size(), 1u) << "still shown while it fades";
    // 12 frames of 0.02 s make 0.24 s, so the alpha is 1 - 0.24 / 0.5 = 0.52. One frame fades by
    // 0.04, more than the tolerance of 0.03, so a fade that is a whole frame off fails.
    EXPECT_NEAR(markerQuads()[0].color.a, 1 - 0.24f / 0.5f, 0.03f);
    EXPECT_NEAR(m->alpha(), 1 - 0.24f / 0.5f, 0.03f);
    // 26 frames in total make 0.52 s. The component is removed by then, so m must not be used any
    // more and the marker is looked up afresh.
    frames(14);  // past 0.5 s
    EXPECT_TRUE(markerQuads().empty());
    EXPECT_EQ(object("Guard").getComponent<yk::MiniMapMarker>(), nullptr) << "then it goes";
}

TEST_F(MiniMapTest, FadeRunsOnGameTime) {
    load({mainCamera(), hero(Vec3(0)), marker("Guard", Vec3(2, 0, 0), {{"fadeTime", 0.5}}),
          mapPanel({{"target", {{"ref", "Hero"}}}})});
    auto* m = object("Guard").getComponent<yk::MiniMapMarker>();
    engine.time().setTimeScale(0);
    m->removeMarker(false);
    // 50 frames pass a full second of frame time, twice the fade time, while game time stands
    // still; the alpha must not have moved at all.
    frames(50);
    EXPECT_FLOAT_EQ(m->alpha(), 1);
    engine.time().setTimeScale(1);
    // 30 frames are 0.6 s of game time, enough for the whole fade of 0.5 s only because time runs
    // again.
    frames(30);
    EXPECT_EQ(object("Guard").getComponent<yk::MiniMapMarker>(), nullptr);
}

TEST_F(MiniMapTest, WithoutATargetTheCameraStaysWhereItWas) {
    load({mainCamera(), hero(Vec3(3, 0, 4)), marker("Guard", Vec3(3, 0, 6)),
          mapPanel({{"target", {{"ref", "Hero"}}}})});
    // The pointer is taken while the target exists and read after it is gone, so the test also
    // relies on the map keeping this same camera.
    yk::Camera* camera = map().mapCamera.get();
    ASSERT_NE(camera, nullptr);
    engine.destroy(object("Hero"));
    frames(3);
    // The hero's last place, (3, 0, 4), raised by the default height of 40.
    EXPECT_NEAR(glm::distance(camera->transform().position(), Vec3(3, 40, 4)), 0, 1e-4f);
    EXPECT_EQ(markerQuads().size(), 1u) << "the markers are still drawn";
}

TEST_F(MiniMapTest, AGivenCameraIsUsedAndALostOneIsReplaced) {
    load({mainCamera(),
          hero(Vec3(1, 0, 1)),
          {{"name", "Map Camera"},
           {"components", {{{"type", "Camera"}, {"targetWidth", 64}, {"targetHeight", 64}}}}},
          mapPanel({{"target", {{"ref", "Hero"}}},
                    {"mapCamera", {{"ref", "Map Camera"}}},
                    {"height", 25}})});
    // Compares addresses: the map must use the very object from the scene, not a second camera
    // with the same settings.
    EXPECT_EQ(&map().mapCamera->sceneObject(), &object("Map Camera"));
    EXPECT_NEAR(object("Map Camera").transform().position().y, 25, 1e-4f) << "the zoom";
    engine.destroy(object("Map Camera"));
    // The object goes at the end of the first frame, so the map can find its camera missing in the
    // second one at the earliest.
    frames(2);
    ASSERT_NE(map().mapCamera.get(), nullptr) << "the map makes one of its own";
    EXPECT_NEAR(glm::distance(map().mapCamera->transform().position(), Vec3(1, 25, 1)), 0, 1e-4f);
}

TEST_F(MiniMapTest, AHiddenMapSwitchesItsCameraOff) {
    load({mainCamera(), hero(Vec3(0)), mapPanel({{"target", {{"ref", "Hero"}}}})});
    yk::Camera* camera = map().mapCamera.get();
    ASSERT_NE(camera, nullptr);
    // No frame runs between the switch and the check, so the camera has to follow at once. The
    // panel can still be reached while it is inactive, because it is looked up as a child of the
    // canvas, which stays active.
    mapObject().setActive(false);
    EXPECT_FALSE(camera->isActiveAndEnabled());
    mapObject().setActive(true);
    EXPECT_TRUE(camera->isActiveAndEnabled());
}

TEST_F(MiniMapTest, AMapWithoutAnImageStillPlacesMarkers) {
    load({mainCamera(),
          hero(Vec3(0)),
          marker("Guard", Vec3(2, 0, 0)),
          {{"name", "Canvas"},
           {"components", {{{"type", "Canvas"}}}},
           {"children",
            {{{"name", "Map"},
              {"components",
               {{{"type", "RectTransform"}, {"sizeDelta", {100, 100}}},
                {{"type", "MiniMap"}, {"target", {{"ref", "Hero"}}}}}}}}}}});
    frame();
    // There is no panel picture to leave out here, so the one quad is the marker, placed by the
    // RectTransform's rectangle alone.
    EXPECT_EQ(markerQuads().size(), 1u);
}

}  // namespace
}  // namespace packagestest
