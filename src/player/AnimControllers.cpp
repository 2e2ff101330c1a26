/*
 * Exposes the three controller slots to the data under their field names.
 */
#include "AnimControllers.h"

namespace game {

void AnimControllers::reflect(yk::FieldList<AnimControllers>& f) {
    f.field("baseC", &AnimControllers::baseC)
        .field("climb", &AnimControllers::climb)
        .field("swim", &AnimControllers::swim);
}

}  // namespace game
