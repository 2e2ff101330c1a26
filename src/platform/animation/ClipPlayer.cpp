/*
 * Mixes a Model's clips through up to eight weighted channels and writes the result to the
 * object's bones. The play, crossFade and stop calls only edit the channels; evaluate advances
 * them, blends their samples in accumulator_, updates pose_ and then sends the events it passed.
 * setModel has to bind the pose first, since evaluate does nothing without a bound one.
 */
#include "ClipPlayer.h"

#include <algorithm>

#include "AnimationSystem.h"
#include "ClipEventDispatcher.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace yk {

// The model goes through setModel so that a reflected write also rebinds the pose; the other
// fields need no such step.
void ClipPlayer::reflect(FieldList<ClipPlayer>& f) {
    f.property<std::shared_ptr<Model>>(
        "model", [](const ClipPlayer& p) { return p.model; },
        [](ClipPlayer& p, const std::shared_ptr<Model>& m) { p.setModel(m); });
    f.field("defaultClip", &ClipPlayer::defaultClip);
    f.field("defaultFadeLength", &ClipPlayer::defaultFadeLength);
    f.field("speed", &ClipPlayer::speed);
    f.field("loopClips", &ClipPlayer::loopClips);
}

void ClipPlayer::onEnable() {
    // Catches a model assigned straight to the public field, or set while the object was inactive,
    // when setModel returns before binding.
    if (pose_.modelShared() != model) setModel(model);
    // The flag is set before play, so the default clip is tried once: enabling again does not
    // restart it, and an unknown name is not retried.
    if (!startedDefault_ && !defaultClip.empty()) {
        startedDefault_ = true;
        play(defaultClip);
    }
    if (!system_) {
        if (auto* s = engine().module<AnimationSystem>())
            s->add(*this);
        else
            Log::warning("ClipPlayer on \"" + sceneObject().name() +
                         "\": no AnimationSystem, not animated");
    }
}

void ClipPlayer::onDisable() {
    if (system_) system_->remove(*this);
}

void ClipPlayer::setModel(std::shared_ptr<Model> m) {
    model = std::move(m);
    // Channels hold indices into the old model's clips, so they go even when the binding below is
    // put off.
    channelCount_ = 0;
    if (!isActiveAndEnabled() && !sceneObject().activeInHierarchy()) return;
    if (model)
        pose_.bind(sceneObject(), model);
    else
        pose_.clear();
    accumulator_.reset(pose_.boneCount());
    pendingEvents_.reserve(16);
}

// Returns -1 for an unknown name or no model, logging each distinct message once. warned_ is
// mutable for this const lookup.
int ClipPlayer::clipOf(std::string_view name) const {
    const int i = model ? model->clipIndex(name) : -1;
    if (i < 0) {
        const std::string line =
            "ClipPlayer on \"" + sceneObject().name() + "\": no clip \"" + std::string(name) + "\"";
        if (std::find(warned_.begin(), warned_.end(), line) == warned_.end()) {
            warned_.push_back(line);
            Log::warning(line);
        }
    }
    return i;
}

bool ClipPlayer::loops(int clip) const {
    const AnimationClip& c = model->clips[clip];
    return c.loop || std::find(loopClips.begin(), loopClips.end(), c.name) != loopClips.end();
}

ClipPlayer::Channel* ClipPlayer::channelOf(int clip) {
    for (int i = 0; i < channelCount_; ++i)
        if (channels_[i].clip == clip) return &channels_[i];
    return nullptr;
}

ClipPlayer::Channel& ClipPlayer::openChannel(int clip) {
    if (channelCount_ == kMaxChannels) {
        // Full: the faintest fading clip makes room.
        int weakest = 0;
        for (int i = 1; i < channelCount_; ++i)
            if (channels_[i].weight < channels_[weakest].weight) weakest = i;
        // The last channel fills the gap, so a Channel pointer taken earlier may now refer to
        // another clip.
        channels_[weakest] = channels_[--channelCount_];
    }
    Channel& c = channels_[channelCount_++];
    c = Channel{};
    c.clip = clip;
    return c;
}

bool ClipPlayer::play(std::string_view name) {
    const int clip = clipOf(name);
    if (clip < 0) return false;
    channelCount_ = 0;
    Channel& c = openChannel(clip);
    c.weight = c.target = 1;
    return true;
}

