/*
 * Connects the animation classes to one engine: setUpAnimation registers the types first, through
 * registerAnimationTypes, then the asset loaders and the module.
 */
#include "AnimationTypes.h"

#include "AnimationSystem.h"
#include "Animator.h"
#include "ClipPlayer.h"
#include "Ragdoll.h"
#include "platform/core/Engine.h"

namespace yk {

void registerAnimationTypes(TypeRegistry& types) {
    types.addEnum<Animator::CullingMode>(
        "AnimatorCullingMode", {"AlwaysAnimate", "CullUpdateTransforms", "CullCompletely"});
    types.add<Animator>("Animator");
    types.add<ClipPlayer>("ClipPlayer");
    types.add<Ragdoll>("Ragdoll");
}

void setUpAnimation(Engine& engine) {
    registerAnimationTypes(engine.types());
    Model::registerLoader(engine.assets());
    AnimationController::registerLoader(engine.assets());
    // A repeated call keeps the AnimationSystem already in the engine instead of adding another.
    if (!engine.module<AnimationSystem>()) engine.addModule(std::make_unique<AnimationSystem>());
}

}  // namespace yk
