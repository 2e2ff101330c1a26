/*
 * Takes the game from its command-line options to an exit code. The entry point answers help and
 * version itself; otherwise set-up settles replay, scenario, folders and seed, builds the engine
 * on them and loads the first scene. The loop then steps frames until the run ends, and recording,
 * screenshot and report are written after it. A replay overwrites part of the options early, so
 * the later steps read them as if they had been typed. The scenario runner and the replay player
 * are given away during set-up, and only plain pointers to them are kept here.
 */
#include "GameApp.h"

#include <unistd.h>

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "PlatformSetup.h"
#include "gameflow/GameConstants.h"
#include "gameflow/GameSettings.h"
#include "gameflow/GameTypes.h"
#include "gameflow/LinkSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundCheck.h"
#include "platform/core/CrashLog.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scenario/MemberAccess.h"
#include "platform/scenario/Replay.h"
#include "platform/scenario/ScenarioRunner.h"
#include "playtest/PlaytestSteps.h"

namespace game {

namespace {
// Used when neither the options nor the scenario name a scene.
constexpr const char* kFirstScene = "Splash";

// The data of an installed game: <prefix>/share/yamikage for <prefix>/bin/yamikage; empty for
// a binary that is not installed (a build folder).
std::string dataDirBesideBinary() {
    char* base = SDL_GetBasePath();
    if (!base) return "";
    // The base path ends in a separator, and parent_path() only drops that: "/usr/bin/" becomes
    // "/usr/bin".
    std::filesystem::path prefix = std::filesystem::path(base).parent_path();  // the bin folder
    SDL_free(base);
    // One step up for each part of the configured bin folder: "bin" leads from "/usr/bin" to
    // "/usr", while "games/bin" would go up twice.
    for (const auto& part : std::filesystem::path(YK_INSTALLED_BIN_DIR)) {
        (void)part;
        prefix = prefix.parent_path();
    }
    const std::filesystem::path data = prefix / YK_INSTALLED_DATA_DIR;
    std::error_code ec;
    // A "scenes" folder is the sign that the data is there. With the error code passed in, a path
    // that cannot be examined counts as absent instead of throwing.
    return std::filesystem::is_directory(data / "scenes", ec) ? data.string() : "";
}
// A replay plays only on the version that recorded it.
constexpr const char* kGameVersion = YK_GAME_VERSION;

// Instead of the game: every sound file of the data folder once, by name, then quit.
bool startSoundCheck(yk::Engine& e, std::string& error) {
    // An empty scene comes first, because the object that plays the sounds is created in the
    // active scene.
    if (!e.scenes().loadFromJson("SoundCheck", {{"objects", nlohmann::json::array()}}, error))
        return false;
    yk::SceneObject& speaker = e.scenes().activeScene()->createObject("SoundCheck");
    speaker.addComponent<yk::AudioSource>();
    speaker.addComponent<yk::SoundCheck>()->clips =
        yk::SoundCheck::findClips(e.assets().dataDir(), "sounds");
    return true;
}
}  // namespace

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}

const char* GameApp::version() {
    return kGameVersion;
}

// The listeners go first, since one of them writes into the engine's events and must not be called
// once the engine is gone. The log file stays open until the engine has shut down, so its last
// messages are kept. The scratch folder goes last, because the log file lies in it.
GameApp::~GameApp() {
    if (logListener_) yk::Log::removeListener(logListener_);
    if (crashListener_) yk::Log::removeListener(crashListener_);
    engine_.reset();
    yk::Log::closeFile();
    if (!scratchSaveDir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(scratchSaveDir_, ec);
    }
}

