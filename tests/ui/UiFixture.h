#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"

namespace uitest {

using nlohmann::json;

// Counts the operations a button calls.
class Counter : public yk::Behaviour {
public:
    int clicks = 0;
    int lastArg = 0;
    void Clicked() { ++clicks; }
    void ClickedWith(int v) {
        ++clicks;
        lastArg = v;
    }
    static void reflect(yk::FieldList<Counter>& f) {
        f.field("clicks", &Counter::clicks)
            .operation("Clicked", &Counter::Clicked)
            .operation("ClickedWith", &Counter::ClickedWith);
    }
};

// Stands for the window's event pump: what tests queue reaches the input at the start of
// the next frame, after the input's own frame reset, as real device events do.
class TestDevice : public yk::EngineModule {
public:
    const char* name() const override { return "test device"; }
    void beginFrame(yk::Engine& e) override {
        for (auto& event : pending) event(e.input());
        pending.clear();
    }
    std::vector<std::function<void(yk::Input&)>> pending;
};

// A headless engine with the interface module and a scene built from JSON.
class UiFixture : public ::testing::Test {
protected:
    yk::Engine engine{{.headless = true, .saveDir = ::testing::TempDir() + "/ui-prefs"}};
    yk::UiSystem* ui = nullptr;
    TestDevice* device = nullptr;

    void SetUp() override {
        device = &engine.addModule(std::make_unique<TestDevice>());
        ui = &yk::setUpUi(engine);
        engine.types().add<Counter>("Counter");
    }

    // Device events of the next frame.
    void send(std::function<void(yk::Input&)> event) {
        device->pending.push_back(std::move(event));
    }

    void load(const json& objects) {
        std::string error;
        ASSERT_TRUE(engine.scenes().loadFromJson("UiTest", {{"objects", objects}}, error)) << error;
        frame();
    }

    void frame(double dt = 1.0 / 60.0) { engine.runFrame(dt); }

    void setScreen(float w, float h) { engine.input().setScreenSize(yk::Vec2(w, h)); }

    yk::SceneObject& object(const std::string& path) {
        yk::SceneObject* o = engine.find(path);
        if (!o) {
            // find() looks up names; walk a path from the first name.
            const auto slash = path.find('/');
            yk::SceneObject* root = engine.find(path.substr(0, slash));
            yk::Transform* t = root && slash != std::string::npos
                                   ? root->transform().find(path.substr(slash + 1))
                                   : nullptr;
            o = t ? &t->sceneObject() : nullptr;
        }
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }

    template <class T>
    T& component(const std::string& path) {
        T* c = object(path).getComponent<T>();
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }

    const yk::ScreenRect& rectOf(const std::string& path) {
        return component<yk::RectTransform>(path).screenRect();
    }

    // A finger down at `p` (window pixels) in one frame and up in a later one.
    void touchDown(int id, yk::Vec2 p) {
        send([=](yk::Input& in) { in.touchBegin(id, p); });
        frame();
    }
    void touchMove(int id, yk::Vec2 p) {
        send([=](yk::Input& in) { in.touchMove(id, p); });
        frame();
    }
    void touchUp(int id, yk::Vec2 p) {
        send([=](yk::Input& in) { in.touchEnd(id, p); });
        frame();
    }
    void tap(yk::Vec2 p, int id = 7) {
        touchDown(id, p);
        touchUp(id, p);
    }
};

// A canvas object with the given children.
inline json canvas(const json& children, int sortOrder = 0, const std::string& name = "Canvas") {
    return {{"name", name},
            {"components", {{{"type", "Canvas"}, {"sortOrder", sortOrder}}}},
            {"children", children}};
}

// An interface object with a rectangle and extra components.
inline json widget(const std::string& name, json rect, json components = json::array(),
                   json children = json::array()) {
    rect["type"] = "RectTransform";
    components.insert(components.begin(), rect);
    return {{"name", name}, {"components", components}, {"children", children}};
}

}  // namespace uitest
