#include "LetGoStep.h"

#include "platform/core/SceneObject.h"
#include "player/HeroCtrl.h"

namespace game {

namespace {
constexpr double kTapCadence = 0.3;
// The ground ray meets the ground half a metre before the feet do: down once it has for this
// long.
constexpr double kLanded = 0.3;
}  // namespace

LetGoStep::Status LetGoStep::begin(const nlohmann::json& step, std::string& error) {
    (void)step;
    if (bot_.hero()->baseState != BaseState::Climb)
        return error = "not climbing (at " + where() + ")", Status::Failed;
    from_ = held() ? pathOf(held()) : std::string("the climb");
    return tick(error);
}

LetGoStep::Status LetGoStep::tick(std::string& error) {
    (void)error;
    const HeroCtrl* hero = bot_.hero();
    bot_.stop();
    if (hero->baseState == BaseState::Climb) {
        if (now() >= nextTap_) {
            bot_.tap("Jump");
            nextTap_ = now() + kTapCadence;
        }
        return Status::Running;
    }
    // A long drop ends in the ragdoll: down once he is on his feet again.
    if (!hero->Grounded() || hero->baseState != BaseState::Base) {
        groundedSince_ = -1;
        return Status::Running;
    }
    if (groundedSince_ < 0) groundedSince_ = now();
    if (now() - groundedSince_ < kLanded) return Status::Running;
    record({{"from", from_}, {"ended", "on the ground"}, {"height", bot_.playerPosition().y}});
    return Status::Done;
}

std::string LetGoStep::lateReason() const {
    return "did not come down from " + from_ + " (at " + where() + ")";
}

}  // namespace game
