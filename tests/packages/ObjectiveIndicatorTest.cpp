// Objective indicators: a marker over an object on screen, an arrow at the edge toward one off
// it (behind the camera included), the fade-out of deactivate and what the overlay draws.

#include "PackagesFixture.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace packagestest {
namespace {

// Takes the fields by value and adds the type to the copy, so one set of limits can be handed to
// several goals without being changed.
json goal(const std::string& name, Vec3 at, json fields = json::object()) {
    fields["type"] = "ObjectiveIndicator";
    return {{"name", name}, {"position", {at.x, at.y, at.z}}, {"components", {fields}}};
}

class ObjectiveIndicatorTest : public PackagesFixture {
protected:
    static constexpr float kMargin = 36;  // the default, at 720 pixels high
    yk::ObjectiveIndicator& indicator(const std::string& name) {
        return *object(name).getComponent<yk::ObjectiveIndicator>();
    }
    // Works out the place anew from the main camera for a 1280x720 screen, whatever was drawn. It
    // therefore gives a place for goals the overlay leaves out too, but does not fit a test that
    // changes the screen size.
    yk::ObjectiveIndicator::Placement place(const std::string& name) {
        return indicator(name).placeOn(*yk::Camera::main(engine), Vec2(1280, 720));
    }
};

TEST_F(ObjectiveIndicatorTest, OnScreenTheMarkerSitsOverTheObject) {
    // The main camera is at the origin looking along +Z.
    load({mainCamera(), goal("Ahead", Vec3(0, 0, 10)), goal("Right", Vec3(3, 0, 10))});
    const auto ahead = place("Ahead");
    EXPECT_TRUE(ahead.onScreen);
    EXPECT_NEAR(ahead.position.x, 640, 0.01f);
    const yk::Camera& cam = *yk::Camera::main(engine);
    // The expected height comes from the camera's own projection of a point 2.3 m above the pivot,
    // so the test does not depend on the field of view.
    const Vec3 above = cam.worldToScreenPoint(Vec3(0, 2.3f, 10), Vec2(1280, 720));
    EXPECT_NEAR(ahead.position.y, above.y, 0.01f) << "at the offset above the pivot";
    // Screen y grows downward, so a point above the camera's level lies in the upper half, under
    // 360.
    EXPECT_LT(ahead.position.y, 360);
    const auto right = place("Right");
    EXPECT_TRUE(right.onScreen);
    EXPECT_GT(right.position.x, 640);
}

TEST_F(ObjectiveIndicatorTest, OffScreenAnArrowAtTheEdgePointsTowardTheObject) {
    // The goals behind the camera stand at y = -2.3, so the marker's offset of 2.3 brings their
    // points exactly to the camera's height. BehindRight becomes (10, 0, -10), which leaves a
    // purely sideways direction, and StraightBehind (0, 0, -10), which has no sideways part and
    // must go to the bottom edge.
    load({mainCamera(), goal("FarRight", Vec3(60, 0, 10)), goal("FarLeft", Vec3(-60, 0, 10)),
          goal("BehindRight", Vec3(10, -2.3f, -10)), goal("BehindLeft", Vec3(-10, -2.3f, -10)),
          goal("StraightBehind", Vec3(0, -2.3f, -10)), goal("High", Vec3(0, 80, 10))});
    struct Case {
        const char* name;
        int sideX;  // -1 left edge, 1 right edge, 0 neither
        int sideY;  // -1 top edge, 1 bottom edge, 0 neither
    };
    for (const Case& c :
         {Case{"FarRight", 1, 0}, Case{"FarLeft", -1, 0}, Case{"BehindRight", 1, 0},
          Case{"BehindLeft", -1, 0}, Case{"StraightBehind", 0, 1}, Case{"High", 0, -1}}) {
        SCOPED_TRACE(c.name);
        const auto p = place(c.name);
        EXPECT_FALSE(p.onScreen);
        if (c.sideX != 0) {
            // The right edge is at 1280 - 36 = 1244 and the left one at 36.
            EXPECT_NEAR(p.position.x, c.sideX > 0 ? 1280 - kMargin : kMargin, 0.5f);
            // Multiplying by the side turns both edges into the same check: a left arrow with x =
            // -0.95 gives 0.95.
            EXPECT_GT(p.direction.x * float(c.sideX), 0.9f);
        }
        if (c.sideY != 0) {
            // The bottom edge is at 720 - 36 = 684 and the top one at 36. These goals have x = 0,
            // so their arrows stay in the middle column.
            EXPECT_NEAR(p.position.y, c.sideY > 0 ? 720 - kMargin : kMargin, 0.5f);
            EXPECT_GT(p.direction.y * float(c.sideY), 0.9f);
            EXPECT_NEAR(p.position.x, 640, 0.5f);
        }
        EXPECT_NEAR(glm::length(p.direction), 1, 1e-4f);
    }
}

TEST_F(ObjectiveIndicatorTest, TheOverlayDrawsAMarkerOrAnArrow) {
    load({mainCamera(), goal("Ahead", Vec3(0, 0, 10)),
          goal("FarRight", Vec3(60, 0, 10), {{"color", {0, 1, 0, 1}}})});
    const auto& quads = overlay->drawList().quads();
    // The quads come in the order the goals were loaded: [0] is Ahead's marker, [1] and [2] are
    // the body and tip of FarRight's arrow.
    ASSERT_EQ(quads.size(), 3u) << "a marker, and an arrow's body and tip";
    const auto ahead = place("Ahead");
    EXPECT_NEAR((quads[0].min.x + quads[0].max.x) * 0.5f, ahead.position.x, 0.01f);
    // The larger y is the lower edge on the screen, so the marker stands on its point instead of
    // being centred on it.
    EXPECT_NEAR(quads[0].max.y, ahead.position.y, 0.01f) << "its foot on the point";
    EXPECT_NEAR(quads[0].max.x - quads[0].min.x, 26, 0.01f);
    EXPECT_GT(quads[2].min.x, quads[1].min.x) << "the tip toward the object";
    EXPECT_EQ(quads[1].color, (yk::Color{0, 1, 0, 1}));

    // Without a main camera nothing is drawn.
    engine.destroy(object("Main Camera"));  // gone at the end of the frame
    // The camera is still there for part of the first frame; the second is the first one drawn
    // wholly without it.
    frames(2);
    EXPECT_TRUE(overlay->drawList().quads().empty());
}

TEST_F(ObjectiveIndicatorTest, DeactivatingWithTheFadeFadesItOutThenSwitchesItOff) {
    load({mainCamera(), goal("Guard", Vec3(0, 0, 10), {{"fadeTime", 0.5}})});
    yk::ObjectiveIndicator& ind = indicator("Guard");
    ind.deactivate(true);
    frames(10);  // 0.2 s
    EXPECT_TRUE(ind.enabled());
    // 10 frames are 0.2 s of the 0.5 s fade: 1 - 0.2 / 0.5 = 0.6.
    EXPECT_NEAR(ind.alpha(), 0.6f, 0.03f);
    ASSERT_EQ(overlay->drawList().quads().size(), 1u);
    EXPECT_NEAR(overlay->drawList().quads()[0].color.a, ind.alpha(), 0.03f);
    // Brings the fade to 26 frames or 0.52 s, past its end. The indicator is only switched off and
    // not removed, so the reference stays valid, unlike a faded map marker.
    frames(16);
    EXPECT_FALSE(ind.enabled());
    EXPECT_TRUE(overlay->drawList().quads().empty());
    EXPECT_TRUE(object("Guard").activeSelf()) << "the object itself stays";

    // Shown again, it starts whole.
    ind.setEnabled(true);
    frame();
    // The alpha is back at 1 after a single frame: enabling resets the finished fade and does not
    // fade in.
    EXPECT_FLOAT_EQ(ind.alpha(), 1);
    EXPECT_EQ(overlay->drawList().quads().size(), 1u);
}

TEST_F(ObjectiveIndicatorTest, DeactivatingWithoutTheFadeHidesItAtOnce) {
    load({mainCamera(), goal("Guard", Vec3(0, 0, 10))});
    indicator("Guard").deactivate(false);
    // Read before another frame runs, so switching off must not wait for one.
    EXPECT_FALSE(indicator("Guard").enabled());
    frame();
    EXPECT_TRUE(overlay->drawList().quads().empty());
}

TEST_F(ObjectiveIndicatorTest, ScaledToTheScreenHeight) {
    // Set before load(), whose first frame already draws at this size. Sizes count for a height of
    // 720, so 1440 doubles them and the default 26 becomes 52.
    engine.input().setScreenSize(Vec2(2560, 1440));
    load({mainCamera(), goal("Ahead", Vec3(0, 0, 10))});
    const auto& quads = overlay->drawList().quads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].max.x - quads[0].min.x, 52, 0.01f);
}

