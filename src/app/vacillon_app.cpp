// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/vacillon_app.hpp"

#include <algorithm>
#include <format>
#include <utility>

#include "app/logo.hpp"
#include "languages/translation.hpp"
#include "render/drawing.hpp"
#include "text/utf8.hpp"

namespace vacillon {

const std::u32string DEFAULT_TEXT =
    U"Dans le champ les vaches mangent l'herbe fraîche pendant que les moutons les "
    U"regardent. Cette scène est reposante et pittoresque à la fois.";

namespace {

constexpr const char* DISCLAIMER =
    N_("Cette simulation ne correspond pas forcément à un trouble de dyslexie. Elle reprend "
       "et combine plusieurs problèmes connus chez les dyslexiques : lettres miroir, lettres "
       "qui bougent, ... L'objectif est de sensibiliser aux difficultés de lecture.");

void set_accessible_label(Gtk::Widget& widget, const std::string& text)
{
    Glib::Value<Glib::ustring> value;
    value.init(Glib::Value<Glib::ustring>::value_type());
    value.set(text);
    widget.update_property(Gtk::Accessible::Property::LABEL, value);
}

// The logo link button, or nothing when the logo cannot be shown.
Gtk::LinkButton* make_logo_button()
{
    const Glib::RefPtr<Gdk::Pixbuf> pixbuf = toolbar_logo();
    if (!pixbuf)
        return nullptr;
    auto* logo_picture = Gtk::make_managed<Gtk::Picture>(Gdk::Texture::create_for_pixbuf(pixbuf));
    logo_picture->set_content_fit(Gtk::ContentFit::CONTAIN);
    auto* btn_logo = Gtk::make_managed<Gtk::LinkButton>();
    btn_logo->set_uri(ORMANE_URL);
    btn_logo->set_child(*logo_picture);
    btn_logo->set_tooltip_text(ORMANE_URL);
    btn_logo->add_css_class("flat");
    return btn_logo;
}

}  // namespace

VacillonApp::VacillonApp(const Glib::RefPtr<Gtk::Application>& app, Config& settings)
    : gtk_app(app), config(settings)
{
    _build_ui();
}

VacillonApp::~VacillonApp()
{
    _stop_timer();
    // A popover is no ordinary child: its parent must let it go first.
    if (context_menu)
        context_menu->unparent();
}

void VacillonApp::_build_ui()
{
    window = std::make_unique<Gtk::ApplicationWindow>(gtk_app);
    window->set_default_size(1100, 750);
    // A modal dialog blocks the group of its window: in the toolkit's one
    // default group, a dialog of one window would block every other.
    Gtk::WindowGroup::create()->add_window(*window);

    auto* vbox = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 8);
    vbox->set_margin(8);
    window->set_child(*vbox);

    auto* bar = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    toolbar.btn_logo = make_logo_button();
    if (toolbar.btn_logo)
        bar->append(*toolbar.btn_logo);

    toolbar.btn_open = Gtk::make_managed<Gtk::Button>();
    toolbar.check_grow = Gtk::make_managed<Gtk::CheckButton>();
    toolbar.btn_terminer = Gtk::make_managed<Gtk::Button>();
    toolbar.btn_terminer->set_sensitive(false);
    toolbar.btn_open->set_sensitive(false);
    toolbar.check_grow->set_sensitive(false);
    bar->append(*toolbar.btn_open);
    bar->append(*toolbar.check_grow);
    bar->append(*toolbar.btn_terminer);

    toolbar.btn_langue = Gtk::make_managed<Gtk::MenuButton>();
    toolbar.btn_langue->set_icon_name("preferences-desktop-locale-symbolic");
    toolbar.btn_langue->set_hexpand(true);
    toolbar.btn_langue->set_halign(Gtk::Align::END);
    _install_language_action();
    // Its menu is made as it first opens: making it is a good part of the
    // time the window takes to appear.
    toolbar.btn_langue->set_create_popup_func([this] { _language_popover(); });
    bar->append(*toolbar.btn_langue);
    vbox->append(*bar);

    auto* freq_box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    toolbar.freq_label = Gtk::make_managed<Gtk::Label>();
    toolbar.freq_slider = Gtk::make_managed<Gtk::Scale>(
        Gtk::Adjustment::create(0.0, 0.0, 100.0, 1.0, 10.0), Gtk::Orientation::HORIZONTAL);
    toolbar.freq_slider->set_digits(0);
    toolbar.freq_slider->set_hexpand(true);
    toolbar.freq_slider->set_value(5.0);
    toolbar.freq_slider->set_draw_value(true);
    toolbar.freq_slider->set_value_pos(Gtk::PositionType::RIGHT);
    toolbar.freq_slider->set_sensitive(false);
    toolbar.freq_slider->signal_value_changed().connect(
        sigc::mem_fun(*this, &VacillonApp::on_freq_changed));
    freq_box->append(*toolbar.freq_label);
    freq_box->append(*toolbar.freq_slider);
    // A screen reader names the slider by its caption, then says its value.
    gtk_accessible_update_relation(GTK_ACCESSIBLE(toolbar.freq_slider->gobj()),
                                   GTK_ACCESSIBLE_RELATION_LABELLED_BY, toolbar.freq_label->gobj(),
                                   nullptr, -1);
    vbox->append(*freq_box);

