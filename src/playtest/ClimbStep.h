#pragma once

#include "ClimbingStep.h"

namespace game {

// { "step": "climb", "object": "<climbable path>", "down": false, "within": 30 }
// Takes hold of a climbable object (layer 9, named "climbObject", "climbObjectOh",
// "climbObjectTop", "climbObjectTopOh", "climbWall" or "climbArea") as a player does: runs to
// the foot of its face (along the navigation mesh where there is one), turns the camera to
// face it, and presses "Climb" with the stick pushed up. Done once hanging from its edge; a
// climbing wall or area is climbed with the stick up until the ninja hangs from its top.
// With "down", from above: he stands on the top just behind the edge, his back to the drop,
// and presses "Climb" with the stick pulled back; done hanging from the edge (a ledge or a
// climbing area; a climbing wall is not taken from above). Fails when the press finds nothing (the
// edge out of reach), takes hold of another object, the HUD hides its Climb button, or the ninja
// lets go on the way.
class ClimbStep : public ClimbingStep {
public:
    ClimbStep(yk::Engine& engine, yk::ScenarioRunner& runner) : ClimbingStep(engine, runner, 30) {}

protected:
    Status begin(const nlohmann::json& step, std::string& error) override;
    Status tick(std::string& error) override;
    std::string lateReason() const override;

private:
    enum class Phase { ToTheFoot, Reach, Up };
    Status toTheFoot(std::string& error);
    Status reach(std::string& error);
    Status up(std::string& error);
    // The edge's point across from the ninja, kept clear of the edge's ends.
    yk::Vec3 edgePoint() const;
    bool isWall() const;
    // Where the run ends: before the face, or with "down" on the top behind the edge.
    yk::Vec3 standingSpot() const;
    // Going down, the feet are no longer up at the edge.
    bool offTheTop(std::string& error) const;

    yk::Ref<yk::SceneObject> object_;
    std::string path_;
    Phase phase_ = Phase::ToTheFoot;
    bool down_ = false;
    bool facing_ = false;
};

}  // namespace game
