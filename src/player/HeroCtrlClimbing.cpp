// Climbing: the search for a ledge or wall, the approach, hanging and shimmying along an edge,
// corners, free climbing on walls, the pull-up over a top and letting go. The body is
// kinematic throughout (except late in the pull-up) and placed against the climbed object.
#include <cmath>
#include <string_view>

#include "HeroCtrl.h"
#include "platform/core/Engine.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace game {
namespace {

using yk::Vec3;

// Angle in degrees, worked out in double so that nearly equal axes read as nearly 0 and not
// as the 0.02 degrees float rounding leaves.
double preciseAngle(const Vec3& a, const Vec3& b) {
    const double ax = a.x, ay = a.y, az = a.z, bx = b.x, by = b.y, bz = b.z;
    const double la = std::sqrt(ax * ax + ay * ay + az * az);
    const double lb = std::sqrt(bx * bx + by * by + bz * bz);
    if (la * lb < 1e-12) return 0;
    // atan2 of |a×b| and a·b keeps its precision near 0.
    const double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
    return std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), ax * bx + ay * by + az * bz) * 180.0 /
           3.14159265358979323846;
}

float roundTo2(float x) {
    return std::round(x * 100.0f) / 100.0f;
}

float fraction(float x) {
    return x - std::floor(x);
}

}  // namespace

// ---- The search ------------------------------------------------------------------------------

void HeroCtrl::CheckClimb() {
    if (!canClimb || !doClimb || !hero) return;
    const bool up = v > 0.2f;
    const bool down = v < -0.2f;
    if (!up && !down) return;

    climbCheckDistance = (!grounded && baseState == BaseState::Base) ? 0.4f : cacheDist;

    const auto* physics = engine().module<yk::PhysicsWorld>();
    if (!physics) return;
    const Vec3 centre = hero->position() + hero->up() * heightOffsetToEdge;
    const Vec3 direction = up ? hero->up() : -hero->up();
    yk::RaycastHit hit;
    if (!physics->capsuleCast(centre + hero->forward(), centre - hero->forward(), climbCheckRadius,
                              direction, hit, climbCheckDistance, climbLayers))
        return;

    yk::SceneObject& found = hit.collider->sceneObject();
    // Only an edge running roughly across the player's way.
    if (yk::math::angle(hero->right(), found.transform().right()) >= 60) return;
    if (up && isTop) return;

    if (curT.get() != &found) {
        curT = &found;
        nextPoint = hit.point;
    }

    const Vec3 edgeAngles = curT->transform().eulerAngles();
    if (up) {
        hero->setEulerAngles(Vec3(edgeAngles.x, edgeAngles.y, 0));
    } else {
        hero->setEulerAngles(Vec3(0, edgeAngles.y, 0));
        isTop = false;
        a->setBool("Top", false);
    }
    a->setInteger("RandomM", random().range(0, 3));

    const std::string_view name = curT->name();
    auto takeLedge = [&](bool top, bool overhang) {
        if (rb) rb->setKinematic(true);
        if (top) isTop = true;
        if (overhang) isOverhang = true;
        climbState = ClimbState::Climb;
    };
    if (name == "climbObject") {
        takeLedge(false, false);
    } else if (name == "climbObjectOh") {
        takeLedge(false, true);
    } else if (name == "climbObjectTop") {
        takeLedge(true, false);
    } else if (name == "climbObjectTopOh") {
        takeLedge(true, true);
    } else if (name == "climbWall") {
        if (up) {
            if (rb) rb->setKinematic(true);
            isTop = true;
            climbState = grounded ? ClimbState::Wall : ClimbState::Area;
        } else {
            climbState = ClimbState::None;
        }
    } else if (name == "climbArea") {
        if (rb) rb->setKinematic(true);
        climbState = ClimbState::Area;
    } else {
        climbState = ClimbState::None;
    }

    isClimb = true;
    climbUp = up;
    climbLong = hit.distance > 1;
}

// ---- The Climb mode step ---------------------------------------------------------------------

