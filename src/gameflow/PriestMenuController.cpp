/*
 * Moves the menu figure towards its target frame by frame, then hands over to a timed routine.
 * onUpdate drives both phases, with isBGVisible and isStopWalking as one-way flags that let the
 * background change and the prayer start once each. onStart must have fetched the clip player, as
 * the prayer phase begins only while "walking" is playing.
 */
#include "PriestMenuController.h"

#include "MainMenus.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/core/MathUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace game {
namespace {
constexpr float kStopDistance = 1.0f;
// Larger than the stop distance, so the background can change during the last stretch of the walk.
constexpr float kBackgroundDistance = 1.25f;
constexpr size_t kBackgroundChild = 8;
}  // namespace

void PriestMenuController::reflect(yk::FieldList<PriestMenuController>& f) {
    f.field("target", &PriestMenuController::target)
        .field("speed", &PriestMenuController::speed)
        .field("mMainMenu", &PriestMenuController::mMainMenu)
        .field("animations", &PriestMenuController::animations)
        .field("isStopWalking", &PriestMenuController::isStopWalking)
        .field("isBGVisible", &PriestMenuController::isBGVisible);
}

void PriestMenuController::onStart() {
    mAnimat = sceneObject().getComponent<yk::ClipPlayer>();
}

void PriestMenuController::onUpdate() {
    const yk::SceneObject* mark = target.get();
    if (!mark) return;
    yk::Transform& self = transform();
    const yk::Vec3 goal = mark->transform().position();
    if (glm::distance(self.position(), goal) > kStopDistance && !isStopWalking) {
        // Scaling by the frame time keeps the pace independent of the frame rate: at speed 1, a
        // 0.02 s frame moves the figure at most 0.02 units.
        self.setPosition(yk::math::moveTowards(self.position(), goal, speed * time().deltaTime()));
        if (glm::distance(self.position(), goal) < kBackgroundDistance && !isBGVisible) {
            isBGVisible = true;
            showBackground();
        }
    } else if (mAnimat && mAnimat->isPlaying("walking") && !isStopWalking) {
        // Set before the routine starts: it blocks both branches from now on, so the figure stays
        // put even if the target moves away.
        isStopWalking = true;
        mAnimat->crossFade("dua");
        startRoutine(StartPriestingOnNinja());
    }
}

yk::Routine PriestMenuController::StartPriestingOnNinja() {
    co_await yk::WaitSeconds(3);
    activateAnimation(0);
    co_await yk::WaitSeconds(2);
    activateAnimation(1);
    co_await yk::WaitSeconds(2);
}

void PriestMenuController::showBackground() {
    const MainMenus* menu = mMainMenu.get();
    if (!menu) return;
    const yk::Transform& menuRoot = menu->transform();
    // Child 8 exists only if the menu has at least nine children; the same kind of check guards
    // the two background pieces below.
    if (menuRoot.childCount() <= kBackgroundChild) return;
    const yk::Transform& background = menuRoot.child(kBackgroundChild);
    if (background.childCount() < 2) return;
    background.child(0).sceneObject().setActive(false);
    background.child(1).sceneObject().setActive(true);
}

void PriestMenuController::activateAnimation(size_t index) {
    if (index >= animations.size()) return;
    if (yk::SceneObject* piece = animations[index].get()) piece->setActive(true);
}

}  // namespace game
