// SPDX-License-Identifier: GPL-3.0-or-later
// The presenter's switches, one for each disturbance of the tick: window
// actions with a state, shown as check items in the drawing area's menu;
// and why confused words' switch is locked where no dictionary is at hand.
// The settings file has no room for them: every window starts with the
// tick's defaults.

#include "app/vacillon_app.hpp"
#include "languages/spelling_dictionaries.hpp"
#include "languages/translation.hpp"

namespace vacillon {

namespace {

constexpr const char* CONFUSED_WORDS_LABEL = N_("Mots confondus");

struct EffectSwitch {
    const char* label;
    const char* action;  // a window action
    bool EffectSwitches::* field;
};

constexpr EffectSwitch EFFECT_SWITCHES[] = {
    {N_("Lettres en miroir"), "effect-mirror", &EffectSwitches::mirror_h},
    {N_("Lettres à l'envers"), "effect-upside-down", &EffectSwitches::mirror_v},
    {N_("Écarts entre les lettres"), "effect-spacing", &EffectSwitches::spacing},
    {N_("Espaces qui disparaissent"), "effect-hidden-spaces", &EffectSwitches::hidden_spaces},
    {N_("Lettres qui changent de place"), "effect-swapped-letters",
     &EffectSwitches::swapped_letters},
    {N_("Lettres qui sautent de ligne"), "effect-jumping-letters",
     &EffectSwitches::jumping_letters},
    {N_("Lettres effacées en partie"), "effect-erased-letters", &EffectSwitches::erased_letters},
    {N_("Quelques mots seulement"), "effect-some-words", &EffectSwitches::some_words_only},
    {CONFUSED_WORDS_LABEL, "effect-confused-words", &EffectSwitches::confused_words},
};

constexpr const char* NO_DICTIONARY = N_("Aucun dictionnaire de cette langue n'est installé.");

}  // namespace

void VacillonApp::_install_effect_switches()
{
    for (const EffectSwitch& each : EFFECT_SWITCHES) {
        auto action = window->add_action_bool(each.action, switches.effects.*each.field);
        // The window holds the action, which must not hold itself.
        Gio::SimpleAction* held = action.get();
        action->signal_activate().connect(
            [this, held, field = each.field](const Glib::VariantBase&) {
                switches.effects.*field = !(switches.effects.*field);
                held->change_state(switches.effects.*field);
                if (switches.effects.confused_words)
                    dictionaries.open();
            });
        _lock_until_accepted(action);
        if (each.field == &EffectSwitches::confused_words)
            dictionaries.set_switch(action);
    }
}

void VacillonApp::_update_confused_words_switch()
{
    dictionaries.follow_language(interface_language(config), _unlocked(),
                                 switches.effects.confused_words);
}

void VacillonApp::_explain_confused_words(Gtk::Widget& menu) const
{
    if (dictionaries.usable() || !_unlocked())
        return;
    for (Gtk::Widget* child = menu.get_first_child(); child; child = child->get_next_sibling()) {
        // The entries are not actionables of their own: known by their text.
        GObject* object = G_OBJECT(child->gobj());
        if (GTK_IS_ACTIONABLE(object) &&
            g_object_class_find_property(G_OBJECT_GET_CLASS(object), "text")) {
            gchar* text = nullptr;
            g_object_get(object, "text", &text, nullptr);
            if (text && _(CONFUSED_WORDS_LABEL) == text) {
                // Shown under the pointer, and said by a screen reader.
                const std::string why = _(NO_DICTIONARY);
                child->set_tooltip_text(why);
                gtk_accessible_update_property(
                    GTK_ACCESSIBLE(object), GTK_ACCESSIBLE_PROPERTY_DESCRIPTION, why.c_str(), -1);
            }
            g_free(text);
        }
        _explain_confused_words(*child);
    }
}

Glib::RefPtr<Gio::Menu> VacillonApp::_effects_menu() const
{
    auto menu = Gio::Menu::create();
    for (const EffectSwitch& each : EFFECT_SWITCHES)
        menu->append(_(each.label), std::string("win.") + each.action);
    return menu;
}

}  // namespace vacillon
