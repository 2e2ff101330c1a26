#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/core/Ref.h"

namespace yk {

class VideoPlayer;
struct VideoFrame;

// Advances every enabled video player once a frame, after the game's updates and before
// rendering, and tells the renderer which picture covers the screen.
class VideoSystem : public EngineModule {
public:
    using FrameListener = std::function<void(const VideoPlayer&, const VideoFrame&)>;

    const char* name() const override { return "video"; }
    void lateFrame(Engine& engine, float dt) override;

    // Headless engines skip decoding unless told otherwise; windowed ones always decode.
    void setDecodeFrames(std::optional<bool> decode) { decodeFrames_ = decode; }
    bool decodesFrames(const Engine& engine) const;

    // The player to draw over black: the one started last among those playing, or null.
    VideoPlayer* fullScreenPlayer() const;
    // Called with each newly decoded picture, for a texture upload.
    void setFrameListener(FrameListener listener) { frameListener_ = std::move(listener); }

    // Player side.
    void add(VideoPlayer& player);
    void remove(VideoPlayer& player);
    uint64_t nextStartSerial() { return ++startSerial_; }
    void frameReady(const VideoPlayer& player, const VideoFrame& frame) const;

private:
    std::vector<Ref<VideoPlayer>> players_;
    std::optional<bool> decodeFrames_;
    FrameListener frameListener_;
    uint64_t startSerial_ = 0;
};

}  // namespace yk