void HeroCtrl::_Climb() {
    if (!a || !a->controller || !hero) return;
    st = a->currentStateInfo(0);

    switch (climbState) {
        case ClimbState::Climb:
        case ClimbState::Area:
            ClimbTo();
            reset = false;
            break;
        case ClimbState::Top:
            isTop = false;
            PullUp();
            reset = false;
            break;
        case ClimbState::Corner:
            CornerLerp(climbSpeed);
            reset = false;
            break;
        case ClimbState::Wall:
            WallClimb();
            reset = false;
            break;
        case ClimbState::Edge:
            EdgeClimb();
            reset = false;
            break;
        case ClimbState::None:
            if (!reset) ExitClimb();
            CheckClimb();
            // A press at the moment of letting go may take hold again at once.
            if (climbState != ClimbState::None && baseState == BaseState::Base && animCtrl.climb) {
                a->setController(animCtrl.climb);
                startRoutine(JustHolster());
                baseState = BaseState::Climb;
            }
            break;
    }

    if (doJumpDown) {
        // Letting go adds no upward speed; the jump animation follows once airborne.
        climbState = ClimbState::None;
        jumpOffNext = v != 0;
    }

    if (!a->isInTransition(0)) {
        if (st.isTag("Jump")) {
            a->setBool("Jump", false);
        } else if (st.isTag("Oh")) {
            a->setBool("Overhang", false);
            isOverhang = false;
        }
    }
}

// ---- The moves -------------------------------------------------------------------------------

void HeroCtrl::ClimbTo() {
    const float stepTime = time().deltaTime();
    if (isClimb) {
        const char* approach = climbUp ? (climbLong ? "Climb" : "ClimbShort")
                                       : (climbLong ? "ClimbDown" : "ClimbDownShort");
        a->setBool(approach, true);
        isClimb = false;
    }
    // Pulling back on the ground lets go of a climb up; a climb down starts on the ground
    // with the stick pulled back, and would never begin.
    if (grounded && v < 0 && climbUp) climbState = ClimbState::None;
    // The approach animation prepares first; the body waits for it.
    if (st.isTag("Pre")) return;

    const Vec3 target =
        nextPoint - hero->up() * heightOffsetToEdge - hero->forward() * climbOffsetToWall;
    hero->setPosition(glm::mix(hero->position(), target, stepTime * climbSpeed * 11));

    if (glm::distance(hero->position(), target) <= 0.1f) {
        for (const char* p : {"Climb", "ClimbShort", "ClimbDown", "ClimbDownShort"})
            a->setBool(p, false);
        if (isOverhang) a->setBool("Overhang", true);
        const bool wall = curT && (curT->name() == "climbArea" || curT->name() == "climbWall");
        climbState = wall ? ClimbState::Wall : ClimbState::Edge;
    }
}

void HeroCtrl::EdgeClimb() {
    if (!curT) {
        climbState = ClimbState::None;
        return;
    }
    const float stepTime = time().deltaTime();
    // Where the step began, on the edge held then: the ends are judged there, so that a turn
    // onto a corner's next edge (whose span starts past the player) is not taken for its end.
    const Vec3 p = curT->transform().inverseTransformPoint(hero->position());
    MatchP(std::fabs(p.z), climbOffsetToWall, hero->forward(), -hero->forward());
    MatchP(std::fabs(p.y), heightOffsetToEdge, hero->up(), -hero->up());
    if (isOverhang) a->setBool("Overhang", true);

    if (!st.isTag("Oh") && !a->isInTransition(0)) {
        if (h != 0) {
            const auto* physics = engine().module<yk::PhysicsWorld>();
            const Vec3 probe = hero->position() + hero->forward() * climbOffsetToWall +
                               hero->up() * heightOffsetToEdge;
            const bool right = h > 0;
            const Vec3 side = right ? hero->right() : -hero->right();
            yk::RaycastHit hit;
            if (physics && physics->sphereCast(probe, 0.2f, side, hit, 0.4f, climbLayers)) {
                // Something climbable at the side: go around the corner onto it.
                nextPoint = hit.point;
                curT = &hit.collider->sceneObject();
                a->setBool(right ? "CornerR" : "CornerL", true);
                cornerReach = right ? 0.4f : -0.4f;
                climbState = ClimbState::Corner;
            }
            // The hands reach and close: right is quick in the first half of each cycle, left
            // in the second.
            const bool firstHalf = fraction(st.normalizedTime) < 0.5f;
            const float speed = right ? (firstHalf ? 0.9f : 0.3f) : (firstHalf ? 0.3f : 0.9f);
            hero->setPosition(hero->position() + curT->transform().right() * stepTime * speed *
                                                     (right ? 1.0f : -1.0f));
        }
        if (isTop && doClimb) {
            a->setBool("Top", true);
            climbState = ClimbState::Top;
        }
    }

    if (p.x >= 0.44f) {
        a->setBool("HangR", true);
        if (p.x >= 0.5f) climbState = ClimbState::None;
    } else if (p.x <= -0.44f) {
        a->setBool("HangL", true);
        if (p.x <= -0.5f) climbState = ClimbState::None;
    } else {
        a->setBool("HangL", false);
        a->setBool("HangR", false);
        if (!a->isInTransition(0)) CheckClimb();
    }
}

