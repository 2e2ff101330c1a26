/*
 * Feeds the game random taps, drags and key presses until a time budget runs out, and fails if the
 * game logs an error or a screen cannot be left. Each tick first checks for a logged error, then
 * moves and ends the input under way, checks the budgets, lets watch() look for a stuck screen,
 * and only then may act at random. Random actions pause while a probe for a way out runs, so both
 * share the same touch and key lists without mixing.
 */
#include "MonkeyStep.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace game {

namespace {
// The keys a desktop player has (see README, Controls), the back key among them.
constexpr yk::Key kKeys[] = {yk::Key::W,      yk::Key::A,      yk::Key::S,     yk::Key::D,
                             yk::Key::Up,     yk::Key::Down,   yk::Key::Left,  yk::Key::Right,
                             yk::Key::Space,  yk::Key::J,      yk::Key::K,     yk::Key::E,
                             yk::Key::C,      yk::Key::G,      yk::Key::V,     yk::Key::Escape,
                             yk::Key::Digit1, yk::Key::Digit2, yk::Key::Digit3};
// Time the game gets to answer one probe before the next way out is tried.
constexpr double kProbeWait = 2.0;

void collectButtons(const yk::SceneObject& o, std::vector<yk::Button*>& out) {
    o.getComponentsInChildren<yk::Button>(out);
}
}  // namespace

// The huge limit leaves the ending to the step's own budgets, wallSeconds_ and seconds_.
MonkeyStep::MonkeyStep(yk::Engine& engine, yk::ScenarioRunner& runner)
    : PlaytestStep(engine, runner, 1e9) {}

// The listener captures this, so it must not outlive the step. It is unset if begin() failed on
// its arguments.
MonkeyStep::~MonkeyStep() {
    if (logListener_) yk::Log::removeListener(logListener_);
}

// Input still held would otherwise stay down in the game, as no further tick would end it.
void MonkeyStep::cancel() {
    releaseAll();
    PlaytestStep::cancel();
}

MonkeyStep::Status MonkeyStep::begin(const nlohmann::json& step, std::string& error) {
    auto seconds = [&](const char* key, double& out) {
        if (!step.contains(key)) return true;
        // Zero and negative numbers are refused too; a key left out keeps the member's default.
        if (!step[key].is_number() || step[key].get<double>() <= 0)
            return error = std::string(key) + ": expected seconds", false;
        out = step[key].get<double>();
        return true;
    };
    if (!seconds("wallSeconds", wallSeconds_) || !seconds("seconds", seconds_) ||
        !seconds("stuckAfter", stuckAfter_))
        return Status::Failed;
    // With only "seconds" given, the wall budget is pushed out of reach, so a slow run is not cut
    // short by real time.
    if (step.contains("seconds") && !step.contains("wallSeconds")) wallSeconds_ = 1e18;
    if (step.contains("seed")) {
        if (!step["seed"].is_number_unsigned())
            return error = "seed: expected a whole number", Status::Failed;
        random_.seed(step["seed"].get<uint32_t>());
    }
    logListener_ = yk::Log::addListener([this](yk::Log::Level level, std::string_view line) {
        // Keeps the first error, which later ones often merely follow from; the next tick() turns
        // it into a failure.
        if (level == yk::Log::Level::Error && loggedError_.empty()) loggedError_ = line;
    });
    wallStart_ = std::chrono::steady_clock::now();
    screen_ = screen();
    screenSince_ = now();
    return Status::Running;
}

// Covers the active scene and the persistent one, and leaves out buttons that are disabled, not
// interactable or smaller than one unit on a side. Both the random taps and the screen's identity
// build on this list.
std::vector<MonkeyStep::Button> MonkeyStep::buttonsOnShow() const {
    std::vector<yk::Button*> found;
    if (const yk::Scene* scene = engine_.scenes().activeScene())
        for (const auto& root : scene->roots()) collectButtons(*root, found);
    for (const auto& root : engine_.persistentScene().roots()) collectButtons(*root, found);
    std::vector<Button> out;
    for (const yk::Button* b : found) {
        if (!b->enabled() || !b->isInteractable()) continue;
        const auto* rect = b->sceneObject().getComponent<yk::RectTransform>();
        if (!rect || rect->screenRect().size().x < 1 || rect->screenRect().size().y < 1) continue;
        out.push_back({b->sceneObject().path(), rect->screenRect().center()});
    }
    return out;
}

// Identifies a screen by the scene's name and the paths of its usable buttons. A button appearing
// or being disabled thus counts as a new screen, while the ninja merely moving about does not.
std::string MonkeyStep::screen() const {
    std::string s = engine_.scenes().activeName();
    for (const Button& b : buttonsOnShow()) s += "|" + b.path;
    return s;
}

// Only begins the touch; moveAndRelease() ends it on the first tick at or after its time. Each
// touch gets a fresh id, so several can overlap.
void MonkeyStep::tapAt(yk::Vec2 at, double length, yk::Vec2 velocity) {
    const int id = nextTouchId_++;
    engine_.input().touchBegin(id, at);
    touches_.push_back({id, at, velocity, now() + length});
}

void MonkeyStep::pressKey(yk::Key key, double length) {
    // A key already held keeps its first release time; a second entry would release it twice.
    for (const HeldKey& k : keys_)
        if (k.key == key) return;
    engine_.input().pressKey(key);
    keys_.push_back({key, now() + length});
}

