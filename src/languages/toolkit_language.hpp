// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language of the toolkit's own words (its dialogs' buttons, the About
// window's headings and licence): gettext's language list, the variable
// LANGUAGE, follows the interface's language, with the system's languages
// after it for a language the toolkit has no catalogue for. gettext reads
// the list under a locale that names a language; under C or C.UTF-8 the
// program answers the toolkit's lookups itself (toolkit_catalogues.hpp).

#include <optional>
#include <string>
#include <string_view>

namespace vacillon {

// The list for the interface language `langue` ("systeme", "fr" or a
// catalogue's code), given the system's LANGUAGE (none when it is unset)
// and the locale that names its messages: for "systeme" the system's own
// value; else the language, then the system's list, or its messages'
// locale when it names a language.
std::optional<std::string> toolkit_language_list(std::string_view langue,
                                                 const std::optional<std::string>& system_list,
                                                 std::string_view messages_locale);

// Sets LANGUAGE to the list for `langue`, read from this process's
// environment, and has gettext look its catalogues up again. Left alone
// while the system's own list is what it asks for.
void set_toolkit_language(std::string_view langue);

// LANGUAGE as the system set it: its value now, unless that is the one
// set_toolkit_language gave it, which stands in for the system's.
std::optional<std::string> system_language_variable();

}  // namespace vacillon
