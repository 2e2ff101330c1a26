/*
 * Keeps the list of enabled markers that the mini-maps read, and runs the fade that ends in a
 * marker's destruction. A negative fadeElapsed_ means no removal is under way; removeMarker sets
 * it to 0 and onUpdate counts it up to fadeTime.
 */
#include "MiniMapMarker.h"

#include <algorithm>

#include "../core/Engine.h"
#include "../core/Time.h"

namespace yk {

namespace {
std::vector<MiniMapMarker*>& shownList() {
    static std::vector<MiniMapMarker*> list;
    return list;
}
}  // namespace

const std::vector<MiniMapMarker*>& MiniMapMarker::shown() {
    return shownList();
}

void MiniMapMarker::removeMarker(bool immediately) {
    // With no fade time, or while inactive, there is no fade to play, so the marker goes at once.
    if (immediately || fadeTime <= 0 || !isActiveAndEnabled()) return removeNow();
    // A second call doesn't restart a running fade.
    if (!isRemoving()) fadeElapsed_ = 0;
}

void MiniMapMarker::removeNow() {
    // Disabled first, so the marker is off the shown list before it is destroyed.
    setEnabled(false);
    engine().destroy(*this);
}

float MiniMapMarker::alpha() const {
    if (!isRemoving()) return 1;
    if (fadeTime <= 0) return 0;
    return std::clamp(1 - fadeElapsed_ / fadeTime, 0.0f, 1.0f);
}

void MiniMapMarker::onUpdate() {
    if (!isRemoving()) return;
    fadeElapsed_ += time().deltaTime();
    if (fadeElapsed_ >= fadeTime) removeNow();
}

void MiniMapMarker::onEnable() {
    auto& list = shownList();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void MiniMapMarker::onDisable() {
    std::erase(shownList(), this);
}

void MiniMapMarker::reflect(FieldList<MiniMapMarker>& f) {
    f.field("color", &MiniMapMarker::color)
        .field("size", &MiniMapMarker::size)
        .field("icon", &MiniMapMarker::icon)
        .field("fadeTime", &MiniMapMarker::fadeTime)
        .field("keepOnEdge", &MiniMapMarker::keepOnEdge)
        .field("onTop", &MiniMapMarker::onTop)
        .operation("removeMarker", &MiniMapMarker::removeMarker);
}

}  // namespace yk
