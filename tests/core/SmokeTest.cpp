/*
 * Starts a headless engine, runs one frame and checks it was counted.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"

TEST(Smoke, EngineRunsAFrame) {
    yk::Engine e({.headless = true, .saveDir = "/tmp/yk-smoke"});
    e.runFrame(1.0 / 60);
    EXPECT_EQ(e.time().frameCount(), 1u);
}
