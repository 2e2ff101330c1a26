/*
 * Wraps each bot step in the same frame: `start` reads the limit, finds the player and calls
 * `begin`, then `update` checks player and time before each `tick`. Whichever of them ends the
 * step, the controls are stopped, so derived steps need not do it on success or failure.
 */
#include "PlaytestStep.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game {

PlaytestStep::PlaytestStep(yk::Engine& engine, yk::ScenarioRunner& runner, double defaultLimit)
    : engine_(engine), bot_(engine, runner), access_(engine), limit_(defaultLimit) {}

double PlaytestStep::now() const {
    return engine_.time().unscaledTime();
}

PlaytestStep::Status PlaytestStep::start(const nlohmann::json& step, std::string& error) {
    kind_ = step.value("step", std::string());
    if (step.contains("within")) {
        if (!step["within"].is_number() || step["within"].get<double>() <= 0)
            return error = "within: expected seconds", Status::Failed;
        limit_ = step["within"].get<double>();
    }
    // Set before `begin`, which may already use `elapsed()`.
    startTime_ = now();
    // The search runs for every step, but its failure counts only where a player is needed; the
    // message it may leave is cleared below.
    if (!bot_.findPlayer(error) && needsPlayer()) return Status::Failed;
    error.clear();
    const Status s = begin(step, error);
    if (s != Status::Running) bot_.stop();
    return s;
}

PlaytestStep::Status PlaytestStep::update(std::string& error) {
    if (!bot_.hero() && needsPlayer())
        return bot_.stop(), error = "the player is gone", Status::Failed;
    // Checked before `tick`, so a step whose goal is met only in a frame past the limit still
    // fails. The small tolerance absorbs rounding in the clock difference.
    if (elapsed() > limit_ + 1e-9) {
        bot_.stop();
        error = lateReason() + " within " + std::to_string(int(limit_)) + " s";
        return Status::Failed;
    }
    const Status s = tick(error);
    if (s != Status::Running) bot_.stop();
    return s;
}

bool PlaytestStep::readPoint(const nlohmann::json& value, yk::Vec3& point,
                             yk::Ref<yk::SceneObject>& object, std::string& error) const {
    if (value.is_string()) {
        yk::SceneObject* o = access_.findObject(value.get<std::string>(), error);
        if (!o) return false;
        object = o;
        point = o->transform().position();
        return true;
    }
    if (value.is_array() && value.size() == 3 && value[0].is_number() && value[1].is_number() &&
        value[2].is_number()) {
        point = yk::Vec3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
        return true;
    }
    error = "expected an object path or [x, y, z]";
    return false;
}

void PlaytestStep::record(nlohmann::json fields) const {
    // `fields` is taken by value, so the step's name can be added without touching the caller's
    // object.
    fields["step"] = kind_;
    engine_.events().record("bot", fields);
}

}  // namespace game