    label_motion_paused = Gtk::make_managed<Gtk::Label>();
    label_motion_paused->set_wrap(true);
    label_motion_paused->set_xalign(0.0f);
    label_motion_paused->set_visible(false);
    vbox->append(*label_motion_paused);
    vbox->append(timed_reading.build(
        *window, [this] { on_reading_done(); }, [this] { _start_reading_round(); },
        [this] { _end_timed_reading(); }));

    scrolled_top = Gtk::make_managed<Gtk::ScrolledWindow>();
    scrolled_top->set_vexpand(true);
    scrolled_top->set_hexpand(true);
    drawing_area = Gtk::make_managed<TextCanvas>();
    drawing_area->set_content_size(800.0, 400.0);
    drawing_area->set_draw_func(sigc::mem_fun(*this, &VacillonApp::on_draw));
    scrolled_top->set_child(*drawing_area);
    // Custom-drawn, it has no ring of the theme's.
    _ring_when_focused(*drawing_area);
    vbox->append(*scrolled_top);

    vbox->append(*Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::HORIZONTAL));

    _build_original_panel();
    vbox->append(*original.title());
    vbox->append(*original.scroller());
    _set_labels();

    toolbar.btn_open->signal_clicked().connect(sigc::mem_fun(*this, &VacillonApp::on_open_clicked));
    toolbar.check_grow->signal_toggled().connect(
        sigc::mem_fun(*this, &VacillonApp::on_check_toggled));
    toolbar.btn_terminer->signal_clicked().connect(
        sigc::mem_fun(*this, &VacillonApp::on_toggle_running_clicked));

    _install_actions();
    _install_effect_switches();
    _install_sample_text_action();
    _install_drop_target();
    _install_zoom_gestures();
    _install_context_menu();
    _close_other_windows_menus_on_use();

    window->present();
    _show_disclaimer_dialog();
}

void VacillonApp::_build_original_panel()
{
    // The theme rings a label that has the keyboard focus, not a view.
    original.build(&VacillonApp::_ring_when_focused);
    original.size(_zoom_scale());
}

