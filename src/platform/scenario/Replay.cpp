/*
 * Writes a recorded run to disk, reads it back with checks, and collects or plays the events of
 * its frames. While recording, ReplayRecorder appends events to the newest frame of its
 * ReplayFile, which save() writes out. For playback, load() fills a ReplayFile and ReplayPlayer
 * walks through it with the index next_. In each frame nextFrameTime() has to be asked before
 * beginFrame(), since the latter moves on to the next entry.
 */
#include "Replay.h"

#include <filesystem>
#include <fstream>

#include "../core/Engine.h"

namespace yk {

using nlohmann::json;

bool ReplayFile::save(const std::string& path, std::string& error) const {
    json frameList = json::array();
    for (const Frame& f : frames) {
        // The frame time comes first and its events follow, so a frame with two events is an array
        // of three elements. load() reads events from index 1 for this reason.
        json entry = json::array({f.dt});
        for (const DeviceEvent& e : f.events) entry.push_back(e.toJson());
        frameList.push_back(std::move(entry));
    }
    // The ordered type keeps the keys in the order given here; plain json would sort them by name.
    const nlohmann::ordered_json doc = {
        {"format", kFormat}, {"version", kVersion}, {"game", game},         {"seed", seed},
        {"run", run},        {"prefs", prefs},      {"scenario", scenario}, {"frames", frameList}};
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // An error in making the folders is not reported here. If the folder is still missing, opening
    // the file fails and the stream check at the end reports it.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::ofstream out(path, std::ios::binary);
    // One frame a line: long sessions stay readable and diffable.
    out << "{\n";
    bool first = true;
    for (const auto& [key, value] : doc.items()) {
        if (!first) out << ",\n";
        first = false;
        out << json(key).dump() << ": ";
        if (key != "frames") {
            out << value.dump();
            continue;
        }
        out << "[";
        for (size_t i = 0; i < value.size(); ++i) out << (i ? ",\n  " : "\n  ") << value[i].dump();
        out << "\n]";
    }
    out << "\n}\n";
    if (!out) return error = "cannot write the replay " + path, false;
    return true;
}

bool ReplayFile::load(const std::string& path, const std::string& gameVersion, ReplayFile& out,
                      std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return error = "cannot read the replay " + path, false;
    // With exceptions turned off, broken JSON gives a discarded value instead of throwing, and the
    // next test catches it.
    const json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || doc.value("format", "") != kFormat)
        return error = path + " is not a replay file", false;
    if (!doc.contains("version") || !doc["version"].is_number_integer() ||
        doc["version"].get<int>() != kVersion)
        return error = path + " is a replay of layout version " +
                       (doc.contains("version") ? doc["version"].dump() : std::string("(none)")) +
                       "; this game reads version " + std::to_string(kVersion),
               false;
    const std::string recordedBy = doc.value("game", "");
    if (recordedBy != gameVersion)
        return error = path + " was recorded by Yamikage " + recordedBy + "; this is Yamikage " +
                       gameVersion + ", and a replay plays only on the version that recorded it",
               false;
    if (!doc.contains("seed") || !doc["seed"].is_number_unsigned() || !doc.contains("frames") ||
        !doc["frames"].is_array())
        return error = path + ": no seed or frames", false;
    // Clears anything the caller's object already held, so frames of an earlier load are not mixed
    // in. The header checks above leave it untouched, but a bad frame below leaves it partly
    // filled.
    out = ReplayFile{};
    out.game = recordedBy;
    out.seed = doc["seed"].get<uint32_t>();
    out.run = doc.value("run", json::object());
    out.prefs = doc.value("prefs", json::object());
    out.scenario = doc.value("scenario", json());
    for (const json& f : doc["frames"]) {
        if (!f.is_array() || f.empty() || !f[0].is_number() || f[0].get<double>() < 0)
            return error = path + ": frame " + std::to_string(out.frames.size()) +
                           " is not [time, events...]",
                   false;
        Frame frame{f[0].get<double>(), {}};
        for (size_t i = 1; i < f.size(); ++i) {
            DeviceEvent e;
            std::string why;
            if (!DeviceEvent::fromJson(f[i], e, why))
                return error = path + ": frame " + std::to_string(out.frames.size()) + ": " + why,
                       false;
            frame.events.push_back(e);
        }
        out.frames.push_back(std::move(frame));
    }
    return true;
}

void ReplayRecorder::add(const DeviceEvent& event) {
    // Events before the first frame (the window's set-up) belong to it.
    if (file_.frames.empty()) file_.frames.push_back({0, {}});
    // An event belongs to the frame most recently opened, so beginFrame() has to run before the
    // events of that frame arrive.
    file_.frames.back().events.push_back(event);
}

// Only looks at the next entry, so repeated calls give the same time. At the end dt is left
// unchanged.
bool ReplayPlayer::nextFrameTime(double& dt) const {
    if (next_ >= file_.frames.size()) return false;
    dt = file_.frames[next_].dt;
    return true;
}

void ReplayPlayer::beginFrame(Engine& engine) {
    if (next_ >= file_.frames.size()) return;
    for (const DeviceEvent& e : file_.frames[next_].events) {
        // Pause, resume and quit concern the whole application and go to the engine; every other
        // kind changes the state of the input devices.
        switch (e.kind) {
            case DeviceEvent::Kind::Pause:
                engine.appPaused(true);
                break;
            case DeviceEvent::Kind::Resume:
                engine.appPaused(false);
                break;
            case DeviceEvent::Kind::Quit:
                engine.app().quit();
                break;
            default:
                e.apply(engine.input());
                break;
        }
    }
    ++next_;
}

}  // namespace yk
