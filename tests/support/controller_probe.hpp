// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way into a controller from outside it, for tests and benchmarks:
// VacillonApp names this class its friend. A probe holds references to the
// controller's members, and to those of the objects it groups them in
// (its toolbar, its switches, its original panel), under their own names,
// and calls the handlers and timer rules that a test drives by hand. A member a test must reach is
// added here, and nowhere else.

#include <string>
#include <utility>

#include <gtkmm.h>

#include "app/vacillon_app.hpp"

namespace vacillon::support {

class ControllerProbe {
public:
    // Implicit, so that a helper taking a probe also takes a controller.
    ControllerProbe(VacillonApp& app)
        : controller(app),
          gtk_app(app.gtk_app),
          config(app.config),
          display(app.display),
          grow_enabled(app.switches.grow_enabled),
          mirror_probability(app.switches.mirror_probability),
          effects(app.switches.effects),
          dictionaries(app.dictionaries),
          timer_id(app.timer_id),
          zoom_percent(app.zoom_percent),
          original(app.original),
          pages(app.pages),
          timed_reading(app.timed_reading),
          monotonic_clock(app.monotonic_clock),
          workshop(app.workshop),
          window(app.window),
          btn_logo(app.toolbar.btn_logo),
          btn_open(app.toolbar.btn_open),
          check_grow(app.toolbar.check_grow),
          btn_terminer(app.toolbar.btn_terminer),
          btn_langue(app.toolbar.btn_langue),
          freq_label(app.toolbar.freq_label),
          freq_slider(app.toolbar.freq_slider),
          label_motion_paused(app.label_motion_paused),
          drawing_area(app.drawing_area),
          context_menu(app.context_menu),
          title_original(app.original.title()),
          scrolled_bottom(app.original.scroller()),
          label_original(app.original.label()),
          scrolled_top(app.scrolled_top),
          random(app.random),
          recording(app.recording),
          printing(app.printing)
    {
    }

    // The handlers and rules a test calls by hand, with the controller's
    // own parameters.
    template <typename... Args>
    void load_text(Args&&... args) const
    {
        controller.load_text(std::forward<Args>(args)...);
    }
    template <typename... Args>
    void load_chosen_file(Args&&... args) const
    {
        controller.load_chosen_file(std::forward<Args>(args)...);
    }
    template <typename... Args>
    bool on_file_dropped(Args&&... args) const
    {
        return controller.on_file_dropped(std::forward<Args>(args)...);
    }
    template <typename... Args>
    bool on_text_dropped(Args&&... args) const
    {
        return controller.on_text_dropped(std::forward<Args>(args)...);
    }
    bool on_tick() const { return controller.on_tick(); }
    // Starts saving a picture, as the save dialog's answer does.
    template <typename... Args>
    void start_saving_picture(Args&&... args) const
    {
        controller._save_picture(std::forward<Args>(args)...);
    }
    // The same, returning once the picture is written or its alert is up.
    template <typename... Args>
    void save_picture(Args&&... args) const
    {
        start_saving_picture(std::forward<Args>(args)...);
        while (controller.pictures_being_saved > 0)
            g_main_context_iteration(nullptr, TRUE);
    }
    VisibleRect picture_region() const { return controller._picture_region(); }
    std::vector<Line> picture_cells(const VisibleRect& region) const
    {
        return controller._picture_cells(region);
    }
    template <typename... Args>
    void on_draw(Args&&... args) const
    {
        controller.on_draw(std::forward<Args>(args)...);
    }
    ViewOf view_of() const { return controller._view_of(); }
    std::shared_ptr<AnimationRecorder> animation_recorder() const
    {
        return controller._animation_recorder();
    }
    template <typename... Args>
    void record_animation(Args&&... args) const
    {
        controller._record_animation(std::forward<Args>(args)...);
    }
    template <typename... Args>
    void print(Args&&... args) const
    {
        controller._print(std::forward<Args>(args)...);
    }
    void show_context_menu(double x, double y) const { controller._show_context_menu(x, y); }
    void set_zoom(int percent) const { controller._set_zoom(percent); }
    void change_language(const std::string& code) const { controller._changer_langue(code); }
    // The language menu, made now if the button has not opened it yet.
    Gtk::Popover& language_popover() const { return controller._language_popover(); }
    // The original-text panel's view, made now if no long text has made it.
    Gtk::TextView& original_view() const { return controller.original.view_made(); }
    void start_timer() const { controller._start_timer(); }
    void stop_timer() const { controller._stop_timer(); }

