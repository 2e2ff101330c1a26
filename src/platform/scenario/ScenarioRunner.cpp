/*
 * Plays a parsed scenario against the engine, turning steps that are due into input, member
 * access, checks and recorded events. beginFrame drives it: it takes over a scenario queued by
 * start(), lifts what earlier steps pressed, advances a running custom step, runs due steps,
 * samples the watches and then decides whether the run is over. fail() and finish() both set
 * outcome_ and go through ended(); after that beginFrame does nothing until another scenario is
 * queued. Watches and customStep_ point into scenario_.steps, so that vector must not change while
 * a scenario plays.
 */
#include "ScenarioRunner.h"

#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace yk {

using nlohmann::json;

// The first scenario does not go through beginPending, so its clock counts from run time 0, the
// default of startTime_.
ScenarioRunner::ScenarioRunner(Engine& engine, Scenario scenario)
    : engine_(engine), scenario_(std::move(scenario)), access_(engine) {}

// Only queues the scenario. An end handler calls this while a step of the current scenario may
// still be on the call stack, so replacing scenario_ here would destroy the step being run. A
// second call before the next frame replaces the first.
void ScenarioRunner::start(Scenario next) {
    pending_ = std::make_unique<Scenario>(std::move(next));
}

// Clears what the previous scenario left behind before the new one plays. With startTime_ set to
// frameStart, `now` is 0 in this same frame, so steps at time 0 run at once.
void ScenarioRunner::beginPending(double frameStart) {
    cancelCustom();
    scenario_ = std::move(*pending_);
    pending_.reset();
    for (auto& b : pressed_) engine_.virtualInput().releaseButton(b);
    pressed_.clear();
    // No hold can end later than the largest double, so this lets go of all of them.
    releaseExpired(std::numeric_limits<double>::max());
    next_ = 0;
    watches_.clear();
    kindsChecked_ = false;
    customStep_ = nullptr;
    failure_.clear();
    outcome_ = Outcome::Running;
    startTime_ = frameStart;
}

void ScenarioRunner::beginFrame(Engine& e) {
    // Run time at the start of this frame, and the scenario's own time.
    const double frameStart = e.time().unscaledTime() - e.time().unscaledDeltaTime();
    // Comes before the outcome check, because a queued scenario has to start even though the
    // previous one has finished or failed.
    if (pending_) beginPending(frameStart);
    if (outcome_ != Outcome::Running) return;
    const double now = frameStart - startTime_;
    // Keys and touches put down by an earlier frame's steps are lifted before new steps run, so a
    // step that presses the same key again gives a fresh press.
    for (Key k : keysDown_) e.input().releaseKey(k);
    keysDown_.clear();
    for (int id : touchesDown_) {
        for (auto& t : e.input().touches())
            if (t.id == id) e.input().touchEnd(id, t.position);
    }
    touchesDown_.clear();
    // Expired holds go before due steps: a button held until 2.0 and held again by a step at 2.0
    // is released first and then pressed, not the other way round.
    releaseExpired(now);
    if (!kindsChecked_ && !checkKinds()) return;
    // Runs before the step loop, so a custom step that finishes now lets the waiting steps run in
    // this frame, and one started by the loop gets its first update a frame later.
    if (custom_) updateCustom();
    // Runs every step whose time has come, several in one frame if needed, until a custom step
    // keeps running or the scenario ends. The 1e-9 absorbs rounding in the summed frame times.
    while (!custom_ && next_ < scenario_.steps.size() && scenario_.steps[next_].at <= now + 1e-9 &&
           outcome_ == Outcome::Running)
        run(scenario_.steps[next_++]);
    if (outcome_ != Outcome::Running) return;
    // After the steps, so a watch that has just been added takes its first sample in the same
    // frame and sees what those steps changed.
    sampleWatches(now);
    if (outcome_ != Outcome::Running) return;
    // Compares run time, not scenario time, so the limit spans all scenarios played one after
    // another. Without a limit, a watch that is still open does not keep the run going, as
    // stepsDone() ignores watches.
    if (timeLimit_ > 0 && frameStart + 1e-9 >= timeLimit_) {
        cancelCustom();
        finish("seconds");
    } else if (timeLimit_ <= 0 && stepsDone())
        finish("steps done");
}

// Done at the first frame and not in the constructor, which leaves time for addStepKind calls. An
// unknown kind late in the file thus fails before any step has run.
bool ScenarioRunner::checkKinds() {
    kindsChecked_ = true;
    for (const ScenarioStep& step : scenario_.steps)
        if (step.kind == ScenarioStep::Kind::Custom && !kinds_.count(step.target)) {
            fail(step, "no step kind \"" + step.target + "\"");
            return false;
        }
    return true;
}

