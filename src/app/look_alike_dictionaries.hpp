// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dictionaries that confused words take their look-alikes from: the one
// of the interface's language, opened in the background once the switch is
// on, and the switch locked where none is installed.

#include <map>
#include <memory>
#include <string>

#include <gtkmm.h>

#include "distortion/look_alikes.hpp"

namespace vacillon {

class LookAlikeDictionaries {
public:
    explicit LookAlikeDictionaries(Glib::RefPtr<Gtk::Application> app) : gtk_app(std::move(app)) {}

    // The window action that switches confused words on and off.
    void set_switch(Glib::RefPtr<Gio::SimpleAction> action)
    {
        confused_words_action = std::move(action);
    }
    // The text is taken to be in `language` from now: the switch is enabled
    // once the window is unlocked where its dictionary is installed, which
    // is opened if confused words are wanted.
    void follow_language(const std::string& language, bool unlocked, bool wanted);
    // Whether the switch can be turned on.
    bool usable() const { return confused_words_action->get_enabled(); }
    // Opens the dictionary of the text's language in the background, once.
    void open();
    // The text's language's dictionary, once opened.
    LookAlikes* current() const { return opened(text_language); }
    // The same, kept by work that may go on after the window has gone.
    std::shared_ptr<LookAlikes> current_kept() const { return _of(text_language); }
    // The one of `language`, if it was opened.
    LookAlikes* opened(const std::string& language) const { return _of(language).get(); }

private:
    std::shared_ptr<LookAlikes> _of(const std::string& language) const;

    Glib::RefPtr<Gtk::Application> gtk_app;  // held while a dictionary opens
    Glib::RefPtr<Gio::SimpleAction> confused_words_action;
    // Each dictionary opened, by language, kept for the window's life: an
    // animation being recorded may still ask one after a change of language,
    // or after the window has gone.
    std::map<std::string, std::shared_ptr<LookAlikes>> dictionaries;
    std::string dictionary_opening;  // the language whose one is being opened
    std::string text_language;       // the interface's, whose words the text is taken to be in
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};

}  // namespace vacillon