// False with the error set ends the run before its first frame; run() makes that exit code 2, or 3
// if fatal_ is set. Replay and scenario are read before the engine is built, because they decide
// the seed and the save folder it is configured with.
bool GameApp::setUp(std::string& error) {
    // The shared game state lives for the process; a second run in one process (tests)
    // starts from the same values as a launch.
    GameConstants::restoreStartValues();
    yk::ReplayFile replay;
    const bool replaying = !options_.replayFile.empty();
    if (replaying) {
        if (!yk::ReplayFile::load(options_.replayFile, kGameVersion, replay, error)) return false;
        takeReplayOptions(replay);
    }
    yk::Scenario scenario;
    nlohmann::json scenarioDoc;  // as given, for a recording
    if (!options_.scenarioFile.empty()) {
        if (!yk::Scenario::load(options_.scenarioFile, scenario, error)) return false;
        // Read a second time as plain JSON, because a recording stores the document itself. A
        // document that stays null is how the code below knows that there is no scenario.
        std::ifstream in(options_.scenarioFile);
        scenarioDoc = nlohmann::json::parse(in, nullptr, false);
    } else if (replaying && !replay.scenario.is_null()) {
        scenarioDoc = replay.scenario;
        if (!yk::Scenario::parse(scenarioDoc, scenario, error))
            return error = options_.replayFile + ": its scenario: " + error, false;
    }
    const bool hasScenario = !scenarioDoc.is_null();
    // A recording has room for one scenario document and one seed, so the later links of a chain
    // would be lost.
    if (chain_ && (replaying || !options_.recordFile.empty()))
        return error = "a chain of scenarios is not recorded or replayed; record one scenario",
               false;
    // The first one present wins: the replay's seed, then --seed, then the scenario's, then 1.
    // With --seed 7 and a scenario seed of 3 the run uses 7.
    seed_ = replaying ? replay.seed : options_.seed.value_or(scenario.seed.value_or(1));
    if (hasScenario) frameTime_ = scenario.frameTime;
    // A recorded or replayed run runs in step with its frames: scene loads, sound lengths
    // and the characters' animation do not hang on threads, the sound device or the view.
    const bool stepped = replaying || !options_.recordFile.empty();

    yk::EngineConfig config;
    config.headless = options_.headless;
    config.dataDir = options_.dataDir;
    // An installed game finds its data beside the binary; the folder fixed at build time is the
    // last resort.
    if (config.dataDir.empty()) config.dataDir = dataDirBesideBinary();
    if (config.dataDir.empty()) config.dataDir = YK_DEFAULT_DATA_DIR;
    config.saveDir = options_.saveDir;
    if (config.saveDir.empty() && (hasScenario || replaying)) {
        // A scenario starts from a fresh store of its own: it must neither read nor overwrite
        // the player's progress, and the same scenario must play the same way on any machine.
        scratchSaveDir_ = (std::filesystem::temp_directory_path() /
                           ("yamikage-scenario-" + std::to_string(::getpid())))
                              .string();
        // An earlier process with the same id may have left its folder behind, and its preferences
        // would leak into this run.
        std::filesystem::remove_all(scratchSaveDir_);
        config.saveDir = scratchSaveDir_;
    }
    if (config.saveDir.empty()) config.saveDir = yk::Preferences::defaultDirectory();
    config.seed = seed_;
    if (!std::filesystem::is_directory(config.dataDir))
        return error = "--data-dir: no folder " + config.dataDir, false;
    std::error_code ec;
    std::filesystem::create_directories(config.saveDir, ec);
    // Opened before the engine is built, so that what the engine logs while starting is in the
    // file.
    yk::Log::openFile(config.saveDir + "/yamikage.log");
    std::string earlierCrash;
    if (options_.crashReports) {
        const std::string report = config.saveDir + "/crash.log";
        // Asked for before this run's crash log is installed on the same path. The answer is kept
        // until the modules are up, when the player can be told.
        earlierCrash = yk::CrashLog::takeEarlierReport(report);
        yk::CrashLog::install(report, std::string("Yamikage ") + kGameVersion);
        crashListener_ = yk::Log::addListener([](yk::Log::Level, std::string_view line) {
            yk::CrashLog::remember(std::string(line));
        });
    }

    engine_ = std::make_unique<yk::Engine>(config);
    yk::Engine& e = *engine_;
    e.events().setEnabled(options_.headless || !options_.reportFile.empty());
    e.scenes().setDeterministic(options_.headless || stepped);
    const auto mainThread = std::this_thread::get_id();
    logListener_ =
        yk::Log::addListener([this, &e, mainThread](yk::Log::Level, std::string_view line) {
            // Only lines that come out the same each time may enter the events. Other threads log
            // at moments that vary from run to run, and lines about the machine or from module
            // set-up vary between computers.
            if (std::this_thread::get_id() == mainThread && !settingUpModules_ &&
                !yk::Log::aboutTheMachine())
                e.events().record("log", {{"line", line}});
        });

    registerPlatform(e, options_);
    registerGameTypes(e.types());
    loadLinkSettings(e.assets().resolve("settings/links.json"));

    if (replaying) {
        // The recorded run's progress and settings, in a save folder of the replay's own.
        e.prefs().clear();
        // Only whole numbers are restored; other kinds of value are passed over.
        for (auto& [key, value] : replay.prefs.items())
            if (value.is_number_integer()) e.prefs().setInt(key, value.get<int>());
        e.prefs().save();
    }
    // Comes before startRecording(), which copies the preferences into the header: a replay then
    // begins with the scenario's start values in place.
    applyStart(scenario);
    if (!options_.recordFile.empty()) startRecording(scenarioDoc);

    // Copied now, because the scenario is moved into the runner below.
    const std::string startScene = scenario.startScene;
    if (hasScenario) {
        auto runner = std::make_unique<yk::ScenarioRunner>(e, std::move(scenario));
        runner_ = &e.addModule(std::move(runner));
        // With a runner the time limit is the runner's affair; loop() checks the seconds itself
        // only when there is none.
        runner_->setTimeLimit(options_.seconds);
        registerPlaytestSteps(e, *runner_);
        if (chain_) runner_->setEndHandler([this](auto outcome) { scenarioEnded(outcome); });
    }
    std::unique_ptr<yk::ReplayPlayer> player;
    if (replaying) {
        player = std::make_unique<yk::ReplayPlayer>(std::move(replay));
        // Taken before the owning pointer is moved on into addPlatformModules(); loop() asks this
        // one for the time of each frame.
        player_ = player.get();
    }
    // What the window and the sound device say as they open describes this machine, not the
    // run: it goes to the log file, and a replay elsewhere or headless writes the same report.
    settingUpModules_ = true;
    addPlatformModules(e, options_, runner_, std::move(player));
    settingUpModules_ = false;
    // Having no renderer is no error here. One that is present but not ready ends the run as
    // fatal.
    if (yk::Renderer* renderer = e.module<yk::Renderer>(); renderer && !renderer->ready()) {
        fatal_ = true;
        return error = tellFatal(
                   "the game could not open its window with OpenGL 3.3 or OpenGL "
                   "ES 3.0 (" +
                   config.saveDir + "/yamikage.log says why)"),
               false;
    }
    if (!earlierCrash.empty()) {
        const std::string note =
            "Yamikage stopped unexpectedly last time. A short report is in " + earlierCrash;
        std::cerr << note << "\n";
        e.app().notify(note);
    }
    if (stepped) {
        if (auto* audio = e.module<yk::AudioSystem>()) audio->setFrameClock(true);
        if (yk::Renderer* renderer = e.module<yk::Renderer>()) {
            renderer->setCullAnimation(false);
            // A replay brings its own input from the file, so the devices of this machine are left
            // out of it.
            renderer->setLiveInput(!replaying);
            // The tap holds a bare pointer to the recorder. That holds good because the destructor
            // resets the engine in its body, while the recorder, a member, is destroyed only
            // afterwards.
            if (recorder_)
                renderer->setDeviceTap(
                    [recorder = recorder_.get()](const yk::DeviceEvent& ev) { recorder->add(ev); });
        }
    }
    if (runner_) {
        if (yk::Renderer* renderer = e.module<yk::Renderer>())
            runner_->setScreenshotHandler(
                [renderer](const std::string& path) { renderer->requestScreenshot(path); });
    }

    if (options_.soundCheck) return startSoundCheck(e, error);

    // The option outranks the scenario's scene, and the splash comes last. Only a scene asked for
    // by name makes a missing one an error; without the splash the run starts empty. A scene that
    // exists but fails to load is logged, and the run goes on.
    std::string first = options_.scene;
    if (first.empty()) first = startScene;
    const bool chosen = !first.empty();
    if (first.empty()) first = kFirstScene;
    if (!e.scenes().exists(first)) {
        if (chosen) return error = "no scene named \"" + first + "\"", false;
        yk::Log::error("the first scene \"" + first + "\" is missing; starting empty");
        return true;
    }
    // A run started in the level scene is one the menu would have started: its restart and
    // next-level buttons stay in the level scene instead of leaving for the menu.
    if (first == GameConstants::GAMEPLAY_SCREEN) GameConstants::currentScene = first;
    std::string why;
    if (!e.scenes().loadNow(first, why))
        yk::Log::error("cannot load scene \"" + first + "\": " + why);
    return true;
}

