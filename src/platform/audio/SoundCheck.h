#pragma once

#include <string>
#include <vector>

#include "../core/Behaviour.h"

namespace yk {

// A listening check for a person: plays each clip once, one after another on the
// AudioSource of its own object, with the clip's name in the log, then quits the app.
//
//   auto& o = scene.createObject("SoundCheck");
//   o.addComponent<AudioSource>();
//   o.addComponent<SoundCheck>()->clips = SoundCheck::findClips(dataDir, "sounds");
class SoundCheck : public Behaviour {
public:
    // Asset paths, played in this order.
    std::vector<std::string> clips;
    // Silence between two clips.
    float gapSeconds = 0.4f;

    // Every sound file (Ogg, WAV, FLAC) below `dataDir`/`folder`, as asset paths, sorted.
    static std::vector<std::string> findClips(const std::string& dataDir,
                                              const std::string& folder);

    void onStart() override;
    bool finished() const { return finished_; }

private:
    Routine playAll();
    bool finished_ = false;
};

}  // namespace yk
