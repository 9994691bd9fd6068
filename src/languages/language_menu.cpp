// SPDX-License-Identifier: GPL-3.0-or-later
// The language menu of a main window, and re-labelling it at a change.

#include <algorithm>

#include "app/vacillon_app.hpp"
#include "languages/config.hpp"
#include "languages/language_list.hpp"
#include "languages/translation.hpp"

namespace vacillon {

namespace {

std::string menu_label(std::string_view code)
{
    if (code == LANGUAGE_SYSTEM)
        return libelle_langue_systeme();
    const auto entry = std::ranges::find(NOMS_LANGUES, code, &LanguageName::code);
    // Every entry of the menu comes from NOMS_LANGUES; a stray code would
    // show as itself.
    return std::string(entry != NOMS_LANGUES.end() ? entry->label : code);
}

}  // namespace

void VacillonApp::_install_language_action()
{
    // Menu entries act on activation: the arrow keys only move between
    // them, and a choice, which saves the settings and relabels the window,
    // waits for Space, Return or a click. The state is the code marked in
    // this window's menu. Like the language button, it is never locked.
    toolbar.language_action = window->add_action_radio_string(
        "language", sigc::mem_fun(*this, &VacillonApp::_on_language_activated), config.langue);
}

Gtk::Popover& VacillonApp::_language_popover()
{
    if (!toolbar.btn_langue->get_popover())
        _build_langue_popover();
    return *toolbar.btn_langue->get_popover();
}

void VacillonApp::_build_langue_popover()
{
    auto menu = Gio::Menu::create();
    for (std::string_view code : ORDRE_MENU_LANGUES) {
        auto item = Gio::MenuItem::create(menu_label(code), "");
        item->set_action_and_target("win.language",
                                    Glib::Variant<Glib::ustring>::create(std::string(code)));
        menu->append_item(item);
    }
    auto* popover = Gtk::make_managed<Gtk::PopoverMenu>(menu);
    _name_menu_entries(*popover);

    // The entry that was chosen belongs to the old popover and is still
    // delivering its signal: keep the old one alive until that returns.
    if (Gtk::Popover* old = toolbar.btn_langue->get_popover()) {
        GObject* kept = G_OBJECT(g_object_ref(old->gobj()));
        Glib::signal_idle().connect_once([kept] { g_object_unref(kept); });
    }
    toolbar.btn_langue->set_popover(*popover);
}

void VacillonApp::_on_language_activated(const Glib::ustring& code)
{
    // The entry already marked in this window changes nothing.
    Glib::ustring marked;
    toolbar.language_action->get_state(marked);
    if (code == marked)
        return;
    _changer_langue(code);
}

void VacillonApp::_changer_langue(const std::string& code)
{
    config.langue = code;
    sauver_config(config);
    installer_traduction(config);
    // The entry marked is this window's choice: another window's leaves it
    // as it was, however late this menu is first made.
    toolbar.language_action->set_state(Glib::Variant<Glib::ustring>::create(code));
    _set_labels();
    _build_langue_popover();
    _update_confused_words_switch();
}

}  // namespace vacillon
