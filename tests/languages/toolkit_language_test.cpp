// SPDX-License-Identifier: GPL-3.0-or-later
#include "languages/toolkit_language.hpp"

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glib.h>
#include <gtest/gtest.h>
#include <libintl.h>

#include "languages/system_languages.hpp"
#include "languages/toolkit_catalogues.hpp"
#include "support/files.hpp"
#include "support/language_support.hpp"

namespace vacillon {
namespace {

using support::EnglishMessagesLocale;
using support::fixture_catalogue;
using support::install_catalogue;
using support::LocaleEnvironment;
using support::TempFolder;

TEST(ToolkitLanguage, ListsTheChosenLanguageThenTheSystems)
{
    struct Case {
        const char* langue;
        std::optional<std::string> system_list;
        const char* messages_locale;
        std::optional<std::string> list;
    };
    const Case cases[] = {
        // The system's, as it was, set or not.
        {"systeme", "de:en", "fr_FR.UTF-8", "de:en"},
        {"systeme", std::nullopt, "de_DE.UTF-8", std::nullopt},
        // Chosen, then the system's list, for what the toolkit lacks.
        {"lb", "de:en", "fr_FR.UTF-8", "lb:de:en"},
        {"it", std::nullopt, "de_DE.UTF-8", "it:de_DE.UTF-8"},
        {"fr", "", "en_GB.UTF-8@euro", "fr:en_GB.UTF-8@euro"},
        // A locale that names no language adds none.
        {"it", std::nullopt, "C.UTF-8", "it"},
        {"it", std::nullopt, "POSIX", "it"},
        {"en", std::nullopt, "c", "en"},
        {"co", "", "", "co"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.langue) + " over " + c.system_list.value_or("nothing") + " in " +
                     c.messages_locale);
        EXPECT_EQ(toolkit_language_list(c.langue, c.system_list, c.messages_locale), c.list);
    }
}

std::optional<std::string> language_variable()
{
    const char* value = std::getenv("LANGUAGE");
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// The choices of a session, one after another: the variable follows them,
// and the system's languages stay the system's.
TEST(ToolkitLanguage, SetsTheVariableAndKeepsTheSystemsLanguages)
{
    for (const std::optional<std::string>& system :
         {std::optional<std::string>("de"), std::optional<std::string>()}) {
        SCOPED_TRACE(system.value_or("no LANGUAGE"));
        std::vector<std::pair<std::string, std::string>> environment = {{"LANG", "nl_NL.UTF-8"}};
        if (system)
            environment.emplace_back("LANGUAGE", *system);
        const LocaleEnvironment locale(environment);
        const std::vector<std::string> system_languages = langues_systeme();
        const std::string fallback = system ? *system : "nl_NL.UTF-8";
        struct Step {
            const char* langue;
            std::optional<std::string> variable;
        };
        const Step steps[] = {
            {"it", "it:" + fallback},
            {"lb", "lb:" + fallback},
            // Back to the system's: its own value, or gettext's empty one.
            {"systeme", system.value_or("")},
            {"fr", "fr:" + fallback},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.langue);
            set_toolkit_language(step.langue);
            EXPECT_EQ(language_variable(), step.variable);
            EXPECT_EQ(system_language_variable(), system);
            EXPECT_EQ(langues_systeme(), system_languages);
        }
        set_toolkit_language("systeme");
    }
}

// The toolkit's catalogues in a folder of the test's, bound to the
// toolkit's domain, under C.UTF-8, whose gettext reads no language list;
// the binding and the locale come back as they were.
class ToolkitUnderCLocale {
public:
    ToolkitUnderCLocale()
        : domain(TOOLKIT_DOMAIN),
          bound(bindtextdomain(domain.c_str(), nullptr)),
          locale(std::setlocale(LC_MESSAGES, nullptr))
    {
        install_catalogue(folder.path(), "it", fixture_catalogue("fixture_toolkit.mo"), domain);
        bindtextdomain(domain.c_str(), folder.path().c_str());
        found = std::setlocale(LC_MESSAGES, "C.UTF-8") != nullptr;
    }
    ~ToolkitUnderCLocale()
    {
        set_toolkit_language("systeme");
        bindtextdomain(domain.c_str(), bound.c_str());
        std::setlocale(LC_MESSAGES, locale.c_str());
    }
    ToolkitUnderCLocale(const ToolkitUnderCLocale&) = delete;
    ToolkitUnderCLocale& operator=(const ToolkitUnderCLocale&) = delete;

    bool found = false;
    const std::string domain;

private:
    TempFolder folder;
    std::string bound;
    std::string locale;
};

// Looked up as the toolkit looks its words up, through GLib: in the
// interface's languages, the chosen one then the system's, where gettext
// itself would give the source words; gettext's own words elsewhere.
TEST(ToolkitLanguage, ItsWordsUnderACLocaleComeFromItsCatalogues)
{
    const ToolkitUnderCLocale toolkit;
    ASSERT_TRUE(toolkit.found);
    const char* domain = toolkit.domain.c_str();
    const struct Case {
        const char* langue;
        std::optional<std::string> system_list;
        bool italian;
    } cases[] = {
        // The system's own, which gettext ignores here and the interface
        // speaks.
        {"systeme", "it", true},
        // Luxembourgish, which the toolkit lacks, then the system's list.
        {"lb", "it", true},
        {"lb", std::nullopt, false},
        {"it", std::nullopt, true},
        {"systeme", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.langue) + " over " + c.system_list.value_or("nothing"));
        std::vector<std::pair<std::string, std::string>> environment = {{"LANG", "C.UTF-8"}};
        if (c.system_list)
            environment.emplace_back("LANGUAGE", *c.system_list);
        const LocaleEnvironment variables(environment);
        set_toolkit_language(c.langue);
        EXPECT_STREQ(g_dgettext(domain, "_Cancel"), c.italian ? "_Annulla" : "_Cancel");
        EXPECT_STREQ(g_dpgettext2(domain, "Stock label", "_Open"), c.italian ? "_Apri" : "_Open");
        for (const unsigned long n : {1UL, 2UL}) {
            const char* form = g_dngettext(domain, "%d item", "%d items", n);
            EXPECT_STREQ(form, c.italian ? (n == 1 ? "%d elemento" : "%d elementi")
                                         : (n == 1 ? "%d item" : "%d items"));
        }
        // Words the catalogue lacks, other domains and other categories.
        EXPECT_STREQ(g_dgettext(domain, "_Close"), "_Close");
        EXPECT_STREQ(g_dgettext("vacillon-elsewhere", "_Cancel"), "_Cancel");
        EXPECT_STREQ(dcgettext(domain, "_Cancel", LC_TIME), "_Cancel");
    }
}

// The language is given before the toolkit sets the locale from the
// environment: once the locale names a language, gettext answers, by
// LANGUAGE, which here names a language it has no catalogue for.
TEST(ToolkitLanguage, ItsWordsAreGettextsOnceTheLocaleNamesALanguage)
{
    const ToolkitUnderCLocale toolkit;
    ASSERT_TRUE(toolkit.found);
    const LocaleEnvironment variables({{"LANG", "C.UTF-8"}});
    set_toolkit_language("it");
    ASSERT_STREQ(g_dgettext(toolkit.domain.c_str(), "_Cancel"), "_Annulla");
    const EnglishMessagesLocale english;
    ASSERT_TRUE(english.found);
    setenv("LANGUAGE", "en", 1);
    EXPECT_STREQ(g_dgettext(toolkit.domain.c_str(), "_Cancel"), "_Cancel");
}

}  // namespace
}  // namespace vacillon
