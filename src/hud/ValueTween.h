#pragma once

#include <optional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"
#include "platform/core/TypeInfo.h"

namespace game {

// A one-shot tween of its own object's transform, with the options the interface animations
// name: values per axis ("x", "y", "z"), "time", "ignoretimescale" and "oncomplete" (an
// operation called by name on the object's components when the tween ends). It eases out
// exponentially and works on world positions. It removes itself when it ends, and gives up
// when its object is hidden.
class ValueTween : public yk::Behaviour {
public:
    enum class Kind { RotateBy, MoveFrom, MoveTo };

    struct Options {
        std::optional<float> x, y, z;
        float time = 1;
        bool ignoreTimeScale = false;
        std::string onComplete;
    };

    // Turns the object about its own axes by the given numbers of full turns.
    static ValueTween* rotateBy(yk::SceneObject& object, const Options& options);
    // Puts the object at the given world coordinates and brings it back to where it was.
    static ValueTween* moveFrom(yk::SceneObject& object, const Options& options);
    // Takes the object from where it is to the given world coordinates.
    static ValueTween* moveTo(yk::SceneObject& object, const Options& options);

    // Fraction of the way covered at `progress` (0 to 1) of the time.
    static float ease(float progress);

    Kind kind() const { return kind_; }
    float elapsed() const { return elapsed_; }
    bool finished() const { return finished_; }

    void onUpdate() override;
    void onDisable() override;

    static void reflect(yk::FieldList<ValueTween>& f);

private:
    static ValueTween* begin(yk::SceneObject& object, Kind kind, const Options& options);
    void apply(float fraction);
    void complete();

    Kind kind_ = Kind::MoveTo;
    Options options_;
    yk::Vec3 fromPosition_{0};
    yk::Vec3 toPosition_{0};
    yk::Quat fromRotation_{1, 0, 0, 0};
    yk::Vec3 turnDegrees_{0};
    float elapsed_ = 0;
    bool finished_ = false;
};

}  // namespace game
