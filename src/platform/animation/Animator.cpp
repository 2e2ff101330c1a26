/*
 * Turns a controller's state machines and a model's clips into a skeleton pose, root motion and
 * clip events, one evaluate call at a time. rebind must run first, since it sizes the parameter
 * values, layers and clip tables that the other methods index side by side. evaluate then steps
 * the layers, blends the playing states, moves the object, runs the inverse-kinematics passes and
 * dispatches events last. State times are normalized, so 1.5 is halfway through the second cycle,
 * whatever its length in seconds.
 */
#include "Animator.h"

#include <algorithm>
#include <cmath>

#include "AnimationSystem.h"
#include "ClipEventDispatcher.h"
#include "TwoBoneIk.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"

namespace yk {

void Animator::reflect(FieldList<Animator>& f) {
    f.property<std::shared_ptr<Model>>(
        "model", [](const Animator& a) { return a.model; },
        [](Animator& a, const std::shared_ptr<Model>& m) { a.setModel(m); });
    f.property<std::shared_ptr<AnimationController>>(
        "controller", [](const Animator& a) { return a.controller; },
        [](Animator& a, const std::shared_ptr<AnimationController>& c) { a.setController(c); });
    f.field("applyRootMotion", &Animator::applyRootMotion);
    f.field("speed", &Animator::speed);
    f.field("cullingMode", &Animator::cullingMode);
}

void Animator::onEnable() {
    // Picks up a model or controller stored while the component was inactive. When both are
    // unchanged, rebind returns early, so parameters and playing states survive a disable and
    // enable.
    rebind();
    if (!system_) {
        if (auto* s = engine().module<AnimationSystem>())
            s->add(*this);
        else
            warnOnce("Animator on \"" + sceneObject().name() +
                     "\": no AnimationSystem, not animated");
    }
}

void Animator::onDisable() {
    if (system_) system_->remove(*this);
}

void Animator::setModel(std::shared_ptr<Model> m) {
    model = std::move(m);
    if (isActiveAndEnabled()) rebind();
}

void Animator::setController(std::shared_ptr<AnimationController> c) {
    controller = std::move(c);
    if (isActiveAndEnabled()) rebind();
}

// Brings the pose, parameter values, layers and clip tables in line with the two public pointers.
// bound_ is the controller in use, while controller may already hold the next one, so comparing
// them shows what changed.
void Animator::rebind() {
    const bool modelChanged = pose_.modelShared() != model;
    if (modelChanged) {
        if (model)
            pose_.bind(sceneObject(), model);
        else
            pose_.clear();
        // These indices hold for one skeleton only, so a new model needs a new lookup. Without a
        // model they are all -1, and runIkPass skips a leg whose foot index is negative.
        const Skeleton* sk = model ? &model->skeleton : nullptr;
        auto find = [&](const char* n) { return sk ? sk->find(n) : -1; };
        legBones_[0][0] = find(bones::kUpperLegL);
        legBones_[0][1] = find(bones::kLowerLegL);
        legBones_[0][2] = find(bones::kFootL);
        legBones_[1][0] = find(bones::kUpperLegR);
        legBones_[1][1] = find(bones::kLowerLegR);
        legBones_[1][2] = find(bones::kFootR);
        lookChain_ = {find(bones::kSpine), find(bones::kChest), find(bones::kNeck),
                      find(bones::kHead)};
    }
    const bool controllerChanged = bound_ != controller || (controller && layers_.empty());
    if (controllerChanged) {
        // Same name and kind: the value survives a controller swap.
        std::vector<float> values;
        if (controller)
            for (const ControllerParameter& p : controller->parameters) {
                float v = p.defaultValue;
                if (bound_) {
                    // values_ still follows the old controller's order here, so bound_ and values_
                    // may be replaced only after this loop. For a parameter at old index 2 and new
                    // index 0, values_[2] is the first value pushed.
                    const int old = bound_->parameterIndex(p.name);
                    if (old >= 0 && bound_->parameters[old].type == p.type) v = values_[old];
                }
                values.push_back(v);
            }
        bound_ = controller;
        values_ = std::move(values);
        velocities_.assign(values_.size(), 0.0f);
        layers_.assign(bound_ ? bound_->layers.size() : 0, Layer{});
    }
    if (!controllerChanged && !modelChanged) return;
    // The states' clips are looked up in the model again; the layers keep their states
    // unless the controller is new.
    bindClips();
    if (controllerChanged)
        resetLayers();
    else
        for (Layer& L : layers_) L.accumulator.reset(pose_.boneCount());
    pendingEvents_.reserve(16);
}

// Builds stateClips_ in the controller's layer and state order, so the same pair of indices
// addresses both. The clip pointers lead into the model, hence the rebuild whenever it changes.
void Animator::bindClips() {
    stateClips_.clear();
    if (!bound_) return;
    for (const ControllerLayer& l : bound_->layers) {
        std::vector<StateClips> states;
        for (const ControllerState& s : l.states) {
            StateClips sc;
            auto clipNamed = [&](const std::string& name) -> const AnimationClip* {
                const AnimationClip* c = model ? model->findClip(name) : nullptr;
                if (!c && model)
                    warnOnce("Animator on \"" + sceneObject().name() + "\": state \"" + s.fullName +
                             "\" names clip \"" + name + "\", which the model lacks");
                // A clip that was not found stays in the list as null. Dropping it would shift the
                // later clips away from the blend children whose weights they share.
                return c;
            };
            if (!s.clip.empty()) sc.clips.push_back(clipNamed(s.clip));
            for (const BlendChild& c : s.tree.children) sc.clips.push_back(clipNamed(c.clip));
            sc.weights.assign(sc.clips.size(), sc.clips.empty() ? 0.0f : 1.0f);
            const AnimationClip* first = sc.clips.empty() ? nullptr : sc.clips.front();
            // The state's own setting wins: 1 loops and 0 does not, while a negative value falls
            // back to the first clip's flag.
            sc.loop = s.loop >= 0 ? s.loop == 1 : (first && first->loop);
            states.push_back(std::move(sc));
        }
        stateClips_.push_back(std::move(states));
    }
}

void Animator::resetLayers() {
    for (size_t i = 0; i < layers_.size(); ++i) {
        Layer& L = layers_[i];
        L = Layer{};
        L.weight = i == 0 ? 1.0f : bound_->layers[i].weight;
        L.current.state = bound_->layers[i].defaultState;
        L.accumulator.reset(pose_.boneCount());
    }
}

// ---- parameters ----

int Animator::parameterIndex(std::string_view name) const {
    return bound_ ? bound_->parameterIndex(name) : -1;
}

void Animator::warnOnce(const std::string& line) const {
    if (std::find(warned_.begin(), warned_.end(), line) != warned_.end()) return;
    warned_.push_back(line);
    Log::warning(line);
}

// Guards the accessors below: true means that the index fits both bound_->parameters and values_.
// The index is tested first because parameterIndex gives -1 when bound_ is null.
bool Animator::parameterOk(int index, ParameterType type, std::string_view name) const {
    if (index < 0) {
        warnOnce("Animator on \"" + sceneObject().name() + "\": no parameter \"" +
                 std::string(name) + "\"");
        return false;
    }
    if (bound_->parameters[index].type != type) {
        warnOnce("Animator on \"" + sceneObject().name() + "\": parameter \"" + std::string(name) +
                 "\" is of another kind");
        return false;
    }
    return true;
}

void Animator::setFloat(std::string_view name, float value) {
    const int i = parameterIndex(name);
    if (!parameterOk(i, ParameterType::Float, name)) return;
    values_[i] = value;
    velocities_[i] = 0;
}

void Animator::setFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    const int i = parameterIndex(name);
    if (!parameterOk(i, ParameterType::Float, name)) return;
    if (dampTime <= 0.0f) {
        values_[i] = value;
        velocities_[i] = 0;
        return;
    }
    // Critically damped spring (the usual smooth-damp approximation): stable for any step.
    const float omega = 2.0f / dampTime;
    // Going from 0 to 1 with dampTime 0.2 and deltaTime 0.02 gives omega 10, x 0.2 and decay about
    // 0.819. change is -1 and temp -0.2, so the value becomes 1 - 1.2 * 0.819, about 0.017. The
    // velocity, now about 1.64, is kept for the next call, so the motion starts slowly and then
    // picks up.
    const float x = omega * std::max(deltaTime, 0.0f);
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = values_[i] - value;
    const float temp = (velocities_[i] + omega * change) * deltaTime;
    velocities_[i] = (velocities_[i] - omega * temp) * decay;
    values_[i] = value + (change + temp) * decay;
}

