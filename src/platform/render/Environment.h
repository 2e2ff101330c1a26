#pragma once

#include "../core/Component.h"
#include "../core/TypeInfo.h"

namespace yk {

// Sky gradient, hemisphere ambient light and distance fog of a scene. A scene without one
// gets these defaults.
class Environment : public Component {
public:
    Color skyTop{0.32f, 0.52f, 0.82f, 1};
    Color skyHorizon{0.78f, 0.84f, 0.9f, 1};
    Color skyGround{0.35f, 0.33f, 0.3f, 1};
    Color ambientSky{0.45f, 0.5f, 0.6f, 1};
    Color ambientGround{0.25f, 0.22f, 0.2f, 1};
    bool fog = true;
    Color fogColor{0.7f, 0.76f, 0.82f, 1};
    float fogStart = 40;
    float fogEnd = 250;

    void onEnable() override;
    void onDisable() override;
    static void reflect(FieldList<Environment>& f);
};

}  // namespace yk
