#pragma once

namespace yk {

// What a video file's header says about its picture stream.
struct VideoInfo {
    int width = 0;
    int height = 0;
    double frameRate = 0;  // frames per second; 0 when the file does not say
    double duration = 0;   // seconds; 0 when unknown
    bool hasAudio = false;
};

}  // namespace yk
