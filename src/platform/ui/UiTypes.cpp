/*
 * Prepares an engine for the interface: setUpUi() registers the component types under their data
 * names, installs the font and picture loaders, and returns the interface module. Calling it again
 * on the same engine adds neither the types nor the module a second time.
 */
#include "UiTypes.h"

#include "../core/Engine.h"
#include "../core/TypeRegistry.h"
#include "ActiveBinding.h"
#include "Button.h"
#include "Canvas.h"
#include "Font.h"
#include "Image.h"
#include "InputPrompt.h"
#include "Joystick.h"
#include "RectTransform.h"
#include "ShowAlong.h"
#include "Slider.h"
#include "Text.h"
#include "TouchPad.h"
#include "UiSystem.h"
#include "VirtualButton.h"

namespace yk {

void registerUiTypes(TypeRegistry& types) {
    types.addEnum<TextAnchor>(
        "TextAnchor", {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                       "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"});
    types.add<Canvas>("Canvas");
    types.add<RectTransform>("RectTransform");
    types.add<Image>("Image");
    types.add<Text>("Text");
    types.add<Button>("Button");
    types.add<Slider>("Slider");
    types.add<Joystick>("Joystick");
    types.add<VirtualButton>("VirtualButton");
    types.add<TouchPad>("TouchPad");
    types.add<ActiveBinding>("ActiveBinding");
    types.add<ShowAlong>("ShowAlong");
    types.add<InputPrompt>("InputPrompt");
}

UiSystem& setUpUi(Engine& engine) {
    // Finding "Canvas" stands for the whole set, since registerUiTypes() adds all of these names
    // together.
    if (!engine.types().find("Canvas")) registerUiTypes(engine.types());
    engine.assets().setLoader<Font>(
        [](const std::string& path, std::string& error) { return Font::load(path, error); });
    // Pictures load in headless runs too, so that scenes with images read the same everywhere.
    if (!engine.assets().hasLoader<Texture>())
        engine.assets().setLoader<Texture>(
            [](const std::string& path, std::string& error) { return Texture::load(path, error); });
    // An existing module is returned before the load below, so a repeated call does not read the
    // stored bindings over ones changed since.
    if (UiSystem* existing = engine.module<UiSystem>()) return *existing;
    UiSystem& ui = engine.addModule(std::make_unique<UiSystem>());
    ui.bindings().load(engine.prefs());
    return ui;
}

}  // namespace yk
