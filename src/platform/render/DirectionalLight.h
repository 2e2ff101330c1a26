#pragma once

#include "../core/Component.h"
#include "../core/TypeInfo.h"

namespace yk {

// The sun: shines along its object's forward axis and casts the shadow map.
class DirectionalLight : public Component {
public:
    Color color{1, 0.96f, 0.9f, 1};
    float intensity = 1;
    bool shadows = true;
    // Shadows are drawn this far around the camera's view.
    float shadowDistance = 40;

    void onEnable() override;
    void onDisable() override;
    static void reflect(FieldList<DirectionalLight>& f);
};

}  // namespace yk
