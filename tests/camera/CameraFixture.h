#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/HeroCamera.h"
#include "gameflow/GameConstants.h"
#include "platform/core/Engine.h"
#include "platform/core/MathUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "player/HeroCtrl.h"

namespace game::test {

// A save folder of the running test's own, so test processes never share one.
inline std::string testSaveDir(const std::string& area) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = area;
    if (info) name += std::string("-") + info->test_suite_name() + "-" + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    return ::testing::TempDir() + "/" + name;
}

// Plays this frame's device input just after the engine has cleared last frame's.
class ScriptedInput : public yk::EngineModule {
public:
    std::vector<yk::Key> press;  // pressed this frame, released the next
    yk::Vec2 drag{0};            // touchpad drag, every frame while set
    float mouseY = 0;            // pointer pixels, every frame while set
    bool shift = false;

    const char* name() const override { return "scripted input"; }
    void beginFrame(yk::Engine& e) override {
        for (yk::Key k : released_) e.input().releaseKey(k);
        released_.clear();
        for (yk::Key k : press) {
            e.input().pressKey(k);
            released_.push_back(k);
        }
        press.clear();
        if (shift != e.input().key(yk::Key::LeftShift)) {
            if (shift)
                e.input().pressKey(yk::Key::LeftShift);
            else
                e.input().releaseKey(yk::Key::LeftShift);
        }
        if (drag != yk::Vec2(0)) e.virtualInput().addTouchpad(drag);
        if (mouseY != 0) e.input().setAxis("Mouse Y", mouseY);
    }

private:
    std::vector<yk::Key> released_;
};

// A ninja with a HeroCamera and a switched-off HeroCtrl (its movement input is set by hand),
// the main camera, physics and a floor-less empty level to put walls in. One frame is one
// physics step.
struct CameraFixture : ::testing::Test {
    static constexpr double kFrame = 0.02;

    yk::Engine engine{{.headless = true, .saveDir = testSaveDir("camera")}};
    yk::PhysicsWorld* physics = nullptr;
    ScriptedInput* scripted = nullptr;
    yk::SceneObject* ninja = nullptr;
    HeroCtrl* player = nullptr;
    HeroCamera* heroCam = nullptr;
    yk::SceneObject* camObject = nullptr;
    yk::Camera* lens = nullptr;

    CameraFixture() {
        GameConstants::restoreStartValues();
        physics = &engine.addModule(std::make_unique<yk::PhysicsWorld>());
        scripted = &engine.addModule(std::make_unique<ScriptedInput>());
        camObject = &object("Main Camera", yk::Vec3(0, 3, -6));
        lens = camObject->addComponent<yk::Camera>();
        lens->isMain = true;
        ninja = &object("Ninja", yk::Vec3(0));
        player = ninja->addComponent<HeroCtrl>();
        player->setEnabled(false);
        heroCam = ninja->addComponent<HeroCamera>();
    }
    ~CameraFixture() override { GameConstants::restoreStartValues(); }

    yk::Scene& scene() { return engine.persistentScene(); }

    yk::SceneObject& object(const std::string& name, const yk::Vec3& position,
                            yk::SceneObject* parent = nullptr) {
        yk::SceneObject& o = scene().createObject(name);
        if (parent) o.transform().setParent(&parent->transform(), false);
        o.transform().setPosition(position);
        return o;
    }

    // A static box of the level.
    yk::SceneObject& box(const std::string& name, const yk::Vec3& centre, const yk::Vec3& size) {
        yk::SceneObject& o = object(name, centre);
        o.addComponent<yk::BoxCollider>()->setSize(size);
        return o;
    }

    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) engine.runFrame(kFrame);
    }

    void moving(bool on) {
        player->v = on ? 1.0f : 0.0f;
        player->h = 0;
    }

    yk::Vec3 camPosition() const { return camObject->transform().position(); }
    // The camera's pitch in degrees, -90..90 (positive: looking down).
    float camPitch() const {
        const yk::Vec3 f = camObject->transform().forward();
        return std::asin(std::clamp(-f.y, -1.0f, 1.0f)) * yk::math::kRadToDeg;
    }
    float heroYaw() const { return ninja->transform().eulerAngles().y; }
    yk::Vec3 lookPoint() const {
        return ninja->transform().position() + yk::Vec3(0, heroCam->heroHeight, 0);
    }
    yk::Vec3 pivot() const {
        return ninja->transform().position() + yk::Vec3(0, heroCam->heroHeight / 1.2f, 0);
    }
};

}  // namespace game::test
