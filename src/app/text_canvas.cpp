// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/text_canvas.hpp"

#include <algorithm>
#include <cmath>

#include <gtkmm/popover.h>
#include <gtkmm/snapshot.h>

namespace vacillon {

namespace {

// The steps a viewport gives its adjustments, kept so that the keys and the
// wheel scroll as far as they did.
constexpr double STEP_SHARE = 0.1;
constexpr double PAGE_SHARE = 0.9;

void configure(Gtk::Adjustment& adjustment, double content, double page)
{
    const double upper = std::max(content, page);
    adjustment.configure(std::clamp(adjustment.get_value(), 0.0, upper - page), 0.0, upper,
                         page * STEP_SHARE, page * PAGE_SHARE, page);
}

// The offset the content is painted at: whole units, as a viewport places
// its child, so that glyphs fall on the same pixels at any scroll value.
double offset(const Glib::RefPtr<const Gtk::Adjustment>& adjustment)
{
    return adjustment ? std::floor(adjustment->get_value()) : 0.0;
}

}  // namespace

TextCanvas::TextCanvas() : Glib::ObjectBase("VacillonTextCanvas")
{
    property_hadjustment().signal_changed().connect(
        [this] { on_adjustment_set(Gtk::Orientation::HORIZONTAL); });
    property_vadjustment().signal_changed().connect(
        [this] { on_adjustment_set(Gtk::Orientation::VERTICAL); });
    set_overflow(Gtk::Overflow::HIDDEN);
    // It shows a picture of the text; its label says which.
    property_accessible_role() = Gtk::Accessible::Role::IMG;
}

void TextCanvas::set_draw_func(DrawSlot slot)
{
    draw = std::move(slot);
    queue_draw();
}

void TextCanvas::set_content_size(double width, double height)
{
    content_width = width;
    content_height = height;
    configure_adjustments();
    queue_draw();
}

VisibleRect TextCanvas::visible_rect() const
{
    return {offset(get_hadjustment()), offset(get_vadjustment()), static_cast<double>(get_width()),
            static_cast<double>(get_height())};
}

void TextCanvas::on_adjustment_set(Gtk::Orientation orientation)
{
    const bool horizontal = orientation == Gtk::Orientation::HORIZONTAL;
    sigc::connection& scroll = horizontal ? hscroll : vscroll;
    scroll.disconnect();
    if (auto adjustment = horizontal ? get_hadjustment() : get_vadjustment())
        // Only what is visible is painted, so a scroll needs a fresh picture.
        scroll = adjustment->signal_value_changed().connect([this] { queue_draw(); });
    configure_adjustments();
}

void TextCanvas::configure_adjustments()
{
    if (auto h = get_hadjustment())
        configure(*h, content_width, get_width());
    if (auto v = get_vadjustment())
        configure(*v, content_height, get_height());
}

void TextCanvas::measure_vfunc(Gtk::Orientation, int, int& minimum, int& natural,
                               int& minimum_baseline, int& natural_baseline) const
{
    // Any size will do: the scrollers show the rest.
    minimum = 0;
    natural = 0;
    minimum_baseline = -1;
    natural_baseline = -1;
}

void TextCanvas::size_allocate_vfunc(int, int, int)
{
    configure_adjustments();
    // A popover follows its parent only when the parent presents it.
    for (Gtk::Widget* child = get_first_child(); child; child = child->get_next_sibling())
        if (auto* popover = dynamic_cast<Gtk::Popover*>(child))
            popover->present();
}

void TextCanvas::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot)
{
    const VisibleRect visible = visible_rect();
    if (!draw || visible.width <= 0 || visible.height <= 0)
        return;
    auto cr = snapshot->append_cairo(
        Gdk::Graphene::Rect(0.0f, 0.0f, float(visible.width), float(visible.height)));
    cr->translate(-visible.x, -visible.y);
    draw(cr, visible);
}

}  // namespace vacillon
