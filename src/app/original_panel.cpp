// SPDX-License-Identifier: GPL-3.0-or-later
// The original-text panel: the undisturbed text below the drawing while the
// animation is frozen.
//
// A label lays its whole text out at once, and again at every change of
// width: past a few thousand code points the window would freeze for
// seconds. A text view lays its text out line by line, the lines in view
// first, so it takes the label's place for a long text.

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/original_panel.hpp"
#include "app/shown_text_view.hpp"
#include "render/drawing.hpp"
#include "text/utf8.hpp"
#include "text/wrapping.hpp"

namespace vacillon {

namespace {

constexpr const char* FONT_TAG = "original";
constexpr const char* WRAP_TAG = "wrap";

// Neither a label nor a text buffer holds U+0000: a label would end the text
// there and a buffer would refuse it whole. Each one shows as U+FFFD.
char32_t shown(char32_t c)
{
    return c == U'\0' ? U'\uFFFD' : c;
}

// Names `widget` for a screen reader by the panel's caption.
void label_by_caption(Gtk::Widget& widget, Gtk::Label& caption)
{
    gtk_accessible_update_relation(GTK_ACCESSIBLE(widget.gobj()),
                                   GTK_ACCESSIBLE_RELATION_LABELLED_BY, caption.gobj(), nullptr,
                                   -1);
}

std::string label_text(const std::u32string& text)
{
    std::u32string copy = text;
    std::transform(copy.begin(), copy.end(), copy.begin(), shown);
    return to_utf8(copy);
}

// How much of the text the view takes in one step of its filling, in code
// points: a few milliseconds' work.
constexpr std::size_t FILL_STEP = 50'000;

// A text view lays a paragraph out whole, however long: one of a million
// code points would hold the window for seconds and come out blank. So the
// view gets a line feed at each of the grid's wrap points, a line it can lay
// out alone when it comes into view. Those line feeds are hidden, which
// keeps them out of the view's picture, and out of what is copied, dragged
// or read aloud from it: the text as it is.
//
// Even so, a buffer takes in a long text for longer than a frame lasts, so
// it is filled a step at a time, the beginning first.
class ViewFill {
public:
    // Its own copy of the text: the window's may change under a fill, for
    // the halves of a timed reading, and come back once it ends.
    explicit ViewFill(std::u32string shown_text)
        : text(std::move(shown_text)), points(wrap_points(text))
    {
    }

    // Appends the next lines, some FILL_STEP code points; false once the
    // whole text is in.
    bool append_step(Gtk::TextBuffer& buffer)
    {
        const std::size_t goal = std::min(text.size(), start + FILL_STEP);
        std::u32string lines;
        std::vector<std::size_t> feeds;  // where the added line feeds are in `lines`
        while (start < goal) {
            const bool wraps = next_point < points.size();
            const std::size_t end = wraps ? points[next_point] : text.size();
            std::transform(text.begin() + start, text.begin() + end, std::back_inserter(lines),
                           shown);
            start = end;
            if (wraps) {
                feeds.push_back(lines.size());
                lines += U'\n';
                ++next_point;
            }
        }
        const int base = buffer.get_char_count();
        const std::string utf8 = to_utf8(lines);
        buffer.insert_with_tag(buffer.end(), utf8.data(), utf8.data() + utf8.size(), FONT_TAG);
        const auto wrap = buffer.get_tag_table()->lookup(WRAP_TAG);
        for (std::size_t feed : feeds) {
            auto at = buffer.get_iter_at_offset(base + static_cast<int>(feed));
            auto after = at;
            after.forward_char();
            buffer.apply_tag(wrap, at, after);
        }
        return start < text.size();
    }

private:
    const std::u32string text;
    const std::vector<std::size_t> points;
    std::size_t next_point = 0;  // the first wrap point not yet in the buffer
    std::size_t start = 0;       // the text before it is in
};

}  // namespace

void OriginalPanel::build(void (*decorate_view)(Gtk::Widget&))
{
    title_original = Gtk::make_managed<Gtk::Label>();
    title_original->set_halign(Gtk::Align::START);
    decorate_view_ = decorate_view;
    scrolled_bottom = Gtk::make_managed<Gtk::ScrolledWindow>();
    scrolled_bottom->set_size_request(-1, 200);

    label_original = Gtk::make_managed<Gtk::Label>("");
    label_original->set_wrap(true);
    label_original->set_xalign(0.0);
    label_original->set_valign(Gtk::Align::START);
    // Selectable, so that the keyboard reaches the text and can copy it.
    label_original->set_selectable(true);
    viewport_original = std::make_unique<Gtk::Viewport>(Glib::RefPtr<Gtk::Adjustment>(),
                                                        Glib::RefPtr<Gtk::Adjustment>());
    viewport_original->set_child(*label_original);

    // A screen reader names the panel by the caption above it.
    label_by_caption(*scrolled_bottom, *title_original);

    scrolled_bottom->set_child(*viewport_original);
    scrolled_bottom->set_visible(false);
}

Gtk::TextView& OriginalPanel::view_made()
{
    if (view_original)
        return *view_original;
    view_original = make_shown_text_view();
    view_original->set_editable(false);
    view_original->set_cursor_visible(false);
    // Its lines are the grid's, cut at the line feeds the fill hides: the
    // view must not wrap them again where they are wider than the panel.
    view_original->set_wrap_mode(Gtk::WrapMode::NONE);
    view_original->get_buffer()->create_tag(FONT_TAG)->property_family() = FONT_FAMILY;
    view_original->get_buffer()->create_tag(WRAP_TAG)->property_invisible() = true;
    if (decorate_view_)
        decorate_view_(*view_original);
    label_by_caption(*view_original, *title_original);
    size(scale_);
    return *view_original;
}

void OriginalPanel::size(double scale)
{
    scale_ = scale;
    const int size = static_cast<int>(FONT_SIZE_BASE * scale * PANGO_SCALE);
    Pango::AttrList attributes;
    auto size_attribute = Pango::Attribute::create_attr_size(size);
    attributes.insert(size_attribute);
    auto family = Pango::Attribute::create_attr_family(FONT_FAMILY);
    attributes.insert(family);
    label_original->set_attributes(attributes);
    if (view_original)
        view_original->get_buffer()->get_tag_table()->lookup(FONT_TAG)->property_size() = size;
}

void OriginalPanel::fill(const std::u32string& text)
{
    if (text.size() <= LABEL_TEXT_MAX) {
        label_original->set_text(label_text(text));
        if (scrolled_bottom->get_child() != viewport_original.get())
            scrolled_bottom->set_child(*viewport_original);
        return;
    }
    Gtk::TextView& view = view_made();
    if (scrolled_bottom->get_child() != &view)
        scrolled_bottom->set_child(view);
    // load_text empties the view with each new text, and a timed reading
    // gives back the text it changed: a view that holds text, or is being
    // filled from its own copy, holds this one.
    if (original_fill.connected() || view.get_buffer()->get_char_count() > 0)
        return;
    auto fill = std::make_shared<ViewFill>(text);
    // Idle, so that each frame goes first.
    original_fill = Glib::signal_idle().connect(
        [this, fill] { return fill->append_step(*view_original->get_buffer()); });
}

void OriginalPanel::empty()
{
    original_fill.disconnect();
    label_original->set_text("");
    if (view_original)
        view_original->get_buffer()->set_text("");
}

}  // namespace vacillon
