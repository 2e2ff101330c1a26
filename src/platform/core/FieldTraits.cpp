/*
 * Reads colours from number arrays or hex strings, building the result in a local array so that a
 * rejected value leaves the field unchanged.
 */
#include "FieldTraits.h"

#include <cstdlib>

namespace yk {

bool FieldTraits<Color>::fromJson(Color& c, const Json& j, LoadContext&, std::string& err) {
    if (j.is_array()) {
        if (j.size() != 3 && j.size() != 4)
            return err = "a colour is [r, g, b] or [r, g, b, a]", false;
        // Alpha starts at 1, so a three-part colour is opaque.
        float v[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return err = "a colour holds numbers", false;
            v[i] = j[i].get<float>();
        }
        c = {v[0], v[1], v[2], v[3]};
        return true;
    }
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            float v[4] = {1, 1, 1, 1};
            // Two hex digits per channel: "#ff8000" gives 255/255, 128/255 and 0/255, and alpha
            // stays 1.
            for (size_t i = 0; i * 2 + 1 < s.size(); ++i)
                v[i] = float(std::strtoul(s.substr(1 + i * 2, 2).c_str(), nullptr, 16)) / 255.0f;
            c = {v[0], v[1], v[2], v[3]};
            return true;
        }
    }
    return err = "expected a colour: [r, g, b], [r, g, b, a], \"#rrggbb\" or \"#rrggbbaa\"", false;
}

}  // namespace yk
