#include "UiSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "../core/Engine.h"
#include "../core/SceneObject.h"
#include "../render/Renderer.h"
#include "Button.h"
#include "Canvas.h"
#include "Graphic.h"
#include "Image.h"
#include "Joystick.h"
#include "RectTransform.h"
#include "Slider.h"
#include "VirtualButton.h"

namespace yk {

void UiSystem::addCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

void UiSystem::layout(Engine& engine) {
    entries_.clear();
    joysticks_.clear();
    buttons_.clear();
    virtualButtons_.clear();
    const Vec2 screen = glm::max(engine.input().screenSize(), Vec2(1));
    // Higher sort orders later (on top); equal orders keep the order they came in.
    sorted_ = canvases_;
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (Canvas* canvas : sorted_) {
        if (!canvas->isActiveAndEnabled()) continue;
        const float s = canvas->scaleFactorFor(screen);
        canvas->setScaleFactor(s);
        // The canvas spans the screen: its centre is the screen's, one unit is s pixels.
        Transform& t = canvas->transform();
        const Vec3 centre(screen.x * 0.5f, screen.y * 0.5f, 0);
        if (t.position() != centre) t.setPosition(centre);
        if (t.rotation() != Quat(1, 0, 0, 0)) t.setRotation(Quat(1, 0, 0, 0));
        if (t.localScale() != Vec3(s, s, 1)) t.setLocalScale(Vec3(s, s, 1));
        const Vec2 half = screen / s * 0.5f;
        visit(canvas->sceneObject(), -half, half, screen.y, engine.virtualInput(), true);
    }
}

void UiSystem::visit(SceneObject& object, Vec2 parentMin, Vec2 parentMax, float screenHeight,
                     const VirtualInput& controls, bool isCanvasRoot) {
    if (!object.activeInHierarchy()) return;
    // A canvas inside another one is laid out and drawn as a canvas of its own.
    if (!isCanvasRoot && object.getComponent<Canvas>()) return;
    Transform& t = object.transform();
    Vec2 lo = parentMin, hi = parentMax;
    ScreenRect rect;
    RectTransform* rt = isCanvasRoot ? nullptr : object.getComponent<RectTransform>();
    if (rt) {
        rt->layout(parentMin, parentMax, screenHeight);
        lo = rt->rectMin();
        hi = rt->rectMax();
        rect = rt->screenRect();
    } else {
        // A plain object groups its children: it spans its parent's rectangle.
        const Vec2 offset = isCanvasRoot ? Vec2(0) : Vec2(t.localPosition());
        lo -= offset;
        hi -= offset;
        rect = screenRectOf(t, lo, hi, screenHeight);
    }
    const float pixelsPerUnit = std::abs(t.lossyScale().y);
    // Layout keeps rectangles upright; a turned object (about the view axis) has its quads
    // turned about its pivot when drawn. Touches still hit the upright rectangle.
    glm::mat2 spin(1);
    Vec2 spinOffset(0);
    // Most widgets are upright: no trigonometry for them.
    if (!isCanvasRoot && t.rotation() != Quat(1, 0, 0, 0)) {
        const Vec3 x = t.rotation() * Vec3(1, 0, 0);
        const float angle = std::atan2(x.y, x.x);
        if (std::abs(angle) > 1e-5f) {
            const float c = std::cos(angle), s = std::sin(angle);
            // Counter-clockwise on screen, whose y runs down.
            spin = glm::mat2(c, -s, s, c);
            const Vec2 pivot(t.position().x, screenHeight - t.position().y);
            spinOffset = pivot - spin * pivot;
        }
    }

    for (auto& c : object.components()) {
        if (!c->isActiveAndEnabled()) continue;
        Component* comp = c.get();
        if (auto* g = dynamic_cast<Graphic*>(comp))
            entries_.push_back({comp, g, rect, pixelsPerUnit, spin, spinOffset});
        else if (dynamic_cast<PointerHandler*>(comp))
            entries_.push_back({comp, nullptr, rect, pixelsPerUnit, spin, spinOffset});
        if (auto* s = dynamic_cast<Slider*>(comp)) s->applyToRects();
        if (auto* j = dynamic_cast<Joystick*>(comp)) {
            joysticks_.push_back(j);
            j->placeHandle(
                Vec2(controls.axis(j->horizontalAxisName), controls.axis(j->verticalAxisName)));
        }
        if (auto* b = dynamic_cast<Button*>(comp)) buttons_.push_back(b);
        if (auto* v = dynamic_cast<VirtualButton*>(comp)) virtualButtons_.push_back(v);
    }
    for (size_t i = 0; i < t.childCount(); ++i)
        visit(t.childObject(i), lo, hi, screenHeight, controls, false);
}

namespace {
// The tint of a pressed control without a Button (the same as a Button's default).
const Color kPressedTint{0.78f, 0.78f, 0.78f, 1};

bool hasLiveHandler(const SceneObject& o) {
    for (auto& c : o.components())
        if (c->isActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get())) return true;
    return false;
}
}  // namespace

