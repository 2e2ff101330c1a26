#pragma once

#include "../core/FieldTraits.h"

namespace yk {

// The argument list a button passes to the operation it calls, kept as written in the data
// (a JSON array of plain values) and read by the operation's own argument types at the call.
struct CallArguments {
    Json values = Json::array();
};

template <>
struct FieldTraits<CallArguments> {
    static const char* typeName() { return "arguments"; }
    static Json toJson(const CallArguments& a) { return a.values; }
    static bool fromJson(CallArguments& a, const Json& j, LoadContext&, std::string& err) {
        if (j.is_null()) return a.values = Json::array(), true;
        if (!j.is_array()) return err = "expected an array of arguments", false;
        a.values = j;
        return true;
    }
    static void copy(CallArguments& d, const CallArguments& s, const CloneMap&) { d = s; }
};

}  // namespace yk
