// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/vacillon_app.hpp"

#include "distortion/tick.hpp"
#include "languages/translation.hpp"

namespace vacillon {

void VacillonApp::on_check_toggled()
{
    switches.grow_enabled = toolbar.check_grow->get_active();
}

void VacillonApp::on_freq_changed()
{
    switches.mirror_probability = toolbar.freq_slider->get_value() / 100.0 * 0.5;
}

std::string VacillonApp::_label_toggle_running() const
{
    return display.finished ? _("Démarrer") : _("Terminer");
}

void VacillonApp::on_toggle_running_clicked()
{
    // Whoever presses the button has seen why the text stood still.
    label_motion_paused->set_visible(false);
    if (!display.finished) {
        _stop_timer();
        display.finished = true;
        original.fill(display.original_text);
        original.scroller()->set_visible(true);
    } else {
        display.finished = false;
        original.scroller()->set_visible(false);
        _start_timer();
    }
    toolbar.btn_terminer->set_label(_label_toggle_running());
}

bool VacillonApp::_motion_reduced() const
{
    // Read afresh for each text, so that a change of the setting applies
    // from the next one.
    return !window->get_settings()->property_gtk_enable_animations().get_value();
}

void VacillonApp::_hold_still_if_motion_reduced()
{
    if (!_motion_reduced())
        return;
    display.tick_state.disturb_cells(_tick_params(), random);
    on_toggle_running_clicked();
    label_motion_paused->set_visible(true);
}

bool VacillonApp::on_tick()
{
    if (display.finished || display.lines.empty()) {
        // Returning false removes the source; forget it.
        timer_id = sigc::connection();
        return false;
    }
    display.tick_state.disturb_cells(_tick_params(), random);
    drawing_area->queue_draw();
    return true;
}

void VacillonApp::_start_timer()
{
    timer_id.disconnect();
    timer_id = Glib::signal_timeout().connect(sigc::mem_fun(*this, &VacillonApp::on_tick), TICK_MS);
}

void VacillonApp::_stop_timer()
{
    timer_id.disconnect();
}

void VacillonApp::on_window_removed()
{
    _stop_timer();
    recording.finish_unattended();
    recording.end();
}

}  // namespace vacillon
