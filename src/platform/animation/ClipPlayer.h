#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Model.h"
#include "PoseAccumulator.h"
#include "SkeletonPose.h"
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace yk {

class AnimationSystem;

// Plays a Model's clips by name, with cross-fades: the simple player that guards, civilians
// and the menu figure use. Clips play in place (their root motion is dropped); a clip that
// does not loop stops at its end and holds its last pose.
class ClipPlayer : public Component {
public:
    std::shared_ptr<Model> model;
    // Played when the player is first enabled, if not empty.
    std::string defaultClip;
    float defaultFadeLength = 0.3f;
    float speed = 1;
    // Clips that loop whatever the file says: glTF itself has no loop flag, so art from tools
    // that cannot write ours names its looping clips here.
    std::vector<std::string> loopClips;

    static void reflect(FieldList<ClipPlayer>& f);

    void onEnable() override;
    void onDisable() override;
    void setModel(std::shared_ptr<Model> m);

    // Starts `clip` from its beginning at full weight, stopping every other clip.
    bool play(std::string_view clip);
    // Fades `clip` in and all others out over `fadeLength` seconds (negative: the default).
    // A clip already playing keeps its time.
    bool crossFade(std::string_view clip, float fadeLength = -1);
    void stop();
    // Playing or fading, and not stopped at its end.
    bool isPlaying(std::string_view clip) const;
    bool isPlaying() const;
    std::vector<std::string> clipNames() const;

    const SkeletonPose& pose() const { return pose_; }

    void evaluate(float dt);

private:
    struct Channel {
        int clip = -1;
        double time = 0;  // seconds, unwrapped
        float weight = 0;
        float target = 0;
        float fadeRate = 0;  // weight per second
        bool ended = false;
    };
    static constexpr int kMaxChannels = 8;

    Channel* channelOf(int clip);
    Channel& openChannel(int clip);
    int clipOf(std::string_view name) const;
    bool loops(int clip) const;

    friend class AnimationSystem;
    AnimationSystem* system_ = nullptr;
    std::array<Channel, kMaxChannels> channels_{};
    int channelCount_ = 0;
    bool startedDefault_ = false;
    SkeletonPose pose_;
    PoseAccumulator accumulator_;
    std::vector<const ClipEvent*> pendingEvents_;
    mutable std::vector<std::string> warned_;
};

}  // namespace yk
