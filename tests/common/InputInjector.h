#pragma once

#include <functional>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/EngineModule.h"

namespace testrun {

// Runs a queued action in the input phase of the next frame, where keys and the window's
// events land.
class InputInjector : public yk::EngineModule {
public:
    std::function<void(yk::Engine&)> next;
    const char* name() const override { return "test input"; }
    void input(yk::Engine& e) override {
        if (!next) return;
        auto action = std::move(next);
        next = nullptr;
        action(e);
    }
};

}  // namespace testrun
