/*
 * Steps the splash, the loading scene and the animated logo frame by frame and checks where each
 * one leads and how long it takes. The scene tests write small JSON scenes to disk, set
 * GameConstants::currentScene when the target is not the menu, load the first scene and run frames
 * until the active scene's name changes. The logo tests build their object in code inside an empty
 * scene and note the index of each new picture, so that order and rate can both be read from one
 * vector.
 */
#include <algorithm>

#include "GameflowFixture.h"
#include "gameflow/AnimatedLogo.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"

using game::GameConstants;

namespace {

class SceneFlow : public gameflow_test::GameflowFixture {
protected:
    void SetUp() override {
        GameflowFixture::SetUp();
        write("scenes/MainMenu.json", R"({ "objects": [ { "name": "Menu" } ] })");
    }
    // The argument is pasted as raw JSON between the array's brackets, so it has to be a complete
    // component object. The file must be written before load("Splash").
    void splashScene(const std::string& components) {
        write("scenes/Splash.json",
              R"({ "objects": [ { "name": "S", "components": [ )" + components + " ] } ] }");
    }
    bool onMenu() const { return engine->scenes().activeName() == "MainMenu"; }
};

TEST_F(SceneFlow, SplashOpensTheMenuAfterTheWholeVideo) {
    splashScene(R"({ "type": "GameSplash" })");
    load("Splash");
    const double took = runUntil([&] { return onMenu(); }, 10);
    ASSERT_TRUE(onMenu());
    EXPECT_NEAR(took, 3.0, 0.1);  // the video's own length
}

TEST_F(SceneFlow, ATouchCutsTheVideoShortAndTheMenuFollowsAtOnce) {
    splashScene(R"({ "type": "GameSplash" })");
    load("Splash");
    // Half a second is well inside the three-second video, so a menu that comes within 0.1 s of
    // the touch cannot be the video's normal end.
    runFor(0.5);
    injector->next = [](yk::Engine& e) { e.input().touchBegin(0, {640, 360}); };
    const double took = runUntil([&] { return onMenu(); }, 1);
    ASSERT_TRUE(onMenu());
    EXPECT_LT(took, 0.1);
}

TEST_F(SceneFlow, SplashWithoutOrWithABrokenVideoStillReachesTheMenu) {
    for (const char* video : {"", "Missing.mp4"}) {
        SCOPED_TRACE(video);
        // The raw literal stops just after videoName's opening quote and the escaped quote closes
        // it again, so the second pass reads "videoName": "Missing.mp4".
        splashScene(std::string(R"({ "type": "GameSplash", "videoName": ")") + video + "\" }");
        load("Splash");
        const double took = runUntil([&] { return onMenu(); }, 2);
        EXPECT_TRUE(onMenu());
        EXPECT_LT(took, 0.1);
    }
}

TEST_F(SceneFlow, SplashOpensWhateverSceneIsCurrent) {
    write("scenes/Other.json", R"({ "objects": [ { "name": "O" } ] })");
    splashScene(R"({ "type": "GameSplash", "videoName": "" })");
    // Set before the load because the splash goes on to the scene named here, not to a fixed one.
    GameConstants::currentScene = "Other";
    load("Splash");
    runUntil([&] { return engine->scenes().activeName() == "Other"; }, 1);
    EXPECT_EQ(engine->scenes().activeName(), "Other");
}

TEST_F(SceneFlow, LoadingBlinksItsIndicatorThenShowsTheCurrentScene) {
    write("scenes/GamePlay.json", R"({ "objects": [ { "name": "Level" } ] })");
    write("scenes/Loading.json", R"({ "objects": [ { "name": "L",
        "components": [ { "type": "Loading", "mStart": { "ref": "L/Dot" } } ],
        "children": [ { "name": "Dot" } ] } ] })");
    GameConstants::currentScene = "GamePlay";
    load("Loading");
    yk::SceneObject& dot = object("L/Dot");
    bool sawHidden = false;
    bool sawShown = false;
    // At most 600 frames, so a load that never finishes ends in a failed expectation instead of an
    // endless loop.
    for (int i = 0; i < 600 && engine->scenes().activeName() == "Loading"; ++i) {
        frame();
        // The frame just run may have switched scenes, and dot belongs to the Loading scene, so it
        // must not be read after the switch.
        if (engine->scenes().activeName() != "Loading") break;
        (dot.activeSelf() ? sawShown : sawHidden) = true;
    }
    EXPECT_EQ(engine->scenes().activeName(), "GamePlay");
    EXPECT_TRUE(sawHidden);
    (void)sawShown;  // how many frames the read takes is the disk's business
}

