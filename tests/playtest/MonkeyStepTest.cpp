/*
 * Plays the monkey step on tiny UI scenes built in JSON, on a headless engine, and checks whether
 * the run finishes or with what failure it stops. Each case goes through play(), which loads its
 * scene, runs a fixed scenario frame by frame and copies the result out. The scenes differ in what
 * their buttons and the back key do to one Panels component, which switches between two objects
 * and can log an error.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/scenario/ScenarioRunner.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#include "playtest/MonkeyStep.h"

using namespace yk;
using nlohmann::json;

namespace {

// Counts clicks; `swap` shows `b` and hides `a`, and so does the back key with `onBack`.
class Panels : public Behaviour {
public:
    Ref<SceneObject> a, b;
    bool onBack = false;
    int clicks = 0;
    float complainAfter = -1;  // logs an error after so many seconds
    void swap() {
        // A scene may leave both references unset; a swap then changes nothing.
        if (!a || !b) return;
        // Read before either call, as the first one changes it. One button stays visible only if
        // the scene starts with exactly one of the two active.
        const bool aShown = a->activeSelf();
        a->setActive(!aShown);
        b->setActive(aShown);
    }
    void click() { ++clicks; }
    void onUpdate() override {
        if (onBack && input().backKeyDown()) swap();
        // A negative value means never; setting it back to -1 below makes the error a single one.
        if (complainAfter >= 0 && time().time() > complainAfter) {
            Log::error("the panels are broken");
            complainAfter = -1;
        }
    }
    // Scenes and buttons reach the component by these strings, so a renamed one must change in
    // button() and in the cases too.
    static void reflect(FieldList<Panels>& f) {
        f.field("a", &Panels::a)
            .field("b", &Panels::b)
            .field("onBack", &Panels::onBack)
            .field("complainAfter", &Panels::complainAfter)
            .operation("swap", &Panels::swap)
            .operation("click", &Panels::click);
    }
};

// Buttons are 200 wide, so two shown on one canvas need centres further apart than that.
json button(const std::string& name, const std::string& operation, float x, bool active = true) {
    const json call = {
        {"target", {{"ref", "Panels"}}}, {"component", "Panels"}, {"operation", operation}};
    return {{"name", name},
            {"active", active},
            {"components",
             {{{"type", "RectTransform"}, {"sizeDelta", {200, 120}}, {"anchoredPosition", {x, 0}}},
              {{"type", "Image"}},
              {{"type", "Button"}, {"onClick", {call}}}}}};
}

json scene(json panels, json buttons) {
    panels["type"] = "Panels";
    // json::array makes the one-element list an array for sure; bare braces around a single json
    // value may be taken for a copy of it.
    json holder = {{"name", "Panels"}, {"components", json::array({panels})}};
    json canvas = {{"name", "Canvas"},
                   {"components", json::array({{{"type", "Canvas"}}})},
                   {"children", buttons}};
    return {{"objects", json::array({holder, canvas})}};
}

// Holds copies, since the engine and its runner are gone once play() returns.
struct MonkeyRun {
    ScenarioRunner::Outcome outcome;
    std::string failure;
    int clicks = 0;
};

MonkeyRun play(const json& sceneDoc) {
    Engine e({.headless = true, .saveDir = ::testing::TempDir() + "/monkey"});
    setUpUi(e);
    // The type has to be known before the scene that names it is loaded.
    e.types().add<Panels>("Panels");
    std::string error;
    EXPECT_TRUE(e.scenes().loadFromJson("Panels", sceneDoc, error)) << error;
    Scenario s;
    // At 0.05 s a frame, the monkey's 12 s take 240 frames, and a screen counts as stuck well
    // before they are over.
    EXPECT_TRUE(Scenario::parse(json::parse(R"({ "frameTime": 0.05, "steps": [
        { "at": 0, "step": "monkey", "seed": 3, "seconds": 12, "stuckAfter": 2 },
        { "at": 0, "quit": true } ] })"),
                                s, error))
        << error;
    auto& runner = e.addModule(std::make_unique<ScenarioRunner>(e, s));
    runner.addStepKind("monkey", [&] { return std::make_unique<game::MonkeyStep>(e, runner); });
    // The cap of 1000 frames, 50 s of game time, ends the loop even if nothing asks to quit.
    for (int i = 0; i < 1000 && !e.app().quitRequested(); ++i) e.runFrame(s.frameTime);
    MonkeyRun r{runner.outcome(), runner.failure()};
    if (SceneObject* o = e.find("Panels")) r.clicks = o->getComponent<Panels>()->clicks;
    return r;
}

}  // namespace

// The watchdog lets the monkey play on while some way leads elsewhere, and stops it on a
// screen that nothing leaves, or at the first error the game logs.
TEST(Monkey, AScreenNeedsAWayOutAndTheGameNoErrors) {
    const json twoScreens =
        json::array({button("Left", "swap", -300), button("Right", "swap", 300, false)});
    struct Case {
        const char* name;
        json scene;
        const char* failure;  // empty: the monkey plays its time out
    };
    // The first two cases have a way to the other screen, by button or by back key alone, as
    // "Stay" only counts its clicks. The third sets no references, so neither can change the
    // screen. The last has working buttons, which leaves the error logged after 1 s as the reason
    // to stop.
    const Case cases[] = {
        {"buttons lead from one screen to the other",
         scene({{"a", {{"ref", "Canvas/Left"}}}, {"b", {{"ref", "Canvas/Right"}}}}, twoScreens),
         ""},
        {"the back key leads from one screen to the other",
         scene(
             {{"a", {{"ref", "Canvas/Stay"}}}, {"b", {{"ref", "Canvas/Other"}}}, {"onBack", true}},
             json::array({button("Stay", "click", 0), button("Other", "click", 300, false)})),
         ""},
        {"a button that leads nowhere",
         scene(json::object(), json::array({button("Stay", "click", 0)})),
         "no way out of Panels|Canvas/Stay"},
        {"an error in the log",
         scene({{"a", {{"ref", "Canvas/Left"}}},
                {"b", {{"ref", "Canvas/Right"}}},
                {"complainAfter", 1}},
               twoScreens),
         "the game logged an error: the panels are broken"},
    };
    for (const Case& c : cases) {
        const MonkeyRun r = play(c.scene);
        if (std::string(c.failure).empty()) {
            EXPECT_EQ(r.outcome, ScenarioRunner::Outcome::Finished) << c.name << ": " << r.failure;
        } else {
            EXPECT_EQ(r.outcome, ScenarioRunner::Outcome::Failed) << c.name;
            // Only a part of the message has to match, so the runner may put more words around it.
            EXPECT_NE(r.failure.find(c.failure), std::string::npos) << c.name << ": " << r.failure;
        }
    }
    // The probe of the dead end pressed its button before giving up.
    EXPECT_GT(play(cases[2].scene).clicks, 0);
}
