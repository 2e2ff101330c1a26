#pragma once

namespace yk {

class TypeRegistry;

// Makes the navigation components known to scene files: "NavMeshAgent", "NavMeshSurface".
void registerNavigationTypes(TypeRegistry& types);

}  // namespace yk
