// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The controller of one main window: its widgets, the text on display and
// its animation.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtkmm.h>

#include "app/animation_recording.hpp"
#include "app/background_write.hpp"
#include "app/handout_printer.hpp"
#include "app/look_alike_dictionaries.hpp"
#include "app/notice_lock.hpp"
#include "app/original_panel.hpp"
#include "app/page_windows.hpp"
#include "app/shown_text_view.hpp"
#include "app/text_canvas.hpp"
#include "app/text_on_display.hpp"
#include "app/timed_reading_bar.hpp"
#include "app/toolbar.hpp"
#include "app/workshop_panel.hpp"
#include "app/zoom.hpp"
#include "distortion/look_alikes.hpp"
#include "distortion/random_source.hpp"
#include "distortion/tick.hpp"
#include "languages/config.hpp"
#include "render/animation.hpp"
#include "render/drawing.hpp"
#include "text/char_cell.hpp"
#include "text/timed_reading.hpp"

namespace vacillon {

namespace support {
class ControllerProbe;
}

// What the application holds for all its main windows, set once as it
// starts up: the accelerators of the window actions, and the action "quit",
// which closes every window.
void set_up_application(const Glib::RefPtr<Gtk::Application>& app);

// The maker's web site, linked from the logo and the About window.
inline constexpr const char* ORMANE_URL = "https://ormane.fr/";

// The built-in French sentence shown once the disclaimer is accepted.
extern const std::u32string DEFAULT_TEXT;

class VacillonApp {
public:
    VacillonApp(const Glib::RefPtr<Gtk::Application>& app, Config& settings);
    ~VacillonApp();
    VacillonApp(const VacillonApp&) = delete;
    VacillonApp& operator=(const VacillonApp&) = delete;

    void load_text(std::u32string text);
    // A file the application was asked to open in this window, before its
    // notice is answered: read once the notice is accepted, as the file
    // dialog's choice is, with the same alerts.
    void open_once_accepted(Glib::RefPtr<Gio::File> file);

    // The clock of timed readings, in microseconds: the toolkit's monotonic
    // one, which a test may replace.
    using MonotonicClock = std::function<std::int64_t()>;

    // Whether `candidate` is this controller's main window.
    bool shows(const Gtk::Window* candidate) const { return candidate == window.get(); }
    // Its window has left the application: nothing more may tick, though
    // the controller is released a little later.
    void on_window_removed();

private:
    // Tests and benchmarks reach the members below through this one class
    // (tests/support/controller_probe.hpp); no other code outside the
    // controller does.
    friend class support::ControllerProbe;

    void _build_ui();
    // The messages of the seven labelled widgets, in the display language
    // of the moment: set by _build_ui and again at each change of language.
    void _set_labels();
    void _show_disclaimer_dialog();
    // An alert over the window, with a detail unless it is empty, closed by
    // "Fermer" in the display language.
    void _show_alert(const std::string& heading, const std::string& detail);
    // Runs `present`, which shows a dialog over the window, and gives the
    // dialog's window `heading` as the name a screen reader says.
    void _present_named(const std::string& heading, const std::function<void()>& present);
    // Whether the disclaimer was accepted. Until then every control and
    // action of the window stays locked; _unlock releases them all.
    bool _unlocked() const { return notice.unlocked(); }
    void _unlock();
    void _on_disclaimer_dialog_finish(const Glib::RefPtr<Gtk::AlertDialog>& dialog,
                                      const Glib::RefPtr<Gio::AsyncResult>& result);

    // Language menu.
    void _install_language_action();
    // The menu of the language button, made at its first call: the
    // button's first opening, or a test's first look.
    Gtk::Popover& _language_popover();
    void _build_langue_popover();
    void _on_language_activated(const Glib::ustring& code);
    void _changer_langue(const std::string& code);

    // Opening a document.
    void on_open_clicked();
    void _on_file_dialog_finish(const Glib::RefPtr<Gtk::FileDialog>& dialog,
                                const Glib::RefPtr<Gio::AsyncResult>& result);
    void load_chosen_file(const std::string& path);
    // Shows the text that `read` gives, or an alert with the reason it throws.
    void _load_or_alert(const std::function<std::u32string()>& read);
    void _install_drop_target();
    void _open_given_file();
    bool on_file_dropped(const Glib::ValueBase& value);

