// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The toolkit's own words in the interface's languages where gettext gives
// none: under a locale that names no language (C, POSIX, C.UTF-8) GNU
// gettext ignores LANGUAGE, so the program answers gettext's lookups in
// the toolkit's domain itself, from the toolkit's catalogues. Every other
// lookup, and every lookup while no language is given, is gettext's.

#include <string>
#include <string_view>
#include <vector>

namespace vacillon {

// The message domain of GTK 4's catalogues.
inline constexpr std::string_view TOOLKIT_DOMAIN = "gtk40";

// From now on, while the messages' locale names no language, the toolkit's
// words come from its catalogues for `codes`, in order, found where the
// toolkit bound its domain; none given, from gettext again.
void answer_toolkit_lookups(std::vector<std::string> codes);

// Whether a locale such as "de_DE.UTF-8" names a language: "C", "POSIX"
// and "C.UTF-8" name none.
bool names_a_language(std::string_view locale);

}  // namespace vacillon
