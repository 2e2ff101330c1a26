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

// A parameter-driven animation state machine read from our JSON controller format.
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
