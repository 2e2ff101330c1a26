#pragma once

#include <memory>
#include <vector>

#include "../core/Behaviour.h"
#include "../core/MathTypes.h"
#include "../core/TypeInfo.h"
#include "../render/Texture.h"

namespace yk {

// A world object's mark on every mini-map: a coloured square, or `icon` tinted by `color`.
// `removeMarker(false)` fades it out over `fadeTime` seconds of game time before it goes.
class MiniMapMarker : public Behaviour {
public:
    Color color{1, 0.15f, 0.1f, 1};
    float size = 12;  // interface units
    std::shared_ptr<Texture> icon;
    float fadeTime = 0.6f;
    // Held at the map's edge while out of its view (goals), instead of left out.
    bool keepOnEdge = false;
    // Drawn over the other markers (the player's own).
    bool onTop = false;

    void removeMarker(bool immediately);
    bool isRemoving() const { return fadeElapsed_ >= 0; }
    // 1 while shown, falling to 0 over the fade.
    float alpha() const;

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

    // Markers shown now, in every engine, in the order they appeared.
    static const std::vector<MiniMapMarker*>& shown();

    static void reflect(FieldList<MiniMapMarker>& f);

private:
    void removeNow();

    float fadeElapsed_ = -1;
};

}  // namespace yk
