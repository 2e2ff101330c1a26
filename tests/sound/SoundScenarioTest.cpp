#include <fstream>

#include "SoundRig.h"
#include "platform/core/Log.h"
#include "platform/scenario/ScenarioRunner.h"

using namespace soundtest;
using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// Opens a scene by name the way the game's menus do (loaded at the start of the next frame).
class SceneDoor : public yk::Behaviour {
public:
    void open(std::string name) { engine().scenes().loadScene(name); }
    static void reflect(yk::FieldList<SceneDoor>& f) { f.operation("open", &SceneDoor::open); }
};

// Two scenes that both carry the sound manager, as every scene of the game does.
std::string makeDataDir() {
    namespace fs = std::filesystem;
    const std::string dir = uniqueDir("scenario-data");
    const fs::path assets = fs::path(YK_SOURCE_DIR) / "assets";
    fs::create_directory_symlink(assets / "sounds", dir + "/sounds");
    fs::create_directory_symlink(assets / "templates", dir + "/templates");
    fs::create_directories(dir + "/scenes");
    const json door = {{"name", "Door"}, {"components", {{{"type", "SceneDoor"}}}}};
    const json manager = {{"template", "templates/SoundManager.json"}};
    std::ofstream(dir + "/scenes/Menu.json") << json{{"objects", {manager, door}}}.dump(1);
    std::ofstream(dir + "/scenes/Yard.json")
        << json{{"objects", {manager, door, {{"name", "Gate"}}}}}.dump(1);
    return dir;
}

struct ScenarioRun {
    yk::ScenarioRunner::Outcome outcome = yk::ScenarioRunner::Outcome::Running;
    std::string failure;
    std::vector<ordered_json> events;
    int managers = 0;  // live sound managers at the end
};

// Plays a scenario file of tests/sound/scenarios headlessly, the way the game's runs do.
ScenarioRun play(const std::string& file) {
    const std::string dir = makeDataDir();
    yk::Scenario scenario;
    std::string error;
    ScenarioRun result;
    EXPECT_TRUE(yk::Scenario::load(std::string(YK_SOURCE_DIR) + "/tests/sound/scenarios/" + file,
                                   scenario, error))
        << error;
    yk::Engine e({.headless = true,
                  .dataDir = dir,
                  .saveDir = dir + "/save",
                  .seed = scenario.seed.value_or(1)});
    e.events().setEnabled(true);
    yk::registerAudioTypes(e.types());
    game::registerSoundTypes(e.types());
    e.types().add<SceneDoor>("SceneDoor");
    const int listener = yk::Log::addListener([&e](yk::Log::Level, std::string_view line) {
        e.events().record("log", {{"line", line}});
    });
    auto& runner = e.addModule(std::make_unique<yk::ScenarioRunner>(e, scenario));
    e.addModule(std::make_unique<yk::AudioSystem>(e));
    EXPECT_TRUE(e.scenes().loadNow(scenario.startScene, error)) << error;
    for (int i = 0; i < 5000 && !e.app().quitRequested(); ++i) e.runFrame(scenario.frameTime);
    yk::Log::removeListener(listener);
    for (yk::Scene* s : {&e.persistentScene(), e.scenes().activeScene()})
        for (auto& root : s->roots())
            if (auto* m = root->getComponent<game::SoundManager>(); m && !root->pendingDestroy())
                ++result.managers;
    result.outcome = runner.outcome();
    result.failure = runner.failure();
    result.events = e.events().events();
    return result;
}

// (time, clip) of each "play" on one of the manager's sources.
std::vector<std::pair<double, std::string>> plays(const ScenarioRun& run,
                                                  const std::string& source) {
    std::vector<std::pair<double, std::string>> out;
    for (auto& e : run.events)
        if (e["kind"] == "audio" && e["action"] == "play" &&
            e["source"] == "SoundManager/" + source)
            out.emplace_back(e["t"].get<double>(), e["clip"].get<std::string>());
    return out;
}

TEST(SoundScenarios, EffectAndVoiceOverGatesDropRequestsUntilTheyOpen) {
    const ScenarioRun run = play("effect-and-voice-gates.json");
    ASSERT_EQ(run.outcome, yk::ScenarioRunner::Outcome::Finished) << run.failure;
    EXPECT_EQ(run.managers, 1);

    // The arrow sounds one second after its request; the click during its delay is lost;
    // the id outside the table leaves the gate open for the pick-up sound.
    const auto effects = plays(run, "SoundAudioSource");
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0].second, "sounds/effects/arrowRelease.ogg");
    EXPECT_NEAR(effects[0].first, 1.5, 2 * kFrame + 1e-6);
    EXPECT_EQ(effects[1].second, "sounds/effects/itemPick.ogg");
    EXPECT_NEAR(effects[1].first, 1.62, 2 * kFrame + 1e-6);

    // The scream is not interrupted by the alert, and the help call plays after it ended.
    const auto voices = plays(run, "VoiceOverAudioSource");
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_EQ(voices[0].second, "sounds/voice/terrifiedFemale.ogg");
    EXPECT_EQ(voices[1].second, "sounds/voice/helpUs.ogg");
}

TEST(SoundScenarios, TheFirstManagerOutlivesSceneChangesAndTheNextOnesRemoveThemselves) {
    const ScenarioRun run = play("second-manager-in-next-scene.json");
    ASSERT_EQ(run.outcome, yk::ScenarioRunner::Outcome::Finished) << run.failure;
    EXPECT_EQ(run.managers, 1);

    int loads = 0;
    for (auto& e : run.events)
        if (e["kind"] == "log" && e["line"].get<std::string>().rfind("scene loaded", 0) == 0)
            ++loads;
    EXPECT_EQ(loads, 3);

    // The menu music starts once, with the first manager, and is not restarted by the
    // managers of the later scenes; the success music plays once, then the game music.
    const auto music = plays(run, "MusicAudioSource");
    ASSERT_EQ(music.size(), 3u);
    EXPECT_EQ(music[0].second, "sounds/music/menu.ogg");
    EXPECT_LT(music[0].first, 0.1);
    EXPECT_EQ(music[1].second, "sounds/music/levelSuccess.ogg");
    EXPECT_EQ(music[2].second, "sounds/music/gamePlay.ogg");
    // The footstep loop of the later managers never joins the mix.
    EXPECT_EQ(plays(run, "ExtraAudioSource").size(), 1u);

    // The kick asked for in the old scene still sounds after the change.
    const auto effects = plays(run, "SoundAudioSource");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].second, "sounds/effects/kick.ogg");
    EXPECT_NEAR(effects[0].first, 1.25, 2 * kFrame + 1e-6);

    bool sawStop = false;
    for (auto& e : run.events)
        if (e["kind"] == "audio" && e["source"] == "SoundManager/MusicAudioSource" &&
            e["action"] == "stop" && e["clip"] == "sounds/music/levelSuccess.ogg")
            sawStop = true;
    EXPECT_FALSE(sawStop) << "the one-shot music ends by itself, it is not stopped";
}

}  // namespace