template <class Fn>
void UiSystem::forEachHandler(SceneObject& target, Fn&& fn) {
    if (!target.activeInHierarchy()) return;
    // Handlers may hide objects; the list is taken first (without allocating: an object
    // carries a handful of widget parts at most).
    std::array<Ref<Component>, 8> parts;
    size_t count = 0;
    for (auto& c : target.components())
        if (count < parts.size() && c->isActiveAndEnabled() &&
            dynamic_cast<PointerHandler*>(c.get()))
            parts[count++] = c.get();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = parts[i].get(); c && c->isActiveAndEnabled())
            fn(*dynamic_cast<PointerHandler*>(c));
}

SceneObject* UiSystem::handlerAbove(SceneObject* object) {
    for (SceneObject* o = object; o; o = o->parent()) {
        if (hasLiveHandler(*o)) return o;
        if (o->getComponent<Canvas>()) break;
    }
    return nullptr;
}

UiSystem::Hit UiSystem::hitTest(Vec2 position) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->graphic && !it->graphic->raycastTarget) continue;
        if (!it->rect.contains(position)) continue;
        return {true, handlerAbove(&it->component->sceneObject())};
    }
    return {};
}

bool UiSystem::isOver(SceneObject& target, Vec2 position) {
    const RectTransform* rt = target.getComponent<RectTransform>();
    return !rt || rt->screenRect().contains(position);
}

void UiSystem::dispatchTouches(Engine& engine) {
    seenTouches_.clear();
    // Taken by what is drawn over the interface: no touch reaches it, held ones are lost.
    static const std::vector<Touch> kNone;
    const Input& in = engine.input();
    for (const Touch& touch : in.pointerCaptured() ? kNone : in.touches()) {
        seenTouches_.push_back(touch.id);
        const PointerEvent event{touch.id, touch.position, touch.delta};
        auto it = captures_.find(touch.id);
        if (it == captures_.end()) {
            // New fingers only; a finger that came down before the interface was there is not
            // taken up half way. An unseen finger already lifted was a tap within one frame.
            if (touch.phase != Touch::Phase::Began && touch.phase != Touch::Phase::Ended) continue;
            const Hit hit = hitTest(touch.position);
            if (!hit.target) {
                if (touch.phase != Touch::Phase::Ended) captures_[touch.id] = Capture{};
                continue;
            }
            SceneObject& target = *hit.target;
            forEachHandler(target, [&](PointerHandler& h) { h.pointerDown(event); });
            if (touch.phase == Touch::Phase::Ended) {
                const bool over = isOver(target, touch.position);
                forEachHandler(target, [&](PointerHandler& h) { h.pointerUp(event, over); });
            } else {
                captures_[touch.id] = Capture{Ref<SceneObject>(&target)};
            }
            continue;
        }
        SceneObject* target = it->second.target.get();
        if (target && touch.phase == Touch::Phase::Moved)
            forEachHandler(*target, [&](PointerHandler& h) { h.pointerDrag(event); });
        if (touch.phase == Touch::Phase::Ended) {
            if (target) {
                const bool over = isOver(*target, touch.position);
                forEachHandler(*target, [&](PointerHandler& h) { h.pointerUp(event, over); });
            }
            captures_.erase(it);
        }
    }
    // Fingers the device lost without a lift.
    for (auto it = captures_.begin(); it != captures_.end();) {
        if (std::find(seenTouches_.begin(), seenTouches_.end(), it->first) != seenTouches_.end()) {
            ++it;
            continue;
        }
        const PointerEvent lost{it->first, Vec2(-1), Vec2(0)};
        if (SceneObject* target = it->second.target.get())
            forEachHandler(*target, [&](PointerHandler& h) { h.pointerUp(lost, false); });
        it = captures_.erase(it);
    }
}

void UiSystem::input(Engine& engine) {
    layout(engine);
    dispatchTouches(engine);
    VirtualInput& controls = engine.virtualInput();
    bindings_.apply(engine.input(), controls, float(engine.time().unscaledDeltaTime()));
    for (const Joystick* j : joysticks_)
        if (j->isActiveAndEnabled()) j->publish(controls);
}

void UiSystem::lateFrame(Engine& engine, float) {
    layout(engine);
    const VirtualInput& controls = engine.virtualInput();
    auto heldByName = [&](const VirtualButton* vb) {
        return vb && !vb->buttonName.empty() && controls.buttonHeld(vb->buttonName);
    };
    for (Button* b : buttons_)
        b->refreshTint(heldByName(b->sceneObject().getComponent<VirtualButton>()));
    // A control button without a Button of its own still shows its presses on its image.
    for (VirtualButton* vb : virtualButtons_) {
        if (vb->sceneObject().getComponent<Button>()) continue;
        if (Image* img = vb->sceneObject().getComponent<Image>())
            img->setTint(heldByName(vb) ? kPressedTint : Color{});
    }
    UiDrawList& out = *list_;
    out.clear();
    for (const Entry& e : entries_) {
        if (!e.graphic) continue;
        UiDrawContext context{out, e.pixelsPerUnit};
        const size_t first = out.quads().size();
        e.graphic->draw(e.rect, context);
        if (e.spin != glm::mat2(1)) out.spin(first, e.spin, e.spinOffset);
    }
    if (!painting_) {
        if (Renderer* renderer = engine.module<Renderer>()) {
            renderer->addUiPainter([list = list_](UiDrawList& to, Vec2) {
                for (const auto& q : list->quads()) to.add(q);
            });
            painting_ = true;
        }
    }
}

}  // namespace yk
