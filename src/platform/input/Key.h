#pragma once

#include <optional>
#include <string_view>

namespace yk {

// Keyboard keys the game and the tools know by name ("A", "1", "Space", "Escape",
// "LeftShift", "F11", ...).
enum class Key : int {
    Unknown = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Escape, Return, Tab, Backspace,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Up, Down, Left, Right,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

std::optional<Key> keyFromName(std::string_view name);
std::string_view keyName(Key key);

}  // namespace yk
