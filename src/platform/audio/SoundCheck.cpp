/*
 * Gathers sound file paths from disk and plays them in turn from a routine. findClips is static
 * and gives the caller a list to put in clips before the object starts; onStart then starts
 * playAll, which loads each path through the asset store and waits for it to end. The run closes
 * with a summary and a quit request, even when nothing could be played.
 */
#include "SoundCheck.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "../core/Engine.h"
#include "../core/Log.h"
#include "../core/SceneObject.h"
#include "AudioSource.h"

namespace yk {

std::vector<std::string> SoundCheck::findClips(const std::string& dataDir,
                                               const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> found;
    std::error_code ec;
    const fs::path root(dataDir);
    // A missing folder sets ec, which ends the loop at once with an empty list; a failed step ends
    // the walk with what was found so far.
    for (fs::recursive_directory_iterator it(root / folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string ext = it->path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
        // The ending is lowercase by now, so A.OGG counts too. Paths are kept relative to the data
        // directory, not to the folder, because load() resolves them from there:
        // assets/sounds/a.ogg becomes sounds/a.ogg.
        if (ext == ".ogg" || ext == ".wav" || ext == ".flac")
            found.push_back(it->path().lexically_relative(root).generic_string());
    }
    // Directory order is unspecified; sorting makes each run play in the same order.
    std::sort(found.begin(), found.end());
    return found;
}

void SoundCheck::onStart() {
    startRoutine(playAll());
}

Routine SoundCheck::playAll() {
    AudioSource* source = sceneObject().getComponent<AudioSource>();
    if (!source) Log::error("sound check: \"" + sceneObject().path() + "\" has no AudioSource");
    if (clips.empty()) Log::warning("sound check: no sound files to play");
    int played = 0;
    for (const std::string& path : clips) {
        // Without a source the loop is left, but the summary and the quit below still run.
        if (!source) break;
        std::string error;
        auto clip = engine().assets().load<AudioClip>(path, error);
        if (!clip || !clip->playable()) {
            Log::error("sound check: " + path + " cannot be played" +
                       (error.empty() ? "" : ": " + error));
            continue;
        }
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.2f", clip->length());
        Log::info("sound check: " + path + " (" + seconds + " s)");
        source->setClip(clip);
        // A looping source could keep the wait below from ending.
        source->setLoop(false);
        source->play();
        ++played;
        co_await WaitUntil([source] { return !source->isPlaying(); });
        co_await WaitRealSeconds(gapSeconds);
    }
    Log::info("sound check: done, " + std::to_string(played) + " of " +
              std::to_string(clips.size()) + " clips played");
    finished_ = true;
    engine().app().quit();
}

}  // namespace yk
