#include "platform/input/KeyCode.h"

#include <array>
#include <utility>

namespace Engine::Input {

namespace {

struct Entry {
    KeyCode key;
    std::string_view name;
};

constexpr std::array kNames{
    Entry{KeyCode::None, "None"},
    Entry{KeyCode::Backspace, "Backspace"},
    Entry{KeyCode::Tab, "Tab"},
    Entry{KeyCode::Return, "Return"},
    Entry{KeyCode::Escape, "Escape"},
    Entry{KeyCode::Space, "Space"},
    Entry{KeyCode::Alpha0, "Alpha0"},
    Entry{KeyCode::Alpha1, "Alpha1"},
    Entry{KeyCode::Alpha2, "Alpha2"},
    Entry{KeyCode::Alpha3, "Alpha3"},
    Entry{KeyCode::Alpha4, "Alpha4"},
    Entry{KeyCode::Alpha5, "Alpha5"},
    Entry{KeyCode::Alpha6, "Alpha6"},
    Entry{KeyCode::Alpha7, "Alpha7"},
    Entry{KeyCode::Alpha8, "Alpha8"},
    Entry{KeyCode::Alpha9, "Alpha9"},
    Entry{KeyCode::A, "A"},
    Entry{KeyCode::B, "B"},
    Entry{KeyCode::C, "C"},
    Entry{KeyCode::D, "D"},
    Entry{KeyCode::E, "E"},
    Entry{KeyCode::F, "F"},
    Entry{KeyCode::G, "G"},
    Entry{KeyCode::H, "H"},
    Entry{KeyCode::I, "I"},
    Entry{KeyCode::J, "J"},
    Entry{KeyCode::K, "K"},
    Entry{KeyCode::L, "L"},
    Entry{KeyCode::M, "M"},
    Entry{KeyCode::N, "N"},
    Entry{KeyCode::O, "O"},
    Entry{KeyCode::P, "P"},
    Entry{KeyCode::Q, "Q"},
    Entry{KeyCode::R, "R"},
    Entry{KeyCode::S, "S"},
    Entry{KeyCode::T, "T"},
    Entry{KeyCode::U, "U"},
    Entry{KeyCode::V, "V"},
    Entry{KeyCode::W, "W"},
    Entry{KeyCode::X, "X"},
    Entry{KeyCode::Y, "Y"},
    Entry{KeyCode::Z, "Z"},
    Entry{KeyCode::Delete, "Delete"},
    Entry{KeyCode::KeypadEnter, "KeypadEnter"},
    Entry{KeyCode::UpArrow, "UpArrow"},
    Entry{KeyCode::DownArrow, "DownArrow"},
    Entry{KeyCode::RightArrow, "RightArrow"},
    Entry{KeyCode::LeftArrow, "LeftArrow"},
    Entry{KeyCode::Insert, "Insert"},
    Entry{KeyCode::Home, "Home"},
    Entry{KeyCode::End, "End"},
    Entry{KeyCode::PageUp, "PageUp"},
    Entry{KeyCode::PageDown, "PageDown"},
    Entry{KeyCode::F1, "F1"},
    Entry{KeyCode::F2, "F2"},
    Entry{KeyCode::F3, "F3"},
    Entry{KeyCode::F4, "F4"},
    Entry{KeyCode::F5, "F5"},
    Entry{KeyCode::F6, "F6"},
    Entry{KeyCode::F7, "F7"},
    Entry{KeyCode::F8, "F8"},
    Entry{KeyCode::F9, "F9"},
    Entry{KeyCode::F10, "F10"},
    Entry{KeyCode::F11, "F11"},
    Entry{KeyCode::F12, "F12"},
    Entry{KeyCode::RightShift, "RightShift"},
    Entry{KeyCode::LeftShift, "LeftShift"},
    Entry{KeyCode::RightControl, "RightControl"},
    Entry{KeyCode::LeftControl, "LeftControl"},
    Entry{KeyCode::RightAlt, "RightAlt"},
    Entry{KeyCode::LeftAlt, "LeftAlt"},
};

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
    for (const Entry& e : kNames)
        if (e.key == key) return e.name;
    return "Unknown";
}

bool TryParseKeyCode(std::string_view name, KeyCode& key) {
    for (const Entry& e : kNames)
        if (e.name == name) {
            key = e.key;
            return true;
        }
    return false;
}

}  // namespace Engine::Input
