// SPDX-License-Identifier: GPL-3.0-or-later
// Zooming the drawing: the 100% picture scaled as a whole, so that the
// wrapping, the slots and the line height keep their proportions.

#include <cmath>

#include "app/vacillon_app.hpp"
#include "render/drawing.hpp"

namespace vacillon {

void VacillonApp::_set_zoom(int percent)
{
    if (percent == zoom_percent)
        return;
    // The point at the top left of the view, in 100% units, stays there.
    const auto h = scrolled_top->get_hadjustment();
    const auto v = scrolled_top->get_vadjustment();
    const double left = h->get_value() / _zoom_scale();
    const double top = v->get_value() / _zoom_scale();
    zoom_percent = percent;
    _size_drawing();
    h->set_value(left * _zoom_scale());
    v->set_value(top * _zoom_scale());
    original.size(_zoom_scale());
    if (workshop && workshop->panel.is_open())
        workshop->panel.rescale();
}

void VacillonApp::_size_drawing()
{
    const DrawingSize size = drawing_size(display.max_len, display.lines.size(), TEXT_METRICS);
    drawing_area->set_content_size(std::floor(size.width * _zoom_scale()),
                                   std::floor(size.height * _zoom_scale()));
}

void VacillonApp::_install_zoom_gestures()
{
    // Ctrl and the wheel zoom; the wheel alone still scrolls. Caught before
    // the scroller sees it, so that a zoom does not scroll as well.
    auto wheel = Gtk::EventControllerScroll::create();
    wheel->set_flags(Gtk::EventControllerScroll::Flags::VERTICAL |
                     Gtk::EventControllerScroll::Flags::DISCRETE);
    wheel->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    wheel->signal_scroll().connect(
        [this, controller = wheel.get()](double, double dy) {
            if ((controller->get_current_event_state() & Gdk::ModifierType::CONTROL_MASK) !=
                    Gdk::ModifierType::CONTROL_MASK ||
                !_unlocked())
                return false;
            if (dy != 0.0)
                _set_zoom(zoom_step(zoom_percent, dy < 0.0 ? 1 : -1));
            return true;
        },
        false);
    scrolled_top->add_controller(wheel);

    // A pinch scales the zoom it started from, landing on the nearest step.
    auto pinch = Gtk::GestureZoom::create();
    auto start = std::make_shared<int>(ZOOM_NORMAL);
    pinch->signal_begin().connect([this, start](Gdk::EventSequence*) { *start = zoom_percent; });
    pinch->signal_scale_changed().connect([this, start](double scale) {
        if (_unlocked())
            _set_zoom(nearest_zoom_step(*start * scale));
    });
    scrolled_top->add_controller(pinch);
}

}  // namespace vacillon
