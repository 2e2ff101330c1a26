/*
 * Demuxes, decodes and converts video pictures with FFmpeg. open() gathers the stream's facts,
 * decode() starts the codec on first use and leaves one picture in frame_, and convert() turns
 * that picture into RGBA. A fault in decode() or convert() is kept in error_, which stops further
 * decoding until open() clears it; open() reports its own faults through its parameter instead.
 * close() releases the FFmpeg objects and leaves the decoder ready for another file.
 */
#include "VideoDecoder.h"

#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace yk {
namespace {

std::string describe(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

double toSeconds(AVRational r) {
    return r.den ? double(r.num) / double(r.den) : 0.0;
}

// FFmpeg prints its own diagnostics to stderr; the game reports one line per fault instead.
void quietLibraryLog() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_FATAL); });
}

}  // namespace

VideoDecoder::VideoDecoder() {
    quietLibraryLog();
}

VideoDecoder::~VideoDecoder() {
    close();
}

void VideoDecoder::close() {
    // sws_freeContext() takes the pointer by value, so scaler_ is cleared by hand; the FFmpeg
    // calls below null theirs. They all accept null, which lets close() run on a half-opened
    // decoder.
    sws_freeContext(scaler_);
    scaler_ = nullptr;
    av_packet_free(&packet_);
    av_frame_free(&frame_);
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
    stream_ = -1;
    haveFrame_ = flushing_ = false;
    frameTime_ = 0;
    info_ = {};
}

bool VideoDecoder::fail(const std::string& what, int code) {
    error_ = code ? what + ": " + describe(code) : what;
    return false;
}

bool VideoDecoder::open(const std::string& path, std::string& error) {
    close();
    error_.clear();
    int r = avformat_open_input(&format_, path.c_str(), nullptr, nullptr);
    if (r < 0) {
        format_ = nullptr;
        error = describe(r);
        return false;
    }
    stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    // Containers without a header index learn their streams only by reading ahead.
    if (stream_ < 0 || format_->duration == AV_NOPTS_VALUE) {
        if ((r = avformat_find_stream_info(format_, nullptr)) < 0) {
            error = "cannot read the streams: " + describe(r);
            close();
            return false;
        }
        // Reading ahead may have revealed streams, so the choice is made again.
        stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    }
    if (stream_ < 0) {
        error = "no video stream";
        close();
        return false;
    }
    const AVStream* s = format_->streams[stream_];
    if (s->codecpar->width <= 0 || s->codecpar->height <= 0) {
        error = "the video stream has no picture size";
        close();
        return false;
    }
    info_.width = s->codecpar->width;
    info_.height = s->codecpar->height;
    const AVRational rate = s->avg_frame_rate.num ? s->avg_frame_rate : s->r_frame_rate;
    info_.frameRate = toSeconds(rate);
    // The container's duration counts in AV_TIME_BASE units, a stream's in its own time base:
    // 5,000,000 / 1,000,000 and 450,000 * 1/90,000 both give 5 seconds.
    if (format_->duration != AV_NOPTS_VALUE && format_->duration > 0)
        info_.duration = double(format_->duration) / AV_TIME_BASE;
    else if (s->duration != AV_NOPTS_VALUE && s->duration > 0)
        info_.duration = double(s->duration) * toSeconds(s->time_base);
    info_.hasAudio = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
    timeBase_ = toSeconds(s->time_base);
    // Subtracted from picture timestamps so that playback begins near zero: with a time base of
    // 1/90,000 and a start of 126,000 (1.4 s), a timestamp of 135,000 (1.5 s) becomes 0.1 s.
    startTime_ = s->start_time != AV_NOPTS_VALUE ? double(s->start_time) * timeBase_ : 0.0;
    return true;
}

bool VideoDecoder::openCodec() {
    const AVCodecParameters* par = format_->streams[stream_]->codecpar;
    const AVCodec* decoder = avcodec_find_decoder(par->codec_id);
    if (!decoder) return fail("no decoder for this video format", 0);
    codec_ = avcodec_alloc_context3(decoder);
    frame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    // Whatever was allocated stays in the members for close() to free.
    if (!codec_ || !frame_ || !packet_) return fail("out of memory", AVERROR(ENOMEM));
    int r = avcodec_parameters_to_context(codec_, par);
    if (r >= 0) r = avcodec_open2(codec_, decoder, nullptr);
    if (r < 0) {
        avcodec_free_context(&codec_);
        return fail("cannot start the decoder", r);
    }
    return true;
}

bool VideoDecoder::decode() {
    haveFrame_ = false;
    if (!format_ || !error_.empty()) return false;
    if (!codec_ && !openCodec()) return false;
    for (;;) {
        // Pictures are drained before more input is sent; EAGAIN means the decoder needs another
        // packet first.
        int r = avcodec_receive_frame(codec_, frame_);
        if (r == 0) {
            const int64_t pts = frame_->best_effort_timestamp;
            // A picture without a timestamp keeps the previous picture's time.
            if (pts != AV_NOPTS_VALUE) frameTime_ = double(pts) * timeBase_ - startTime_;
            haveFrame_ = true;
            return true;
        }
        if (r == AVERROR_EOF) return false;
        if (r != AVERROR(EAGAIN)) return fail("cannot decode a frame", r);
        if (flushing_) return false;

        r = av_read_frame(format_, packet_);
        if (r == AVERROR_EOF) {
            // The null packet makes the decoder give out the pictures it still holds back. Later
            // rounds return those one by one until AVERROR_EOF ends the stream with error_ still
            // empty.
            flushing_ = true;
            avcodec_send_packet(codec_, nullptr);
            continue;
        }
        if (r < 0) return fail("cannot read the file", r);
        if (packet_->stream_index == stream_) {
            r = avcodec_send_packet(codec_, packet_);
            // A damaged packet costs one picture, not the rest of the video.
            if (r < 0 && r != AVERROR(EAGAIN) && r != AVERROR_INVALIDDATA) {
                // This return bypasses the unref at the loop's end, so the packet's data is
                // released here.
                av_packet_unref(packet_);
                return fail("cannot decode a frame", r);
            }
        }
        av_packet_unref(packet_);
    }
}

bool VideoDecoder::convert(VideoFrame& out) {
    if (!haveFrame_) return false;
    const int w = frame_->width, h = frame_->height;
    if (w <= 0 || h <= 0 || av_image_check_size(unsigned(w), unsigned(h), 0, nullptr) < 0)
        return fail("the picture has no valid size", 0);
    // The cached scaler is reused until the picture's size or pixel format changes.
    scaler_ = sws_getCachedContext(scaler_, w, h, AVPixelFormat(frame_->format), w, h,
                                   AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler_) return fail("cannot convert the picture's pixel format", 0);
    out.width = w;
    out.height = h;
    out.time = frameTime_;
    // Widening to size_t before multiplying keeps the product out of int range limits; 1920 x 1080
    // needs 8,294,400 bytes, in rows of 7,680 without padding.
    out.rgba.resize(size_t(w) * size_t(h) * 4);
    uint8_t* planes[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
    const int strides[4] = {w * 4, 0, 0, 0};
    sws_scale(scaler_, frame_->data, frame_->linesize, 0, h, planes, strides);
    return true;
}

}  // namespace yk
