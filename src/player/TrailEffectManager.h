#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeInfo.h"
#include "platform/render/TrailRenderer.h"

namespace game {

// Makes the trail on its own object pulse: every 0.1 s the trail's length shrinks by 0.05 s
// down to about 0.1 s, then swings one step up and down around it.
class TrailEffectManager : public yk::Behaviour {
public:
    static constexpr float kStep = 0.05f;
    static constexpr float kShortest = 0.1f;
    static constexpr float kInterval = 0.1f;

    yk::Ref<yk::TrailRenderer> trailRender;
    bool isMoveUp = false;

    void onStart() override;
    void showTrailEffect();
    yk::Routine showTrailNext();
    yk::Routine showTrailBack();

    static void reflect(yk::FieldList<TrailEffectManager>& f);
};

}  // namespace game
