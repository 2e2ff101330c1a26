#pragma once

#include <memory>
#include <string>

#include "VideoFrame.h"
#include "VideoInfo.h"

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace yk {

// Reads the picture stream of a video file through FFmpeg, one frame at a time.
class VideoDecoder {
public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Reads the file's header only (size, rate, duration); no frame is decoded yet.
    bool open(const std::string& path, std::string& error);
    void close();
    bool isOpen() const { return format_ != nullptr; }
    const VideoInfo& info() const { return info_; }

    // Decodes the next picture. False at the end of the stream, or on a fault, which
    // error() then describes (it stays empty at a clean end).
    bool decode();
    // Time of the picture decode() produced last.
    double frameTime() const { return frameTime_; }
    // Converts that picture to RGBA.
    bool convert(VideoFrame& out);
    const std::string& error() const { return error_; }

private:
    bool openCodec();
    bool fail(const std::string& what, int code);

    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* scaler_ = nullptr;
    int stream_ = -1;
    double timeBase_ = 0;
    double startTime_ = 0;
    double frameTime_ = 0;
    bool haveFrame_ = false;
    bool flushing_ = false;
    VideoInfo info_;
    std::string error_;
};

}  // namespace yk
