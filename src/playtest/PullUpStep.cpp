/*
 * Follows a pull-up from hanging to standing through the hero's climb state. `begin` checks the
 * hold and remembers the edge, then `tick` presses until the pull starts and afterwards judges
 * where the ninja ends up.
 */
#include "PullUpStep.h"

#include "platform/core/SceneObject.h"
#include "player/HeroCtrl.h"

namespace game {

namespace {
// Standing on the top: the feet no lower than this under the edge.
constexpr float kOnTop = 0.3f;
}  // namespace

PullUpStep::Status PullUpStep::begin(const nlohmann::json& step, std::string& error) {
    (void)step;
    const HeroCtrl* hero = bot_.hero();
    const yk::SceneObject* edge = held();
    if (!hanging() || !edge)
        return error = "not hanging from an edge (at " + where() + ")", Status::Failed;
    edge_ = pathOf(edge);
    if (!hero->holdsATop())
        return error = "hanging from " + edge_ + ", which has no top to climb over", Status::Failed;
    // Kept now, because the later checks run once the ninja has left the edge.
    edgeHeight_ = edge->transform().position().y;
    return tick(error);
}

PullUpStep::Status PullUpStep::tick(std::string& error) {
    const HeroCtrl* hero = bot_.hero();
    // Stays set once the top state is seen; after the climb ends, it tells a pull-up from a lost
    // hold.
    if (hero->baseState == BaseState::Climb && hero->climbState == ClimbState::Top) pulling_ = true;
    if (hero->baseState == BaseState::Climb) {
        bot_.stop();
        // The press is taken while the ninja hangs still (not mid-way into a pose).
        if (!pulling_ && hero->climbState == ClimbState::Edge)
            return pressClimb(error) ? Status::Running : Status::Failed;
        return Status::Running;
    }
    if (!pulling_) return error = "let go of " + edge_ + " at " + where(), Status::Failed;
    // Tested before `Grounded`, so landing back below counts as a fall. With the edge at 5.0, a
    // height under 4.7 fails.
    if (bot_.playerPosition().y < edgeHeight_ - kOnTop)
        return error = "fell back from " + edge_ + " to " + where(), Status::Failed;
    // High enough but still in the air: wait for the landing.
    if (!hero->Grounded()) return Status::Running;
    record({{"edge", edge_}, {"ended", "on top"}, {"height", bot_.playerPosition().y}});
    return Status::Done;
}

std::string PullUpStep::lateReason() const {
    return (pulling_ ? "did not come to stand on " : "did not start to pull up over ") + edge_ +
           " (at " + where() + ")";
}

}  // namespace game
