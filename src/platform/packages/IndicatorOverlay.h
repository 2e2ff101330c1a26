#pragma once

#include <memory>

#include "../core/EngineModule.h"
#include "../render/UiDrawList.h"

namespace yk {

// Draws the shown objective indicators for the main camera after each frame: a marker over an
// object on screen, an arrow (a head and a smaller tip toward the object) at the screen's edge
// for one off it. The renderer draws the list under the interface.
class IndicatorOverlay : public EngineModule {
public:
    const char* name() const override { return "indicators"; }
    void lateFrame(Engine& engine, float dt) override;

    const UiDrawList& drawList() const { return *list_; }
    // Hands the list to the engine's renderer, if there is one; once.
    void paintThroughRenderer(Engine& engine);

private:
    std::shared_ptr<UiDrawList> list_ = std::make_shared<UiDrawList>();
    bool painting_ = false;
};

}  // namespace yk