// Serves the launch and each further scenario of a chain. The preferences are written first, since
// the game settings are loaded from them. The scenario's level goes before --level, and the test
// is for a level being present, so level 0 is set like the others.
void GameApp::applyStart(const yk::Scenario& scenario) {
    yk::Engine& e = *engine_;
    for (auto& [key, value] : scenario.startPrefs.items()) e.prefs().setInt(key, value.get<int>());
    if (!scenario.startPrefs.empty()) e.prefs().save();
    GameSettings::load(e.prefs());
    if (auto level = scenario.startLevel ? scenario.startLevel : options_.level) {
        std::string why;
        if (!yk::MemberAccess(e).set("GameConstants.currentLevel", *level, why))
            yk::Log::warning("cannot set the level: " + why);
    }
}

// Asks chain_ what comes next. False leaves the run as it ended; true means that next is filled,
// and the same engine goes on with it after the start values, seed and frame time are set again.
// Without a seed of its own, the next scenario continues the running random sequence.
void GameApp::scenarioEnded(yk::ScenarioRunner::Outcome outcome) {
    yk::Scenario next;
    if (!chain_(outcome, runner_->failure(), next)) return;
    yk::Engine& e = *engine_;
    // No report will be written from them, so the old events are dropped and do not pile up over a
    // long chain.
    if (options_.reportFile.empty()) e.events().clear();
    GameConstants::restoreStartValues();
    if (next.seed) e.random().seed(*next.seed);
    frameTime_ = next.frameTime;
    applyStart(next);
    const std::string first = next.startScene.empty() ? kFirstScene : next.startScene;
    if (first == GameConstants::GAMEPLAY_SCREEN) GameConstants::currentScene = first;
    e.scenes().loadScene(first);
    // This gives next away, so everything needed from it has been read above.
    runner_->start(std::move(next));
}