    // The decoding workshop's parts, once it has been opened.
    struct WorkshopParts {
        Gtk::Widget& view;
        Gtk::Label& label_step;
        Gtk::DropDown& drop_language;
        Gtk::DropDown& drop_level;
        Gtk::Button& btn_new_code;
        Gtk::Button& btn_sample;
        Gtk::Button& btn_start;
        Gtk::Box& key_list;
        Gtk::DrawingArea& canvas;
        Gtk::Button& btn_learnt;
        Gtk::Button& btn_done;
        Gtk::Button& btn_close;
        const DecodingKey& key;
        const std::optional<WorkshopFlow>& flow;
    };
    // The workshop's material, exported to a PDF file as the print
    // dialog would print it.
    void export_workshop_material(const std::string& pdf) const
    {
        controller.workshop->panel._print(Gtk::PrintOperation::Action::EXPORT, pdf);
    }
    WorkshopParts workshop_parts() const
    {
        WorkshopPanel& w = controller.workshop->panel;
        return {*w.view,         *w.label_step, *w.drop_language, *w.drop_level,
                *w.btn_new_code, *w.btn_sample, *w.btn_start,     *w.key_list,
                *w.canvas,       *w.btn_learnt, *w.btn_done,      *w.btn_close,
                w.key,           w.flow};
    }

    VacillonApp& controller;
    decltype(VacillonApp::gtk_app)& gtk_app;
    decltype(VacillonApp::config)& config;
    decltype(VacillonApp::display)& display;
    decltype(DisturbanceSwitches::grow_enabled)& grow_enabled;
    decltype(DisturbanceSwitches::mirror_probability)& mirror_probability;
    decltype(DisturbanceSwitches::effects)& effects;
    decltype(VacillonApp::dictionaries)& dictionaries;
    decltype(VacillonApp::timer_id)& timer_id;
    decltype(VacillonApp::zoom_percent)& zoom_percent;
    decltype(VacillonApp::original)& original;
    decltype(VacillonApp::pages)& pages;
    decltype(VacillonApp::timed_reading)& timed_reading;
    decltype(VacillonApp::monotonic_clock)& monotonic_clock;
    decltype(VacillonApp::workshop)& workshop;
    decltype(VacillonApp::window)& window;
    decltype(Toolbar::btn_logo)& btn_logo;
    decltype(Toolbar::btn_open)& btn_open;
    decltype(Toolbar::check_grow)& check_grow;
    decltype(Toolbar::btn_terminer)& btn_terminer;
    decltype(Toolbar::btn_langue)& btn_langue;
    decltype(Toolbar::freq_label)& freq_label;
    decltype(Toolbar::freq_slider)& freq_slider;
    decltype(VacillonApp::label_motion_paused)& label_motion_paused;
    decltype(VacillonApp::drawing_area)& drawing_area;
    decltype(VacillonApp::context_menu)& context_menu;
    // The panel's widgets, made with the window.
    Gtk::Label* const title_original;
    Gtk::ScrolledWindow* const scrolled_bottom;
    Gtk::Label* const label_original;
    decltype(VacillonApp::scrolled_top)& scrolled_top;
    decltype(VacillonApp::random)& random;
    decltype(VacillonApp::recording)& recording;
    decltype(VacillonApp::printing)& printing;
};

}  // namespace vacillon::support