// What limits the drawing: the distance from the camera, the edge arrows' own range, and a
// wall of the hiding layers between the camera and the marker (the object's own body aside).
TEST_F(ObjectiveIndicatorTest, DistanceEdgeRangeAndWallsLimitWhatIsDrawn) {
    // The shared fixture has no physics. The module and its types have to be added before load(),
    // since the scene contains BoxColliders and the wall test needs a world to look in.
    engine.addModule(std::make_unique<yk::PhysicsWorld>());
    yk::registerPhysicsTypes(engine.types());
    // The hiding layers are a bit mask: 1 is the bit of layer 0, so Wall on layer 0 hides a goal,
    // while Glass on layer 4, bit 16, does not. The edge range concerns arrows alone: NearSide is
    // about 10.2 m away and shown, FarSide about 20.1 m and not, though both are within 30 m.
    const json limits = {{"maxDistance", 30}, {"edgeDistance", 12}, {"hideBehind", 1}};
    auto wall = [](const std::string& name, Vec3 at, int layer) {
        return json{{"name", name},
                    {"layer", layer},
                    {"position", {at.x, at.y, at.z}},
                    {"scale", {4, 6, 0.5}},
                    {"components", {{{"type", "BoxCollider"}}}}};
    };
    // The box is centred on the marker's own point, 2.3 m up, so a line from the camera meets this
    // body before it reaches the point. Bodied is drawn only if its own collider is passed over.
    // It is on screen and just over 12 m away, so the edge range must not apply to it.
    json guardWithBody = goal("Bodied", Vec3(-2, 0, 12), limits);
    guardWithBody["components"].push_back(
        {{"type", "BoxCollider"}, {"size", {1, 4.6, 1}}, {"center", {0, 2.3, 0}}});
    load({mainCamera(), goal("Near", Vec3(0, 0, 10), limits), goal("Far", Vec3(0, 0, 40), limits),
          goal("NearSide", Vec3(10, 0, -2), limits), goal("FarSide", Vec3(20, 0, -2), limits),
          goal("BehindWall", Vec3(6, 0, 20), limits), wall("Wall", Vec3(6, 2, 15), 0),
          goal("BehindGlass", Vec3(-6, 0, 20), limits), wall("Glass", Vec3(-6, 2, 15), 4),
          guardWithBody});
    frame();
    auto drawnAt = [&](const std::string& name) {
        const auto p = place(name);
        for (const auto& q : overlay->drawList().quads()) {
            const Vec2 c = (q.min + q.max) * 0.5f;
            // A marker is matched by the middle of its lower edge, an edge arrow by its centre,
            // each to within one pixel of the computed place.
            if (glm::length(Vec2(c.x, p.onScreen ? q.max.y : c.y) - p.position) < 1) return true;
        }
        return false;
    };
    struct Case {
        const char* name;
        bool drawn;
    };
    for (const Case& c :
         {Case{"Near", true}, Case{"Far", false}, Case{"NearSide", true}, Case{"FarSide", false},
          Case{"BehindWall", false}, Case{"BehindGlass", true}, Case{"Bodied", true}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(drawnAt(c.name), c.drawn);
    }
}

// With an arrow picture the edge arrow is one quad, turned so that the picture's up points at
// the object.
TEST_F(ObjectiveIndicatorTest, AnArrowPictureIsTurnedTowardTheObject) {
    load({mainCamera(), goal("FarRight", Vec3(60, 0, 10)), goal("High", Vec3(0, 80, 10))});
    for (const char* name : {"FarRight", "High"})
        indicator(name).arrowIcon = yk::Texture::solid(255, 255, 255, 255);
    // The frame run by load() drew the arrows without pictures, so another one is needed for the
    // new icons to reach the draw list.
    frame();
    const auto& quads = overlay->drawList().quads();
    ASSERT_EQ(quads.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const auto p = place(i == 0 ? "FarRight" : "High");
        const auto& q = quads[i];
        ASSERT_NE(q.texture, nullptr);
        // The corners are stored unturned; spin and spinOffset give the turned place of a point.
        // The picture's top middle is put through them here, and a dot product over 0.99 allows
        // about 8 degrees between it and the arrow's direction.
        const Vec2 centre = (q.min + q.max) * 0.5f;
        // The picture's top edge, turned, lies toward the object.
        const Vec2 top = q.spin * Vec2(centre.x, q.min.y) + q.spinOffset;
        EXPECT_GT(glm::dot(glm::normalize(top - p.position), p.direction), 0.99f) << i;
    }
}

}  // namespace
}  // namespace packagestest
