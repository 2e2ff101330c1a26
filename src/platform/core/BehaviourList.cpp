/*
 * Keeps the components of one moment in a vector, with each component storing its own index, so
 * that removal needs no search.
 */
#include "BehaviourList.h"

#include "Component.h"

namespace yk {

void BehaviourList::add(Component& c) {
    if (c.listSlot_[slot_] >= 0) return;
    c.listSlot_[slot_] = int(items_.size());
    items_.push_back(&c);
}

void BehaviourList::remove(Component& c) {
    const int i = c.listSlot_[slot_];
    if (i < 0) return;
    c.listSlot_[slot_] = -1;
    items_[size_t(i)] = nullptr;
    holes_ = true;
    // During a pass the hole stays, as moving items would make forEach skip some.
    if (iterating_ == 0) compact();
}

void BehaviourList::compact() {
    size_t w = 0;
    for (size_t r = 0; r < items_.size(); ++r) {
        if (!items_[r]) continue;
        // Survivors keep their order and learn their new index: in [A, null, C], C moves from 2 to
        // 1.
        items_[w] = items_[r];
        items_[w]->listSlot_[slot_] = int(w);
        ++w;
    }
    items_.resize(w);
    holes_ = false;
}

}  // namespace yk
