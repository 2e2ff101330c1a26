#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../core/EngineModule.h"
#include "../input/DeviceEvent.h"

namespace yk {

// A recorded run: what its player did, frame by frame, and what it started from, so that a
// replay of it ends in the same state.
//
// The file is one JSON object:
//   "format":   "yamikage-replay"
//   "version":  1, the layout of this file; another version is refused
//   "game":     the version of the game that recorded it; a replay plays only on that version,
//               since any change to the game may change what the same input does
//   "seed":     the run's random seed
//   "run":      how the game was started (the game's own options: first scene, level, ad mode,
//               time limit, whether it was windowed)
//   "prefs":    the preferences at the start (progress, settings), integers by key
//   "scenario": the scenario that drove the run, or null (its steps are inputs too)
//   "frames":   one entry per frame, in order: [frame time in seconds, event, event, ...],
//               each event a DeviceEvent array such as ["keyDown", 23] or
//               ["touchMove", 1048576, 0, 640.5, 360]
struct ReplayFile {
    static constexpr const char* kFormat = "yamikage-replay";
    static constexpr int kVersion = 1;

    struct Frame {
        double dt = 0;
        std::vector<DeviceEvent> events;
    };

    std::string game;
    uint32_t seed = 1;
    nlohmann::json run = nlohmann::json::object();
    nlohmann::json prefs = nlohmann::json::object();
    nlohmann::json scenario;  // null: none
    std::vector<Frame> frames;

    // False with `error` set when the file cannot be written.
    bool save(const std::string& path, std::string& error) const;
    // False with `error` set for a file that is missing, broken, of another layout version or
    // recorded by another version of the game than `gameVersion`.
    static bool load(const std::string& path, const std::string& gameVersion, ReplayFile& out,
                     std::string& error);
};

// Collects the device events of each frame while a run is recorded: the window hands its
// events to add(), the frame loop calls beginFrame() with each frame's time.
class ReplayRecorder {
public:
    explicit ReplayRecorder(ReplayFile header) : file_(std::move(header)) {}
    void beginFrame(double dt) { file_.frames.push_back({dt, {}}); }
    void add(const DeviceEvent& event);
    const ReplayFile& file() const { return file_; }

private:
    ReplayFile file_;
};

// Plays a recorded run's device events back, frame by frame, in place of the window's: add it
// where the window's module would hand over its events (right after it, or first without one).
class ReplayPlayer : public EngineModule {
public:
    explicit ReplayPlayer(ReplayFile file) : file_(std::move(file)) {}
    const char* name() const override { return "replay"; }
    // This frame's events into the input; pause, resume and quit to the engine.
    void beginFrame(Engine& engine) override;

    // The time of the next frame to run; false once every frame has been played.
    bool nextFrameTime(double& dt) const;
    const ReplayFile& file() const { return file_; }

private:
    ReplayFile file_;
    size_t next_ = 0;
};

}  // namespace yk