void ScenarioRunner::updateCustom() {
    std::string error;
    switch (custom_->update(error)) {
        case ScenarioStepHandler::Status::Running:
            return;
        case ScenarioStepHandler::Status::Done:
            custom_.reset();
            return;
        case ScenarioStepHandler::Status::Failed: {
            // The step outlives the handler: it belongs to scenario_, which cancelCustom leaves
            // alone.
            const ScenarioStep& step = *customStep_;
            cancelCustom();
            return fail(step, step.target + ": " + error);
        }
    }
}

void ScenarioRunner::cancelCustom() {
    if (!custom_) return;
    custom_->cancel();
    custom_.reset();
}

void ScenarioRunner::tap(const std::string& button) {
    engine_.virtualInput().pressButton(button);
    pressed_.push_back(button);
}

// Releasing here and not at the next frame keeps a press down through frames that have no physics
// step, so the simulation cannot miss it.
void ScenarioRunner::afterPhysicsStep(Engine& e) {
    for (auto& b : pressed_) e.virtualInput().releaseButton(b);
    pressed_.clear();
}

// Undoes each hold whose end has been reached. A hold at 1.0 for 0.5 has `until` 1.5 and is let go
// in the first frame where `now` is at least 1.5, within the tolerance.
void ScenarioRunner::releaseExpired(double now) {
    VirtualInput& vi = engine_.virtualInput();
    for (auto it = holds_.begin(); it != holds_.end();) {
        if (now + 1e-9 < it->until) {
            ++it;
            continue;
        }
        switch (it->kind) {
            case ScenarioStep::Kind::Hold:
                vi.releaseButton(it->target);
                break;
            case ScenarioStep::Kind::Axis:
                vi.clearAxisOverride(it->target);
                break;
            case ScenarioStep::Kind::Drag:
                vi.overrideTouchpad(Vec2(0));
                break;
            case ScenarioStep::Kind::KeyHold:
                if (auto k = keyFromName(it->target)) engine_.input().releaseKey(*k);
                break;
            default:
                break;
        }
        it = holds_.erase(it);
    }
}

// Reads all paths before recording, so one unreadable path gives an error and no partial dump
// event.
bool ScenarioRunner::recordDump(const json& paths, std::string& error) {
    json values = json::object();
    for (auto& p : paths) {
        json v;
        if (!access_.get(p.get<std::string>(), v, error)) return false;
        values[p.get<std::string>()] = v;
    }
    engine_.events().record("dump", {{"values", values}});
    return true;
}

// Samples watches that are due and drops those past their end. With `next` 1.0, `every` 0.5 and a
// frame at 2.1, one dump is recorded and `next` moves to 2.5; the missed times are not made up.
// The stepping loop needs a positive `every` to end.
void ScenarioRunner::sampleWatches(double now) {
    for (auto it = watches_.begin(); it != watches_.end();) {
        if (now > it->until + 1e-9) {
            it = watches_.erase(it);
            continue;
        }
        if (now + 1e-9 >= it->next) {
            std::string error;
            if (!recordDump(it->step->value, error)) return fail(*it->step, error);
            // Kept on the step's own grid, one sample a frame at most.
            while (it->next <= now + 1e-9) it->next += it->step->every;
        }
        ++it;
    }
}

void ScenarioRunner::fail(const ScenarioStep& step, const std::string& why) {
    failure_ = "scenario step " + std::to_string(step.index) + " (at " + std::to_string(step.at) +
               " s): " + why;
    Log::error(failure_);
    // Set before ended(), which hands the outcome to the end handler.
    outcome_ = Outcome::Failed;
    engine_.events().record("end", {{"reason", "failed: " + failure_}});
    ended();
}

void ScenarioRunner::finish(const std::string& reason) {
    outcome_ = Outcome::Finished;
    engine_.events().record("end", {{"reason", reason}});
    ended();
}

void ScenarioRunner::ended() {
    if (endHandler_) endHandler_(outcome_);
    // Looked at after the handler has run: if it called start(), pending_ is set and the
    // application keeps going.
    if (!pending_) engine_.app().quit();
}

