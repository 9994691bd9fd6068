// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The process-wide translation of the interface's French messages, and the
// label of the language menu's system entry.

#include <format>
#include <string>
#include <string_view>

#include "config.h"
#include "languages/config.hpp"

namespace vacillon {

// The root of the catalogue tree: "locales" in the resource folder, which
// main gives before it reads the settings. Until then it is empty, and no
// catalogue is found.
const std::string& LOCALE_DIR();
void set_locale_dir(const std::string& folder);

// Marks a message for the catalogues where it is not translated on the
// spot, e.g. a constant passed through _ later.
constexpr const char* N_(const char* message)
{
    return message;
}

// The message in the display language, or the message itself when no
// catalogue of the installed chain holds it. Safe from any thread.
std::string _(const std::string& message);

// The form of a message with a number for `n`, chosen as _ chooses the
// message: in the display language, by its rule, else in French.
std::string _n(const std::string& singular, const std::string& plural, unsigned long n);

// A message already translated, with its {} filled in order.
std::string filled_in(const std::string& translated, const auto&... values)
{
    return std::vformat(translated, std::make_format_args(values...));
}

// The message in the display language with its {} filled in order.
std::string filled(const char* message, const auto&... values)
{
    return filled_in(_(message), values...);
}

// Installs as _ the chain that `langue` selects: none for "fr", the system
// languages' for "systeme", else that code's, as stored. Catalogues come
// from LOCALE_DIR, or from the folder given. The toolkit's own words follow
// (set_toolkit_language).
void installer_traduction(const Config& config);
void installer_traduction(const Config& config, const std::string& locale_dir);

// "Langue du système" for the system languages, through a chain of its own:
// _ is left as it is.
std::string libelle_langue_systeme();
std::string libelle_langue_systeme(const std::string& locale_dir);

}  // namespace vacillon
