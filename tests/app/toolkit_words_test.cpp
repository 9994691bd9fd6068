// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's own words, those of its file dialog and About window, in
// the language chosen in the language menu, from the toolkit's catalogues;
// the system's where the toolkit has none for it.

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "support/language_support.hpp"
#include "support/window_harness.hpp"

namespace vacillon {
namespace {

using support::EnglishMessagesLocale;
using support::find_dialog;
using support::label_texts;
using support::open_accepted_window;
using support::run_until;

// The system's LANGUAGE, as a session would have set it.
void set_system_languages(const std::optional<std::string>& list)
{
    if (list)
        setenv("LANGUAGE", list->c_str(), 1);
    else
        unsetenv("LANGUAGE");
}

TEST(ToolkitWords, FollowTheLanguageMenu)
{
    struct Case {
        const char* name;
        std::optional<std::string> system_languages;
        const char* langue;
        const char* accept;   // the file dialog's accept button
        const char* credits;  // the About window's tab of its credits
    };
    const Case cases[] = {
        {"Italian", std::nullopt, "it", "_Apri", "Riconoscimenti"},
        {"French, the source", std::nullopt, "fr", "_Ouvrir", "Crédits"},
        {"Luxembourgish, which the toolkit lacks, on a German system", "de", "lb", "Ö_ffnen",
         "Mitwirkende"},
        {"the system's, German", "de", "systeme", "Ö_ffnen", "Mitwirkende"},
        {"the system's, English", std::nullopt, "systeme", "_Open", "Credits"},
    };
    Config config;
    auto app = open_accepted_window(config);
    ASSERT_STREQ(std::setlocale(LC_MESSAGES, nullptr), "C.UTF-8");
    // Under C.UTF-8, where gettext reads no language list, then under a
    // locale that names a language. Made after the application, whose start
    // makes a C++ locale of the environment's: of mixed categories, the C
    // library leaks its name.
    std::optional<EnglishMessagesLocale> english;
    for (const bool names_a_language : {false, true}) {
        if (names_a_language) {
            english.emplace();
            ASSERT_TRUE(english->found);
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) +
                         (names_a_language ? " in en_US.UTF-8" : " in C.UTF-8"));
            set_system_languages(c.system_languages);
            app->change_language(c.langue);

            app->btn_open->activate();
            ASSERT_TRUE(run_until([&] { return find_dialog(*app) != nullptr; }));
            Gtk::Window& files = *find_dialog(*app);
            EXPECT_NE(support::find_button(files, c.accept), nullptr) << label_texts(files);
            files.close();
            ASSERT_TRUE(run_until([&] { return find_dialog(*app) == nullptr; }));

            app->window->activate_action("win.about");
            ASSERT_TRUE(
                run_until([&] { return app->pages.about() && app->pages.about()->get_visible(); }));
            const std::string about = label_texts(*app->pages.about());
            EXPECT_NE(about.find(c.credits), std::string::npos) << about;
            app->pages.about()->close();
            ASSERT_TRUE(run_until([&] { return !app->pages.about()->get_visible(); }));
        }
    }
    set_system_languages(std::nullopt);
    app->change_language("systeme");
}

}  // namespace
}  // namespace vacillon
