// Animation controller files: read like assets/controllers/*.json, and a controller that is
// accepted plays a few frames on the ninja with every parameter switched on half way.
#include <memory>

#include "FuzzSupport.h"
#include "platform/animation/AnimationController.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Model.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace {

// Built once and shared by all inputs. The engine is declared before the model, so at exit the
// model handle is released while the engine still exists.
struct World {
    yk::Engine engine{{.headless = true, .saveDir = fuzz::scratchDir()}};
    std::shared_ptr<yk::Model> ninja;
    World() {
        yk::setUpAnimation(engine);
        std::string error;
        ninja = yk::Model::loadFile(fuzz::sourceDir() + "/assets/models/ninja.glb", error);
        if (!ninja) fuzz::fail("the ninja model", error);
    }
};

World& world() {
    static World w;
    return w;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    yk::Log::setEchoToStderr(false);
    // Building the world here puts the cost of the model load, and any failure of it, before the
    // first input.
    world();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::InputFile file(data, size);
    std::string error;
    auto controller = yk::AnimationController::loadFile(file.path(), error);
    if (!controller) {
        fuzz::requireOneLineError("AnimationController::loadFile", error);
        return 0;
    }
    World& w = world();
    yk::SceneObject& character = w.engine.persistentScene().createObject("Ninja");
    auto* animator = character.addComponent<yk::Animator>();
    animator->setModel(w.ninja);
    animator->setController(controller);
    // Twelve frames of 0.05 s play 0.6 s. Frames 0 to 5 run on the controller's own parameter
    // values; the switch comes just before frame 6 runs, so six more frames show what the new
    // values set off.
    for (int frame = 0; frame < 12; ++frame) {
        if (frame == 6)
            for (const auto& p : controller->parameters) switch (p.type) {
                    case yk::ParameterType::Float:
                        animator->setFloat(p.name, 1);
                        break;
                    case yk::ParameterType::Int:
                        animator->setInteger(p.name, 1);
                        break;
                    case yk::ParameterType::Bool:
                        animator->setBool(p.name, true);
                        break;
                    case yk::ParameterType::Trigger:
                        animator->setTrigger(p.name);
                        break;
                }
        w.engine.runFrame(0.05);
    }
    // The engine outlives this input, so the character is destroyed here and one more frame is run
    // before the next input creates its own "Ninja". Without this, characters would pile up in the
    // persistent scene and slow every later input.
    w.engine.destroy(character);
    w.engine.runFrame(0.05);
    return 0;
}
