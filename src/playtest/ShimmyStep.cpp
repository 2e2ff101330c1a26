/*
 * Moves a hanging ninja along climbable edges to a named edge or a point by holding the stick
 * fully left or right. The request is checked once and the first tick runs at once; each tick then
 * asks in turn whether he still hangs, is rounding a corner, has arrived, faces the wall or is at
 * the edge's end, and only then pushes the stick. The held edge is looked up afresh each tick,
 * since a corner changes it.
 */
#include "ShimmyStep.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/SceneObject.h"
#include "player/HeroCtrl.h"

namespace game {

namespace {
// The shimmy goes only where the camera looks along the ninja: turn it first.
constexpr float kAligned = 3;
// The end pose starts at 0.44 of an edge's width and the ninja drops at 0.5.
constexpr float kEdgeEnd = 0.46f;
// Kept below kEdgeEnd, so a target on a named edge lies before the place where tick gives up.
constexpr float kMostAt = 0.4f;
// A point counts as on the held edge this near its line.
constexpr float kNearTheLine = 1.0f;
}  // namespace

ShimmyStep::Status ShimmyStep::begin(const nlohmann::json& step, std::string& error) {
    if (!step.contains("to"))
        return error = "to: expected the path of a climbable or [x, y, z]", Status::Failed;
    where_ = step["to"];
    yk::Ref<yk::SceneObject> object;
    if (!readPoint(where_, point_, object, error)) return error = "to: " + error, Status::Failed;
    if (object) {
        if (!isClimbable(*object))
            return error = "to: " + pathOf(object.get()) + " is no climbable", Status::Failed;
        edge_ = object;
        namedEdge_ = true;
    }
    if (step.contains("along")) {
        if (!step["along"].is_number() || std::abs(step["along"].get<float>()) > kMostAt + 1e-6f)
            return error = "along: expected -0.4..0.4 (a share of the edge's width)",
                   Status::Failed;
        along_ = step["along"].get<float>();
    }
    if (step.contains("radius")) {
        if (!step["radius"].is_number() || step["radius"].get<float>() <= 0)
            return error = "radius: expected metres", Status::Failed;
        radius_ = step["radius"].get<float>();
    }
    if (!hanging()) return error = "not hanging from an edge (at " + where() + ")", Status::Failed;
    return tick(error);
}

yk::Vec3 ShimmyStep::target() const {
    // The edge is one local unit wide, so its scale turns the share into metres: 0.4 on an edge
    // scaled to 5 m is 2 m from the middle.
    if (namedEdge_ && edge_) return edge_->transform().transformPoint(yk::Vec3(along_, 0, 0));
    return point_;
}

bool ShimmyStep::onHeldEdge(const yk::SceneObject& edge) const {
    if (namedEdge_) return &edge == edge_.get();
    const yk::Transform& t = edge.transform();
    const yk::Vec3 local = t.inverseTransformPoint(point_);
    // Beyond half a width the point is past the edge's ends, even if it is on the same line.
    if (std::abs(local.x) > 0.5f) return false;
    const yk::Vec3 onLine = t.transformPoint(yk::Vec3(local.x, 0, 0));
    return BotControls::flatDistance(onLine, point_) <= kNearTheLine;
}

ShimmyStep::Status ShimmyStep::tick(std::string& error) {
    if (namedEdge_ && !edge_) return error = where_.dump() + " is gone", Status::Failed;
    const HeroCtrl* hero = bot_.hero();
    yk::SceneObject* edge = held();
    if (!hanging() || !edge)
        return error = "let go at " + where() + " while shimmying to " + where_.dump(),
               Status::Failed;
    const float faceYaw = ClimbingStep::faceYaw(*edge);
    if (hero->climbState == ClimbState::Corner) {
        // Round the corner with the stick at rest: held, the camera would keep the ninja
        // facing the old wall.
        if (!turning_) ++corners_;
        // Corner lasts for many ticks; this flag makes each turn count once in corners_.
        turning_ = true;
        bot_.holdStick(0, 0);
        bot_.turnCameraTo(faceYaw);
        return Status::Running;
    }
    turning_ = false;
    const yk::Transform& t = edge->transform();
    const yk::Vec3 right = glm::normalize(t.right());
    const yk::Vec3 toTarget = target() - bot_.playerPosition();
    // Signed metres left to go along the edge: positive means the target is to the right.
    const float along = glm::dot(yk::Vec3(toTarget.x, 0, toTarget.z), right);
    // The distance alone is not enough: a target round a corner can also project to within radius_
    // of the ninja.
    if (onHeldEdge(*edge) && std::abs(along) <= radius_) {
        bot_.stop();
        record(
            {{"to", where_}, {"ended", "arrived"}, {"edge", pathOf(edge)}, {"corners", corners_}});
        return Status::Done;
    }
    const float left = bot_.turnCameraTo(faceYaw);
    if (std::abs(left) > kAligned) {
        bot_.holdStick(0, 0);
        return Status::Running;
    }
    const float x = t.inverseTransformPoint(bot_.playerPosition()).x;
    // Fails only when the way on leads outward: at x 0.47 with the target to the left he can still
    // go back.
    if ((along > 0 && x >= kEdgeEnd) || (along < 0 && x <= -kEdgeEnd)) {
        char text[96];
        std::snprintf(text, sizeof text, " with the target %.2f m on and no corner toward it",
                      std::abs(along));
        return error = "came to the end of " + pathOf(edge) + text, Status::Failed;
    }
    bot_.holdStick(along > 0 ? 1.0f : -1.0f, 0);
    return Status::Running;
}

std::string ShimmyStep::lateReason() const {
    const yk::SceneObject* edge = held();
    return "did not shimmy to " + where_.dump() + " (hanging from " + pathOf(edge) + " at " +
           where() + ")";
}

}  // namespace game
