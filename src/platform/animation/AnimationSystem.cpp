/*
 * Evaluates the registered animators, then the clip players, once per call. It holds plain
 * pointers, so an entry must be removed before its object dies. Entries removed during the pass
 * become null slots, which the counts leave out and which are squeezed out after both loops.
 */
#include "AnimationSystem.h"

#include <algorithm>

#include "Animator.h"
#include "ClipPlayer.h"

namespace yk {
namespace {
// Erasing during a pass would shift later entries down and make the loop skip one. An item that is
// not listed is ignored.
template <class T>
void drop(std::vector<T*>& list, T* item, bool iterating, bool& holes) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    if (iterating) {
        *it = nullptr;
        holes = true;
    } else {
        list.erase(it);
    }
}
}  // namespace

void AnimationSystem::animate(Engine&, float dt) {
    // Covers both loops, since an animator's callback may also remove a player.
    iterating_ = true;
    // By index: callbacks may enable more characters, which then join at the end.
    for (size_t i = 0; i < animators_.size(); ++i)
        if (animators_[i]) animators_[i]->evaluate(dt);
    for (size_t i = 0; i < players_.size(); ++i)
        if (players_[i]) players_[i]->evaluate(dt);
    iterating_ = false;
    if (holes_) {
        std::erase(animators_, nullptr);
        std::erase(players_, nullptr);
        holes_ = false;
    }
}

void AnimationSystem::add(Animator& a) {
    a.system_ = this;
    animators_.push_back(&a);
}

void AnimationSystem::remove(Animator& a) {
    a.system_ = nullptr;
    drop(animators_, &a, iterating_, holes_);
}

void AnimationSystem::add(ClipPlayer& p) {
    p.system_ = this;
    players_.push_back(&p);
}

void AnimationSystem::remove(ClipPlayer& p) {
    p.system_ = nullptr;
    drop(players_, &p, iterating_, holes_);
}

size_t AnimationSystem::animatorCount() const {
    return animators_.size() - size_t(std::count(animators_.begin(), animators_.end(), nullptr));
}

size_t AnimationSystem::clipPlayerCount() const {
    return players_.size() - size_t(std::count(players_.begin(), players_.end(), nullptr));
}

}  // namespace yk
