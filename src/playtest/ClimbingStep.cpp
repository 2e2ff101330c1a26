/*
 * Reads the ninja's climbing state, presses "Climb" at a limited rate, and puts objects and
 * positions into words for messages and records. The state queries look at the live hero on each
 * call; only the press count and the time of the next allowed press last between calls. pressClimb
 * may therefore be called on every tick, as it spaces the taps itself.
 */
#include "ClimbingStep.h"

#include <cstdio>
#include <string_view>

#include "platform/core/SceneObject.h"
#include "player/HeroCtrl.h"

namespace game {

namespace {
// A press is one physics step long; the next waits for the game to have answered it.
constexpr double kPressCadence = 0.3;
}  // namespace

bool ClimbingStep::hanging() const {
    const HeroCtrl* hero = bot_.hero();
    return hero && hero->baseState == BaseState::Climb &&
           (hero->climbState == ClimbState::Edge || hero->climbState == ClimbState::Corner);
}

// Null outside the climbing mode, even if the hero still refers to an object, and null without a
// hero.
yk::SceneObject* ClimbingStep::held() const {
    const HeroCtrl* hero = bot_.hero();
    return hero && hero->baseState == BaseState::Climb ? hero->climbedObject() : nullptr;
}

bool ClimbingStep::pressClimb(std::string& error, bool* pressed) {
    if (pressed) *pressed = false;
    // Checked before the cadence, so a hidden button fails the call even while the next tap is not
    // yet due.
    if (!bot_.climbButtonShown()) {
        error = "the HUD's Climb button is not shown at " + where() + " (no \"Climb\" volume)";
        return false;
    }
    if (now() < nextPress_) return true;
    bot_.tap("Climb");
    ++presses_;
    nextPress_ = now() + kPressCadence;
    if (pressed) *pressed = true;
    return true;
}

float ClimbingStep::faceYaw(const yk::SceneObject& climbable) {
    return BotControls::yawOf(climbable.transform().forward());
}

bool ClimbingStep::isClimbable(const yk::SceneObject& object) {
    const std::string_view name = object.name();
    return name == "climbObject" || name == "climbObjectOh" || name == "climbObjectTop" ||
           name == "climbObjectTopOh" || name == "climbWall" || name == "climbArea";
}

std::string ClimbingStep::pathOf(const yk::SceneObject* object) {
    if (!object) return "nothing";
    std::string path;
    for (const yk::SceneObject* o = object; o; o = o->parent()) {
        std::string segment = o->name();
        if (const yk::SceneObject* up = o->parent()) {
            const yk::Transform& t = up->transform();
            // The index counts all children, not just namesakes: under children climbWall,
            // climbObject, climbObject the last becomes "2", while climbWall keeps its name. A
            // root has no parent here and always keeps its name.
            size_t index = 0, namesakes = 0;
            for (size_t i = 0; i < t.childCount(); ++i) {
                if (&t.childObject(i) == o) index = i;
                if (t.childObject(i).name() == o->name()) ++namesakes;
            }
            if (namesakes > 1) segment = std::to_string(index);
        }
        path = path.empty() ? segment : segment + "/" + path;
    }
    return path;
}

std::string ClimbingStep::where() const {
    const yk::Vec3 p = bot_.playerPosition();
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return text;
}

}  // namespace game