float Animator::getFloat(std::string_view name) const {
    const int i = parameterIndex(name);
    return parameterOk(i, ParameterType::Float, name) ? values_[i] : 0.0f;
}

void Animator::setInteger(std::string_view name, int value) {
    const int i = parameterIndex(name);
    if (parameterOk(i, ParameterType::Int, name)) values_[i] = float(value);
}

int Animator::getInteger(std::string_view name) const {
    const int i = parameterIndex(name);
    return parameterOk(i, ParameterType::Int, name) ? int(values_[i]) : 0;
}

void Animator::setBool(std::string_view name, bool value) {
    const int i = parameterIndex(name);
    if (parameterOk(i, ParameterType::Bool, name)) values_[i] = value ? 1.0f : 0.0f;
}

bool Animator::getBool(std::string_view name) const {
    const int i = parameterIndex(name);
    // A trigger can be read as a bool, which tells whether it is still waiting; setBool does not
    // accept one.
    if (i >= 0 && bound_->parameters[i].type == ParameterType::Trigger) return values_[i] != 0;
    return parameterOk(i, ParameterType::Bool, name) && values_[i] != 0;
}

void Animator::setTrigger(std::string_view name) {
    const int i = parameterIndex(name);
    if (parameterOk(i, ParameterType::Trigger, name)) values_[i] = 1;
}

