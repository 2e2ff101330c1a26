#pragma once

namespace yk {

class Engine;
class TypeRegistry;

// Registers Animator ("Animator") and ClipPlayer ("ClipPlayer") with their fields.
void registerAnimationTypes(TypeRegistry& types);
// Everything the animation area needs in one engine: the types, the Model and controller
// asset loaders and the AnimationSystem module.
void setUpAnimation(Engine& engine);

}  // namespace yk
