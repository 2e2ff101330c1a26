#pragma once

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "PlaytestStep.h"
#include "platform/core/MathTypes.h"
#include "platform/input/Key.h"

namespace game {

// { "step": "monkey", "wallSeconds": 1200, "seconds": 600, "seed": 7, "stuckAfter": 30 }
// Random taps, drags, key presses and taps of the buttons on show, across whatever scenes
// come (splash, menus, levels, dialogs), for `wallSeconds` of real time or `seconds` of game
// time, whichever comes first (without either: a minute of real time). It fails at the first
// error the game logs, and when a screen (the scene and the buttons on show) stays the same
// for `stuckAfter` seconds of game time and then neither the back key nor any of its buttons
// leads elsewhere.
class MonkeyStep : public PlaytestStep {
public:
    MonkeyStep(yk::Engine& engine, yk::ScenarioRunner& runner);
    ~MonkeyStep() override;
    void cancel() override;

protected:
    Status begin(const nlohmann::json& step, std::string& error) override;
    Status tick(std::string& error) override;
    std::string lateReason() const override { return "the monkey did not finish"; }
    bool needsPlayer() const override { return false; }

private:
    struct Button {
        std::string path;
        yk::Vec2 center;
    };
    struct Touch {
        int id;
        yk::Vec2 at, velocity;
        double until;
    };
    struct HeldKey {
        yk::Key key;
        double until;
    };
    enum class Probe { None, BackKey, Buttons };

    std::vector<Button> buttonsOnShow() const;
    std::string screen() const;
    void act();
    void tapAt(yk::Vec2 at, double length, yk::Vec2 velocity = yk::Vec2(0));
    void pressKey(yk::Key key, double length);
    void moveAndRelease();
    void releaseAll();
    Status watch(std::string& error);

    std::mt19937 random_{1};
    double wallSeconds_ = 60;
    double seconds_ = 1e18;
    double stuckAfter_ = 30;
    std::chrono::steady_clock::time_point wallStart_;
    std::vector<Touch> touches_;
    std::vector<HeldKey> keys_;
    int nextTouchId_ = 5000;
    double nextAction_ = 0;
    // The watchdog: the screen and since when it has not changed; a probe of its ways out.
    std::string screen_;
    double screenSince_ = 0;
    Probe probe_ = Probe::None;
    std::vector<Button> probeButtons_;
    double probeNext_ = 0;
    std::string loggedError_;
    int logListener_ = 0;
    int actions_ = 0;
    int probes_ = 0;
};

}  // namespace game
