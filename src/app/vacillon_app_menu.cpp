// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing area's own menu: what a presenter reaches for, with the
// shortcuts that do the same shown beside each entry.

#include <span>

#include "app/vacillon_app.hpp"
#include "languages/translation.hpp"

namespace vacillon {

namespace {

// The submenus, each an entry without an action of its own.
enum class Submenu { none, effects, sample_texts };

struct MenuEntry {
    const char* label;
    const char* action;
    // A shortcut of the entry's widget alone, which the application's
    // accelerators do not show.
    const char* own_accel = nullptr;
    Submenu submenu = Submenu::none;
};

// Copying the picture: the drawing area's own Ctrl+C.
constexpr const char* COPY_PICTURE_KEYS = "<Control>c";

// The menu's sections, in order, each shown apart from the next.
// What enters the window and what leaves it.
constexpr MenuEntry TEXT_AND_PICTURE[] = {
    {N_("Coller le texte"), "win.paste"},
    {N_("Textes d'exemple"), nullptr, nullptr, Submenu::sample_texts},
    {N_("Enregistrer l'image…"), "win.save-picture"},
    {N_("Enregistrer l'animation…"), "win.save-animation"},
    {N_("Copier l'image"), "win.copy-picture", COPY_PICTURE_KEYS},
    {N_("Imprimer…"), "win.print"},
};
// How the drawing is shown.
constexpr MenuEntry VIEW[] = {
    {N_("Zoom avant"), "win.zoom-in"},
    {N_("Zoom arrière"), "win.zoom-out"},
    {N_("Taille normale"), "win.zoom-normal"},
    {N_("Plein écran"), "win.fullscreen"},
};
// What the text goes through: the submenu of the disturbances' switches.
constexpr MenuEntry EFFECTS[] = {
    {N_("Effets"), nullptr, nullptr, Submenu::effects},
};
// What the program is and what it shows, for a presenter and a group.
constexpr MenuEntry ABOUT[] = {
    {N_("À propos de la dyslexie"), "win.about-dyslexia"},
    {N_("Lecture chronométrée…"), "win.timed-reading"},
    {N_("Atelier de décodage…"), "win.decoding-workshop"},
    {N_("À propos de Vacillon"), "win.about"},
};
constexpr std::span<const MenuEntry> CONTEXT_MENU[] = {TEXT_AND_PICTURE, VIEW, EFFECTS, ABOUT};

}  // namespace

void VacillonApp::_install_context_menu()
{
    context_menu = Gtk::make_managed<Gtk::PopoverMenu>();
    context_menu->set_parent(*drawing_area);
    context_menu->set_has_arrow(false);
    context_menu->set_halign(Gtk::Align::START);

    auto right_click = Gtk::GestureClick::create();
    right_click->set_button(GDK_BUTTON_SECONDARY);
    right_click->signal_pressed().connect(
        [this](int, double x, double y) { _show_context_menu(x, y); });
    drawing_area->add_controller(right_click);

    auto long_press = Gtk::GestureLongPress::create();
    long_press->set_touch_only(true);
    long_press->signal_pressed().connect([this](double x, double y) { _show_context_menu(x, y); });
    drawing_area->add_controller(long_press);

    // The menu key, or Shift+F10, opens it in the middle of the view once
    // the keyboard has reached the drawing area; F10 does from anywhere
    // (see set_up_application).
    drawing_area->set_focusable(true);
    // A click gives it the keyboard, wherever the keyboard was: Ctrl+C
    // then copies its picture, not a selection elsewhere.
    auto take_keyboard = Gtk::GestureClick::create();
    take_keyboard->signal_pressed().connect(
        [this](int, double, double) { drawing_area->grab_focus(); });
    drawing_area->add_controller(take_keyboard);
    auto keys = Gtk::ShortcutController::create();
    keys->add_shortcut(Gtk::Shortcut::create(
        Gtk::ShortcutTrigger::parse_string("Menu|<Shift>F10"),
        Gtk::CallbackAction::create([this](Gtk::Widget&, const Glib::VariantBase&) {
            _show_context_menu_in_view();
            return true;
        })));
    keys->add_shortcut(Gtk::Shortcut::create(Gtk::ShortcutTrigger::parse_string(COPY_PICTURE_KEYS),
                                             Gtk::NamedAction::create("win.copy-picture")));
    drawing_area->add_controller(keys);
}

void VacillonApp::_show_context_menu_in_view()
{
    _show_context_menu(drawing_area->get_width() / 2.0, drawing_area->get_height() / 2.0);
}

void VacillonApp::_show_context_menu(double x, double y)
{
    // Locked with the rest until the disclaimer is accepted, and not shown
    // over a drawing the workshop has taken the place of.
    if (!_unlocked() || !drawing_area->is_drawable())
        return;
    // Built at each opening, so that it speaks the language in force.
    auto menu = Gio::Menu::create();
    for (const std::span<const MenuEntry> entries : CONTEXT_MENU) {
        auto section = Gio::Menu::create();
        for (const MenuEntry& entry : entries) {
            if (entry.submenu != Submenu::none) {
                section->append_submenu(_(entry.label), entry.submenu == Submenu::effects
                                                            ? _effects_menu()
                                                            : _sample_texts_menu());
                continue;
            }
            auto item = Gio::MenuItem::create(_(entry.label), entry.action);
            if (entry.own_accel)
                item->set_attribute_value("accel",
                                          Glib::Variant<Glib::ustring>::create(entry.own_accel));
            section->append_item(item);
        }
        menu->append_section(section);
    }
    context_menu->set_menu_model(menu);
    _name_menu_entries(*context_menu);
    _explain_confused_words(*context_menu);
    context_menu->set_pointing_to(Gdk::Rectangle(static_cast<int>(x), static_cast<int>(y), 1, 1));
    context_menu->popup();
}

namespace {

// Names a menu entry by the text it shows. The toolkit says that an entry
// is labelled by the label inside it that shows its text, and gives that
// label a role that hides it from assistive technology: a screen reader
// gets the entry without a name. It says so again at each change of the
// entry (its shortcut, its state, its text), so the entry drops that
// relation after each change, and is named by its own property.
void name_by_text(GObject* entry, GParamSpec* = nullptr, gpointer = nullptr)
{
    gchar* text = nullptr;
    g_object_get(entry, "text", &text, nullptr);
    gtk_accessible_reset_relation(GTK_ACCESSIBLE(entry), GTK_ACCESSIBLE_RELATION_LABELLED_BY);
    gtk_accessible_update_property(GTK_ACCESSIBLE(entry), GTK_ACCESSIBLE_PROPERTY_LABEL, text, -1);
    g_free(text);
}

}  // namespace

void VacillonApp::_name_menu_entries(Gtk::Widget& menu)
{
    for (Gtk::Widget* child = menu.get_first_child(); child; child = child->get_next_sibling()) {
        GObject* object = G_OBJECT(child->gobj());
        if (GTK_IS_ACTIONABLE(object) &&
            g_object_class_find_property(G_OBJECT_GET_CLASS(object), "text")) {
            name_by_text(object);
            if (!g_signal_handler_find(object, G_SIGNAL_MATCH_FUNC, 0, 0, nullptr,
                                       reinterpret_cast<gpointer>(&name_by_text), nullptr))
                g_signal_connect_after(object, "notify", G_CALLBACK(&name_by_text), nullptr);
        }
        _name_menu_entries(*child);
    }
}

}  // namespace vacillon
