/*
 * Checks the decoder on real clips: header facts, decoded pixels and times, refusal of unplayable
 * files, and survival of damaged data. Tests open a path, then alternate decode, which steps to
 * the next picture, and convert, which fills a VideoFrame with RGBA bytes. Broken inputs are built
 * by reading a good clip back as bytes, changing them and writing them under another name. The
 * last test needs no file and covers just the placement arithmetic of a frame on a screen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestClips.h"
#include "platform/video/VideoDecoder.h"

using yk::VideoDecoder;
using yk::VideoFrame;

namespace {
// The stream is a temporary that closes at the end of its statement, so the bytes are on disk
// before the path is returned.
std::string writeFile(const std::string& name, const std::string& bytes) {
    const std::string p = testclips::dir() + "/" + name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
}

// A file that can't be opened gives an empty string rather than an error, so callers that need
// content must check the size.
std::string readFile(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

TEST(VideoDecoder, HeaderGivesSizeRateAndDuration) {
    VideoDecoder d;
    std::string err;
    ASSERT_TRUE(d.open(testclips::path(testclips::redThenBlue()), err)) << err;
    EXPECT_EQ(d.info().width, 64);
    EXPECT_EQ(d.info().height, 48);
    EXPECT_NEAR(d.info().frameRate, 10.0, 1e-6);
    EXPECT_NEAR(d.info().duration, 1.0, 0.01);
    EXPECT_FALSE(d.info().hasAudio);

    // The same decoder is opened again without a close in between, so the second clip's facts must
    // replace the first's.
    ASSERT_TRUE(d.open(testclips::path(testclips::withSound()), err)) << err;
    EXPECT_TRUE(d.info().hasAudio);
    EXPECT_EQ(d.info().width, 32);
}

TEST(VideoDecoder, TheSplashVideoIsAFewSecondsLong) {
    VideoDecoder d;
    std::string err;
    ASSERT_TRUE(d.open(std::string(YK_SOURCE_DIR) + "/assets/video/Tolva.mp4", err)) << err;
    EXPECT_GE(d.info().duration, 2.0);
    EXPECT_LE(d.info().duration, 6.0);
    EXPECT_GT(d.info().frameRate, 0);
}

TEST(VideoDecoder, DecodesEveryFrameInOrderAsRgba) {
    VideoDecoder d;
    std::string err;
    ASSERT_TRUE(d.open(testclips::path(testclips::redThenBlue()), err)) << err;
    std::vector<double> times;
    VideoFrame f;
    while (d.decode()) {
        ASSERT_TRUE(d.convert(f)) << d.error();
        ASSERT_EQ(f.width, 64);
        ASSERT_EQ(f.height, 48);
        ASSERT_EQ(f.rgba.size(), 64u * 48u * 4u);
        times.push_back(f.time);
        // The centre pixel: red for the first half second, blue after; opaque throughout.
        const uint8_t* px = &f.rgba[(24 * 64 + 32) * 4];
        // Red pictures come at 0 to 0.4 s and blue ones from 0.5 s, so 0.45 splits them with room
        // for rounding in the times.
        const bool firstHalf = f.time < 0.45;
        // The limits are loose because the clip is lossy yuv420p, which doesn't bring back exact
        // 255 and 0.
        EXPECT_GT(px[firstHalf ? 0 : 2], 200) << f.time;
        EXPECT_LT(px[firstHalf ? 2 : 0], 60) << f.time;
        EXPECT_LT(px[1], 60) << f.time;
        EXPECT_EQ(px[3], 255);
    }
    EXPECT_TRUE(d.error().empty()) << d.error();
    ASSERT_EQ(times.size(), 10u);
    for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], 0.1 * double(i), 1e-3);
    EXPECT_FALSE(d.decode()) << "stays at the end";
}

TEST(VideoDecoder, UnplayableFilesFailToOpenWithAReason) {
    const std::string good = readFile(testclips::path(testclips::redThenBlue()));
    // Makes sure the clip was really read and that its first 100 bytes are a true truncation.
    ASSERT_GT(good.size(), 200u);
    const std::string cases[] = {
        testclips::dir() + "/no-such-file.mp4",
        writeFile("empty.mp4", ""),
        writeFile("text.mp4", "this is not a video at all, only some words"),
        writeFile("truncated.mp4", good.substr(0, 100)),
        testclips::path(testclips::soundOnly()),
        testclips::dir(),
    };
    // A fresh decoder for each path, so isOpen and decode show the result of this failed open and
    // not of an earlier one.
    for (const std::string& p : cases) {
        VideoDecoder d;
        std::string err;
        EXPECT_FALSE(d.open(p, err)) << p;
        EXPECT_FALSE(err.empty()) << p;
        EXPECT_FALSE(d.isOpen()) << p;
        EXPECT_FALSE(d.decode()) << p;
    }
}

TEST(VideoDecoder, DamagedPicturesEndDecodingWithoutACrash) {
    std::string bytes = readFile(testclips::path(testclips::redThenBlue()));
    // Overwrite the middle of the file, where the coded pictures are, with noise.
    for (size_t i = bytes.size() / 3; i < bytes.size() * 2 / 3; ++i) bytes[i] = char(i * 37);
    VideoDecoder d;
    std::string err;
    const std::string p = writeFile("damaged.mp4", bytes);
    // A refusal is also a good outcome. The test carries on after it, and decode on the unopened
    // decoder ends the loop at once.
    if (!d.open(p, err)) GTEST_SUCCEED() << "refused at open: " << err;
    VideoFrame f;
    int frames = 0;
    while (d.decode() && frames < 100)
        if (d.convert(f)) ++frames;
    EXPECT_LE(frames, 10) << "never more pictures than the clip holds";
}

TEST(VideoFrame, PlacedCentredAtItsOwnShape) {
    struct Case {
        int w, h;
        yk::Vec2 screen;
        yk::Vec4 expected;
    };
    const Case cases[] = {
        {1280, 720, {1280, 720}, {0, 0, 1280, 720}},     // same shape fills the screen
        {1280, 720, {800, 600}, {0, 75, 800, 450}},      // wide video: bars above and below
        {640, 480, {1920, 1080}, {240, 0, 1440, 1080}},  // narrow video: bars at the sides
        {0, 0, {800, 600}, {0, 0, 0, 0}},                // nothing decoded yet
        {640, 480, {0, 0}, {0, 0, 0, 0}},                // no screen
    };
    // The smaller of the two scales wins: 1280x720 on 800x600 gives min(0.625, 0.833), so 800x450
    // with (600 - 450) / 2 = 75 above. Zero sizes must give a zero rectangle, since a NaN from a
    // division would fail the comparison.
    for (const Case& c : cases) {
        VideoFrame f;
        f.width = c.w;
        f.height = c.h;
        const yk::Vec4 r = f.placeOn(c.screen);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(r[i], c.expected[i]) << c.w << "x" << c.h;
    }
}