void Animator::resetTrigger(std::string_view name) {
    const int i = parameterIndex(name);
    if (parameterOk(i, ParameterType::Trigger, name)) values_[i] = 0;
}

// ---- layers and states ----

int Animator::layerIndex(std::string_view name) const {
    if (!bound_) return -1;
    for (size_t i = 0; i < bound_->layers.size(); ++i)
        if (bound_->layers[i].name == name) return int(i);
    return -1;
}

float Animator::layerWeight(int layer) const {
    return layer >= 0 && layer < int(layers_.size()) ? layers_[layer].weight : 0.0f;
}

void Animator::setLayerWeight(int layer, float weight) {
    // The base layer always has full weight.
    if (layer > 0 && layer < int(layers_.size()))
        layers_[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

AnimatorStateInfo Animator::currentStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer < 0 || layer >= int(layers_.size()) || layers_[layer].current.state < 0) return info;
    const Layer& L = layers_[layer];
    info.controller = bound_;
    info.state = &bound_->layers[layer].states[L.current.state];
    info.normalizedTime = float(L.current.time);
    info.length = const_cast<Animator*>(this)->stateLength(layer, L.current.state);
    info.speed = speed * info.state->speed;
    return info;
}

AnimatorStateInfo Animator::nextStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!isInTransition(layer)) return info;
    const Layer& L = layers_[layer];
    info.controller = bound_;
    info.state = &bound_->layers[layer].states[L.next.state];
    info.normalizedTime = float(L.next.time);
    info.length = const_cast<Animator*>(this)->stateLength(layer, L.next.state);
    info.speed = speed * info.state->speed;
    return info;
}

bool Animator::isInTransition(int layer) const {
    return layer >= 0 && layer < int(layers_.size()) && layers_[layer].inTransition;
}

bool Animator::play(std::string_view state, int layer, float normalizedTime) {
    if (layer < 0 || layer >= int(layers_.size())) return false;
    const auto& states = bound_->layers[layer].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].fullName == state || states[i].name == state) {
            Layer& L = layers_[layer];
            // A transition in progress is dropped. The next step takes its root motion and events
            // from normalizedTime on, not from where the old state stood.
            L.inTransition = false;
            L.next.state = -1;
            L.current = {int(i), normalizedTime, normalizedTime};
            return true;
        }
    return false;
}

