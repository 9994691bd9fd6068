// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The original-text panel: the undisturbed text below the drawing while the
// animation is frozen, in a label, or for a long text in a read-only text
// view filled a step at a time while the loop is idle.

#include <memory>
#include <string>

#include <gtkmm.h>

#include "app/shown_text_view.hpp"

namespace vacillon {

// The longest text, in code points, that the original-text panel shows in
// its label; a longer one goes to a text view.
inline constexpr std::size_t LABEL_TEXT_MAX = 10'000;

class OriginalPanel {
public:
    ~OriginalPanel() { original_fill.disconnect(); }

    // Builds the panel's caption, its scroller, hidden, and its label, which
    // the window holds; a screen reader names them by the caption. The text
    // view is made only for a long text, a window may show none:
    // `decorate_view` then dresses it as the window's other widgets are.
    void build(void (*decorate_view)(Gtk::Widget&));
    Gtk::Label* title() const { return title_original; }
    Gtk::ScrolledWindow* scroller() const { return scrolled_bottom; }
    Gtk::Label* label() const { return label_original; }
    // The two children take turns in the scroller; the view is none until
    // the first long text.
    Gtk::Viewport* viewport() const { return viewport_original.get(); }
    Gtk::TextView* view() const { return view_original.get(); }

    // The size follows the drawing's zoom.
    void size(double scale);
    // Shows `text`, which the panel copies where it fills the view.
    void fill(const std::u32string& text);
    void empty();
    // Whether the view is being filled.
    bool filling() const { return original_fill.connected(); }

    // The view, made first if no long text has needed it yet.
    Gtk::TextView& view_made();

private:
    Gtk::Label* title_original = nullptr;
    void (*decorate_view_)(Gtk::Widget&) = nullptr;
    double scale_ = 1.0;  // the zoom the view takes when it is made
    Gtk::ScrolledWindow* scrolled_bottom = nullptr;
    Gtk::Label* label_original = nullptr;
    // The panel owns its two children, which take turns in it; declared
    // before the window, it outlives it.
    std::unique_ptr<Gtk::Viewport> viewport_original;
    ShownTextView view_original;
    sigc::connection original_fill;  // pending while the view is being filled
};

}  // namespace vacillon
