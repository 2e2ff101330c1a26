#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/MathUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace yk::test {

// A folder of this test's own, so that tests run side by side never share files.
inline std::string uniqueDir(const std::string& what) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return ::testing::TempDir() + "/" + what + "-" + info->test_suite_name() + "-" + info->name();
}

// An engine with the physics module and a scene to build in.
struct PhysicsFixture : ::testing::Test {
    // Callback lines; declared before the engine, which may still report while shutting down.
    std::vector<std::string> log;
    Engine engine{{.headless = true, .saveDir = uniqueDir("physics")}};
    PhysicsWorld* world = nullptr;

    PhysicsFixture() {
        registerPhysicsTypes(engine.types());
        world = &engine.addModule(std::make_unique<PhysicsWorld>());
    }

    Scene& scene() { return engine.persistentScene(); }

    SceneObject& object(const std::string& name, const Vec3& position = Vec3(0),
                        SceneObject* parent = nullptr) {
        SceneObject& o = scene().createObject(name);
        if (parent) o.transform().setParent(&parent->transform(), false);
        o.transform().setPosition(position);
        return o;
    }

    // A static box whose top face is at y = 0.
    BoxCollider& floor(float size = 40) {
        SceneObject& o = object("Floor", Vec3(0, -0.5f, 0));
        auto* box = o.addComponent<BoxCollider>();
        box->setSize(Vec3(size, 1, size));
        return *box;
    }

    Rigidbody& dynamicBox(const std::string& name, const Vec3& position,
                          const Vec3& size = Vec3(1)) {
        SceneObject& o = object(name, position);
        o.addComponent<BoxCollider>()->setSize(size);
        return *o.addComponent<Rigidbody>();
    }

    // One engine frame of exactly one physics step.
    void step(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine.runFrame(Time::kFixedStep);
    }
    void seconds(float s) { step(int(s / Time::kFixedStep + 0.5f)); }
};

// Writes every trigger and collision callback it receives as a line of text.
class CallbackLog : public Behaviour {
public:
    std::vector<std::string>* out = nullptr;
    std::vector<Collision> collisions;

    void onTriggerEnter(Collider& other) override { write("enter", other); }
    void onTriggerStay(Collider& other) override { write("stay", other); }
    void onTriggerExit(Collider& other) override { write("exit", other); }
    void onCollisionEnter(const Collision& c) override {
        collisions.push_back(c);
        write("collide", *c.collider);
    }

private:
    void write(const char* what, Collider& other) {
        if (out)
            out->push_back(sceneObject().name() + " " + what + " " + other.sceneObject().name());
    }
};

}  // namespace yk::test