void MonkeyStep::moveAndRelease() {
    const double t = now();
    const double dt = engine_.time().unscaledDeltaTime();
    for (auto it = touches_.begin(); it != touches_.end();) {
        if (t >= it->until) {
            // Ends where the last move left it. erase() returns the next entry, hence the continue
            // past the increment.
            engine_.input().touchEnd(it->id, it->at);
            it = touches_.erase(it);
            continue;
        }
        if (it->velocity != yk::Vec2(0)) {
            it->at += it->velocity * float(dt);
            engine_.input().touchMove(it->id, it->at);
        }
        ++it;
    }
    for (auto it = keys_.begin(); it != keys_.end();) {
        if (t >= it->until) {
            engine_.input().releaseKey(it->key);
            it = keys_.erase(it);
        } else {
            ++it;
        }
    }
}

void MonkeyStep::releaseAll() {
    for (const Touch& t : touches_) engine_.input().touchEnd(t.id, t.at);
    touches_.clear();
    for (const HeldKey& k : keys_) engine_.input().releaseKey(k.key);
    keys_.clear();
}

// Picks a tap anywhere (30%), a tap on a usable button (30%), a drag (20%) or a key (20%). With no
// button on show the second choice does nothing but still counts as an action.
void MonkeyStep::act() {
    const yk::Vec2 size = engine_.input().screenSize();
    std::uniform_real_distribution<float> x(0, size.x), y(0, size.y), unit(0, 1);
    std::uniform_real_distribution<double> hold(0.05, 1.2);
    const float pick = unit(random_);
    ++actions_;
    if (pick < 0.3f) {
        tapAt({x(random_), y(random_)}, 0.05);
    } else if (pick < 0.6f) {
        const std::vector<Button> buttons = buttonsOnShow();
        if (!buttons.empty())
            tapAt(buttons[std::uniform_int_distribution<size_t>(0, buttons.size() - 1)(random_)]
                      .center,
                  0.05);
    } else if (pick < 0.8f) {
        // A drag: on the stick or the touchpad it moves or looks, elsewhere it is a swipe.
        const float angle = unit(random_) * 6.2832f;
        // Between 100 and 1000 units a second: at 500, a drag held for 0.8 s covers about 400.
        const float speed = 100 + unit(random_) * 900;
        tapAt({x(random_), y(random_)}, hold(random_),
              speed * yk::Vec2(std::cos(angle), std::sin(angle)));
    } else {
        pressKey(kKeys[std::uniform_int_distribution<size_t>(0, std::size(kKeys) - 1)(random_)],
                 hold(random_));
    }
}

// A changed screen ends any probe and restarts the clock. Otherwise, with stuckAfter_ at 10 and
// three buttons on show, Escape goes out 10 s after the screen appeared, the buttons are tapped at
// about 12, 14 and 16 s, and the step fails at about 18 s.
MonkeyStep::Status MonkeyStep::watch(std::string& error) {
    const double t = now();
    const std::string seen = screen();
    if (seen != screen_) {
        if (probe_ != Probe::None) record({{"probe", "left"}, {"screen", screen_}});
        screen_ = seen;
        screenSince_ = t;
        probe_ = Probe::None;
        return Status::Running;
    }
    if (probe_ == Probe::None) {
        if (t - screenSince_ < stuckAfter_) return Status::Running;
        // The same screen for a while: the way out must be there.
        ++probes_;
        // Must come before the press: pressKey() ignores a key that a random action still holds,
        // and Escape would then not be pressed anew.
        releaseAll();
        probe_ = Probe::BackKey;
        pressKey(yk::Key::Escape, 0.05);
        probeNext_ = t + kProbeWait;
        return Status::Running;
    }
    if (t < probeNext_) return Status::Running;
    if (probe_ == Probe::BackKey) {
        probe_ = Probe::Buttons;
        // Listed once per probe, so each button gets a single try; the shuffle varies the order.
        probeButtons_ = buttonsOnShow();
        std::shuffle(probeButtons_.begin(), probeButtons_.end(), random_);
    }
    if (probeButtons_.empty()) {
        error = "no way out of " + screen_ + ": neither the back key nor a button leads elsewhere";
        return Status::Failed;
    }
    tapAt(probeButtons_.back().center, 0.05);
    probeButtons_.pop_back();
    probeNext_ = t + kProbeWait;
    return Status::Running;
}

MonkeyStep::Status MonkeyStep::tick(std::string& error) {
    // Comes before the budgets, so an error logged just before time runs out still fails the step.
    if (!loggedError_.empty()) {
        releaseAll();
        error = "the game logged an error: " + loggedError_;
        return Status::Failed;
    }
    // Runs during probes as well, since their taps and key press need ending too.
    moveAndRelease();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
    if (wall >= wallSeconds_ || elapsed() >= seconds_) {
        releaseAll();
        record({{"actions", actions_}, {"probes", probes_}});
        return Status::Done;
    }
    const Status watched = watch(error);
    // While a probe is under way random input stays out, so it cannot disturb the way out being
    // tried.
    if (watched != Status::Running || probe_ != Probe::None) return watched;
    if (now() >= nextAction_) {
        act();
        // The gap of 0.05 to 0.6 s is often shorter than a hold of up to 1.2 s, so drags and keys
        // overlap.
        nextAction_ = now() + std::uniform_real_distribution<double>(0.05, 0.6)(random_);
    }
    return Status::Running;
}

}  // namespace game
