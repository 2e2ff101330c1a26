/*
 * Checks recording and replaying from the smallest part up: single device events turned to JSON
 * and back, replay files saved and loaded, a ReplayPlayer feeding a bare Engine, and whole
 * headless runs of the game. In the whole runs a replay file goes in, a JSON report comes out, and
 * the reports are compared byte for byte. Frame times and events are compared exactly, since a
 * small difference in either could make a replay drift from its recording. Each test works in a
 * folder from freshDir(), so files left by an earlier run cannot decide a result.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "GameApp.h"
#include "platform/core/Engine.h"
#include "platform/input/DeviceEvent.h"
#include "platform/input/Input.h"
#include "platform/scenario/Replay.h"

using namespace yk;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// The process id keeps test programs running at the same time out of each other's folders.
// Removing the folder first covers an id that comes round again. Nothing deletes the folder
// afterwards, so its files can be looked at after a failure.
std::string freshDir(const std::string& name) {
    const std::string dir =
        ::testing::TempDir() + "/replay-" + name + "-" + std::to_string(::getpid());
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Reads in binary so that comparisons see the bytes as written. A file that cannot be opened gives
// an empty string, not an error, so a caller must not take two equal results as proof that both
// files exist.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// One headless run of the game; `configure` adds the run's own options.
int runGame(const std::function<void(game::AppOptions&)>& configure) {
    game::AppOptions o;
    o.headless = true;
    o.dataDir = std::string(YK_SOURCE_DIR) + "/assets";
    // Runs after the defaults are set, so a test may override them too. What comes back is the
    // game's exit code: 0 for a good run, 2 for a refused one.
    configure(o);
    return game::GameApp(o).run();
}

}  // namespace

// ---- The file ----------------------------------------------------------------------------

TEST(DeviceEvents, EveryKindGoesIntoTheFileAndBackUnchanged) {
    using K = DeviceEvent::Kind;
    // The values run kind, code, pressed flag, position. 0.1f and -0.333f have no exact binary
    // form, so they show whether a float survives being written as text.
    const DeviceEvent events[] = {
        {K::KeyDown, int(Key::W)},
        {K::KeyUp, int(Key::Space)},
        {K::MouseButton, 1, true},
        {K::PointerMove, 0, false, {3.5f, -2}},
        {K::TouchBegin, Input::kMouseTouchId, false, {640.25f, 360}},
        {K::TouchMove, 2, false, {0.1f, 719}},
        {K::TouchEnd, 2, false, {0, 0}},
        {K::PadDown, int(GamepadButton::RightShoulder)},
        {K::PadUp, int(GamepadButton::South)},
        {K::PadAxis, int(GamepadAxis::RightY), false, {-0.333f, 0}},
        {K::PadGone},
        {K::Screen, 0, false, {1920, 1080}},
        {K::Pause},
        {K::Resume},
        {K::Quit},
    };
    for (const DeviceEvent& e : events) {
        // Goes through text and not just through a json value, so the printing and parsing of the
        // numbers are tested as well.
        const json j = json::parse(e.toJson().dump());
        DeviceEvent back;
        std::string error;
        ASSERT_TRUE(DeviceEvent::fromJson(j, back, error)) << j << ": " << error;
        EXPECT_EQ(back, e) << j;
    }
    // Among these are a bare string where an array belongs, a kind that does not exist, a key code
    // past the end of the range, an empty array and text in place of a number. Each must be
    // refused and must leave a message.
    for (const char* bad : {R"("keyDown")", R"(["jump"])", R"(["keyDown", 999])", R"([])",
                            R"(["mouse", 7, 1])", R"(["pointer", "x"])"}) {
        DeviceEvent e;
        std::string error;
        EXPECT_FALSE(DeviceEvent::fromJson(json::parse(bad), e, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

// The events reach the input in their order, a frame at a time; pause, resume and quit reach
// the engine.
TEST(ReplayPlayer, PlaysEachFramesEventsIntoTheInputInOrder) {
    using K = DeviceEvent::Kind;
    ReplayFile file;
    // The three frame times differ, so a player that used a fixed step would be caught. J goes
    // down and up inside one frame, the case where a press is easily lost.
    file.frames = {{0.02, {{K::KeyDown, int(Key::J)}, {K::KeyUp, int(Key::J)}}},
                   {0.03, {{K::Screen, 0, false, {800, 600}}, {K::Pause}}},
                   {0.04, {{K::Resume}, {K::Quit}}}};
    Engine engine({.headless = true, .saveDir = freshDir("player")});
    // The engine owns the player from here on; the reference is good for as long as the engine
    // lives.
    auto& player = engine.addModule(std::make_unique<ReplayPlayer>(file));
    double dt = 0;
    // The pattern for each frame is to ask the player for its time and then run the engine with
    // it. The events of that frame reach the input inside runFrame().
    ASSERT_TRUE(player.nextFrameTime(dt));
    EXPECT_EQ(dt, 0.02);
    engine.runFrame(dt);
    EXPECT_TRUE(engine.input().keyDown(Key::J)) << "pressed and let go within the frame";
    EXPECT_FALSE(engine.input().key(Key::J));
    ASSERT_TRUE(player.nextFrameTime(dt));
    engine.runFrame(dt);
    EXPECT_EQ(engine.input().screenSize(), Vec2(800, 600));
    EXPECT_TRUE(engine.app().paused());
    ASSERT_TRUE(player.nextFrameTime(dt));
    EXPECT_EQ(dt, 0.04);
    engine.runFrame(dt);
    // The frame before left the app paused. Events must still be played while it is, or the Resume
    // in the file would never arrive.
    EXPECT_FALSE(engine.app().paused());
    EXPECT_TRUE(engine.app().quitRequested());
    EXPECT_FALSE(player.nextFrameTime(dt)) << "every frame played";
}

TEST(ReplayFiles, ARecordingReadsBackAsItWasWritten) {
    const std::string path = freshDir("file") + "/run.replay";
    ReplayFile f;
    f.game = "1.2.3";
    f.seed = 77;
    f.run = {{"scene", "TestYard"}, {"windowed", true}};
    f.prefs = {{"unlockedLevel_ep", 4}};
    f.scenario = {{"steps", json::array()}};
    // The first frame has no events but still needs its entry, because its time is part of the
    // run. 1.0 / 60 has no exact decimal form, so the plain equality below holds only if enough
    // digits are written.
    f.frames = {{1.0 / 60, {}}, {0.0171, {{DeviceEvent::Kind::KeyDown, int(Key::A)}}}};
    std::string error;
    ASSERT_TRUE(f.save(path, error)) << error;
    ReplayFile back;
    ASSERT_TRUE(ReplayFile::load(path, "1.2.3", back, error)) << error;
    EXPECT_EQ(back.seed, 77u);
    EXPECT_EQ(back.run, f.run);
    EXPECT_EQ(back.prefs, f.prefs);
    EXPECT_EQ(back.scenario, f.scenario);
    ASSERT_EQ(back.frames.size(), 2u);
    EXPECT_EQ(back.frames[0].dt, 1.0 / 60) << "frame times keep every bit";
    EXPECT_EQ(back.frames[1].dt, 0.0171);
    EXPECT_EQ(back.frames[1].events, f.frames[1].events);
}

// A replay from another version of the game or of the file's layout, and files that are not
// replays, are refused with a message that says why.
TEST(ReplayFiles, OtherVersionsAndBrokenFilesAreRefusedWithTheirReason) {
    const std::string dir = freshDir("refused");
    // `says` is a part of the expected message, looked for anywhere in it. The last case shows
    // that a bad event is reported together with the number of its frame.
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {R"({"format": "yamikage-replay", "version": 1, "game": "0.0.9", "seed": 1,
             "frames": []})",
         "was recorded by Yamikage 0.0.9; this is Yamikage 1.2.3, and a replay plays only on "
         "the version that recorded it"},
        {R"({"format": "yamikage-replay", "version": 2, "game": "1.2.3", "seed": 1,
             "frames": []})",
         "is a replay of layout version 2; this game reads version 1"},
        {R"({"steps": []})", "is not a replay file"},
        {"not json", "is not a replay file"},
        {R"({"format": "yamikage-replay", "version": 1, "game": "1.2.3", "seed": 1,
             "frames": [[0.016, ["keyDown", 4000]]]})",
         "frame 0: code out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string path = dir + "/f.replay";
        // The stream is a temporary, so it is closed and flushed at the end of this statement,
        // before load() opens the file. Each case overwrites the one before.
        std::ofstream(path) << c.text;
        ReplayFile f;
        std::string error;
        EXPECT_FALSE(ReplayFile::load(path, "1.2.3", f, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    std::string error;
    ReplayFile f;
    EXPECT_FALSE(ReplayFile::load(dir + "/missing.replay", "1.2.3", f, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

// ---- Through the game ----------------------------------------------------------------------

// A recorded scenario run and its replay write the same report, byte for byte: the menu, a
// level with its physics, guards and random draws, the ad network, the progress at the start.
TEST(Replays, ARecordedScenarioRunReplaysToTheSameReport) {
    const std::string dir = freshDir("scenario");
    // The two waits stand before the steps that need the title and the level to be there. Seed 11
    // and the unlocked level 2 turn up again at the end of the test, read back from the replay
    // file.
    std::ofstream(dir + "/s.json") << R"({ "seed": 11, "frameTime": 0.025,
        "start": { "scene": "MainMenu", "prefs": { "unlockedLevel_ep": 2 } },
        "steps": [
          { "at": 0.5, "step": "waitUntil", "path": "MainMenus/Canvas/Title/active",
            "equals": true, "within": 10 },
          { "at": 0.5, "click": "MainMenus/Canvas/Title/Play" },
          { "at": 0.5, "click": "MainMenus/Canvas/LevelSelection/Levels/Level3" },
          { "at": 0.5, "step": "waitUntil", "path": "Level2/exists", "equals": true, "within": 20 },
          { "at": 0.5, "axis": "Vertical", "value": 1, "for": 1.5 },
          { "at": 0.5, "key": "J" },
          { "at": 0.5, "watch": ["Ninja/transform.position"], "every": 0.5, "for": 2 },
          { "at": 9.0, "quit": true } ] })";
    ASSERT_EQ(runGame([&](game::AppOptions& o) {
                  o.scenarioFile = dir + "/s.json";
                  o.reportFile = dir + "/recorded.json";
                  o.recordFile = dir + "/run.replay";
                  o.saveDir = dir + "/save";
              }),
              0);
    // The second run is given no scenario and no save folder: the steps, the seed and the starting
    // preferences all have to come out of the replay file.
    ASSERT_EQ(runGame([&](game::AppOptions& o) {
                  o.replayFile = dir + "/run.replay";
                  o.reportFile = dir + "/replayed.json";
              }),
              0);
    const std::string recorded = readAll(dir + "/recorded.json");
    // Guards the comparison below, which two missing reports would pass as two equal empty
    // strings.
    ASSERT_GT(recorded.size(), 1000u);
    EXPECT_EQ(readAll(dir + "/replayed.json"), recorded);
    const json report = json::parse(recorded);
    EXPECT_EQ(report["events"].back()["reason"], "quit");
    ReplayFile file;
    std::string error;
    ASSERT_TRUE(ReplayFile::load(dir + "/run.replay", game::GameApp::version(), file, error))
        << error;
    EXPECT_EQ(file.seed, 11u);
    EXPECT_EQ(file.prefs.value("unlockedLevel_ep", -1), 2);
    // The closing event carries the number of the frame the run ended in, so a frame recorded
    // twice or left out would show up here.
    EXPECT_EQ(file.frames.size(), report["events"].back()["frame"].get<size_t>())
        << "one entry a frame";
}

// The devices of a recorded window: keys held in the file's frames walk the ninja, as the
// same replay without them does not; two plays of one file agree.
TEST(Replays, TheFilesDeviceEventsDriveTheGame) {
    const std::string dir = freshDir("devices");
    using K = DeviceEvent::Kind;
    auto write = [&](const std::string& name, bool withKeys) {
        ReplayFile f;
        f.game = game::GameApp::version();
        f.seed = 3;
        f.run = {{"scene", "TestYard"}};
        f.scenario = {{"steps",
                       {{{"at", 3.0}, {"dump", {"Ninja/transform.position"}}},
                        {{"at", 3.0}, {"quit", true}}}}};
        // 240 frames of 1/60 s make 4 s, which is longer than the scenario needs: it dumps and
        // quits at 3 s, before the file runs out.
        for (int i = 0; i < 240; ++i) f.frames.push_back({1.0 / 60, {}});
        if (withKeys) {
            // Frame 30 is at about 0.5 s and frame 150 at about 2.5 s, so the keys are held for
            // some 2 s and are up again before the position is dumped at 3 s.
            f.frames[30].events = {{K::KeyDown, int(Key::W)}, {K::KeyDown, int(Key::D)}};
            f.frames[150].events = {{K::KeyUp, int(Key::W)}, {K::KeyUp, int(Key::D)}};
        }
        std::string error;
        ASSERT_TRUE(f.save(dir + "/" + name, error)) << error;
    };
    write("keys.replay", true);
    write("still.replay", false);
    auto endPosition = [&](const std::string& name, const std::string& report) {
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this lambda
        // returns one.
        EXPECT_EQ(runGame([&](game::AppOptions& o) {
                      o.replayFile = dir + "/" + name;
                      o.reportFile = dir + "/" + report;
                  }),
                  0);
        const json doc = json::parse(readAll(dir + "/" + report));
        for (const json& e : doc["events"])
            if (e["kind"] == "dump") return e["values"]["Ninja/transform.position"];
        // With no dump in the report the result is a null value, which the is_array() check below
        // turns into a failure.
        return json();
    };
    const json walked = endPosition("keys.replay", "a.json");
    const json still = endPosition("still.replay", "b.json");
    ASSERT_TRUE(walked.is_array() && still.is_array());
    // Compares x and z only, the ground plane. A difference in height is no sign of walking.
    const float dx = walked[0].get<float>() - still[0].get<float>();
    const float dz = walked[2].get<float>() - still[2].get<float>();
    EXPECT_GT(std::hypot(dx, dz), 1.0f) << walked << " against " << still;
    // A third run, for its report alone; the position it returns is not needed.
    endPosition("keys.replay", "c.json");
    EXPECT_EQ(readAll(dir + "/c.json"), readAll(dir + "/a.json"));
}

// Saving does not look at the version, so a file of a foreign version can be made here; it is
// refused on loading. That must come before anything is written, hence exit code 2 and no report.
TEST(Replays, AReplayOfAnotherVersionIsRefusedAndNothingRuns) {
    const std::string dir = freshDir("other-version");
    ReplayFile f;
    f.game = "0.0.1";
    f.frames = {{1.0 / 60, {}}};
    std::string error;
    ASSERT_TRUE(f.save(dir + "/old.replay", error)) << error;
    EXPECT_EQ(runGame([&](game::AppOptions& o) {
                  o.replayFile = dir + "/old.replay";
                  o.reportFile = dir + "/report.json";
              }),
              2);
    EXPECT_FALSE(fs::exists(dir + "/report.json"));
    game::AppOptions o;
    // On the command line a replay cannot be combined with a level, because the replay brings its
    // own start. The message has to say so.
    const char* args[] = {"yamikage", "--replay", "x.replay", "--level", "3"};
    EXPECT_FALSE(game::AppOptions::parse(5, const_cast<char**>(args), o, error));
    EXPECT_NE(error.find("from its file"), std::string::npos) << error;
}
