#include "HUD.h"

namespace game {

void HUD::reflect(yk::FieldList<HUD>& f) {
    f.field("ninja", &HUD::ninja)
        .field("leftStick", &HUD::leftStick)
        .field("mMap", &HUD::mMap)
        .field("mMapTarget", &HUD::mMapTarget)
        .field("isClimbBtnVisible", &HUD::isClimbBtnVisible);
}

}  // namespace game
