#pragma once

#include <string>
#include <vector>

namespace yk {

class SceneObject;
struct ClipEvent;

// Calls a clip event's operation on every component of the object that registered one by
// that name (through the type registry). A missing receiver or a bad argument is logged,
// once per distinct line in `warned` (so a looping clip does not flood the log).
class ClipEventDispatcher {
public:
    static void dispatch(SceneObject& object, const ClipEvent& event,
                         std::vector<std::string>& warned);
};

}  // namespace yk
