/*
 * Keeps the enabled players, advances them once a frame and passes their new pictures to the frame
 * listener. Players add and remove themselves as they are enabled and disabled.
 */
#include "VideoSystem.h"

#include <algorithm>

#include "VideoPlayer.h"
#include "platform/core/Engine.h"

namespace yk {

bool VideoSystem::decodesFrames(const Engine& engine) const {
    return decodeFrames_.value_or(!engine.config().headless);
}

void VideoSystem::add(VideoPlayer& player) {
    if (std::find(players_.begin(), players_.end(), &player) == players_.end())
        players_.emplace_back(&player);
}

void VideoSystem::remove(VideoPlayer& player) {
    // References to destroyed players are dropped along the way.
    std::erase_if(players_, [&](const Ref<VideoPlayer>& p) { return !p || p == &player; });
}

void VideoSystem::lateFrame(Engine& engine, float) {
    // A copy: an end callback may start, stop or destroy players.
    const std::vector<Ref<VideoPlayer>> players = players_;
    // Unscaled time keeps videos at normal speed when game time is slowed.
    const double dt = engine.time().unscaledDeltaTime();
    for (const Ref<VideoPlayer>& p : players)
        if (p && p->isActiveAndEnabled()) p->advance(*this, dt);
}

VideoPlayer* VideoSystem::fullScreenPlayer() const {
    VideoPlayer* top = nullptr;
    // Start serials grow with each start: of playing serials 3 and 5, 5 wins until it ends.
    for (const Ref<VideoPlayer>& p : players_)
        if (p && p->isPlaying() && (!top || p->startSerial() > top->startSerial())) top = p.get();
    return top;
}

void VideoSystem::frameReady(const VideoPlayer& player, const VideoFrame& frame) const {
    if (frameListener_) frameListener_(player, frame);
}

}  // namespace yk
