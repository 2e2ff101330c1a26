#pragma once

#include "../core/Behaviour.h"
#include "../core/TypeInfo.h"

namespace yk {

// Keeps its object turned to the main camera after each frame's updates: its forward axis
// along the camera's view and its right axis along the screen's, so a flat sign under it
// always shows its face. `upright` turns it about the vertical only (a label over a head
// stays level however the camera pitches).
class Billboard : public Behaviour {
public:
    bool upright = true;

    void onLateUpdate() override;
    static void reflect(FieldList<Billboard>& f);
};

}  // namespace yk
