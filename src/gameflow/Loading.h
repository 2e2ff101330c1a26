#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

namespace yk {
class SceneObject;
}

namespace game {

// The scene every later scene change passes through: offers the app-open ad, loads
// GameConstants.currentScene in the background and blinks an indicator until it takes over.
class Loading : public yk::Behaviour {
public:
    yk::Ref<yk::SceneObject> mStart;

    static void reflect(yk::FieldList<Loading>& f);

    void onStart() override;

private:
    yk::Routine loadScene(std::string levelName);
};

}  // namespace game