// The report is written before the box opens, because the box blocks until someone closes it. A
// headless run has nobody to do that and gets only the returned text, which run() prints.
std::string GameApp::tellFatal(const std::string& message) {
    const std::string report = yk::CrashLog::writeFatal(message);
    std::string text = "Yamikage cannot go on: " + message + ".";
    if (!report.empty()) text += "\nA short report is in " + report + ".";
    if (!options_.headless)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Yamikage", text.c_str(), nullptr);
    return text;
}

// The counterpart of startRecording(). Missing keys fall back to defaults, so an empty scene later
// leads to the scenario's scene or the splash. A run recorded without a level has null there,
// which the integer test skips, leaving the level unset.
void GameApp::takeReplayOptions(const yk::ReplayFile& replay) {
    const nlohmann::json& run = replay.run;
    options_.scene = run.value("scene", "");
    if (run.contains("level") && run["level"].is_number_integer())
        options_.level = run["level"].get<int>();
    options_.adsMode = run.value("ads", "");
    options_.seconds = run.value("seconds", 0.0);
    options_.windowedAds = run.value("windowed", false);
}

void GameApp::startRecording(const nlohmann::json& scenarioDoc) {
    yk::ReplayFile header;
    header.game = kGameVersion;
    header.seed = seed_;
    // A replay that is itself recorded passes on the windowed flag of the first run, and not the
    // way it happens to be shown now.
    header.run = {{"scene", options_.scene},
                  {"level", options_.level ? nlohmann::json(*options_.level) : nlohmann::json()},
                  {"ads", options_.adsMode},
                  {"seconds", options_.seconds},
                  {"windowed", options_.windowedAds.value_or(!options_.headless)}};
    for (const auto& [key, value] : engine_->prefs().values()) header.prefs[key] = value;
    header.scenario = scenarioDoc;
    recorder_ = std::make_unique<yk::ReplayRecorder>(std::move(header));
}

