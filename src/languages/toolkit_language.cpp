// SPDX-License-Identifier: GPL-3.0-or-later
#include "languages/toolkit_language.hpp"

#include <cstdlib>
#include <vector>

#include "languages/config.hpp"
#include "languages/system_languages.hpp"
#include "languages/toolkit_catalogues.hpp"

// gettext keeps what it has looked up for a domain until this counter
// moves: the way its manual gives to make it read LANGUAGE again ("Being a
// gettext grok", GNU gettext manual).
extern "C" int _nl_msg_cat_cntr;

namespace vacillon {

namespace {

// Only the main thread changes the language.
std::optional<std::string> applied;       // the value set here last
std::optional<std::string> system_value;  // what it stands in for

// The locale of the messages as the environment names it.
std::string messages_locale()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return "";
}

// Where gettext reads no LANGUAGE, the program gives the toolkit's words
// itself, in the languages of its own: the chosen one, then the system's.
void answer_where_gettext_does_not(std::string_view langue)
{
    std::vector<std::string> codes = langues_systeme();
    if (langue != LANGUAGE_SYSTEM)
        codes.insert(codes.begin(), std::string(langue));
    answer_toolkit_lookups(std::move(codes));
}

}  // namespace

std::optional<std::string> toolkit_language_list(std::string_view langue,
                                                 const std::optional<std::string>& system_list,
                                                 std::string_view messages_locale)
{
    if (langue == LANGUAGE_SYSTEM)
        return system_list;
    std::string list(langue);
    if (system_list && !system_list->empty())
        list += ":" + *system_list;
    else if (names_a_language(messages_locale))
        list += ":" + std::string(messages_locale);
    return list;
}

void set_toolkit_language(std::string_view langue)
{
    const std::optional<std::string> system = system_language_variable();
    const std::optional<std::string> list =
        toolkit_language_list(langue, system, messages_locale());
    answer_where_gettext_does_not(langue);
    if (!list && !applied)
        return;
    system_value = system;
    // An empty list is gettext's unset one; unsetting would move the
    // environment's other variables under the feet of a thread reading it.
    applied = list.value_or("");
    setenv("LANGUAGE", applied->c_str(), 1);
    ++_nl_msg_cat_cntr;
}

std::optional<std::string> system_language_variable()
{
    const char* now = std::getenv("LANGUAGE");
    if (applied && now && *applied == now)
        return system_value;
    return now ? std::optional<std::string>(now) : std::nullopt;
}

}  // namespace vacillon
