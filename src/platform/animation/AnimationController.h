#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MathTypes.h"

namespace yk {

class Assets;

enum class ParameterType { Float, Int, Bool, Trigger };

struct ControllerParameter {
    std::string name;
    ParameterType type = ParameterType::Float;
    float defaultValue = 0;  // ints and bools are kept as floats (a bool is 0 or 1)
};

// One clip of a blend tree, placed on the tree's parameter line (1D) or plane (2D).
struct BlendChild {
    std::string clip;
    float threshold = 0;
    Vec2 position{0, 0};
};

struct BlendTree {
    enum class Kind { None, Simple1D, Freeform2D };
    Kind kind = Kind::None;
    int parameterX = -1;
    int parameterY = -1;
    std::vector<BlendChild> children;  // 1D: sorted by threshold
};

struct ControllerState {
    std::string name;
    std::string fullName;  // "Machine.State"
    std::string tag;
    std::string clip;  // empty when the state plays a blend tree (or nothing)
    BlendTree tree;
    float speed = 1;
    int speedParameter = -1;  // a float multiplying the speed
    int loop = -1;            // -1: as the clip says; 0 or 1: forced
};

struct TransitionCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    int parameter = -1;
    Mode mode = Mode::If;
    float threshold = 0;
};

struct ControllerTransition {
    int from = -1;  // -1: from any state
    int to = -1;
    std::vector<TransitionCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0;  // normalized time of the source state
    float duration = 0;
    bool fixedDuration = true;  // seconds; otherwise a fraction of the source state's length
    float offset = 0;           // normalized start time of the target state
    bool canTransitionToSelf = false;
};

struct ControllerLayer {
    std::string name;
    float weight = 1;
    bool ikPass = false;
    int defaultState = -1;  // -1: the layer has no states (an inverse-kinematics-only layer)
    std::vector<ControllerState> states;
    // Any-state transitions first, then per state in file order.
    std::vector<ControllerTransition> anyTransitions;
    std::vector<std::vector<ControllerTransition>> stateTransitions;
};

// A parameter-driven animation state machine read from our JSON controller format
// (assets/controllers/*.json, loaded through Assets like any other asset):
//
//   {
//     "parameters": [                         // optional
//       {"name": "AxisY", "type": "float", "default": 0},   // float | int | bool | trigger
//       {"name": "Jump", "type": "bool"},                     // default: 0 / false
//       {"name": "gotHit", "type": "trigger"}                 // triggers take no default
//     ],
//     "layers": [                             // layer 0 first; at least one
//       {
//         "name": "Base",
//         "weight": 1,                        // layers above 0 only; layer 0 is always 1
//         "ikPass": false,                    // calls onAnimatorIK(layerIndex) each frame
//         "stateMachine": {                   // optional: an IK-only layer has none
//           "name": "Base",                   // machine names are unique within a layer
//           "defaultState": "Idle",           // a state or sub-machine of this machine
//           "states": [
//             {"name": "Idle", "tag": "Idle", "clip": "idle",
//              "speed": 1,                    // optional
//              "speedParameter": "AnimSpeed", // optional float multiplying the speed
//              "loop": true},                 // optional; default: the clip's own flag
//             {"name": "Move", "tag": "MoveTree", "blendTree": {
//               "type": "2D", "parameterX": "AxisX", "parameterY": "AxisY",
//               "children": [{"clip": "idle", "position": [0, 0]},
//                            {"clip": "run", "position": [0, 1]}]}},
//             {"name": "Lean", "blendTree": {
//               "type": "1D", "parameter": "AxisX",
//               "children": [{"clip": "walking_left", "threshold": -1},
//                            {"clip": "walking_right", "threshold": 1}]}}
//           ],
//           "machines": [                     // sub-machines, nested freely
//             {"name": "PunchCombo", "defaultState": "Punch1", "states": [...],
//              "transitions": [...]}
//           ],
//           "transitions": [
//             {"from": "any", "to": "PunchCombo",          // "any": from any state
//              "conditions": [{"parameter": "Attack1", "mode": "if"}],
//              "duration": 0.1},
//             {"from": "Punch1", "to": "Punch2",
//              "exitTime": 0.7,               // normalized time of the source; optional
//              "duration": 0.25,              // seconds, or with "fixedDuration": false a
//              "fixedDuration": false,        //   fraction of the source state's length
//              "offset": 0,                   // normalized start time in the target
//              "conditions": [{"parameter": "RandomM", "mode": "equals", "threshold": 1}]}
//           ]
//         }
//       }
//     ]
//   }
//
// Names. A state's full name is its machine's name and its own: "PunchCombo.Punch1";
// "Base.Idle" for a state of the layer's top machine (name that machine after the layer).
// Animator::currentStateInfo(layer).isName() takes the full or the bare name, isTag() the tag.
// In "from", "to" and "defaultState" a name is a full name, a machine (meaning its default
// state; as "from": each of its states), a state of the machine the transition is written in,
// or any state name that is unique in the layer.
//
// Conditions. Modes "if" / "ifNot" test bools and triggers (a trigger only with "if");
// "greater" / "less" compare floats and ints with "threshold"; "equals" / "notEqual" compare
// ints. All of a transition's conditions must hold. A trigger is consumed when a transition
// that tests it is taken; a bool stays until the game clears it.
//
// Evaluation, once per frame and layer: a layer in a transition finishes it first (there are
// no interruptions); otherwise the any-state transitions are tried in file order (skipping one
// that leads to the current state unless it says "canTransitionToSelf": true), then the
// current state's own in file order; the first whose exit time has passed (if it has one)
// and whose conditions hold is taken. An exit time below 1 on a looping state is reached in
// every loop; 1 or more (or on a state that does not loop) once the normalized time gets
// there. A transition needs conditions or an exit time. With a duration of 0 the target
// state starts at once; otherwise both play, cross-faded, for the duration, and the state
// being left stays the "current" one until the transition ends.
//
// Layers: each above 0 replaces, by its weight, the pose of the bones its current clips
// animate (override blending; nothing is additive). A layer with "ikPass" runs its IK pass
// after all layers are posed, in layer order; a layer without a state machine does only that.
//
// Clips are looked up by name in the Animator's model; a missing one is logged once and the
// state plays nothing, running on a 1 s cycle. A blend tree's clips share one normalized time.
// A file with any fault is rejected whole with an error naming the file, the layer, the
// machine or state, and the fault.
class AnimationController {
public:
    std::vector<ControllerParameter> parameters;
    std::vector<ControllerLayer> layers;

    int parameterIndex(std::string_view name) const;

    // Null with `error` naming the first fault (and where it is).
    static std::shared_ptr<AnimationController> fromJson(const nlohmann::json& j,
                                                         std::string& error);
    static std::shared_ptr<AnimationController> loadFile(const std::string& path,
                                                         std::string& error);
    static void registerLoader(Assets& assets);
};

}  // namespace yk
