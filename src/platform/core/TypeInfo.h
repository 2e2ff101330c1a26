/*
 * Describes the members of a type as lists of type-erased functions, so that code knowing only a
 * name can read, write, copy or call them through JSON. A FieldList is filled by chained calls,
 * usually from a type's reflect function, and wraps each member pointer, accessor or function in a
 * closure that casts the untyped owner pointer back. FieldTraits does the conversion of single
 * values, and records plug into it here, so they nest. The owner pointer passed in must be the
 * exact type the list was built for, or the casts are wrong.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <typeindex>
#include <vector>

#include "FieldTraits.h"

namespace yk {

class Component;

// Owner type of the member lists of static types (shared state, the clock).
struct StaticMembers {};

// One readable and writable member of a registered type. `self` points at the owner
// (see TypeInfo::self), or is null for the members of a static type.
struct FieldInfo {
    // The key used for lookups and in JSON records; matching is exact.
    std::string name;
    std::string typeName;
    std::function<Json(const void* self)> get;
    std::function<bool(void* self, const Json&, LoadContext&, std::string& err)> set;
    // Copies the value during instantiation, redirecting references through the map.
    std::function<void(void* dst, const void* src, const CloneMap&)> copy;
};

// A public operation callable by name (UI buttons, clip events, the scenario runner).
struct OperationInfo {
    std::string name;
    // The number of arguments that invoke insists on.
    size_t arity = 0;
    // Arguments are a JSON array. Returns the result (null for void).
    std::function<bool(void* self, const Json& args, LoadContext&, Json& result, std::string& err)>
        invoke;
};

namespace detail {
template <class Tuple, size_t... I>
bool readArgs(Tuple& t, const Json& args, LoadContext& ctx, std::string& err,
              std::index_sequence<I...>) {
    // The fold runs left to right, and once a conversion fails the later ones are skipped, so err
    // keeps the first message. The caller must have checked the length of args, which is indexed
    // without a test.
    bool ok = true;
    ((ok = ok && FieldTraits<std::tuple_element_t<I, Tuple>>::fromJson(std::get<I>(t), args[I],
                                                                         ctx, err)),
     ...);
    return ok;
}

template <class R, class... Args>
struct Invoker {
template <class Call>
static bool run(Call&& call, const Json& args, LoadContext& ctx, Json& result, std::string& err) {
    // Anything but an array counts as no arguments, so an operation without parameters can be
    // called with null. The temporary lives as long as this reference.
    const Json& list = args.is_array() ? args : Json::array();
    // The comma expression fills err and then yields false. Two parameters and a single argument
    // give "takes 2 argument(s), got 1".
    if (list.size() != sizeof...(Args))
        return err = "takes " + std::to_string(sizeof...(Args)) + " argument(s), got " +
                     std::to_string(list.size()),
               false;
    // Decayed types give each argument its own storage: a const std::string& parameter is held as
    // a std::string for the length of the call.
    std::tuple<std::decay_t<Args>...> values{};
    if (!readArgs(values, list, ctx, err, std::index_sequence_for<Args...>{})) return false;
    if constexpr (std::is_void_v<R>) {
        // The values are passed as lvalues, so parameters by value and by reference both bind.
        // What a function writes through a non-const reference lands in this tuple and is dropped.
        std::apply(call, values);
        result = nullptr;
    } else {
        result = FieldTraits<std::decay_t<R>>::toJson(std::apply(call, values));
    }
    return true;
}
};
}  // namespace detail

// Builds the member list of `Owner`: a component, a record, or StaticMembers for a static type.
template <class Owner>
class FieldList {
public:
    // Kept in the order of registration, which is also the order in which records are written and
    // copied.
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    template <class V>
    FieldList& field(std::string name, V Owner::*member) {
        using Tr = FieldTraits<V>;
        // Appended without a check for an equal name; findField returns the earliest entry.
        fields.push_back(FieldInfo{
            std::move(name), Tr::typeName(),
            [member](const void* s) { return Tr::toJson(static_cast<const Owner*>(s)->*member); },
            [member](void* s, const Json& j, LoadContext& c, std::string& e) {
                // Converts straight into the member, with no temporary in between, unlike
                // property.
                return Tr::fromJson(static_cast<Owner*>(s)->*member, j, c, e);
            },
            [member](void* d, const void* s, const CloneMap& m) {
                Tr::copy(static_cast<Owner*>(d)->*member, static_cast<const Owner*>(s)->*member,
                         m);
            }});
        return *this;
    }

    // A member reached through a getter and a setter.
    template <class V>
    FieldList& property(std::string name, std::function<V(const Owner&)> getter,
                        std::function<void(Owner&, const V&)> setter) {
        using Tr = FieldTraits<V>;
        fields.push_back(FieldInfo{
            std::move(name), Tr::typeName(),
            [getter](const void* s) { return Tr::toJson(getter(*static_cast<const Owner*>(s))); },
            [setter](void* s, const Json& j, LoadContext& c, std::string& e) {
                // Parsed into a temporary first, so the setter does not run when the conversion
                // fails. V must be default constructible.
                V v{};
                if (!Tr::fromJson(v, j, c, e)) return false;
                setter(*static_cast<Owner*>(s), v);
                return true;
            },
            [getter, setter](void* d, const void* s, const CloneMap& m) {
                // Copying also goes through the setter, so its side effects happen on the new
                // object during instantiation, with references already redirected.
                V v{};
                Tr::copy(v, getter(*static_cast<const Owner*>(s)), m);
                setter(*static_cast<Owner*>(d), v);
            }});
        return *this;
    }

    template <class R, class... Args>
    FieldList& operation(std::string name, R (Owner::*fn)(Args...)) {
        operations.push_back(OperationInfo{
            std::move(name), sizeof...(Args),
            [fn](void* s, const Json& a, LoadContext& c, Json& r, std::string& e) {
                Owner* self = static_cast<Owner*>(s);
                // The closure names R as its return type, since a deduced one would turn a
                // returned reference into a copy.
                return detail::Invoker<R, Args...>::run(
                    [self, fn](auto&&... x) -> R { return (self->*fn)(x...); }, a, c, r, e);
            }});
        return *this;
    }
    // A pointer to a const member function is a different type, so it needs an overload of its
    // own.
    template <class R, class... Args>
    FieldList& operation(std::string name, R (Owner::*fn)(Args...) const) {
        operations.push_back(OperationInfo{
            std::move(name), sizeof...(Args),
            [fn](void* s, const Json& a, LoadContext& c, Json& r, std::string& e) {
                const Owner* self = static_cast<const Owner*>(s);
                return detail::Invoker<R, Args...>::run(
                    [self, fn](auto&&... x) -> R { return (self->*fn)(x...); }, a, c, r, e);
            }});
        return *this;
    }

    // Members of a static type: plain variables and free functions.
    template <class V>
    FieldList& staticField(std::string name, V* variable) {
        using Tr = FieldTraits<V>;
        // Holds the address of the variable, which must outlive the list. The owner pointer is
        // ignored and copy does nothing, as there is one shared value and no instance to clone.
        fields.push_back(FieldInfo{
            std::move(name), Tr::typeName(), [variable](const void*) { return Tr::toJson(*variable); },
            [variable](void*, const Json& j, LoadContext& c, std::string& e) {
                return Tr::fromJson(*variable, j, c, e);
            },
            [](void*, const void*, const CloneMap&) {}});
        return *this;
    }
    template <class V>
    FieldList& staticProperty(std::string name, std::function<V()> getter,
                              std::function<void(const V&)> setter) {
        using Tr = FieldTraits<V>;
        // Like property, the setter runs only after a successful conversion.
        fields.push_back(FieldInfo{
            std::move(name), Tr::typeName(), [getter](const void*) { return Tr::toJson(getter()); },
            [setter](void*, const Json& j, LoadContext& c, std::string& e) {
                V v{};
                if (!Tr::fromJson(v, j, c, e)) return false;
                setter(v);
                return true;
            },
            [](void*, const void*, const CloneMap&) {}});
        return *this;
    }
    template <class R, class... Args>
    FieldList& staticOperation(std::string name, R (*fn)(Args...)) {
        // The arguments go through the same Invoker as member operations; only the owner pointer
        // is unused.
        operations.push_back(OperationInfo{
            std::move(name), sizeof...(Args),
            [fn](void*, const Json& a, LoadContext& c, Json& r, std::string& e) {
                return detail::Invoker<R, Args...>::run(
                    [fn](auto&&... x) -> R { return fn(x...); }, a, c, r, e);
            }});
        return *this;
    }

    // Takes over the members that `Base::reflect` describes.
    template <class Base>
    FieldList& base() {
        // The temporary list may go away afterwards, since inherit copies the closures it takes
        // over.
        FieldList<Base> b;
        Base::reflect(b);
        return inherit(b);
    }

    // Takes over the members of a base class already described by `base`.
    template <class Base>
    FieldList& inherit(const FieldList<Base>& base) {
        for (const FieldInfo& f : base.fields) {
            FieldInfo g = f;
            // The void pointer holds the address of an Owner, so it must become an Owner pointer
            // before it becomes a Base pointer. If Base lies 16 bytes into Owner, the second cast
            // adds those 16 bytes; casting straight from void to Base would miss them. Each level
            // of inheritance wraps the closure once more.
            g.get = [get = f.get](const void* s) {
                return get(static_cast<const Base*>(static_cast<const Owner*>(s)));
            };
            g.set = [set = f.set](void* s, const Json& j, LoadContext& c, std::string& e) {
                return set(static_cast<Base*>(static_cast<Owner*>(s)), j, c, e);
            };
            g.copy = [copy = f.copy](void* d, const void* s, const CloneMap& m) {
                copy(static_cast<Base*>(static_cast<Owner*>(d)),
                     static_cast<const Base*>(static_cast<const Owner*>(s)), m);
            };
            // A member already listed under this name is replaced in its place by the inherited
            // one, so the position of base or inherit among the chained calls matters.
            replaceOrAdd(fields, std::move(g));
        }
        for (const OperationInfo& o : base.operations) {
            OperationInfo p = o;
            p.invoke = [inv = o.invoke](void* s, const Json& a, LoadContext& c, Json& r,
                                        std::string& e) {
                return inv(static_cast<Base*>(static_cast<Owner*>(s)), a, c, r, e);
            };
            replaceOrAdd(operations, std::move(p));
        }
        return *this;
    }

    // Linear search. The result points into the vector, so adding further members can invalidate
    // it.
    const FieldInfo* findField(std::string_view n) const {
        for (auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
    const OperationInfo* findOperation(std::string_view n) const {
        for (auto& o : operations)
            if (o.name == n) return &o;
        return nullptr;
    }

private:
    template <class Item>
    static void replaceOrAdd(std::vector<Item>& list, Item item) {
        // Overwriting in place keeps the order of the list and leaves a single entry to find.
        for (auto& i : list)
            if (i.name == item.name) return void(i = std::move(item));
        list.push_back(std::move(item));
    }
};

// A record type whose fields are described by `static void reflect(FieldList<T>&)`;
// read and written as a JSON object.
template <class T>
concept ReflectedRecord = requires(FieldList<T>& f) { T::reflect(f); } && !std::is_base_of_v<Component, T>;

// Gives a type with a reflect function the conversions of a plain value, so it can itself be a
// field, an argument or a result. Component types are excluded by the concept even if they have
// such a function.
template <ReflectedRecord T>
struct FieldTraits<T> {
    static const FieldList<T>& list() {
        // Built once, on first use, and kept until the program ends, so pointers from findField
        // stay valid.
        static const FieldList<T> l = [] {
            FieldList<T> f;
            T::reflect(f);
            return f;
        }();
        return l;
    }
    static const char* typeName() { return "record"; }
    static Json toJson(const T& v) {
        Json o = Json::object();
        // Each closure expects the address of a T, which is what &v gives.
        for (auto& f : list().fields) o[f.name] = f.get(&v);
        return o;
    }
    static bool fromJson(T& v, const Json& j, LoadContext& ctx, std::string& err) {
        if (!j.is_object()) return err = "expected an object", false;
        // Only the keys present are applied, so members left out of the object keep their values.
        // The walk stops at the first error, and members set before it stay changed.
        for (auto& [key, value] : j.items()) {
            const FieldInfo* f = list().findField(key);
            if (!f) return err = "unknown field \"" + key + "\"", false;
            // Prefixes the key at each level, so nested failures read as a path: a message "bad"
            // for b inside a becomes "a: b: bad".
            if (!f->set(&v, value, ctx, err)) return err = key + ": " + err, false;
        }
        return true;
    }
    static void copy(T& d, const T& s, const CloneMap& m) {
        // Goes member by member so that references inside nested records are redirected too.
        // Members that reflect does not list are not copied.
        for (auto& f : list().fields) f.copy(&d, &s, m);
    }
};

// Everything the engine knows about a component type or a static type.
struct TypeInfo {
    std::string name;
    // typeid(void) stands for no type, as a type_index has no empty state.
    std::type_index type = typeid(void);
    bool isStatic = false;
    uint32_t moments = 0;
    std::function<std::unique_ptr<Component>()> create;
    // Component* → pointer to the owner type the member list was built for.
    void* (*self)(Component*) = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    // As in FieldList, an unknown name gives null, and the pointer is good only while the vector
    // is unchanged.
    const FieldInfo* findField(std::string_view n) const {
        for (auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
    const OperationInfo* findOperation(std::string_view n) const {
        for (auto& o : operations)
            if (o.name == n) return &o;
        return nullptr;
    }
};

}  // namespace yk
