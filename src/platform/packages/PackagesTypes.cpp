#include "PackagesTypes.h"

#include "../core/Engine.h"
#include "../core/TypeRegistry.h"
#include "IndicatorOverlay.h"
#include "MiniMap.h"
#include "MiniMapMarker.h"
#include "ObjectiveIndicator.h"

namespace yk {

void registerPackagesTypes(TypeRegistry& types) {
    // Game registries that load templates with these types register them too: once only.
    if (types.find("MiniMap")) return;
    types.add<MiniMap>("MiniMap");
    types.add<MiniMapMarker>("MiniMapMarker");
    types.add<ObjectiveIndicator>("ObjectiveIndicator");
}

IndicatorOverlay& setUpPackages(Engine& engine) {
    registerPackagesTypes(engine.types());
    IndicatorOverlay* overlay = engine.module<IndicatorOverlay>();
    if (!overlay) overlay = &engine.addModule(std::make_unique<IndicatorOverlay>());
    // Painted before the interface's own list is added, so the HUD draws over the arrows.
    overlay->paintThroughRenderer(engine);
    return *overlay;
}

}  // namespace yk
