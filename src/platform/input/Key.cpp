/*
 * Translates between Key values and names through one table indexed by the enum's value, built on
 * the first call and used in both directions.
 */
#include "Key.h"

#include <array>
#include <string>

namespace yk {
namespace {
const std::array<std::string, int(Key::Count)>& names() {
    static const std::array<std::string, int(Key::Count)> table = [] {
        std::array<std::string, int(Key::Count)> t;
        t[0] = "Unknown";
        for (int i = 0; i < 26; ++i) t[int(Key::A) + i] = std::string(1, char('A' + i));
        for (int i = 0; i < 10; ++i) t[int(Key::Digit0) + i] = std::string(1, char('0' + i));
        // Must list the keys from Space to Right in the enum's order: a key added there without a
        // name here shifts the names after it.
        const char* rest[] = {"Space",     "Escape",     "Return",   "Tab",       "Backspace",
                              "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt",
                              "RightAlt",  "Up",         "Down",     "Left",      "Right"};
        int k = int(Key::Space);
        for (const char* r : rest) t[k++] = r;
        for (int i = 0; i < 12; ++i) t[int(Key::F1) + i] = "F" + std::to_string(i + 1);
        return t;
    }();
    return table;
}
}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
    const auto& t = names();
    // Starts at 1, so the text "Unknown" yields nothing rather than Key::Unknown.
    for (int i = 1; i < int(Key::Count); ++i)
        if (t[i] == name) return Key(i);
    // Only single letters ignore case: "c" gives A + 2, which is C, while "space" is not found.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return Key(int(Key::A) + name[0] - 'a');
    return std::nullopt;
}

std::string_view keyName(Key key) {
    const int i = int(key);
    return i > 0 && i < int(Key::Count) ? std::string_view(names()[i]) : "Unknown";
}

}  // namespace yk
