// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard shortcuts of a main window, as window actions whose accelerators
// the application holds, and the application's own action "quit".

#include "app/vacillon_app.hpp"

namespace vacillon {

void set_up_application(const Glib::RefPtr<Gtk::Application>& app)
{
    app->set_accels_for_action("win.open", {"<Control>o"});
    app->set_accels_for_action("win.paste", {"<Control>v"});
    app->set_accels_for_action("win.save-picture", {"<Control>s"});
    app->set_accels_for_action("win.save-animation", {"<Shift><Control>s"});
    app->set_accels_for_action("win.print", {"<Control>p"});
    app->set_accels_for_action("win.zoom-in",
                               {"<Control>plus", "<Control>equal", "<Control>KP_Add"});
    app->set_accels_for_action("win.zoom-out", {"<Control>minus", "<Control>KP_Subtract"});
    app->set_accels_for_action("win.zoom-normal", {"<Control>0", "<Control>KP_0"});
    app->set_accels_for_action("win.toggle-running", {"<Control>space", "F5"});
    app->set_accels_for_action("win.fullscreen", {"F11"});
    app->set_accels_for_action("win.about-dyslexia", {"F1"});
    // As a primary menu opens in GNOME programs, wherever the focus is.
    app->set_accels_for_action("win.show-menu", {"F10"});
    app->set_accels_for_action("win.close", {"<Control>w"});
    app->set_accels_for_action("win.quit", {"<Control>q"});
    // Not the RefPtr: the application would hold itself through its action.
    Gtk::Application* application = app.get();
    app->add_action("quit", [application] {
        for (Gtk::Window* each : application->get_windows())
            each->close();
    });
}

void VacillonApp::on_print_clicked()
{
    _print(Gtk::PrintOperation::Action::PRINT_DIALOG, {});
}

void VacillonApp::_print(Gtk::PrintOperation::Action action, const std::string& export_path)
{
    printing.print(display, unscaled(drawing_area->visible_rect(), _zoom_scale()), *window, action,
                   export_path);
}

void VacillonApp::_install_actions()
{
    auto open = window->add_action("open", sigc::mem_fun(*this, &VacillonApp::on_open_clicked));
    auto paste = window->add_action("paste", sigc::mem_fun(*this, &VacillonApp::on_paste));
    auto save =
        window->add_action("save-picture", sigc::mem_fun(*this, &VacillonApp::on_save_clicked));
    auto save_animation = window->add_action(
        "save-animation", sigc::mem_fun(*this, &VacillonApp::on_save_animation_clicked));
    auto print = window->add_action("print", sigc::mem_fun(*this, &VacillonApp::on_print_clicked));
    // Ctrl+C is the drawing area's own: elsewhere it copies the text selected.
    auto copy_picture =
        window->add_action("copy-picture", sigc::mem_fun(*this, &VacillonApp::on_copy_picture));
    auto zoom_in = window->add_action("zoom-in", [this] { _set_zoom(zoom_step(zoom_percent, 1)); });
    auto zoom_out =
        window->add_action("zoom-out", [this] { _set_zoom(zoom_step(zoom_percent, -1)); });
    auto zoom_normal = window->add_action("zoom-normal", [this] { _set_zoom(ZOOM_NORMAL); });
    auto toggle = window->add_action("toggle-running",
                                     sigc::mem_fun(*this, &VacillonApp::on_toggle_running_clicked));
    auto fullscreen = window->add_action_bool(
        "fullscreen",
        [this] {
            if (window->is_fullscreen())
                window->unfullscreen();
            else
                window->fullscreen();
        },
        false);
    // The state shows what the window manager granted, which may come late
    // or not at all, and also a change it made by itself.
    window->property_fullscreened().signal_changed().connect([this, fullscreen] {
        fullscreen->set_state(Glib::Variant<bool>::create(window->is_fullscreen()));
    });
    auto timed_reading_action =
        window->add_action("timed-reading", sigc::mem_fun(*this, &VacillonApp::on_timed_reading));
    auto decoding_workshop = window->add_action(
        "decoding-workshop", sigc::mem_fun(*this, &VacillonApp::on_decoding_workshop));
    auto about = window->add_action("about", [this] { pages.show_about(*window); });
    auto about_dyslexia =
        window->add_action("about-dyslexia", [this] { pages.show_dyslexia_page(*window); });
    auto close = window->add_action("close", [this] { window->close(); });
    auto show_menu = window->add_action("show-menu", [this] { _show_context_menu_in_view(); });
    // Each window's own, which waits for its disclaimer, asks the application.
    auto quit = window->add_action("quit", [this] { gtk_app->activate_action("quit"); });
    // The run button is locked until a text is shown, which follows the
    // disclaimer; the run action follows it.
    toggle->set_enabled(false);
    toolbar.btn_terminer->property_sensitive().signal_changed().connect(
        [this, toggle] { toggle->set_enabled(toolbar.btn_terminer->get_sensitive()); });
    for (const auto& action : {open, paste, save, save_animation, print, copy_picture, zoom_in,
                               zoom_out, zoom_normal, fullscreen, about, about_dyslexia,
                               timed_reading_action, decoding_workshop, close, show_menu, quit})
        _lock_until_accepted(action);
}

void VacillonApp::_lock_until_accepted(const Glib::RefPtr<Gio::SimpleAction>& action)
{
    notice.hold(action);
}

}  // namespace vacillon