    // Pasting or dropping a text: its UTF-8 put on display as a plain-text
    // file's bytes would be.
    void on_paste();
    void _on_clipboard_read_finish(const Glib::RefPtr<Gdk::Clipboard>& clipboard,
                                   const Glib::RefPtr<Gio::AsyncResult>& result);
    // An alert: the user pasted, and there was no text to show.
    void _say_clipboard_holds_no_text();
    bool on_text_dropped(const Glib::ValueBase& value);
    void _load_given_text(const std::string& utf8);

    // Saving the drawing as a PNG picture: the cells as they are when asked.
    void on_save_clicked();
    void _on_save_dialog_finish(const Glib::RefPtr<Gtk::FileDialog>& dialog,
                                const Glib::RefPtr<Gio::AsyncResult>& result,
                                const std::vector<Line>& cells, std::uint32_t clock,
                                const VisibleRect& region);
    VisibleRect _picture_region() const;
    std::vector<Line> _picture_cells(const VisibleRect& region) const;
    // Draws and writes the picture in the background; an alert says why
    // it failed.
    void _save_picture(const std::string& path, const std::vector<Line>& cells, std::uint32_t clock,
                       const VisibleRect& region);

    // What the view shows now, at the zoom: what the animation and the
    // copied picture hold.
    ViewOf _view_of() const;

    // Saving an animation of the view as a GIF: recorded from copies on a
    // thread of its own while the window goes on, with a progress window
    // that cancels it.
    void on_save_animation_clicked();
    std::shared_ptr<AnimationRecorder> _animation_recorder() const;
    void _record_animation(const std::string& path, std::shared_ptr<AnimationRecorder> recorder);

    // Copying the view's picture to the clipboard.
    void on_copy_picture();

    // Printing a handout, through the print dialog or straight to a file.
    void on_print_clicked();
    void _print(Gtk::PrintOperation::Action action, const std::string& export_path);

    // Run control.
    void on_check_toggled();
    void on_freq_changed();
    std::string _label_toggle_running() const;
    void on_toggle_running_clicked();
    // Where the system asks for less motion, a text put on display is
    // disturbed once and frozen, with a line above the drawing saying why.
    bool _motion_reduced() const;
    void _hold_still_if_motion_reduced();

    // The original-text panel below the drawing, its caption above it.
    void _build_original_panel();

    // Zoom: the drawing and the original text scaled together, by steps.
    double _zoom_scale() const { return zoom_percent / 100.0; }
    void _set_zoom(int percent);
    void _size_drawing();
    void _install_zoom_gestures();

    // A timed reading of the text on display: one half read disturbed, the
    // other at rest, in rounds that swap the halves; Escape gives the
    // window back its text and state.
    void on_timed_reading();
    void _start_reading_round();
    void on_reading_done();
    void _end_timed_reading();
    // Puts `text` on display in place of the record, as a grid of cells
    // at rest, and sizes the drawing for it.
    void _set_text_grid(std::u32string text);

    // The drawing area's menu: a right-click, a long press or the menu key.
    void _install_context_menu();
    void _show_context_menu(double x, double y);
    // Gives every entry of a menu built from a model its text as its name.
    static void _name_menu_entries(Gtk::Widget& menu);
    void _show_context_menu_in_view();
    // The drawing area's menu and the language menu of every other window
    // close when the user turns to this one: the pointer enters it, or a
    // key is typed in it.
    void _close_other_windows_menus_on_use();
    void _close_menus();
    // Rings `widget` as the theme rings its own controls while it has the
    // keyboard focus and the focus is shown, for widgets the theme leaves
    // without one.
    static void _ring_when_focused(Gtk::Widget& widget);

