#include "RangedShot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/MathUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/HeroCtrl.h"

namespace game {

namespace {
// A shot is aimed at a guard's chest, this high above his feet.
constexpr float kChestHeight = 1.1f;
// A way round a guard's sight goes this many degrees round him at a time, this far outside.
constexpr float kSkirtStep = 60.0f;
constexpr float kSkirtOutward = 1.5f;
// Nearer than this the shot has no room: the hand or the bow is half inside the guard.
constexpr float kRoomToShoot = 3.0f;
// Room kept beyond a guard's sight.
constexpr float kSightMargin = 1.5f;
// How far off the sight line may be at the guard's chest, in metres (his body is about 0.5
// wide); and never tighter than this many degrees.
constexpr float kAimSlack = 0.15f;
constexpr float kMinAimDegrees = 0.3f;
// The bow is drawn again after each arrow; a throw takes its own time.
constexpr double kBowCadence = 1.3;
constexpr double kThrowCadence = 0.8;
// From the press until the projectile is on its way (the aim is held that long).
constexpr double kArrowLeaves = 1.1;
constexpr double kShurikenLeaves = 0.4;
// Stepping sideways past something in the line of fire, this long each way.
constexpr double kSideStepTime = 1.5;
// Feet this much lower than the guard's are on the way up to him.
constexpr float kSameFloor = 0.5f;
// Room kept round the line of fire.
constexpr float kShotRadius = 0.15f;
// The player's own body and ragdoll are on this layer.
constexpr int kPlayerLayer = 8;

bool isPartOf(const yk::SceneObject* o, const yk::SceneObject& root) {
    for (; o; o = o->transform().parent() ? &o->transform().parent()->sceneObject() : nullptr)
        if (o == &root) return true;
    return false;
}
}  // namespace

float RangedShot::safeDistance(const EnemyAI& guard) {
    return guard.rangeDistance + kSightMargin;
}

bool RangedShot::launch(yk::Vec3& point) const {
    const HeroCtrl* hero = bot_.hero();
    if (!hero) return false;
    const yk::SceneObject* from =
        weapon_ == Weapon::Bow ? hero->ArrowPosition.get() : hero->surrikenHandPosition.get();
    if (!from) return false;
    point = from->transform().position();
    return true;
}

int RangedShot::ammunition() const {
    const HeroCtrl* hero = bot_.hero();
    if (!hero) return 0;
    return weapon_ == Weapon::Bow ? hero->maxArrowContains : hero->maxSurrikenContains;
}

bool RangedShot::clearShot(const EnemyAI& guard, const yk::Vec3& from,
                           const yk::Vec3& target) const {
    const auto* physics = engine_.module<yk::PhysicsWorld>();
    if (!physics) return true;
    const uint32_t layers = yk::kDefaultRaycastLayers & ~(1u << kPlayerLayer);
    auto reaches = [&](const yk::Vec3& start, float radius) {
        const yk::Vec3 path = target - start;
        const float length = glm::length(path);
        if (length < 1e-3f) return true;
        yk::RaycastHit hit;
        if (!physics->sphereCast(start, radius, path / length, hit, length, layers)) return true;
        return hit.collider && isPartOf(&hit.collider->sceneObject(), guard.sceneObject());
    };
    // The sight line, which decides where the shot goes, meets the guard first; and the
    // projectile's own way there, from the ninja's middle at the height it leaves (a wall the
    // hand already reaches into stops it as it is made), is no thread: a post that the centre
    // line misses by a hair stops it.
    const yk::Vec3 body = bot_.playerPosition();
    return reaches(bot_.cameraPivot(), 0.02f) &&
           reaches(yk::Vec3(body.x, from.y, body.z), kShotRadius);
}

EnemyAI* RangedShot::guardTooNear(const EnemyAI& target) const {
    yk::Scene* scene = engine_.scenes().activeScene();
    if (!scene) return nullptr;
    std::vector<EnemyAI*> guards;
    for (auto& root : scene->roots()) root->getComponentsInChildren<EnemyAI>(guards);
    const yk::Vec3 at = bot_.playerPosition();
    EnemyAI* nearest = nullptr;
    float nearestDistance = 0;
    for (EnemyAI* g : guards) {
        if (g->isDied || !g->sceneObject().activeInHierarchy() || g->isStartTracking ||
            g->isAlwaysTracking || (g == &target && !g->isLevelFailWhenCaught))
            continue;
        const float d = glm::distance(at, g->transform().position());
        if (d < safeDistance(*g) && (!nearest || d < nearestDistance))
            nearest = g, nearestDistance = d;
    }
    return nearest;
}

bool RangedShot::tick(EnemyAI& guard, double now, std::string& error) {
    const yk::Vec3 feet = guard.transform().position();
    const yk::Vec3 target = feet + yk::Vec3(0, kChestHeight, 0);
    yk::Vec3 from;
    if (!launch(from)) return error = "the ninja has nothing to shoot from", false;
    // The shot is on its way: hold the aim until it leaves.
    if (now < shotLeaves_) {
        bot_.aimAt(target);
        return true;
    }
    // Out of sight of anyone not yet after the ninja: a sentry fails the level, others turn
    // him toward themselves. Away from the sentry aimed at; round anyone else.
    EnemyAI* watcher = guardTooNear(guard);
    if (watcher == &guard) {
        bot_.backAwayFrom(feet);
        return true;
    }
    const float distance = BotControls::flatDistance(bot_.playerPosition(), feet);
    // A guard at the ninja's elbow: a step back first, to have room for the throw or the bow
    // (a guard that has reached him stays put until he is out of its sight).
    if (distance < kRoomToShoot && guard.isReached) {
        bot_.backAwayFrom(feet);
        return true;
    }
    // A sentry is shot from beyond his sight; the band between keeps the ninja from pacing.
    const float reach =
        guard.isLevelFailWhenCaught ? std::max(range_, safeDistance(guard) + 1.5f) : range_;
    if (distance <= reach) {
        if (clearShot(guard, from, target)) {
            if (ammunition() <= 0)
                return error = weapon_ == Weapon::Bow ? "no arrows left" : "no shurikens left",
                       false;
            // The shot flies where the camera looks: its sight line is turned onto the chest.
            const float off = bot_.aimAt(target);
            const float range = glm::distance(bot_.cameraPivot(), target);
            const float tolerance =
                std::max(kMinAimDegrees, std::atan2(kAimSlack, range) * yk::math::kRadToDeg);
            if (off <= tolerance && now >= nextShot_) {
                bot_.tap(weapon_ == Weapon::Bow ? "Punch" : "Throw");
                nextShot_ = now + (weapon_ == Weapon::Bow ? kBowCadence : kThrowCadence);
                shotLeaves_ = now + (weapon_ == Weapon::Bow ? kArrowLeaves : kShurikenLeaves);
            }
            return true;
        }
        // Something stands in the line of fire: step round it, the guard kept in view; or,
        // below him still (on the stairs up to him), on up.
        const bool below = bot_.playerPosition().y < feet.y - kSameFloor;
        if (!below && now >= sideStepUntil_) {
            sideStep_ = -sideStep_;
            sideStepUntil_ = now + kSideStepTime * (sideStep_ > 0 ? 2 : 1);
        }
        if (!below) {
            bot_.stepAround(feet, sideStep_);
            return true;
        }
    }
    yk::Vec3 heading(0);
    if (!bot_.routeHeading(feet, heading, error)) return false;
    if (watcher && !bot_.routeHeading(skirt(heading, *watcher, feet), heading, error)) return false;
    if (glm::length(heading) < 1e-4f) {
        bot_.stop();
        return true;
    }
    bot_.runAlong(heading);
    return true;
}

yk::Vec3 RangedShot::skirt(const yk::Vec3& heading, const EnemyAI& guard, const yk::Vec3& goal) {
    const yk::Vec3 at = bot_.playerPosition();
    const yk::Vec3 g = guard.transform().position();
    yk::Vec3 away(at.x - g.x, 0, at.z - g.z);
    if (glm::length(away) < 1e-4f) away = -heading;
    away = glm::normalize(away);
    // Going away already: on as planned.
    if (glm::dot(heading, away) >= 0) return at + heading;
    // A point further round the edge of his sight; the mesh finds the way there past
    // whatever stands about. The side nearer the goal is taken, and kept while the same guard
    // is in the way: the way straight through him would otherwise swing from side to side.
    const float turn = kSkirtStep * yk::math::kDegToRad;
    const float radius = safeDistance(guard) + kSkirtOutward;
    const yk::Vec3 along(away.z, 0, -away.x);
    auto pointOn = [&](float side) {
        const yk::Vec3 p = g + (away * std::cos(turn) + along * (side * std::sin(turn))) * radius;
        return yk::Vec3(p.x, at.y, p.z);
    };
    if (skirted_.get() != &guard) {
        skirted_ = &guard;
        // The side whose way stays out of his sight (crates and barrels can bend a way
        // inward), else the one that keeps farther from him; of two clear ones, the nearer.
        const float clear1 = clearance(at, pointOn(1), g);
        const float clear2 = clearance(at, pointOn(-1), g);
        const bool ok1 = clear1 >= guard.rangeDistance, ok2 = clear2 >= guard.rangeDistance;
        if (ok1 != ok2)
            skirtSide_ = ok1 ? 1.0f : -1.0f;
        else if (ok1)
            skirtSide_ = BotControls::flatDistance(pointOn(1), goal) <=
                                 BotControls::flatDistance(pointOn(-1), goal)
                             ? 1.0f
                             : -1.0f;
        else
            skirtSide_ = clear1 >= clear2 ? 1.0f : -1.0f;
    }
    return pointOn(skirtSide_);
}

float RangedShot::clearance(const yk::Vec3& from, const yk::Vec3& to, const yk::Vec3& guard) const {
    std::vector<yk::Vec3> way{from, to};
    if (const auto* nav = engine_.module<yk::NavigationWorld>(); nav && nav->navMesh()) {
        const yk::NavPath path = nav->findPath(from, to);
        if (!path.found()) return 0;
        way = path.corners;
        way.insert(way.begin(), from);
    }
    const glm::vec2 g(guard.x, guard.z);
    float nearest = std::numeric_limits<float>::max();
    for (size_t i = 0; i + 1 < way.size(); ++i) {
        const glm::vec2 a(way[i].x, way[i].z), b(way[i + 1].x, way[i + 1].z);
        const glm::vec2 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 1e-6f ? std::clamp(glm::dot(g - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        nearest = std::min(nearest, glm::distance(g, a + ab * t));
    }
    return nearest;
}

}  // namespace game
