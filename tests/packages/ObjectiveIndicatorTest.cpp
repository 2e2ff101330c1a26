// Objective indicators: a marker over an object on screen, an arrow at the edge toward one off
// it (behind the camera included), the fade-out of deactivate and what the overlay draws.

#include "PackagesFixture.h"
#include "platform/render/Camera.h"

namespace packagestest {
namespace {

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
    const Vec3 above = cam.worldToScreenPoint(Vec3(0, 2.3f, 10), Vec2(1280, 720));
    EXPECT_NEAR(ahead.position.y, above.y, 0.01f) << "at the offset above the pivot";
    EXPECT_LT(ahead.position.y, 360);
    const auto right = place("Right");
    EXPECT_TRUE(right.onScreen);
    EXPECT_GT(right.position.x, 640);
}

TEST_F(ObjectiveIndicatorTest, OffScreenAnArrowAtTheEdgePointsTowardTheObject) {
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
            EXPECT_NEAR(p.position.x, c.sideX > 0 ? 1280 - kMargin : kMargin, 0.5f);
            EXPECT_GT(p.direction.x * float(c.sideX), 0.9f);
        }
        if (c.sideY != 0) {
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
    ASSERT_EQ(quads.size(), 3u) << "a marker, and an arrow's body and tip";
    const auto ahead = place("Ahead");
    EXPECT_NEAR((quads[0].min.x + quads[0].max.x) * 0.5f, ahead.position.x, 0.01f);
    EXPECT_NEAR(quads[0].max.y, ahead.position.y, 0.01f) << "its foot on the point";
    EXPECT_NEAR(quads[0].max.x - quads[0].min.x, 26, 0.01f);
    EXPECT_GT(quads[2].min.x, quads[1].min.x) << "the tip toward the object";
    EXPECT_EQ(quads[1].color, (yk::Color{0, 1, 0, 1}));

    // Without a main camera nothing is drawn.
    engine.destroy(object("Main Camera"));  // gone at the end of the frame
    frames(2);
    EXPECT_TRUE(overlay->drawList().quads().empty());
}

TEST_F(ObjectiveIndicatorTest, DeactivatingWithTheFadeFadesItOutThenSwitchesItOff) {
    load({mainCamera(), goal("Guard", Vec3(0, 0, 10), {{"fadeTime", 0.5}})});
    yk::ObjectiveIndicator& ind = indicator("Guard");
    ind.deactivate(true);
    frames(10);  // 0.2 s
    EXPECT_TRUE(ind.enabled());
    EXPECT_NEAR(ind.alpha(), 0.6f, 0.03f);
    ASSERT_EQ(overlay->drawList().quads().size(), 1u);
    EXPECT_NEAR(overlay->drawList().quads()[0].color.a, ind.alpha(), 0.03f);
    frames(16);
    EXPECT_FALSE(ind.enabled());
    EXPECT_TRUE(overlay->drawList().quads().empty());
    EXPECT_TRUE(object("Guard").activeSelf()) << "the object itself stays";

    // Shown again, it starts whole.
    ind.setEnabled(true);
    frame();
    EXPECT_FLOAT_EQ(ind.alpha(), 1);
    EXPECT_EQ(overlay->drawList().quads().size(), 1u);
}

TEST_F(ObjectiveIndicatorTest, DeactivatingWithoutTheFadeHidesItAtOnce) {
    load({mainCamera(), goal("Guard", Vec3(0, 0, 10))});
    indicator("Guard").deactivate(false);
    EXPECT_FALSE(indicator("Guard").enabled());
    frame();
    EXPECT_TRUE(overlay->drawList().quads().empty());
}

TEST_F(ObjectiveIndicatorTest, ScaledToTheScreenHeight) {
    engine.input().setScreenSize(Vec2(2560, 1440));
    load({mainCamera(), goal("Ahead", Vec3(0, 0, 10))});
    const auto& quads = overlay->drawList().quads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].max.x - quads[0].min.x, 52, 0.01f);
}

}  // namespace
}  // namespace packagestest
