#pragma once

namespace yk {

class Engine;
class TypeRegistry;

// The interface's component types, by the names the data uses: Canvas, RectTransform,
// Image, Text, Button, Slider, Joystick, VirtualButton, TouchPad, ActiveBinding, ShowAlong;
// and TextAnchor.
void registerUiTypes(TypeRegistry& types);

// Types, the font and picture loaders, and the interface module.
class UiSystem;
UiSystem& setUpUi(Engine& engine);

}  // namespace yk