    // The decoding workshop, in place of the drawing while it runs; the
    // window it sees through WorkshopHost (vacillon_app_workshop.cpp).
    void on_decoding_workshop();
    struct WorkshopWindow final : WorkshopHost {
        explicit WorkshopWindow(VacillonApp& controller) : app(controller) {}
        const std::u32string& text_on_display() const override;
        std::string interface_language() const override;
        double view_scale() const override;
        void take_view(Gtk::Widget& view) override;
        void give_back_view() override;
        void show_text(const std::string& utf8) override;
        Gtk::Window& parent_window() override;

        VacillonApp& app;
        Gtk::Widget* taken = nullptr;  // the workshop's view while in the window
        bool motion_paused = false;    // the line above the text, as it was
    };

    // The presenter's switches of the disturbances, and their submenu.
    void _install_effect_switches();
    Glib::RefPtr<Gio::Menu> _effects_menu() const;
    // Confused words need the dictionary of the interface language: their
    // switch is locked without one, its entry saying why, and the
    // dictionary opened in the background once the switch is on.
    void _update_confused_words_switch();
    void _explain_confused_words(Gtk::Widget& menu) const;

    // The sample texts: their action, which shows one as a pasted text, and
    // their submenu of languages.
    void _install_sample_text_action();
    Glib::RefPtr<Gio::Menu> _sample_texts_menu() const;

    bool on_tick();
    // What the window's controls ask of the tick, for its own ticks and
    // for those of an animation made from copies.
    TickParams _tick_params() const { return switches.with(dictionaries.current()); }
    void on_draw(const Cairo::RefPtr<Cairo::Context>& cr, const VisibleRect& visible);

    // What assistive technology says of the logo, the language button and
    // the drawing area: set with the labels and again with each text.
    void _label_for_assistive_technology();

    // Shortcuts: window actions, locked until the disclaimer is accepted.
    void _install_actions();
    // Keeps `action` disabled until _unlock; every window action but the
    // run button's goes through it.
    void _lock_until_accepted(const Glib::RefPtr<Gio::SimpleAction>& action);

    // The tick timer: at most one pending per window.
    void _start_timer();
    void _stop_timer();

    Glib::RefPtr<Gtk::Application> gtk_app;
    Config& config;
    TextOnDisplay display;
    NoticeLock notice;
    DisturbanceSwitches switches;
    LookAlikeDictionaries dictionaries{gtk_app};
    sigc::connection timer_id;  // disconnected while no timer is pending
    int zoom_percent = ZOOM_NORMAL;

    // Declared before the window, the panel's children outlive it.
    OriginalPanel original;

    PageWindows pages;
    TimedReadingBar timed_reading;
    MonotonicClock monotonic_clock = [] { return g_get_monotonic_time(); };
    // Made at the workshop's first opening: the panel and the window it
    // sees.
    struct Workshop {
        explicit Workshop(VacillonApp& controller)
            : host(controller), panel(host, controller.monotonic_clock)
        {
        }
        WorkshopWindow host;
        WorkshopPanel panel;
    };
    std::unique_ptr<Workshop> workshop;

    // Built by _build_ui; the widget tree owns every other child of the window.
    std::unique_ptr<Gtk::ApplicationWindow> window;
    Toolbar toolbar;
    Gtk::Label* label_motion_paused = nullptr;
    TextCanvas* drawing_area = nullptr;
    Gtk::PopoverMenu* context_menu = nullptr;

    // Also kept: the drawing area's scroller.
    Gtk::ScrolledWindow* scrolled_top = nullptr;

    int pictures_being_saved = 0;  // drawn or written in the background

    // The features that are parts of their own. Declared after the window,
    // a recording ends before the window goes.
    AnimationRecording recording{gtk_app, std::bind_front(&VacillonApp::_show_alert, this)};
    HandoutPrinter printing{std::bind_front(&VacillonApp::_show_alert, this)};

    UniformSource random;
    // Asynchronous completions run through _while_open, which checks this
    // before they touch a controller whose window may have closed meanwhile.
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);

    // `run`, done only while this controller lives: for a completion that
    // may come after its window has closed.
    template <class Run>
    auto _while_open(Run run) const
    {
        return while_alive(lifetime, std::move(run));
    }
};

}  // namespace vacillon