void ScenarioRunner::run(const ScenarioStep& step) {
    using K = ScenarioStep::Kind;
    VirtualInput& vi = engine_.virtualInput();
    // Counted from the step's planned time, not the frame it ran in, so a late start shortens the
    // hold.
    const double until = step.at + step.duration;
    std::string error;
    switch (step.kind) {
        case K::Press:
            vi.pressButton(step.target);
            pressed_.push_back(step.target);
            break;
        case K::Hold:
            vi.pressButton(step.target);
            holds_.push_back({step.kind, step.target, until});
            break;
        case K::Axis:
            vi.overrideAxis(step.target, step.value.get<float>());
            holds_.push_back({step.kind, step.target, until});
            break;
        case K::Drag:
            vi.overrideTouchpad(Vec2(step.value[0].get<float>(), step.value[1].get<float>()));
            holds_.push_back({step.kind, "", until});
            break;
        case K::Key:
        case K::KeyHold: {
            auto key = keyFromName(step.target);
            if (!key) return fail(step, "no key named \"" + step.target + "\"");
            engine_.input().pressKey(*key);
            if (step.kind == K::Key)
                keysDown_.push_back(*key);
            else
                holds_.push_back({step.kind, step.target, until});
            break;
        }
        case K::Click: {
            SceneObject* o = access_.findObject(step.target, error);
            if (!o) return fail(step, error);
            // The first component offering a "click" operation takes the click, found through its
            // type information, so the runner depends on no particular widget class.
            for (auto& c : o->components()) {
                const TypeInfo* type = c->type();
                const OperationInfo* op = type ? type->findOperation("click") : nullptr;
                if (!op) continue;
                json result;
                NullContext ctx(engine_.assets());
                if (!op->invoke(type->self(c.get()), json::array(), ctx, result, error))
                    return fail(step, error);
                return;
            }
            return fail(step, "\"" + step.target + "\" is not a button");
        }
        case K::Touch: {
            // Touch positions are given on a 1280 by 720 layout and scaled to the real screen:
            // (640, 360) becomes (960, 540) on a 1920 by 1080 one.
            const Vec2 screen = engine_.input().screenSize();
            const Vec2 p(step.value[0].get<float>() * screen.x / 1280.0f,
                         step.value[1].get<float>() * screen.y / 720.0f);
            const int id = nextTouchId_++;
            engine_.input().touchBegin(id, p);
            touchesDown_.push_back(id);
            break;
        }
        case K::Set:
            if (!access_.set(step.target, step.value, error)) return fail(step, error);
            break;
        case K::Call: {
            json result;
            if (!access_.call(step.target, step.value, result, error)) return fail(step, error);
            break;
        }
        case K::Move: {
            SceneObject* o = access_.findObject(step.target, error);
            if (!o) return fail(step, error);
            Vec3 to;
            // A string names another object whose current position is copied once; otherwise the
            // value holds three coordinates.
            if (step.value.is_string()) {
                SceneObject* dest = access_.findObject(step.value.get<std::string>(), error);
                if (!dest) return fail(step, error);
                to = dest->transform().position();
            } else {
                to = Vec3(step.value[0].get<float>(), step.value[1].get<float>(),
                          step.value[2].get<float>());
            }
            o->transform().setPosition(to);
            break;
        }
        case K::Dump:
            if (!recordDump(step.value, error)) return fail(step, error);
            break;
        case K::Watch:
            watches_.push_back(
                {&step, step.at, step.duration > 0 ? until : std::numeric_limits<double>::max()});
            break;
        case K::Expect: {
            // Stops at the first mismatch, recording both values, so the "ok" event appears only
            // when every path matched.
            for (auto& [path, expected] : step.value.items()) {
                json actual;
                if (!access_.get(path, actual, error)) return fail(step, error);
                if (!MemberAccess::matches(expected, actual)) {
                    engine_.events().record("expect", {{"ok", false},
                                                       {"path", path},
                                                       {"expected", expected},
                                                       {"actual", actual}});
                    return fail(step, "expected " + path + " = " + expected.dump() + ", got " +
                                          actual.dump());
                }
            }
            engine_.events().record("expect", {{"ok", true}});
            break;
        }
        case K::Screenshot:
            if (screenshot_)
                screenshot_(step.target);
            else
                Log::info("screenshot skipped (no window): " + step.target);
            break;
        case K::Quit:
            finish("quit");
            break;
        case K::Custom: {
            auto kind = kinds_.find(step.target);
            if (kind == kinds_.end()) return fail(step, "no step kind \"" + step.target + "\"");
            std::unique_ptr<ScenarioStepHandler> handler = kind->second();
            if (!handler) return fail(step, "no handler for \"" + step.target + "\"");
            switch (handler->start(step.value, error)) {
                case ScenarioStepHandler::Status::Running:
                    custom_ = std::move(handler);
                    customStep_ = &step;
                    break;
                case ScenarioStepHandler::Status::Done:
                    break;
                case ScenarioStepHandler::Status::Failed:
                    // The handler has not been moved into custom_ yet, so cancelCustom would not
                    // reach it; it is cancelled here to let go of whatever start() had taken.
                    handler->cancel();
                    return fail(step, step.target + ": " + error);
            }
            break;
        }
    }
}

}  // namespace yk
