// SPDX-License-Identifier: GPL-3.0-or-later
// The decoding workshop's window: the drawing it takes the place of, and
// what it gives back.

#include <algorithm>

#include "app/vacillon_app.hpp"
#include "languages/language_list.hpp"
#include "languages/system_languages.hpp"

namespace vacillon {

void VacillonApp::on_decoding_workshop()
{
    if (timed_reading.reading() || (workshop && workshop->panel.is_open()))
        return;
    if (!workshop)
        workshop = std::make_unique<Workshop>(*this);
    workshop->panel.open();
}

const std::u32string& VacillonApp::WorkshopWindow::text_on_display() const
{
    return app.display.original_text;
}

std::string VacillonApp::WorkshopWindow::interface_language() const
{
    std::vector<std::string> codes{app.config.langue};
    if (app.config.langue == LANGUAGE_SYSTEM)
        codes = langues_systeme();
    for (const std::string& code : codes)
        if (std::any_of(NOMS_LANGUES.begin(), NOMS_LANGUES.end(),
                        [&](const LanguageName& language) { return language.code == code; }))
            return code;
    return std::string(LANGUAGE_FRENCH);
}

double VacillonApp::WorkshopWindow::view_scale() const
{
    return app.zoom_percent / 100.0;
}

void VacillonApp::WorkshopWindow::take_view(Gtk::Widget& view)
{
    // The workshop shows decoding alone: no tick, no disturbed text.
    app._stop_timer();
    motion_paused = app.label_motion_paused->get_visible();
    app.label_motion_paused->set_visible(false);
    app.scrolled_top->set_visible(false);
    app.original.scroller()->set_visible(false);
    app.toolbar.btn_terminer->set_sensitive(false);
    auto* box = dynamic_cast<Gtk::Box*>(app.scrolled_top->get_parent());
    box->insert_child_after(view, *app.scrolled_top);
    taken = &view;
}

void VacillonApp::WorkshopWindow::give_back_view()
{
    if (taken)
        dynamic_cast<Gtk::Box*>(app.scrolled_top->get_parent())->remove(*taken);
    taken = nullptr;
    app.scrolled_top->set_visible(true);
    app.label_motion_paused->set_visible(motion_paused);
    app.toolbar.btn_terminer->set_sensitive(true);
    if (app.display.finished) {
        app.original.fill(app.display.original_text);
        app.original.scroller()->set_visible(true);
    } else if (!motion_paused) {
        app._start_timer();
    }
    app.drawing_area->queue_draw();
    app.drawing_area->grab_focus();
}

void VacillonApp::WorkshopWindow::show_text(const std::string& utf8)
{
    app._load_given_text(utf8);
    // The new text waits at rest behind the workshop.
    app._stop_timer();
    motion_paused = app.label_motion_paused->get_visible();
    app.label_motion_paused->set_visible(false);
    app.toolbar.btn_terminer->set_sensitive(false);
}

Gtk::Window& VacillonApp::WorkshopWindow::parent_window()
{
    return *app.window;
}

}  // namespace vacillon
