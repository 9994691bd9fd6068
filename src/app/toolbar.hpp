// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's toolbar and the frequency slider below it, made by the
// controller's _build_ui; the window's widget tree owns them.

#include <gtkmm.h>

namespace vacillon {

struct Toolbar {
    Gtk::LinkButton* btn_logo = nullptr;  // none when the logo cannot be shown
    Gtk::Button* btn_open = nullptr;
    Gtk::CheckButton* check_grow = nullptr;
    Gtk::Button* btn_terminer = nullptr;
    Gtk::MenuButton* btn_langue = nullptr;
    Glib::RefPtr<Gio::SimpleAction> language_action;  // "win.language", the menu's choice
    Gtk::Label* freq_label = nullptr;
    Gtk::Scale* freq_slider = nullptr;
};

}  // namespace vacillon
