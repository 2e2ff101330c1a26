// Sound files through libsndfile: a clip decodes whole or refuses with one error; a long one
// streams its first buffers into a source of a silent OpenAL device.
#include <AL/al.h>
#include <AL/alc.h>

#include <cstdlib>

#include "FuzzSupport.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioStream.h"
#include "platform/core/Log.h"

namespace {
// OpenAL Soft's "null" back end mixes in time but plays nothing.
struct SilentDevice {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    ALuint source = 0;
    SilentDevice() {
        setenv("ALSOFT_DRIVERS", "null", 1);
        device = alcOpenDevice(nullptr);
        context = device ? alcCreateContext(device, nullptr) : nullptr;
        if (!context || !alcMakeContextCurrent(context)) fuzz::fail("OpenAL", "no null device");
        alGenSources(1, &source);
    }
    ~SilentDevice() {
        alDeleteSources(1, &source);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
    }
};

ALuint source() {
    static SilentDevice silent;
    return silent.source;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    yk::Log::setEchoToStderr(false);
    source();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::InputFile file(data, size);
    std::string error;
    auto clip = yk::AudioClip::load(file.path(), error);
    if (!clip) {
        fuzz::requireOneLineError("AudioClip::load", error);
        return 0;
    }
    if (clip->channels() < 1 || clip->channels() > 2 || clip->sampleRate() <= 0 ||
        !clip->playable())
        fuzz::fail("AudioClip::load", "accepted a clip the mixer cannot play");
    if (!clip->streamed()) {
        if (clip->samples().size() != size_t(clip->frames()) * size_t(clip->channels()))
            fuzz::fail("AudioClip::load", "the samples do not match the frame count");
        return 0;
    }
    for (bool loop : {false, true}) {
        yk::AudioStream stream(clip, source());
        if (stream.start(loop)) {
            stream.update(loop);
            stream.position();
        }
    }
    return 0;
}