// Weighs the clips by the parameters as they are now and leaves the result in stateClips_, where
// collectEvents reads it without computing again. A state without a blend tree keeps the weight
// that bindClips gave it.
void Animator::computeWeights(int layer, int state) {
    StateClips& sc = stateClips_[layer][state];
    const BlendTree& tree = bound_->layers[layer].states[state].tree;
    const size_t n = tree.children.size();
    if (tree.kind == BlendTree::Kind::None || n == 0) return;
    std::fill(sc.weights.begin(), sc.weights.end(), 0.0f);
    if (tree.kind == BlendTree::Kind::Simple1D) {
        const float v = values_[tree.parameterX];
        if (v <= tree.children.front().threshold) return void(sc.weights.front() = 1);
        if (v >= tree.children.back().threshold) return void(sc.weights.back() = 1);
        // Needs the thresholds in ascending order. With thresholds 0, 2 and 6 and a value of 3,
        // the second pair matches, f is (3 - 2) / (6 - 2) = 0.25, and the weights are 0, 0.75 and
        // 0.25.
        for (size_t i = 0; i + 1 < n; ++i) {
            const float a = tree.children[i].threshold, b = tree.children[i + 1].threshold;
            if (v >= a && v <= b) {
                const float f = b > a ? (v - a) / (b - a) : 0.0f;
                sc.weights[i] = 1 - f;
                sc.weights[i + 1] = f;
                return;
            }
        }
        return;
    }
    // Freeform 2D by gradient bands: each child fades out toward every other child.
    const Vec2 p(values_[tree.parameterX], values_[tree.parameterY]);
    float sum = 0;
    // Take children at (0, 0) and (1, 0) with p at (0.25, 0). The first loses the quarter of the
    // way that p has gone toward the second and gets 0.75; seen from the second, p has gone three
    // quarters of the way back, which leaves 0.25.
    for (size_t i = 0; i < n; ++i) {
        const Vec2 pi = tree.children[i].position;
        float w = 1;
        for (size_t j = 0; j < n && w > 0; ++j) {
            if (j == i) continue;
            const Vec2 d = tree.children[j].position - pi;
            const float len2 = glm::dot(d, d);
            if (len2 <= 0) continue;
            w = std::min(w, 1.0f - glm::dot(p - pi, d) / len2);
        }
        sc.weights[i] = std::max(w, 0.0f);
        sum += sc.weights[i];
    }
    if (sum > 0) {
        for (float& w : sc.weights) w /= sum;
        return;
    }
    // Reached when every child has faded to zero; the nearest one then takes the full weight.
    size_t nearest = 0;
    for (size_t i = 1; i < n; ++i)
        if (glm::length(tree.children[i].position - p) <
            glm::length(tree.children[nearest].position - p))
            nearest = i;
    sc.weights[nearest] = 1;
}

// The cycle length is the weighted mean of the clip durations: 0.75 of a 1 s clip and 0.25 of a
// 0.6 s clip make 0.9 s.
float Animator::stateLength(int layer, int state) {
    computeWeights(layer, state);
    const StateClips& sc = stateClips_[layer][state];
    float len = 0;
    for (size_t i = 0; i < sc.clips.size(); ++i)
        if (sc.clips[i]) len += sc.weights[i] * sc.clips[i]->duration;
    // A state without a playable clip runs on a one-second cycle, so exit times still pass.
    return len > 1e-4f ? len : 1.0f;
}

// Turns seconds into a fraction of the cycle: 0.02 s at rate 1 in a 0.8 s cycle is 0.025. The
// length is found anew at each step, so a changing blend alters the pace but not the position in
// the cycle.
double Animator::advanceStep(int layer, const Playing& p, float dt) {
    const ControllerState& s = bound_->layers[layer].states[p.state];
    float rate = speed * s.speed;
    if (s.speedParameter >= 0) rate *= values_[s.speedParameter];
    return double(dt) * rate / stateLength(layer, p.state);
}

