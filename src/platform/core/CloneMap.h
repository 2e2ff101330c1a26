#pragma once

#include <unordered_map>

#include "Object.h"

namespace yk {

// Original → copy, for every object and component of a template being instantiated.
// References into the template are redirected to the copy; others are kept.
class CloneMap {
public:
    void add(const Object* from, Object* to) { map_[from] = to; }
    Object* remap(Object* o) const {
        auto it = map_.find(o);
        return it == map_.end() ? o : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace yk
