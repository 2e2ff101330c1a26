/*
 * Measures one whole headless engine frame with a HUD loaded and a finger held on the screen.
 * hudScene() describes the widgets as JSON, which the scene loader turns into objects, while the
 * Finger module feeds touch input at the start of each frame. BM_UiFrame adds the module, sets up
 * the UI and only then loads the scene. Ten untimed frames come before the timed loop, and the
 * quad counter is taken from the last frame drawn.
 */
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/EngineModule.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"

using nlohmann::json;

namespace {

// Takes its argument by value, so it can add the type tag to its own copy and callers list only
// the layout fields.
json rect(json r) {
    r["type"] = "RectTransform";
    return r;
}

// An in-level HUD's worth of widgets: stick, touchpad, ten labelled buttons, a health bar,
// two counters and a few panels.
json hudScene() {
    json children = json::array();
    children.push_back(
        {{"name", "Pad"},
         {"components",
          {rect({{"anchorMin", {0.5, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}),
           {{"type", "TouchPad"}}}}});
    // The ref is a path of object names from the root, so a renamed Canvas, Stick or Knob has to
    // be changed here too. Its doubled braces make a JSON object; single ones would give an array
    // of two strings.
    children.push_back(
        {{"name", "Stick"},
         {"components",
          {rect({{"sizeDelta", {200, 200}}, {"anchoredPosition", {-440, -160}}}),
           {{"type", "Image"}},
           {{"type", "Joystick"}, {"handle", {{"ref", "Canvas/Stick/Knob"}}}}}},
         {"children",
          {{{"name", "Knob"},
            {"components", {rect({{"sizeDelta", {60, 60}}}), {{"type", "Image"}}}}}}}});
    // Two rows of five: button 7 has column 2 and row 1, which puts it at x = 300 + 2 * 70 = 440
    // and y = -250 + 100 = -150.
    for (int i = 0; i < 10; ++i) {
        children.push_back(
            {{"name", "Button" + std::to_string(i)},
             {"components",
              {rect({{"sizeDelta", {90, 90}},
                     {"anchoredPosition", {300 + (i % 5) * 70, -250 + (i / 5) * 100}}}),
               {{"type", "Image"}},
               {{"type", "Button"}},
               {{"type", "VirtualButton"}, {"buttonName", "Button" + std::to_string(i)}}}},
             {"children",
              {{{"name", "Label"},
                {"components",
                 {rect({{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}),
                  {{"type", "Text"},
                   {"text", "Act " + std::to_string(i)},
                   {"fontSize", 18},
                   {"alignment", "MiddleCenter"}}}}}}}});
    }
    children.push_back(
        {{"name", "Profile"},
         {"components",
          {rect({{"sizeDelta", {300, 60}}, {"anchoredPosition", {-450, 300}}}),
           {{"type", "Image"}}}},
         {"children",
          {{{"name", "Name"},
            {"components",
             {rect({{"sizeDelta", {300, 20}}}), {{"type", "Text"}, {"text", "Ninja"}}}}},
           {{"name", "Health"},
            {"components",
             {rect({{"sizeDelta", {280, 16}}}),
              {{"type", "Slider"},
               {"maxValue", 100},
               {"value", 80},
               {"fillRect", {{"ref", "Canvas/Profile/Health/Fill"}}}}}},
            {"children",
             {{{"name", "Fill"},
               {"components",
                {rect({{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}),
                 {{"type", "Image"}, {"color", {1, 0, 0, 1}}}}}}}}}}}});
    for (const char* counter : {"Arrows", "Shurikens"})
        children.push_back({{"name", counter},
                            {"components",
                             {rect({{"sizeDelta", {80, 40}}, {"anchoredPosition", {500, 300}}}),
                              {{"type", "Image"}},
                              {{"type", "Text"}, {"text", "12"}, {"fontSize", 24}}}}});
    return json::array(
        {{{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}, {"children", children}}});
}

// Holds a finger on the stick, moving it a little every frame.
class Finger : public yk::EngineModule {
public:
    const char* name() const override { return "finger"; }
    // The first frame opens touch 1 and later frames move that same id, so a single touch stays
    // down for the whole run. x climbs from 200 to 239 and then jumps back: frame 41 gives 201.
    void beginFrame(yk::Engine& e) override {
        if (frame_ == 0)
            e.input().touchBegin(1, {200, 520});
        else
            e.input().touchMove(1, {200.0f + float(frame_ % 40), 520});
        ++frame_;
    }

private:
    int frame_ = 0;
};

void BM_UiFrame(benchmark::State& state) {
    yk::Engine engine({.headless = true, .saveDir = "/tmp/yk-bench-ui"});
    engine.addModule(std::make_unique<Finger>());
    yk::UiSystem& ui = yk::setUpUi(engine);
    std::string error;
    // A HUD that fails to load is reported as an error, instead of an empty screen being timed as
    // if it were the real one.
    if (!engine.scenes().loadFromJson("Hud", {{"objects", hudScene()}}, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // These frames also use up Finger's touchBegin, so the timed loop meets only touchMove.
    for (int i = 0; i < 10; ++i) engine.runFrame(1.0 / 60.0);  // glyphs rasterised once
    for (auto _ : state) {
        // The step is a fixed 1/60 s of game time, however long the frame really takes, so each
        // iteration advances the engine equally.
        engine.runFrame(1.0 / 60.0);
        benchmark::DoNotOptimize(ui.drawList().quads().data());
    }
    const size_t quads = ui.drawList().quads().size();
    state.counters["quads"] = double(quads);
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
