// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The entries of the language menu, in their order, with their labels.

#include <array>
#include <string_view>

namespace vacillon {

inline constexpr std::array<std::string_view, 10> ORDRE_MENU_LANGUES = {
    "systeme", "fr", "en", "it", "es", "de", "nl", "lb", "oc", "co",
};

struct NomLangue {
    std::string_view code;
    std::string_view label;  // the language's name in that language; never translated
};

inline constexpr std::array<NomLangue, 9> NOMS_LANGUES = {{
    {"fr", "Français"},
    {"en", "English"},
    {"it", "Italiano"},
    {"es", "Español"},
    {"de", "Deutsch"},
    {"nl", "Nederlands"},
    {"lb", "Lëtzebuergesch"},
    {"oc", "Occitan"},
    {"co", "Corsu"},
}};

}  // namespace vacillon
