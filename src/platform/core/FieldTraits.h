/*
 * Converts field values to and from JSON and copies them during instantiation, with the
 * specialisation picked at compile time from the field's type. Each one offers the same four
 * static functions: typeName, toJson, fromJson and copy. fromJson returns true, or sets err and
 * returns false. Vectors call the traits of their element type, so nested arrays and arrays of
 * references work by recursion. Only references need the clone map when copied, and they may be
 * bound after fromJson returns, so the field must stay at its address until then.
 */
#pragma once

// How each kind of field value is read from data, written out, and copied when a template
// is instantiated. Supported: bool, integers, float, double, string, vectors, quaternions,
// colours, registered enums, references (Ref<T>), shared assets, waits, reflected records,
// and vectors of any of these.

#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "Assets.h"
#include "CloneMap.h"
#include "LoadContext.h"
#include "MathTypes.h"
#include "MathUtil.h"
#include "Ref.h"
#include "Routine.h"
#include "SceneObject.h"

namespace yk {

using Json = nlohmann::json;

// Declared but not defined, so using a field type without a specialisation fails to compile.
template <class T, class Enable = void>
struct FieldTraits;

// Names of an enum's values, registered once with TypeRegistry::addEnum.
template <class E>
struct EnumTable {
    // Inline statics give each enum type one table shared by the whole program. It must be filled
    // before values are read or written by name.
    static inline std::vector<std::pair<std::string, int>> entries;
    static inline std::string name;
};

// Kept apart from the integers because std::is_integral also holds for bool; the integer version
// excludes it so that the two do not clash.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_same_v<T, bool>>> {
    static const char* typeName() { return "bool"; }
    static Json toJson(const T& v) { return v; }
    static bool fromJson(T& v, const Json& j, LoadContext&, std::string& err) {
        // The comma expression stores the message and then yields false as the result, a pattern
        // used throughout these readers.
        if (!j.is_boolean()) return err = "expected true or false", false;
        v = j.get<bool>();
        return true;
    }
    static void copy(T& d, const T& s, const CloneMap&) { d = s; }
};

// Accepts whole numbers that fit the field's type, including those written with a decimal point:
// 3.0 is read as 3, while 3.5 is refused.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static const char* typeName() { return "int"; }
    static Json toJson(const T& v) { return v; }
    static bool fromJson(T& v, const Json& j, LoadContext&, std::string& err) {
        if (j.is_number_float()) {
            const double d = j.get<double>();
            if (std::floor(d) != d) return err = "expected a whole number", false;
        } else if (!j.is_number()) {
            return err = "expected a whole number", false;
        }
        const double d = j.get<double>();
        // Checked before the cast, which would otherwise wrap: for an 8-bit unsigned field, 300 is
        // above 255 and is refused, as is -1.
        if (d < double(std::numeric_limits<T>::min()) || d > double(std::numeric_limits<T>::max()))
            return err = "number out of range", false;
        // Non-negative integers parsed from text are held as unsigned and negative ones as signed,
        // so each is read in its own form before narrowing.
        v = j.is_number_unsigned() ? T(j.get<uint64_t>()) : T(j.get<int64_t>());
        return true;
    }
    static void copy(T& d, const T& s, const CloneMap&) { d = s; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static const char* typeName() { return "float"; }
    static Json toJson(const T& v) { return v; }
    static bool fromJson(T& v, const Json& j, LoadContext&, std::string& err) {
        // Integers pass too, so 5 is a valid value for a float field.
        if (!j.is_number()) return err = "expected a number", false;
        v = j.get<T>();
        return true;
    }
    static void copy(T& d, const T& s, const CloneMap&) { d = s; }
};

template <>
struct FieldTraits<std::string> {
    static const char* typeName() { return "string"; }
    static Json toJson(const std::string& v) { return v; }
    static bool fromJson(std::string& v, const Json& j, LoadContext&, std::string& err) {
        if (!j.is_string()) return err = "expected a string", false;
        v = j.get<std::string>();
        return true;
    }
    static void copy(std::string& d, const std::string& s, const CloneMap&) { d = s; }
};