// The time of a frame has three sources: the replay's list, the clock for a plain window, or the
// fixed frameTime_ for headless and --fixed-step runs. The loop ends on a quit request, at the end
// of a replay or at the time limit.
void GameApp::loop() {
    yk::Engine& e = *engine_;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!e.app().quitRequested()) {
        double dt = frameTime_;
        const bool realTime = !options_.headless && !options_.fixedStep;
        if (player_) {
            if (!player_->nextFrameTime(dt)) {
                e.events().record("end", {{"reason", "replay ended"}});
                break;
            }
        } else if (realTime) {
            const auto now = Clock::now();
            // Measured from one frame's start to the next, so it includes the drawing and the
            // sleep of the frame before.
            dt = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        // Opened before the frame runs, so that the device events tapped during it are filed under
        // this frame and its time.
        if (recorder_) recorder_->beginFrame(dt);
        e.runFrame(dt);
        // The small allowance absorbs rounding in the summed frame times: sixty steps of 1/60 may
        // end a hair below 1 and would otherwise cost one frame more.
        if (!runner_ && options_.seconds > 0 &&
            e.time().unscaledTime() + 1e-9 >= options_.seconds) {
            e.events().record("end", {{"reason", "seconds"}});
            break;
        }
        if (realTime) {
            const auto spent = Clock::now() - last;
            // A replay in a window keeps the recorded pace.
            const auto frame = std::chrono::duration<double>(player_ ? dt : 1.0 / 60.0);
            if (spent < frame) std::this_thread::sleep_for(frame - spent);
        }
    }
}

// True also when no report was asked for, so that run() sees false only for a report that could
// not be written.
bool GameApp::writeReport() {
    if (options_.reportFile.empty()) return true;
    // The ordered kind keeps keys as they were inserted, so the seed stands above the events.
    nlohmann::ordered_json report;
    report["seed"] = seed_;
    // The run ends at its first "end"; what the rest of that frame still did is not part of it.
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    for (const auto& event : engine_->events().events()) {
        events.push_back(event);
        if (event["kind"] == "end") break;
    }
    report["events"] = std::move(events);
    std::ofstream out(options_.reportFile, std::ios::binary);
    if (!out) {
        std::cerr << "cannot write the report " << options_.reportFile << "\n";
        return false;
    }
    out << report.dump(1) << "\n";
    return bool(out);
}

int GameApp::run() {
    // Help and version are answered before setUp(), so they open no window and create no save
    // folder.
    if (options_.help) {
        std::cout << AppOptions::usage();
        return 0;
    }
    if (options_.version) {
        std::cout << "Yamikage " << kGameVersion << "\n";
        return 0;
    }
    std::string error;
    if (!setUp(error)) {
        std::cerr << "yamikage: " << error << "\n";
        return fatal_ ? 3 : 2;
    }
    loop();
    if (recorder_) {
        std::string why;
        if (recorder_->file().save(options_.recordFile, why))
            std::cout << "yamikage: recorded " << recorder_->file().frames.size() << " frames into "
                      << options_.recordFile << "\n";
        else
            std::cerr << "yamikage: " << why << "\n";
    }
    if (!options_.screenshotFile.empty()) {
        yk::Renderer* renderer = engine_->module<yk::Renderer>();
        if (renderer && renderer->ready())
            renderer->saveScreenshot(options_.screenshotFile);
        else
            yk::Log::warning("no screenshot " + options_.screenshotFile +
                             ": nothing is drawn in this run");
    }
    // A run that was simply quit has no closing event yet, while loop() has already recorded one
    // for a time limit or a finished replay. The test for emptiness must come before back(), which
    // needs an element; it also leaves a run that kept no events alone.
    if (runner_ == nullptr && !engine_->events().events().empty() &&
        engine_->events().events().back()["kind"] != "end")
        engine_->events().record("end", {{"reason", "quit"}});
    const bool failed = runner_ && runner_->outcome() == yk::ScenarioRunner::Outcome::Failed;
    if (failed) std::cerr << "yamikage: " << runner_->failure() << "\n";
    const bool written = writeReport();
    // A failed scenario outranks a failed report: the code is 1 even if the report could not be
    // written, and 2 only when that was the sole trouble.
    return failed ? 1 : (written ? 0 : 2);
}

}  // namespace game
