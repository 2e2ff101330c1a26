/*
 * Enters both navigation components in the type registry under the names scene files use.
 */
#include "NavigationTypes.h"

#include "../core/TypeRegistry.h"
#include "NavMeshAgent.h"
#include "NavMeshSurface.h"

namespace yk {

void registerNavigationTypes(TypeRegistry& types) {
    types.add<NavMeshAgent>("NavMeshAgent");
    types.add<NavMeshSurface>("NavMeshSurface");
}

}  // namespace yk