void VacillonApp::_ring_when_focused(Gtk::Widget& widget)
{
    static const Glib::RefPtr<Gtk::CssProvider> ring = [&widget] {
        auto provider = Gtk::CssProvider::create();
        provider->load_from_string(
            ".ring-when-focused:focus:focus-visible {"
            " outline: 2px solid alpha(@theme_selected_bg_color, 0.5); outline-offset: -2px; }");
        Gtk::StyleProvider::add_provider_for_display(widget.get_display(), provider,
                                                     GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        return provider;
    }();
    widget.add_css_class("ring-when-focused");
}

void VacillonApp::_close_other_windows_menus_on_use()
{
    // An open menu holds the keyboard and the pointer. On X the toolkit
    // then sees no other window become active, even once the window
    // manager has made one so, and it spends a click outside the menu on
    // closing the menu alone. So the other windows' menus close as soon as
    // the pointer enters this window, for a click here to act at once, or
    // a key is typed here.
    window->add_action("close-menus", [this] { _close_menus(); });
    const auto close_others = [this] {
        for (Gtk::Window* other : gtk_app->get_windows())
            if (other != window.get())
                other->activate_action("win.close-menus");
    };
    auto pointer = Gtk::EventControllerMotion::create();
    pointer->signal_enter().connect([close_others](double, double) { close_others(); });
    window->add_controller(pointer);
    auto keys = Gtk::EventControllerKey::create();
    keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    keys->signal_key_pressed().connect(
        [close_others](guint, guint, Gdk::ModifierType) {
            close_others();
            return false;
        },
        false);
    window->add_controller(keys);
}

void VacillonApp::_close_menus()
{
    context_menu->popdown();
    if (Gtk::Popover* languages = toolbar.btn_langue->get_popover())
        languages->popdown();
}

void VacillonApp::_set_labels()
{
    window->set_title(_("Vacillon — Ormane"));
    toolbar.btn_open->set_label(_("Ouvrir…"));
    toolbar.check_grow->set_label(_("Activer le grossissement des lettres"));
    toolbar.btn_terminer->set_label(_label_toggle_running());
    toolbar.btn_langue->set_tooltip_text(_("Langue"));
    toolbar.freq_label->set_label(_("Fréquence de changement des lettres :"));
    original.title()->set_label(_("Texte d'origine :"));
    if (workshop)
        workshop->panel.relabel();
    label_motion_paused->set_label(
        _("Animation en pause : votre système demande de réduire les animations. Appuyez sur "
          "« Démarrer » pour la lancer."));
    timed_reading.relabel();
    _label_for_assistive_technology();
}

void VacillonApp::_show_disclaimer_dialog()
{
    auto dialog = Gtk::AlertDialog::create(_(DISCLAIMER));
    dialog->set_buttons({_("Accepter")});
    dialog->set_default_button(0);
    dialog->set_cancel_button(0);
    dialog->set_modal(true);
    // A dialog that goes down with its window never completes, and keeps
    // what its completion holds: end it first when the window closes.
    window->signal_close_request().connect(
        [this] {
            notice.cancellable()->cancel();
            return false;
        },
        false);
    _present_named(_(DISCLAIMER), [&] {
        dialog->choose(*window, _while_open([this, dialog](auto& result) {
            _on_disclaimer_dialog_finish(dialog, result);
        }),
                       notice.cancellable());
    });
}

void VacillonApp::_show_alert(const std::string& heading, const std::string& detail)
{
    auto alert = Gtk::AlertDialog::create(heading);
    if (!detail.empty())
        alert->set_detail(detail);
    // The toolkit's own "Close" would follow the environment's language,
    // not the one chosen in the menu.
    alert->set_buttons({_("Fermer")});
    alert->set_default_button(0);
    alert->set_cancel_button(0);
    _present_named(heading, [&] { alert->show(*window); });
}

void VacillonApp::_present_named(const std::string& heading, const std::function<void()>& present)
{
    // An alert's window, which the toolkit makes as it presents the alert,
    // has no name of its own and is not handed out: name the window over
    // this one that the presentation brought.
    const std::vector<Gtk::Window*> before = Gtk::Window::list_toplevels();
    present();
    for (Gtk::Window* shown : Gtk::Window::list_toplevels())
        if (shown->get_transient_for() == window.get() &&
            std::ranges::find(before, shown) == before.end())
            set_accessible_label(*shown, heading);
}

void VacillonApp::_on_disclaimer_dialog_finish(const Glib::RefPtr<Gtk::AlertDialog>& dialog,
                                               const Glib::RefPtr<Gio::AsyncResult>& result)
{
    try {
        dialog->choose_finish(result);
    } catch (const Glib::Error&) {
        // The window stays locked for good.
        return;
    }
    _unlock();
    // The toolkit gave the logo the focus as the window first showed, and
    // shows it no ring since the keys so far went to the notice: the first
    // Tab would pass it unseen. With no focus, that Tab reaches the logo
    // and shows it.
    window->unset_focus();
    load_text(DEFAULT_TEXT);
    // A file that cannot be read leaves the sentence on display under its
    // alert, as one chosen in the file dialog leaves the text before it.
    _open_given_file();
}

void VacillonApp::_unlock()
{
    toolbar.btn_open->set_sensitive(true);
    toolbar.check_grow->set_sensitive(true);
    toolbar.freq_slider->set_sensitive(true);
    notice.unlock();
    _update_confused_words_switch();
}

void VacillonApp::_set_text_grid(std::u32string text)
{
    display = TextOnDisplay(std::move(text));
    _size_drawing();
}

void VacillonApp::load_text(std::u32string text)
{
    // A new text ends a timed reading, and starts its list of rounds
    // again: the rounds listed are those of the text on display.
    timed_reading.forget();
    _set_text_grid(std::move(text));

    original.scroller()->set_visible(false);
    label_motion_paused->set_visible(false);
    original.empty();
    toolbar.btn_terminer->set_sensitive(true);
    toolbar.btn_terminer->set_label(_label_toggle_running());
    _start_timer();
    drawing_area->queue_draw();
    _label_for_assistive_technology();
    _hold_still_if_motion_reduced();
}

void VacillonApp::_label_for_assistive_technology()
{
    if (toolbar.btn_logo)
        set_accessible_label(*toolbar.btn_logo, _("Site web d'Ormane"));
    // Named, so that a screen reader does not read out the languages of the
    // open menu in its place.
    set_accessible_label(*toolbar.btn_langue, _("Langue"));
    const std::string opening = opening_line(display.original_text, ACCESSIBLE_OPENING_LENGTH);
    set_accessible_label(*drawing_area, std::vformat(std::string(_("Texte perturbé : {}")),
                                                     std::make_format_args(opening)));
}

}  // namespace vacillon