void HeroCtrl::CornerLerp(float speed) {
    if (!curT) {
        climbState = ClimbState::None;
        return;
    }
    const float stepTime = time().deltaTime();
    const yk::Transform& target = curT->transform();
    const Vec3 goal = nextPoint + hero->right() * cornerReach -
                      hero->forward() * climbOffsetToWall - hero->up() * heightOffsetToEdge;
    const double angleToEdge = preciseAngle(hero->right(), target.right());
    a->setBool("HangL", false);
    a->setBool("HangR", false);

    const float s = (angleToEdge <= 15 ? 15.0f : 4.0f) * speed;
    const float t = std::min(1.0f, s * stepTime);
    hero->setPositionAndRotation(glm::mix(hero->position(), goal, t),
                                 glm::slerp(hero->rotation(), target.rotation(), t));

    if (angleToEdge <= 0.01) {
        const Vec3 p = target.inverseTransformPoint(hero->position());
        MatchP(std::fabs(p.z), climbOffsetToWall, hero->forward(), -hero->forward());
        a->setBool("CornerL", false);
        a->setBool("CornerR", false);
        climbState = ClimbState::Edge;
    }
}

void HeroCtrl::WallClimb() {
    if (!curT) {
        climbState = ClimbState::None;
        return;
    }
    const float stepTime = time().deltaTime();
    if (grounded && v < 0) climbState = ClimbState::None;
    const Vec3 p = curT->transform().inverseTransformPoint(hero->position());
    a->setBool("WallClimb", true);
    if (std::fabs(p.y) < 1.1f * heightOffsetToEdge) {
        // Near the top: hang from it.
        a->setBool("WallClimb", false);
        climbState = ClimbState::Edge;
        return;
    }
    MatchP(std::fabs(p.z), climbOffsetToWall, hero->forward(), -hero->forward());
    if (v == 0) return;

    const Vec3 position = hero->position();
    Vec3 target = position + hero->up() * (v > 0 ? 1.0f : -1.0f);
    if (v < 0) {
        const auto* physics = engine().module<yk::PhysicsWorld>();
        const bool wallAhead =
            physics && physics->raycast(position, hero->forward(), climbOffsetToWall, climbLayers);
        if (!wallAhead || grounded) climbState = ClimbState::None;
    }
    hero->setPosition(glm::mix(position, target, stepTime * climbSpeed * 1.3f));
}

void HeroCtrl::PullUp() {
    if (!st.isTag("Top") || a->isInTransition(0)) return;
    const float stepTime = time().deltaTime();
    const float t = st.normalizedTime;
    if (t > 1) {
        climbState = ClimbState::None;
    } else if (t <= 0.4f) {
        hero->setPosition(hero->position() + hero->up() * stepTime * climbSpeed * 8.0f);
    } else if (t <= 0.6f) {
        hero->setPosition(hero->position() + hero->forward() * stepTime * climbSpeed * 2.5f);
    } else if (rb) {
        // Standing on the top now: the body takes its weight again, without sliding.
        rb->setKinematic(false);
        const Vec3 velocity = rb->velocity();
        rb->setVelocity(Vec3(0, velocity.y, 0));
    }
}

void HeroCtrl::ExitClimb() {
    if (!animCtrl.climb) return;
    if (rb) rb->setKinematic(false);
    isTop = false;
    isOverhang = false;
    if (curT && hero) hero->setEulerAngles(Vec3(0, curT->transform().eulerAngles().y, 0));
    curT = nullptr;
    climbState = ClimbState::None;
    if (animCtrl.baseC) a->setController(animCtrl.baseC);
    baseState = BaseState::Base;
    reset = true;
}

void HeroCtrl::MatchP(float dist, float desiredDist, const yk::Vec3& positive,
                      const yk::Vec3& negative) {
    const float d = roundTo2(dist);
    const float wanted = roundTo2(desiredDist);
    if (d == wanted || !hero) return;
    const float step = time().deltaTime() * climbSpeed;
    const float fast = step * 2 * smoothDistanceSpeed;
    const float slow = step / (smoothDistanceSpeed / 1.5f);
    if (d > wanted)
        hero->setPosition(hero->position() + positive * (d > wanted + 0.1f ? fast : slow));
    else
        hero->setPosition(hero->position() + negative * (d < wanted - 0.1f ? fast : slow));
}

}  // namespace game