// All conditions must hold, and an empty list holds at once, which suits a transition that waits
// for its exit time alone. Bools and triggers are stored as 0 or 1, so If and IfNot work for both.
bool Animator::conditionsHold(const ControllerTransition& t) const {
    for (const TransitionCondition& c : t.conditions) {
        const float v = values_[c.parameter];
        bool ok = false;
        switch (c.mode) {
            case TransitionCondition::Mode::If:
                ok = v != 0;
                break;
            case TransitionCondition::Mode::IfNot:
                ok = v == 0;
                break;
            case TransitionCondition::Mode::Greater:
                ok = v > c.threshold;
                break;
            case TransitionCondition::Mode::Less:
                ok = v < c.threshold;
                break;
            case TransitionCondition::Mode::Equals:
                ok = v == c.threshold;
                break;
            case TransitionCondition::Mode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::startTransition(int layer, const ControllerTransition& t) {
    // Only the triggers that this transition tests are used up. Layers step in order, so a trigger
    // spent by layer 0 already reads 0 when layer 1 tests it in the same evaluation.
    for (const TransitionCondition& c : t.conditions)
        if (bound_->parameters[c.parameter].type == ParameterType::Trigger)
            values_[c.parameter] = 0;
    Layer& L = layers_[layer];
    // A duration that is not fixed is a share of the state being left: 0.25 of a 0.8 s cycle is
    // 0.2 s.
    const float duration =
        t.fixedDuration ? t.duration : t.duration * stateLength(layer, L.current.state);
    const Playing target{t.to, t.offset, t.offset};
    // An instant change does not set inTransition, so transitionDuration is above 0 whenever
    // evaluate divides by it.
    if (duration <= 0.0f) {
        L.current = target;
        return;
    }
    L.next = target;
    L.inTransition = true;
    L.transitionElapsed = 0;
    L.transitionDuration = duration;
}

// Advances the playing states, then either moves a running transition along or looks for one to
// start. No conditions are tested during a transition, so they cannot interrupt it.
void Animator::stepLayer(int layer, float dt) {
    Layer& L = layers_[layer];
    if (L.current.state < 0) return;
    L.current.previous = L.current.time;
    L.current.time += advanceStep(layer, L.current, dt);
    if (L.inTransition) {
        L.next.previous = L.next.time;
        L.next.time += advanceStep(layer, L.next, dt);
        L.transitionElapsed += dt * speed;
        // A little slack, so that 0.1 s at 0.02 s a frame is five frames, not six.
        if (L.transitionElapsed >= L.transitionDuration - 1e-5f) {
            // The entered state brings its time and previous along, so it plays on without a jump
            // and evaluate still sees the span it covered in this step.
            L.current = L.next;
            L.next.state = -1;
            L.inTransition = false;
        }
        return;
    }
    const ControllerLayer& cl = bound_->layers[layer];
    const bool loops = stateClips_[layer][L.current.state].loop;
    auto ready = [&](const ControllerTransition& t) {
        if (t.hasExitTime) {
            const double e = t.exitTime;
            // On a looping state with exit time 0.9, a step from 0.85 to 1.05 leaps over the
            // window. The fraction is then 0.05, but floor(1.05 - 0.9) = 0 exceeds floor(0.85 -
            // 0.9) = -1, so the crossing still counts. An exit time of 1 or more is compared with
            // the unwrapped time, so 2.5 waits for two and a half cycles.
            bool reached;
            if (e >= 1.0 || !loops) reached = L.current.time >= e;
            // Below 1 on a looping state: in every cycle once its fraction passes the exit time.
            else
                reached = L.current.time - std::floor(L.current.time) >= e ||
                          std::floor(L.current.time - e) > std::floor(L.current.previous - e);
            if (!reached) return false;
        }
        return conditionsHold(t);
    };
    // Transitions from any state come before the state's own, and within a list the first ready
    // one wins, so the controller's order is the priority. At most one starts per step.
    for (const ControllerTransition& t : cl.anyTransitions) {
        // Otherwise a condition that stays true would restart the current state again and again.
        if (t.to == L.current.state && !t.canTransitionToSelf) continue;
        if (ready(t)) return startTransition(layer, t);
    }
    for (const ControllerTransition& t : cl.stateTransitions[L.current.state])
        if (ready(t)) return startTransition(layer, t);
}

// Each clip is read at the same fraction of its own duration: at time 0.5, a 1 s clip is sampled
// at 0.5 s and a 0.6 s clip at 0.3 s, which keeps blended cycles in phase. The clip's weight times
// the state's weight is its share in the accumulator.
void Animator::sampleState(int layer, const Playing& p, float weight, PoseAccumulator& acc) {
    if (weight <= 0.0f) return;
    computeWeights(layer, p.state);
    const StateClips& sc = stateClips_[layer][p.state];
    for (size_t i = 0; i < sc.clips.size(); ++i) {
        const AnimationClip* c = sc.clips[i];
        if (!c || sc.weights[i] <= 0.0f) continue;
        c->sample(c->localTime(p.time * c->duration, sc.loop), true, acc, sc.weights[i] * weight);
    }
}

// Covers the span from previous to time that the last step advanced. The weights are those of the
// pose, so a half-faded state moves the object half as far.
void Animator::addRootMotion(int layer, const Playing& p, float weight, RootMotion& sum) {
    if (weight <= 0.0f) return;
    computeWeights(layer, p.state);
    const StateClips& sc = stateClips_[layer][p.state];
    for (size_t i = 0; i < sc.clips.size(); ++i) {
        const AnimationClip* c = sc.clips[i];
        if (!c || sc.weights[i] <= 0.0f) continue;
        const RootMotion m = c->rootMotion(p.previous * c->duration, p.time * c->duration, sc.loop);
        sum.position += m.position * (sc.weights[i] * weight);
        sum.yawDegrees += m.yawDegrees * sc.weights[i] * weight;
    }
}

// Goes by the weights that computeWeights last left; on a tie the earlier clip wins. Events are
// only queued here, as pointers into the clip, and sent at the end of evaluate.
void Animator::collectEvents(int layer, const Playing& p) {
    const StateClips& sc = stateClips_[layer][p.state];
    // Only the strongest clip of a blend fires, so blended walk cycles do not double steps.
    int best = -1;
    for (size_t i = 0; i < sc.clips.size(); ++i)
        if (sc.clips[i] && (best < 0 || sc.weights[i] > sc.weights[best])) best = int(i);
    if (best < 0) return;
    const AnimationClip* c = sc.clips[best];
    c->forEachEvent(p.previous * c->duration, p.time * c->duration, sc.loop,
                    [&](const ClipEvent& e) { pendingEvents_.push_back(&e); });
}

void Animator::applyRootMotionStep(const RootMotion& local) {
    Transform& t = transform();
    // Both deltas are set before any behaviour is called, because onAnimatorMove can read them
    // through deltaPosition and deltaRotation. Behaviours are called even when there is no motion.
    deltaPosition_ = t.rotation() * (local.position * t.lossyScale());
    deltaRotation_ = glm::angleAxis(local.yawDegrees * math::kDegToRad, axis::kUp);
    bool taken = false;
    SceneObject& o = sceneObject();
    for (size_t i = 0; i < o.components().size(); ++i) {
        Component* c = o.components()[i].get();
        if (!(c->moments() & kMomentAnimatorMove) || !c->isActiveAndEnabled()) continue;
        // One behaviour that handles the move is enough to switch off the automatic one, even if
        // it leaves the object where it is.
        taken = true;
        static_cast<Behaviour*>(c)->onAnimatorMove();
    }
    if (!taken && applyRootMotion && (local.position != Vec3(0) || local.yawDegrees != 0))
        t.setPositionAndRotation(t.position() + deltaPosition_, t.rotation() * deltaRotation_);
}

// ---- inverse kinematics ----

void Animator::setFootGoal(Foot foot, const Vec3& p) {
    footGoal_[int(foot)] = p;
}
void Animator::setFootGoalWeight(Foot foot, float w) {
    footWeight_[int(foot)] = std::clamp(w, 0.0f, 1.0f);
}

Vec3 Animator::boneWorldPosition(int bone) const {
    if (!pose_.bound() || bone < 0 || bone >= pose_.boneCount()) return transform().position();
    return Vec3(transform().localToWorld() * pose_.modelSpace()[bone][3]);
}

Vec3 Animator::bodyPosition() const {
    // After setBodyPosition the goal is returned in place of bone 0, so a behaviour later in the
    // same pass can build on an earlier one's change.
    return bodyMoved_ ? bodyGoal_ : boneWorldPosition(0);
}

void Animator::setBodyPosition(const Vec3& p) {
    bodyMoved_ = true;
    bodyGoal_ = p;
}

void Animator::setLookAtPosition(const Vec3& p) {
    lookTarget_ = p;
}

void Animator::setLookAtWeight(float weight, float body, float head, float eyes, float clamp) {
    lookWeights_ = {weight, body, head, eyes, clamp};
}

Transform* Animator::boneTransform(std::string_view boneName) const {
    return pose_.bound() ? pose_.bone(pose_.model()->skeleton.find(boneName)) : nullptr;
}

// Collects goals from the behaviours, then solves them on top of the blended pose. The weights are
// cleared first, so a foot or look-at goal takes effect only if its weight is set again in this
// pass.
void Animator::runIkPass(int layer) {
    footWeight_[0] = footWeight_[1] = 0;
    bodyMoved_ = false;
    lookWeights_.weight = 0;
    SceneObject& o = sceneObject();
    for (size_t i = 0; i < o.components().size(); ++i) {
        Component* c = o.components()[i].get();
        if ((c->moments() & kMomentAnimatorIK) && c->isActiveAndEnabled())
            static_cast<Behaviour*>(c)->onAnimatorIK(layer);
    }
    if (!pose_.bound()) return;
    const Mat4 toModel = glm::inverse(transform().localToWorld());
    bool changed = false;
    // The body goes first: moving bone 0 carries the legs with it, so feet solved earlier would be
    // pulled off their goals.
    if (bodyMoved_) {
        // The world goal is taken to model space and then through the inverse of rootParent, since
        // bone 0's local position is relative to that.
        const Vec3 m(toModel * Vec4(bodyGoal_, 1));
        pose_.local()[0].position =
            Vec3(glm::inverse(pose_.model()->skeleton.rootParent) * Vec4(m, 1));
        pose_.updateModelSpace();
        changed = true;
    }
    for (int f = 0; f < 2; ++f) {
        if (footWeight_[f] <= 0.0f || legBones_[f][2] < 0) continue;
        TwoBoneIk::solve(pose_, legBones_[f][0], legBones_[f][1], legBones_[f][2],
                         Vec3(toModel * Vec4(footGoal_[f], 1)), axis::kForward, footWeight_[f]);
        changed = true;
    }
    if (lookWeights_.weight > 0.0f) {
        LookAtIk::solve(pose_, lookChain_, Vec3(toModel * Vec4(lookTarget_, 1)), lookWeights_);
        changed = true;
    }
    if (changed) pose_.writeBones();
}

// ---- the frame ----

void Animator::evaluate(float dt) {
    if (!bound_ || layers_.empty()) return;
    // CullUpdateTransforms still runs states, root motion and events for an unseen character and
    // skips the pose work. CullCompletely returns before anything advances, so its states stand
    // still.
    const bool culled = !visible_ && cullingMode != CullingMode::AlwaysAnimate;
    if (culled && cullingMode == CullingMode::CullCompletely) return;
    // Keeps the clips alive even if an event handler swaps the model.
    const std::shared_ptr<const Model> keep = pose_.modelShared();
    pendingEvents_.clear();
    for (size_t l = 0; l < layers_.size(); ++l) stepLayer(int(l), dt);

    RootMotion root;
    for (size_t l = 0; l < layers_.size(); ++l) {
        Layer& L = layers_[l];
        if (L.current.state < 0) continue;
        // At 0.05 s into a 0.2 s transition f is 0.25, so the state being left counts 0.75 and the
        // one being entered 0.25.
        const float f = L.inTransition
                            ? std::clamp(L.transitionElapsed / L.transitionDuration, 0.0f, 1.0f)
                            : 0.0f;
        if (l == 0) {
            addRootMotion(0, L.current, 1 - f, root);
            if (L.inTransition) addRootMotion(0, L.next, f, root);
        }
        collectEvents(int(l), L.current);
        if (L.inTransition) collectEvents(int(l), L.next);
        if (!pose_.bound() || culled) continue;
        // The base layer starts from the rest pose, and each later layer is blended onto the
        // result of those before it, so layer order matters.
        if (l == 0) pose_.resetToRest();
        L.accumulator.reset(pose_.boneCount());
        sampleState(int(l), L.current, 1 - f, L.accumulator);
        if (L.inTransition) sampleState(int(l), L.next, f, L.accumulator);
        if (l == 0)
            L.accumulator.writeOver(pose_.local(), pose_.local());
        else
            L.accumulator.blendOnto(pose_.local(), L.weight);
    }
    if (pose_.bound() && !culled) pose_.updateModelSpace();
    // Must come before the inverse-kinematics passes: they convert world goals with the object's
    // transform, which has to include this step's motion by then.
    applyRootMotionStep(root);
    if (pose_.bound() && !culled) {
        pose_.writeBones();
        for (size_t l = 0; l < layers_.size(); ++l)
            if (bound_->layers[l].ikPass) runIkPass(int(l));
        // Follows the passes so that the palette includes their changes to the pose.
        pose_.updatePalette();
    }
    // Handlers run last because they may call play or swap the controller, which would change the
    // layers in the middle of the work above.
    for (size_t i = 0; i < pendingEvents_.size(); ++i)
        ClipEventDispatcher::dispatch(sceneObject(), *pendingEvents_[i], warned_);
}

}  // namespace yk
