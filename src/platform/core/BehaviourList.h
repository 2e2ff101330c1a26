#pragma once

#include <cstddef>
#include <vector>

namespace yk {

class Component;

// Components called at one per-frame or per-step moment, in the order they went live.
// Removal during iteration leaves a hole that is compacted after the pass.
class BehaviourList {
public:
    explicit BehaviourList(int slot) : slot_(slot) {}

    void add(Component& c);
    void remove(Component& c);
    template <class Fn>
    void forEach(Fn&& fn) {
        ++iterating_;
        const size_t n = items_.size();
        for (size_t i = 0; i < n; ++i)
            if (Component* c = items_[i]) fn(*c);
        --iterating_;
        if (iterating_ == 0 && holes_) compact();
    }
    size_t size() const { return items_.size(); }
    void reserve(size_t n) { items_.reserve(n); }

private:
    void compact();
    int slot_;
    int iterating_ = 0;
    bool holes_ = false;
    std::vector<Component*> items_;
};

}  // namespace yk
