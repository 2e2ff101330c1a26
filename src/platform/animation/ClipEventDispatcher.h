#pragma once

namespace yk {

class SceneObject;
struct ClipEvent;

// Calls a clip event's operation on every component of the object that registered one by
// that name (through the type registry). A missing receiver or a bad argument is logged.
class ClipEventDispatcher {
public:
    static void dispatch(SceneObject& object, const ClipEvent& event);
};

}  // namespace yk
