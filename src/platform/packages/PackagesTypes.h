#pragma once

namespace yk {

class Engine;
class IndicatorOverlay;
class TypeRegistry;

// MiniMap, MiniMapMarker and ObjectiveIndicator, by the names the data uses. A second call
// does nothing.
void registerPackagesTypes(TypeRegistry& types);

// Types and the module that draws the objective indicators (through the renderer, if any:
// set up the renderer first).
IndicatorOverlay& setUpPackages(Engine& engine);

}  // namespace yk