namespace detail {
// Demands exactly N numbers. It may have written some of them to out before it fails, so callers
// pass a scratch array and copy from it only on success.
template <int N>
bool readFloats(float* out, const Json& j, std::string& err) {
    if (!j.is_array() || j.size() != N)
        return err = "expected an array of " + std::to_string(N) + " numbers", false;
    for (int i = 0; i < N; ++i) {
        if (!j[i].is_number())
            return err = "expected an array of " + std::to_string(N) + " numbers", false;
        out[i] = j[i].get<float>();
    }
    return true;
}
}  // namespace detail

template <int N>
struct FieldTraits<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static const char* typeName() { return N == 2 ? "vector2" : N == 3 ? "vector3" : "vector4"; }
    static Json toJson(const V& v) {
        Json a = Json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
    static bool fromJson(V& v, const Json& j, LoadContext&, std::string& err) {
        float f[N];
        if (!detail::readFloats<N>(f, j, err)) return false;
        for (int i = 0; i < N; ++i) v[i] = f[i];
        return true;
    }
    static void copy(V& d, const V& s, const CloneMap&) { d = s; }
};

// Written as Euler degrees [x, y, z]; read from Euler degrees or a quaternion [x, y, z, w].
template <>
struct FieldTraits<Quat> {
    // The array's length decides how it is read: [0, 90, 0] is Euler degrees, while [0, 0, 0, 1]
    // is a quaternion. Writing gives the three-number form.
    static const char* typeName() { return "rotation"; }
    static Json toJson(const Quat& q) {
        const Vec3 e = math::eulerAngles(q);
        return Json::array({e.x, e.y, e.z});
    }
    static bool fromJson(Quat& q, const Json& j, LoadContext&, std::string& err) {
        float f[4];
        if (j.is_array() && j.size() == 4) {
            if (!detail::readFloats<4>(f, j, err)) return false;
            // The data puts w last but the quaternion constructor takes it first, hence f[3] in
            // front. Normalising lets the data hold rounded components.
            q = glm::normalize(Quat(f[3], f[0], f[1], f[2]));
            return true;
        }
        if (!detail::readFloats<3>(f, j, err))
            return err = "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]", false;
        q = math::euler(Vec3(f[0], f[1], f[2]));
        return true;
    }
    static void copy(Quat& d, const Quat& s, const CloneMap&) { d = s; }
};

// [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldTraits<Color> {
    static const char* typeName() { return "colour"; }
    static Json toJson(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
    static bool fromJson(Color& c, const Json& j, LoadContext&, std::string& err);
    static void copy(Color& d, const Color& s, const CloneMap&) { d = s; }
};

// Writes the registered name, or the plain number when the table has none, and fromJson accepts
// both forms. If two names share a value, the one registered first is written.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const char* typeName() { return "enum"; }
    static Json toJson(const E& v) {
        for (auto& [n, value] : EnumTable<E>::entries)
            if (value == int(v)) return n;
        return int(v);
    }
    static bool fromJson(E& v, const Json& j, LoadContext&, std::string& err) {
        if (j.is_string()) {
            // The match is exact, including case. When none fits, the error lists the registered
            // names separated by commas.
            for (auto& [n, value] : EnumTable<E>::entries)
                if (n == j.get<std::string>()) return v = E(value), true;
            std::string names;
            for (auto& [n, value] : EnumTable<E>::entries) names += (names.empty() ? "" : ", ") + n;
            return err = "unknown value \"" + j.get<std::string>() + "\" (expected one of " +
                         names + ")",
                   false;
        }
        // An integer is converted directly, without a lookup in the table.
        if (j.is_number_integer()) return v = E(j.get<int>()), true;
        return err = "expected an enumeration name", false;
    }
    static void copy(E& d, const E& s, const CloneMap&) { d = s; }
};

