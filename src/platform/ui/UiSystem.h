#pragma once

#include <map>
#include <memory>
#include <vector>

#include "../core/EngineModule.h"
#include "../core/MathTypes.h"
#include "../core/Ref.h"
#include "../input/DesktopBindings.h"
#include "../render/UiDrawList.h"
#include "ScreenRect.h"

namespace yk {

class Button;
class Canvas;
class Component;
class Graphic;
class Joystick;
class SceneObject;
class VirtualButton;
class VirtualInput;

// The interface as an engine module.
//   input: lays the canvases out for the screen, hands each touch to the topmost widget under
//          it (in hierarchy order: later siblings and children are on top), then applies the
//          desktop bindings and the sticks to the virtual controls;
//   lateFrame: lays out again after the frame's changes and fills the draw list, which the
//              renderer (if any) draws over the scene.
class UiSystem : public EngineModule {
public:
    const char* name() const override { return "ui"; }
    void input(Engine& engine) override;
    void lateFrame(Engine& engine, float dt) override;

    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);

    DesktopBindings& bindings() { return bindings_; }
    const DesktopBindings& bindings() const { return bindings_; }
    // This frame's quads; the renderer, when there is one, draws them over the scene.
    const UiDrawList& drawList() const { return *list_; }

    // Lays out every canvas for the engine's current screen size.
    void layout(Engine& engine);

    struct Hit {
        bool blocked = false;           // something takes touches there
        SceneObject* target = nullptr;  // the widget that acts on it, if any
    };
    // What a touch at `position` (window pixels) lands on, as of the last layout.
    Hit hitTest(Vec2 position) const;

private:
    struct Entry {
        Component* component = nullptr;
        Graphic* graphic = nullptr;  // null: a widget without a graphic of its own
        ScreenRect rect;
        float pixelsPerUnit = 1;
        glm::mat2 spin{1};  // the object's own turn on screen, about its pivot
        Vec2 spinOffset{0};
    };
    struct Capture {
        Ref<SceneObject> target;
    };

    void visit(SceneObject& object, Vec2 parentMin, Vec2 parentMax, float screenHeight,
               const VirtualInput& controls, bool isCanvasRoot);
    void dispatchTouches(Engine& engine);
    static SceneObject* handlerAbove(SceneObject* object);
    static bool isOver(SceneObject& target, Vec2 position);
    // Every live widget part (button, virtual button, ...) of `target` gets the event.
    template <class Fn>
    static void forEachHandler(SceneObject& target, Fn&& fn);

    std::vector<Canvas*> canvases_;
    std::vector<Entry> entries_;
    std::vector<Joystick*> joysticks_;
    std::vector<Button*> buttons_;
    std::vector<VirtualButton*> virtualButtons_;
    std::map<int, Capture> captures_;
    DesktopBindings bindings_;
    std::vector<Canvas*> sorted_;
    std::vector<int> seenTouches_;
    // Shared with the renderer's painter, which may outlive this module at shutdown.
    std::shared_ptr<UiDrawList> list_ = std::make_shared<UiDrawList>();
    bool painting_ = false;
};

}  // namespace yk
