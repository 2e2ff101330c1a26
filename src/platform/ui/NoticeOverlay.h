#pragma once

#include <string>
#include <vector>

#include "../core/EngineModule.h"
#include "ScreenText.h"

namespace yk {

// Short messages to the player at the bottom of the screen, over everything, each for a few
// seconds of real time: what the app tells him (`Application::notify`), such as a link that
// no browser could open, or where the report of the last crash is.
class NoticeOverlay : public EngineModule {
public:
    static constexpr double kSeconds = 6;

    const char* name() const override { return "notices"; }
    void lateFrame(Engine& engine, float dt) override;

    // The notices on screen now, oldest first.
    std::vector<std::string> shown() const;

private:
    struct Notice {
        std::string text;
        double until = 0;
    };
    void paint(UiDrawList& list, Vec2 screen);

    std::vector<Notice> notices_;
    bool painterAdded_ = false;
    ScreenText text_;
};

}  // namespace yk
