#pragma once

#include "../core/Component.h"
#include "../core/TypeInfo.h"

namespace yk {

// A light shining all round from its object (a torch, a brazier): full at its place, fading
// smoothly to nothing at `range` metres. Casts no shadow.
class PointLight : public Component {
public:
    Color color{1, 0.7f, 0.4f, 1};
    float intensity = 1;
    float range = 6;

    void onEnable() override;
    void onDisable() override;
    static void reflect(FieldList<PointLight>& f);
};

}  // namespace yk