// A reference is stored as the path of a scene object. For a component it is the path of the
// object that holds it, and reading finds the component again by its type.
template <class T>
struct FieldTraits<Ref<T>> {
    static const char* typeName() { return "reference"; }
    static Json toJson(const Ref<T>& r) {
        if (!r) return nullptr;
        if constexpr (std::is_same_v<T, SceneObject>)
            return r->path();
        else
            return r->sceneObject().path();
    }
    static bool fromJson(Ref<T>& r, const Json& j, LoadContext& ctx, std::string& err) {
        if (j.is_null()) return r.reset(), true;
        // The callback may run later, once the target can be found, and it holds r by reference.
        // The field must therefore not move or be freed before then.
        return ctx.bindObject(
            j,
            [&r](SceneObject* o, std::string& e) {
                if constexpr (std::is_same_v<T, SceneObject>) {
                    r = o;
                    return true;
                } else {
                    // No object gives a null reference without an error, but an object lacking the
                    // wanted component is an error that names its path.
                    T* c = o ? o->getComponent<T>() : nullptr;
                    if (o && !c) return e = "\"" + o->path() + "\" has no such component", false;
                    r = c;
                    return true;
                }
            },
            err);
    }
    // Asks the map for the target's counterpart, so that a copied object refers to its own parts
    // and not to those of the original. A null source gives a null copy.
    static void copy(Ref<T>& d, const Ref<T>& s, const CloneMap& map) {
        T* src = s.get();
        d = src ? static_cast<T*>(map.remap(src)) : nullptr;
    }
};

// Assets are named by their path under the data directory.
template <class T>
struct FieldTraits<std::shared_ptr<T>> {
    static const char* typeName() { return "asset"; }
    static Json toJson(const std::shared_ptr<T>& a) {
        if (!a) return nullptr;
        return Assets::pathOf(a.get());
    }
    static bool fromJson(std::shared_ptr<T>& a, const Json& j, LoadContext& ctx,
                         std::string& err) {
        if (j.is_null()) return a.reset(), true;
        if (!j.is_string()) return err = "expected an asset path", false;
        std::string why;
        // Assigned before the check, so a failed load leaves the field empty and does not keep its
        // former asset.
        a = ctx.assets().template load<T>(j.get<std::string>(), why);
        if (!a) return err = "cannot load \"" + j.get<std::string>() + "\": " + why, false;
        return true;
    }
    // Copies share the one loaded asset; only the pointer is duplicated.
    static void copy(std::shared_ptr<T>& d, const std::shared_ptr<T>& s, const CloneMap&) {
        d = s;
    }
};

// Stored as a bare number of seconds, not as an object.
template <>
struct FieldTraits<WaitSeconds> {
    static const char* typeName() { return "wait"; }
    static Json toJson(const WaitSeconds& w) { return w.seconds; }
    static bool fromJson(WaitSeconds& w, const Json& j, LoadContext&, std::string& err) {
        if (!j.is_number()) return err = "expected seconds", false;
        w.seconds = j.get<float>();
        return true;
    }
    static void copy(WaitSeconds& d, const WaitSeconds& s, const CloneMap&) { d = s; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static const char* typeName() { return "array"; }
    static Json toJson(const std::vector<T>& v) {
        Json a = Json::array();
        for (auto& e : v) a.push_back(FieldTraits<T>::toJson(e));
        return a;
    }
    static bool fromJson(std::vector<T>& v, const Json& j, LoadContext& ctx, std::string& err) {
        if (!j.is_array()) return err = "expected an array", false;
        // Clearing first makes resize build fresh elements, so nothing from the old contents shows
        // through in the new ones.
        v.clear();
        v.resize(j.size());  // sized first: deferred reference bindings point into it
        for (size_t i = 0; i < j.size(); ++i) {
            if (!FieldTraits<T>::fromJson(v[i], j[i], ctx, err)) {
                // Each level adds its index in front, so a bad number in a nested array reads
                // "[1]: [0]: expected a number", outermost index first.
                err = "[" + std::to_string(i) + "]: " + err;
                return false;
            }
        }
        return true;
    }
    // Goes element by element through the traits, not by plain assignment, so references held in
    // the array are redirected as well. The resize also drops any surplus elements in the
    // destination.
    static void copy(std::vector<T>& d, const std::vector<T>& s, const CloneMap& map) {
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldTraits<T>::copy(d[i], s[i], map);
    }
};

}  // namespace yk
