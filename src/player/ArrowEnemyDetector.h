#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"
#include "platform/core/TypeInfo.h"

namespace game {

// Aiming aid: its mesh turns `green` while a guard (tag "Enemy") is inside its trigger volume
// and `red` when one leaves. Until the first guard comes, the mesh keeps its own colour.
class ArrowEnemyDetector : public yk::Behaviour {
public:
    yk::Color green{0, 1, 0, 1};
    yk::Color red{1, 0, 0, 1};

    void onTriggerEnter(yk::Collider& other) override;
    void onTriggerStay(yk::Collider& other) override;
    void onTriggerExit(yk::Collider& other) override;

    static void reflect(yk::FieldList<ArrowEnemyDetector>& f);

private:
    void paint(const yk::Color& colour);
};

}  // namespace game
