/*
 * Sets up a windowless engine for the package tests and gives them scene pieces as JSON, a loader
 * and lookups by name. A test joins the pieces into one list for load(), which also runs the first
 * frame, then changes objects and calls frame() or frames() before it reads results. Map markers
 * are read from the interface's draw list, objective indicators from the overlay's own list. The
 * ui and overlay pointers refer to parts set up in the engine and are filled in SetUp, so they are
 * usable only from there on.
 */
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/packages/IndicatorOverlay.h"
#include "platform/packages/MiniMap.h"
#include "platform/packages/MiniMapMarker.h"
#include "platform/packages/ObjectiveIndicator.h"
#include "platform/packages/PackagesTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"

namespace packagestest {

using nlohmann::json;
using yk::Vec2;
using yk::Vec3;

// A headless engine with the interface and the packages: a 1280x720 screen, a main camera,
// a canvas whose 200x200 "Map" panel (top right) carries an Image and a MiniMap following
// "Hero", and world objects made by the tests.
class PackagesFixture : public ::testing::Test {
protected:
    yk::Engine engine{{.headless = true, .saveDir = ::testing::TempDir() + "/packages-prefs"}};
    yk::UiSystem* ui = nullptr;
    yk::IndicatorOverlay* overlay = nullptr;

    void SetUp() override {
        yk::setUpRender(engine, false);
        ui = &yk::setUpUi(engine);
        overlay = &yk::setUpPackages(engine);
        engine.input().setScreenSize(Vec2(1280, 720));
    }

    // The settings are taken by value and completed with the type, so a test passes just what the
    // MiniMap itself needs.
    static json mapPanel(json miniMap) {
        miniMap["type"] = "MiniMap";
        return {{"name", "Canvas"},
                {"components", {{{"type", "Canvas"}}}},
                {"children",
                 {{{"name", "Map"},
                   {"components",
                    {{{"type", "RectTransform"},
                      {"anchorMin", {1, 1}},
                      {"anchorMax", {1, 1}},
                      {"sizeDelta", {200, 200}},
                      {"anchoredPosition", {-120, -130}}},
                     {{"type", "Image"}, {"color", {1, 1, 1, 1}}},
                     miniMap}}}}}};
    }
    // No position is given, and the tests count on the camera standing at the origin and looking
    // along +Z.
    static json mainCamera() {
        return {{"name", "Main Camera"},
                {"components", {{{"type", "Camera"}, {"isMain", true}, {"fieldOfView", 60}}}}};
    }
    static json hero(Vec3 at) { return {{"name", "Hero"}, {"position", {at.x, at.y, at.z}}}; }

    // An ASSERT leaves only this function, so after a failed load the test itself goes on. The
    // frame at the end lets tests read cameras and draw lists straight away.
    void load(const json& objects) {
        std::string error;
        ASSERT_TRUE(engine.scenes().loadFromJson("PackagesTest", {{"objects", objects}}, error))
            << error;
        frame();
    }
    // The default step is 0.02 s, so 50 frames make one second of game time at normal speed.
    void frame(double dt = 1.0 / 50.0) { engine.runFrame(dt); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    // The object must exist for the reference to be usable; the recorded failure tells which name
    // was not found.
    yk::SceneObject& object(const std::string& name) {
        yk::SceneObject* o = engine.find(name);
        if (!o) ADD_FAILURE() << "no object " << name;
        return *o;
    }
    yk::SceneObject& mapObject() { return object("Canvas").transform().find("Map")->sceneObject(); }
    yk::MiniMap& map() { return *mapObject().getComponent<yk::MiniMap>(); }
    const yk::ScreenRect& mapRect() {
        return mapObject().getComponent<yk::RectTransform>()->screenRect();
    }
    // The quads the interface drew this frame inside the map's rectangle, the panel excluded.
    std::vector<yk::UiDrawList::Quad> markerQuads() {
        // Quads are copied out, so the result stays as it was when later frames draw again. The
        // panel's picture is known by having exactly the map's corners, and a marker counts if its
        // centre is inside, even when part of it is not.
        std::vector<yk::UiDrawList::Quad> out;
        const yk::ScreenRect& r = mapRect();
        for (const auto& q : ui->drawList().quads()) {
            const bool panel = q.min == r.min && q.max == r.max;
            if (!panel && r.contains((q.min + q.max) * 0.5f)) out.push_back(q);
        }
        return out;
    }
};

}  // namespace packagestest
