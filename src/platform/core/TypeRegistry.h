#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "Behaviour.h"
#include "TypeInfo.h"

namespace yk {

// Every component type and static type the data can name. A component type registers with
// add<T>("Name"); if T has `static void reflect(FieldList<T>&)` its members are read from it.
// Every component gets the "enabled" property.
class TypeRegistry {
public:
    template <class T>
    TypeInfo& add(const std::string& name);

    // A static type: members are given by `describe` on a FieldList<StaticMembers>.
    TypeInfo& addStatic(const std::string& name,
                        const std::function<void(FieldList<StaticMembers>&)>& describe);

    template <class E>
    void addEnum(const std::string& name, std::vector<std::string> names) {
        std::vector<std::pair<std::string, int>> entries;
        for (size_t i = 0; i < names.size(); ++i) entries.emplace_back(names[i], int(i));
        addEnumValues<E>(name, std::move(entries));
    }
    template <class E>
    void addEnumValues(const std::string& name, std::vector<std::pair<std::string, int>> entries) {
        EnumTable<E>::entries = std::move(entries);
        EnumTable<E>::name = name;
    }

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    // The registered type of a component (its most derived registered type).
    const TypeInfo* typeOf(const Component& c) const { return find(std::type_index(typeid(c))); }
    std::vector<const TypeInfo*> all() const;

private:
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

template <class T>
TypeInfo& TypeRegistry::add(const std::string& name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = std::type_index(typeid(T));
    info->moments = momentsOf<T>();
    info->create = [] { return std::unique_ptr<Component>(new T()); };
    info->self = [](Component* c) -> void* { return static_cast<T*>(c); };
    FieldList<T> list;
    list.template property<bool>(
        "enabled", [](const T& t) { return t.enabled(); },
        [](T& t, const bool& on) { t.setEnabled(on); });
    if constexpr (requires(FieldList<T>& f) { T::reflect(f); }) T::reflect(list);
    info->fields = std::move(list.fields);
    info->operations = std::move(list.operations);
    TypeInfo& ref = *info;
    byType_[ref.type] = &ref;
    byName_[name] = std::move(info);
    return ref;
}

}  // namespace yk
