/*
 * Builds the records of static types and answers lookups by name or by C++ type. byName_ owns the
 * TypeInfo objects while byType_ only points at them; addStatic fills just the first, so a static
 * type is found by name alone.
 */
#include "TypeRegistry.h"

namespace yk {

TypeInfo& TypeRegistry::addStatic(const std::string& name,
                                  const std::function<void(FieldList<StaticMembers>&)>& describe) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->isStatic = true;
    FieldList<StaticMembers> list;
    describe(list);
    info->fields = std::move(list.fields);
    info->operations = std::move(list.operations);
    // Taken before the move below empties `info`; the object itself stays where it is on the heap.
    TypeInfo& ref = *info;
    byName_[name] = std::move(info);
    return ref;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (auto& [n, t] : byName_) out.push_back(t.get());
    return out;
}

}  // namespace yk
