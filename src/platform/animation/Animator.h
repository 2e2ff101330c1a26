#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "AnimationController.h"
#include "AnimatorStateInfo.h"
#include "LookAtIk.h"
#include "Model.h"
#include "PoseAccumulator.h"
#include "SkeletonPose.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfo.h"

namespace yk {

class AnimationSystem;
struct ClipEvent;

// Plays a Model's clips through an AnimationController: parameters drive the layers' state
// machines, the base layer's root motion goes to the object's behaviours, and layers with an
// inverse-kinematics pass let behaviours place the feet, the body and the look-at.
class Animator : public Component {
public:
    enum class CullingMode { AlwaysAnimate, CullUpdateTransforms, CullCompletely };
    enum class Foot { Left, Right };

    std::shared_ptr<Model> model;
    std::shared_ptr<AnimationController> controller;
    // Moves the object by the root motion itself when no behaviour takes it.
    bool applyRootMotion = true;
    float speed = 1;
    CullingMode cullingMode = CullingMode::AlwaysAnimate;

    static void reflect(FieldList<Animator>& f);

    void onEnable() override;
    void onDisable() override;

    // Swaps the controller at run time; parameters of the same name and kind keep their value.
    void setController(std::shared_ptr<AnimationController> c);
    void setModel(std::shared_ptr<Model> m);

    // Parameters by name; an unknown name or a wrong kind is logged once and ignored.
    void setFloat(std::string_view name, float value);
    // Moves toward `value` with a critically damped spring of smoothing time `dampTime`.
    void setFloat(std::string_view name, float value, float dampTime, float deltaTime);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    int parameterIndex(std::string_view name) const;

    int layerCount() const { return int(layers_.size()); }
    int layerIndex(std::string_view name) const;
    float layerWeight(int layer) const;
    void setLayerWeight(int layer, float weight);
    // During a transition: the state being left.
    AnimatorStateInfo currentStateInfo(int layer) const;
    // During a transition: the state being entered; else empty.
    AnimatorStateInfo nextStateInfo(int layer) const;
    bool isInTransition(int layer) const;
    // Jumps a layer to a state (full or bare name) at a normalized time.
    bool play(std::string_view state, int layer = 0, float normalizedTime = 0);

    // Root motion of the last evaluation, in world space.
    const Vec3& deltaPosition() const { return deltaPosition_; }
    const Quat& deltaRotation() const { return deltaRotation_; }

    // Inverse kinematics, for behaviours inside onAnimatorIK. Goals are world positions and
    // are reset before each pass.
    void setFootGoal(Foot foot, const Vec3& worldPosition);
    void setFootGoalWeight(Foot foot, float weight);
    Vec3 footGoal(Foot foot) const { return footGoal_[int(foot)]; }
    Vec3 bodyPosition() const;
    void setBodyPosition(const Vec3& worldPosition);
    void setLookAtPosition(const Vec3& worldPosition);
    void setLookAtWeight(float weight, float body = 0, float head = 1, float eyes = 0,
                         float clamp = 0.5f);
    // World position of a bone, for placing goals (the pose before this pass's changes).
    Vec3 boneWorldPosition(int bone) const;

    // Told by the renderer; the culling mode decides what an unseen character skips.
    void setVisible(bool visible) { visible_ = visible; }
    bool visible() const { return visible_; }

    // The pose the renderer draws (palette) and the bone objects.
    const SkeletonPose& pose() const { return pose_; }
    Transform* boneTransform(std::string_view boneName) const;

    // One evaluation: called by the AnimationSystem each frame.
    void evaluate(float dt);

private:
    struct Playing {
        int state = -1;
        double time = 0;  // normalized, unwrapped
        double previous = 0;
    };
    struct Layer {
        Playing current, next;
        bool inTransition = false;
        float transitionElapsed = 0;
        float transitionDuration = 0;
        float weight = 1;
        PoseAccumulator accumulator;
    };
    struct StateClips {
        std::vector<const AnimationClip*> clips;  // the state's clip, or one per blend child
        std::vector<float> weights;
        bool loop = false;
    };

    void rebind();
    void bindClips();
    void resetLayers();
    float stateLength(int layer, int state);
    void computeWeights(int layer, int state);
    double advanceStep(int layer, const Playing& p, float dt);
    bool conditionsHold(const ControllerTransition& t) const;
    void startTransition(int layer, const ControllerTransition& t);
    void stepLayer(int layer, float dt);
    void sampleState(int layer, const Playing& p, float weight, PoseAccumulator& acc);
    void addRootMotion(int layer, const Playing& p, float weight, RootMotion& sum);
    void collectEvents(int layer, const Playing& p);
    void applyRootMotionStep(const RootMotion& local);
    void runIkPass(int layer);
    bool parameterOk(int index, ParameterType type, std::string_view name) const;
    void warnOnce(const std::string& line) const;

    friend class AnimationSystem;
    AnimationSystem* system_ = nullptr;

    std::shared_ptr<const AnimationController> bound_;
    std::vector<float> values_;
    std::vector<float> velocities_;
    std::vector<Layer> layers_;
    std::vector<std::vector<StateClips>> stateClips_;
    std::vector<const ClipEvent*> pendingEvents_;
    SkeletonPose pose_;

    Vec3 deltaPosition_{0, 0, 0};
    Quat deltaRotation_{1, 0, 0, 0};
    Vec3 footGoal_[2]{};
    float footWeight_[2]{};
    bool bodyMoved_ = false;
    Vec3 bodyGoal_{0, 0, 0};
    Vec3 lookTarget_{0, 0, 0};
    LookAtWeights lookWeights_;
    LookAtIk::Chain lookChain_;
    int legBones_[2][3]{{-1, -1, -1}, {-1, -1, -1}};
    bool visible_ = true;
    mutable std::vector<std::string> warned_;
};

}  // namespace yk
