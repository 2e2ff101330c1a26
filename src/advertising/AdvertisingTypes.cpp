/*
 * Binds each ad component class to the string name under which the type registry holds it.
 */
#include "AdvertisingTypes.h"

#include "AdsManager.h"
#include "AdsManagerX.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void registerAdvertisingTypes(yk::TypeRegistry& types) {
    types.add<AdsManager>("AdsManager");
    types.add<AdsManagerX>("AdsManagerX");
}

}  // namespace game
