// SPDX-License-Identifier: GPL-3.0-or-later
// A timed reading for a group: half of the text read disturbed and half at
// rest, each against the clock, with how much longer the disturbed half
// took, in rounds that swap the halves so that knowing the text favours
// neither.

#include "app/vacillon_app.hpp"
#include "languages/translation.hpp"
#include "text/timed_reading.hpp"

namespace vacillon {

namespace {

using TimedReading = TimedReadingBar::TimedReading;

}  // namespace

void VacillonApp::on_timed_reading()
{
    // The decoding workshop holds the drawing until it ends.
    if (timed_reading.reading() || (workshop && workshop->panel.is_open()))
        return;
    std::optional<TextHalves> halves = cut_in_halves(display.original_text);
    if (!halves) {
        _show_alert(_("Ce texte est trop court pour une lecture chronométrée."), "");
        return;
    }
    _stop_timer();
    TimedReading reading{.shown = std::move(display), .halves = std::move(*halves)};
    reading.motion_paused = label_motion_paused->get_visible();
    original.scroller()->set_visible(false);
    label_motion_paused->set_visible(false);
    toolbar.btn_terminer->set_sensitive(false);
    timed_reading.begin(std::move(reading));
    _start_reading_round();
}

void VacillonApp::_start_reading_round()
{
    TimedReading& reading = timed_reading.under_way();
    reading.step = TimedReading::Step::DISTURBED;
    reading.started.reset();
    _set_text_grid(reading.swapped ? reading.halves.second : reading.halves.first);
    if (_motion_reduced())
        display.tick_state.disturb_cells(_tick_params(), random);
    else
        _start_timer();
    drawing_area->queue_draw();
    _label_for_assistive_technology();
    timed_reading.show_step();
}

void VacillonApp::on_reading_done()
{
    TimedReading& reading = timed_reading.under_way();
    // A press before the half was ever drawn took no reading time.
    const std::int64_t now = monotonic_clock();
    const std::int64_t time = reading.started ? now - *reading.started : 0;
    if (reading.step == TimedReading::Step::DISTURBED) {
        reading.disturbed_time = time;
        reading.step = TimedReading::Step::PLAIN;
        reading.started.reset();
        _stop_timer();
        _set_text_grid(reading.swapped ? reading.halves.first : reading.halves.second);
        timed_reading.relabel();
        drawing_area->queue_draw();
        _label_for_assistive_technology();
        return;
    }
    reading.plain_time = time;
    timed_reading.show_result();
}

void VacillonApp::_end_timed_reading()
{
    TimedReading reading = timed_reading.end();
    _stop_timer();
    display = std::move(reading.shown);
    label_motion_paused->set_visible(reading.motion_paused);
    _size_drawing();
    toolbar.btn_terminer->set_sensitive(true);
    if (display.finished) {
        original.fill(display.original_text);
        original.scroller()->set_visible(true);
    } else {
        _start_timer();
    }
    toolbar.btn_terminer->set_label(_label_toggle_running());
    drawing_area->queue_draw();
    _label_for_assistive_technology();
}

}  // namespace vacillon
