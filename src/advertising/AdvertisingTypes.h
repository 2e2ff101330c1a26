#pragma once

namespace yk {
class TypeRegistry;
}

namespace game {
// Registers the ad manager's component types ("AdsManager", "AdsManagerX").
void registerAdvertisingTypes(yk::TypeRegistry& types);
}  // namespace game
