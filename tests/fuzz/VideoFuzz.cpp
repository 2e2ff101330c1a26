// The splash video through FFmpeg: a file opens or refuses with one error, and the first
// pictures of one that opens decode and convert, or stop with an error.
#include "FuzzSupport.h"
#include "platform/core/Log.h"
#include "platform/video/VideoDecoder.h"
#include "platform/video/VideoFrame.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    yk::Log::setEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::InputFile file(data, size);
    yk::VideoDecoder decoder;
    std::string error;
    if (!decoder.open(file.path(), error)) {
        fuzz::requireOneLineError("VideoDecoder::open", error);
        return 0;
    }
    const yk::VideoInfo& info = decoder.info();
    if (info.width <= 0 || info.height <= 0) fuzz::fail("VideoDecoder::open", "no picture size");
    yk::VideoFrame frame;
    for (int n = 0; n < 8 && decoder.decode(); ++n)
        if (decoder.convert(frame) && frame.rgba.size() != size_t(frame.width) * frame.height * 4)
            fuzz::fail("VideoDecoder::convert", "the picture does not fill its size");
    if (!decoder.error().empty())
        fuzz::requireOneLineError("VideoDecoder::decode", decoder.error());
    return 0;
}