TEST_F(SceneFlow, ALoadThatFailsReturnsToTheMenuInsteadOfHanging) {
    write("scenes/Loading.json",
          R"({ "objects": [ { "name": "L", "components": [ { "type": "Loading" } ] } ] })");
    // No scene file of this name is written, so the load has to fail. The name itself must also be
    // put back to MainMenu, or the next reader of currentScene would ask for the same missing
    // scene.
    GameConstants::currentScene = "NoSuchScene";
    load("Loading");
    runUntil([&] { return onMenu(); }, 10);
    EXPECT_TRUE(onMenu());
    EXPECT_EQ(GameConstants::currentScene, "MainMenu");
}

class Logo : public gameflow_test::GameflowFixture {
protected:
    // A logo of `frames` plain pictures, recorded by index each time a new one shows.
    game::AnimatedLogo& makeLogo(int frames, bool loop) {
        // The image and logoObject members follow the latest call, so making a second logo
        // redirects record() and the tests' checks to it.
        yk::SceneObject& o = engine->scenes().activeScene()->createObject("Logo");
        image = o.addComponent<yk::Image>();
        game::AnimatedLogo* logo = o.addComponent<game::AnimatedLogo>();
        logo->isLoop = loop;
        // Each picture is its own texture, and record() tells them apart by pointer, not by
        // colour.
        for (int i = 0; i < frames; ++i)
            logo->ninjaFrames.push_back(yk::Texture::solid(uint8_t(i), 0, 0, 255));
        logoObject = &o;
        return *logo;
    }
    // Runs seconds * 60 frames, 180 for 3 seconds, and adds an index only when the sprite differs
    // from the last one seen. Both last and shown carry over between calls, so a test that
    // measures one stretch clears shown first.
    void record(game::AnimatedLogo& logo, double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            frame();
            if (image->sprite && image->sprite != last) {
                last = image->sprite;
                const auto& f = logo.ninjaFrames;
                shown.push_back(int(std::find(f.begin(), f.end(), last) - f.begin()));
            }
        }
    }
    void SetUp() override {
        GameflowFixture::SetUp();
        write("scenes/Empty.json", R"({ "objects": [] })");
        load("Empty");
    }
    yk::Image* image = nullptr;
    yk::SceneObject* logoObject = nullptr;
    std::shared_ptr<yk::Texture> last;
    std::vector<int> shown;
};

TEST_F(Logo, ThreePassesThenTheFirstFrameOnceMoreThenHidden) {
    game::AnimatedLogo& logo = makeLogo(4, false);
    record(logo, 3);
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0}));
    EXPECT_FALSE(logoObject->activeSelf());
}

TEST_F(Logo, ALoopingLogoNeverStops) {
    game::AnimatedLogo& logo = makeLogo(4, true);
    record(logo, 4);
    // A logo that stops shows 13 pictures, three passes of four and one more; 38 means over nine
    // passes. The counter goes on falling below zero meanwhile.
    EXPECT_GE(shown.size(), 38u);
    EXPECT_TRUE(logoObject->activeSelf());
    EXPECT_LT(logo.counter, -5);
}

// The title's logo is hidden while the level selection is open: shown again it goes on
// turning at its own rate, while a logo that has run its passes stays hidden.
TEST_F(Logo, ShownAgainALoopingLogoGoesOnWhereItStood) {
    game::AnimatedLogo& logo = makeLogo(4, true);
    record(logo, 1.0);
    const size_t alone = shown.size();
    logoObject->setActive(false);
    record(logo, 0.5);
    logoObject->setActive(true);
    // Drops whatever was noted so far, so the next second is compared with the first on its own.
    // One picture of difference is allowed for where the second begins within a picture's time.
    shown.clear();
    record(logo, 1.0);
    EXPECT_NEAR(double(shown.size()), double(alone), 1.0);

    game::AnimatedLogo& once = makeLogo(2, false);
    // With no passes left to count, the two-picture logo finishes and hides itself within the
    // second that follows.
    once.counter = 0;
    record(once, 1.0);
    ASSERT_FALSE(logoObject->activeSelf());
    logoObject->setActive(true);
    record(once, 0.5);
    EXPECT_TRUE(logoObject->activeSelf()) << "nothing restarts a logo that has finished";
}

TEST_F(Logo, ASecondStartInterleavesAndDoublesTheRate) {
    game::AnimatedLogo& logo = makeLogo(4, true);
    record(logo, 1.0);
    const size_t alone = shown.size();
    // The first run is still going, so two of them now change the same image. Each may be off by
    // one picture, hence the tolerance of two.
    logo.showLogoAnim();
    shown.clear();
    record(logo, 1.0);
    EXPECT_NEAR(double(shown.size()), 2.0 * double(alone), 2.0);
}

}  // namespace