bool ClipPlayer::crossFade(std::string_view name, float fadeLength) {
    const int clip = clipOf(name);
    if (clip < 0) return false;
    if (fadeLength < 0) fadeLength = defaultFadeLength;
    // Weight per second: 0.25 s gives a rate of 4. A zero length gets a rate so high that the next
    // ordinary step completes the fade.
    const float rate = fadeLength > 0 ? 1.0f / fadeLength : 1e9f;
    Channel* c = channelOf(clip);
    // A clip that had run out starts over but keeps its present weight, so the blend does not
    // jump.
    if (c && c->ended) c->ended = false, c->time = 0;
    if (!c) c = &openChannel(clip);
    c->target = 1;
    c->fadeRate = rate;
    for (int i = 0; i < channelCount_; ++i)
        if (channels_[i].clip != clip) {
            channels_[i].target = 0;
            channels_[i].fadeRate = rate;
        }
    return true;
}

void ClipPlayer::stop() {
    channelCount_ = 0;
}

bool ClipPlayer::isPlaying(std::string_view name) const {
    // Looks the name up directly instead of through clipOf, so asking about an unknown clip logs
    // nothing; -1 matches no open channel.
    const int clip = model ? model->clipIndex(name) : -1;
    for (int i = 0; i < channelCount_; ++i)
        if (channels_[i].clip == clip && !channels_[i].ended) return true;
    return false;
}

bool ClipPlayer::isPlaying() const {
    for (int i = 0; i < channelCount_; ++i)
        if (!channels_[i].ended) return true;
    return false;
}

std::vector<std::string> ClipPlayer::clipNames() const {
    std::vector<std::string> names;
    if (model)
        for (const AnimationClip& c : model->clips) names.push_back(c.name);
    return names;
}

void ClipPlayer::evaluate(float dt) {
    if (!model || !pose_.bound() || channelCount_ == 0) return;
    // Keeps the pose's model alive until return, as an operation dispatched below may replace it
    // while pendingEvents_ still holds pointers.
    const std::shared_ptr<const Model> keep = pose_.modelShared();
    pendingEvents_.clear();
    // Speed scales clip time only; fades use plain dt and last equally long at any speed.
    const float step = dt * speed;
    for (int i = 0; i < channelCount_; ++i) {
        Channel& c = channels_[i];
        const AnimationClip& clip = model->clips[c.clip];
        const bool loop = loops(c.clip);
        if (!c.ended) {
            const double before = c.time;
            c.time += step;
            if (!loop && c.time >= clip.duration) {
                c.time = clip.duration;
                c.ended = true;
            }
            // Clips fading out send no events. The small margin puts an event exactly at the
            // clip's end inside the range.
            if (c.target > 0)
                clip.forEachEvent(before, c.ended ? c.time + 1e-6 : c.time, loop,
                                  [&](const ClipEvent& e) { pendingEvents_.push_back(&e); });
        }
        if (c.weight < c.target)
            c.weight = std::min(c.target, c.weight + c.fadeRate * dt);
        else if (c.weight > c.target)
            c.weight = std::max(c.target, c.weight - c.fadeRate * dt);
    }
    // Faded-out clips leave.
    for (int i = 0; i < channelCount_;)
        if (channels_[i].weight <= 0 && channels_[i].target <= 0)
            channels_[i] = channels_[--channelCount_];
        else
            ++i;

    // Weights are divided by their sum because interrupted fades need not add up to 1: 0.6 and 0.2
    // count as 0.75 and 0.25.
    float total = 0;
    for (int i = 0; i < channelCount_; ++i) total += channels_[i].weight;
    accumulator_.reset(pose_.boneCount());
    for (int i = 0; i < channelCount_; ++i) {
        const Channel& c = channels_[i];
        const AnimationClip& clip = model->clips[c.clip];
        if (total > 0 && c.weight > 0)
            clip.sample(clip.localTime(c.time, loops(c.clip)), true, accumulator_,
                        c.weight / total);
    }
    pose_.resetToRest();
    accumulator_.writeOver(pose_.local(), pose_.local());
    pose_.updateModelSpace();
    pose_.writeBones();
    pose_.updatePalette();
    // Sent last, so operations run after the bones are written and may call play or stop without
    // upsetting the channel loops above.
    for (size_t i = 0; i < pendingEvents_.size(); ++i)
        ClipEventDispatcher::dispatch(sceneObject(), *pendingEvents_[i], warned_);
}

}  // namespace yk
