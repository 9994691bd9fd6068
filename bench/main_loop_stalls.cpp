// SPDX-License-Identifier: GPL-3.0-or-later
// How long a real main window keeps its main loop from running while it
// loads, animates, freezes, resumes, zooms and saves a picture and an
// animation of a text (animated and frozen),
// and what a tick and the draw after it cost. Runs under a display (Xvfb
// will do):
//
//   main-loop-stalls [--one-paragraph] [CODE_POINTS | largest | default]
//
// The text is a French paragraph repeated up to CODE_POINTS code points
// ("largest": the most that the readers accept), with a line feed after
// each paragraph, or none with --one-paragraph; "default" (the default) is
// the built-in sentence. A probe scheduled every
// millisecond at high priority records the longest gap between its runs:
// that is the longest time nothing else could run.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtkmm.h>

#include "app/vacillon_app.hpp"
#include "app/zoom.hpp"
#include "distortion/tick.hpp"
#include "documents/reading_limits.hpp"
#include "support/sample_text.hpp"
#include "support/window_harness.hpp"

namespace vacillon {
namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;
using support::count_cells;
using support::run_for;
using support::run_until;

double since(Clock::time_point start)
{
    return Milliseconds(Clock::now() - start).count();
}

// Records the longest gap between two runs of a 1 ms high-priority timeout.
class GapProbe {
public:
    GapProbe()
    {
        probe = Glib::signal_timeout().connect(
            [this] {
                const auto now = Clock::now();
                longest = std::max(longest, Milliseconds(now - last).count());
                last = now;
                return true;
            },
            1, Glib::PRIORITY_HIGH);
    }
    ~GapProbe() { probe.disconnect(); }
    GapProbe(const GapProbe&) = delete;
    GapProbe& operator=(const GapProbe&) = delete;

    void restart()
    {
        last = Clock::now();
        longest = 0.0;
    }
    // The longest gap since the restart, including the one still open.
    double longest_gap() const { return std::max(longest, since(last)); }

private:
    sigc::connection probe;
    Clock::time_point last = Clock::now();
    double longest = 0.0;
};

struct Stats {
    std::vector<double> samples;

    double median() const
    {
        if (samples.empty())
            return 0.0;
        std::vector<double> sorted = samples;
        std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
        return sorted[sorted.size() / 2];
    }
    double max() const
    {
        return samples.empty() ? 0.0 : *std::max_element(samples.begin(), samples.end());
    }
};

void report_block(const char* phase, double longest)
{
    std::printf("  %-34s longest block %9.1f ms\n", phase, longest);
}

void report_stats(const char* what, const Stats& stats)
{
    std::printf("  %-34s median %9.2f ms   max %9.2f ms   (%zu)\n", what, stats.median(),
                stats.max(), stats.samples.size());
}

long peak_rss_mib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// The tick timer replaced by one that times each tick and the draw after it.
class TickTimer {
public:
    explicit TickTimer(const support::ControllerProbe& controller) : app(controller)
    {
        app.stop_timer();
        app.drawing_area->set_draw_func(
            [this](const Cairo::RefPtr<Cairo::Context>& cr, const VisibleRect& visible) {
                const auto start = Clock::now();
                app.on_draw(cr, visible);
                const double draw = since(start);
                if (tick_pending) {
                    draws.samples.push_back(draw);
                    ticks_and_draws.samples.push_back(last_tick + draw);
                    tick_pending = false;
                } else {
                    other_draws.samples.push_back(draw);
                }
            });
        timer = Glib::signal_timeout().connect(
            [this] {
                const auto start = Clock::now();
                const bool keep = app.on_tick();
                last_tick = since(start);
                ticks.samples.push_back(last_tick);
                tick_pending = true;
                return keep;
            },
            TICK_MS);
    }
    ~TickTimer()
    {
        timer.disconnect();
        app.drawing_area->set_draw_func(
            [probe = app](const Cairo::RefPtr<Cairo::Context>& cr, const VisibleRect& visible) {
                probe.on_draw(cr, visible);
            });
    }
    TickTimer(const TickTimer&) = delete;
    TickTimer& operator=(const TickTimer&) = delete;

    // Every tick; the draws that followed one, alone and with it; the rest.
    Stats ticks, draws, ticks_and_draws, other_draws;

private:
    support::ControllerProbe app;
    sigc::connection timer;
    double last_tick = 0.0;
    bool tick_pending = false;
};

// A GIF of the view recorded, from the copies to the file written.
void record_animation(const support::ControllerProbe& app, GapProbe& probe, const char* phase)
{
    probe.restart();
    const std::string gif = Glib::build_filename(Glib::get_tmp_dir(), "main-loop-stalls.gif");
    const auto started = Clock::now();
    app.record_animation(gif, app.animation_recorder());
    run_until([&] { return !app.recording.progress_window(); }, std::chrono::seconds(120));
    const double recorded = since(started);
    report_block(phase, probe.longest_gap());
    std::printf("  %-34s %9.1f ms\n", "the animation's 31 frames in all", recorded);
    std::remove(gif.c_str());
}

// One zoom step in, back, one step out and back, a second at each.
void zoom_in_and_out(const support::ControllerProbe& app, GapProbe& probe, const char* phase)
{
    probe.restart();
    for (const int step : {1, -1}) {
        app.set_zoom(zoom_step(ZOOM_NORMAL, step));
        run_for(std::chrono::milliseconds(500));
        app.set_zoom(ZOOM_NORMAL);
        run_for(std::chrono::milliseconds(500));
    }
    report_block(phase, probe.longest_gap());
}

int measure(const std::u32string& text)
{
    Config config;
    const support::DrivenWindow window = support::open_accepted_window(config);
    const support::ControllerProbe app(*window);
    run_for(std::chrono::milliseconds(500));
    GapProbe probe;

    // Handed over as the file dialog hands over the text it read.
    std::u32string document = text;
    probe.restart();
    const auto load_start = Clock::now();
    app.load_text(std::move(document));
    const double load = since(load_start);
    run_for(std::chrono::seconds(1));
    std::printf("text: %zu code points, %zu lines, %zu cells, drawing area %.0f x %.0f\n",
                text.size(), app.display.lines.size(), count_cells(app.display.lines),
                app.drawing_area->get_content_width(), app.drawing_area->get_content_height());
    std::printf("  %-34s %9.1f ms\n", "load_text", load);
    report_block("loading, then 1 s", probe.longest_gap());

    app.check_grow->set_active(true);
    // The slider's start value, then its highest, then that again with
    // only some words struck and some of those confused, whose dictionary
    // lookups happen on the ticks.
    struct Run {
        double slider;
        bool some_words_confused;
    };
    for (const Run run : {Run{5.0, false}, Run{100.0, false}, Run{100.0, true}}) {
        if (run.some_words_confused)
            for (const char* action : {"effect-some-words", "effect-confused-words"})
                app.window->lookup_action(action)->activate();
        app.freq_slider->set_value(run.slider);
        std::printf(" at %.0f with growth%s:\n", run.slider,
                    run.some_words_confused ? ", some words only, confused" : "");
        TickTimer timer(app);
        probe.restart();
        run_for(std::chrono::seconds(3));
        report_block("animating 3 s", probe.longest_gap());
        // Scrolled to the middle and on to the end, still animating.
        const auto v = app.scrolled_top->get_vadjustment();
        probe.restart();
        v->set_value((v->get_upper() - v->get_page_size()) / 2.0);
        run_for(std::chrono::seconds(1));
        v->set_value(v->get_upper() - v->get_page_size());
        run_for(std::chrono::seconds(1));
        report_block("scrolling while animating, 2 s", probe.longest_gap());
        v->set_value(0.0);
        report_stats("on_tick", timer.ticks);
        report_stats("on_draw after a tick", timer.draws);
        report_stats("on_tick + on_draw", timer.ticks_and_draws);
        report_stats("other draws", timer.other_draws);
        // A tick longer than TICK_MS is due again at once, and a timeout of
        // default priority goes before the frame clock: no frame comes.
        std::printf("  %-34s %9zu\n", "ticks not followed by a draw",
                    timer.ticks.samples.size() - timer.draws.samples.size());
        const double cells =
            static_cast<double>(std::max<std::size_t>(1, count_cells(app.display.lines)));
        std::printf("  %-34s %9.2f ns\n", "on_tick per cell", timer.ticks.median() * 1e6 / cells);
        // Time for the draw after the last tick, before the timer goes.
        run_for(std::chrono::milliseconds(TICK_MS));
    }
    app.start_timer();

    probe.restart();
    g_signal_emit_by_name(app.btn_terminer->gobj(), "clicked");
    run_for(std::chrono::seconds(3));
    report_block("freezing, then 3 s", probe.longest_gap());

    probe.restart();
    const int width = app.window->get_width();
    const int height = app.window->get_height();
    app.window->set_default_size(width - 200, height - 100);
    run_until([&] { return app.window->get_width() != width; }, std::chrono::seconds(60));
    run_for(std::chrono::seconds(2));
    app.window->set_default_size(width, height);
    run_until([&] { return app.window->get_width() == width; }, std::chrono::seconds(60));
    run_for(std::chrono::seconds(2));
    report_block("resizing twice while frozen", probe.longest_gap());

    probe.restart();
    const auto panel = app.scrolled_bottom->get_vadjustment();
    panel->set_value((panel->get_upper() - panel->get_page_size()) / 2.0);
    run_for(std::chrono::seconds(1));
    panel->set_value(panel->get_upper() - panel->get_page_size());
    run_for(std::chrono::seconds(1));
    report_block("scrolling the panel, 2 s", probe.longest_gap());
    zoom_in_and_out(app, probe, "zooming in and out while frozen");

    probe.restart();
    g_signal_emit_by_name(app.btn_terminer->gobj(), "clicked");
    run_for(std::chrono::seconds(1));
    report_block("resuming, then 1 s", probe.longest_gap());
    zoom_in_and_out(app, probe, "zooming in and out");

    // What Ctrl+S takes from the main loop, but the file dialog's own part:
    // the cells of the moment, then the picture drawn and written.
    probe.restart();
    const std::string path = Glib::build_filename(Glib::get_tmp_dir(), "main-loop-stalls.png");
    const VisibleRect region = app.picture_region();
    app.save_picture(path, app.picture_cells(region), app.display.tick_state.clock(), region);
    report_block("saving a picture", probe.longest_gap());
    std::remove(path.c_str());

    // What Ctrl+Shift+S takes, but the dialog's part: the copies, then the
    // frames while the window animates, and while it is frozen, where the
    // window's own ticks do not hide what the frames take.
    record_animation(app, probe, "saving an animation");
    g_signal_emit_by_name(app.btn_terminer->gobj(), "clicked");
    run_for(std::chrono::seconds(1));
    record_animation(app, probe, "saving an animation while frozen");
    g_signal_emit_by_name(app.btn_terminer->gobj(), "clicked");

    // The decoding workshop opened and started on the text: its four
    // passages, then the key of the whole text and the first coded round.
    probe.restart();
    app.window->activate_action("win.decoding-workshop");
    if (app.workshop->panel.is_open() && app.workshop_parts().btn_start.get_sensitive())
        g_signal_emit_by_name(app.workshop_parts().btn_start.gobj(), "clicked");
    run_for(std::chrono::seconds(1));
    report_block("starting a workshop", probe.longest_gap());
    app.workshop->panel.close();
    run_for(std::chrono::milliseconds(200));
    std::printf("  %-34s %9ld MiB\n", "peak resident memory", peak_rss_mib());

    app.window->close();
    run_for(std::chrono::milliseconds(200));
    return 0;
}

}  // namespace
}  // namespace vacillon

int main(int argc, char** argv)
{
    bool one_paragraph = false;
    const char* size = "default";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--one-paragraph") == 0)
            one_paragraph = true;
        else
            size = argv[i];
    }
    const char32_t separator = one_paragraph ? U' ' : U'\n';
    std::u32string text = vacillon::DEFAULT_TEXT;
    if (std::strcmp(size, "largest") == 0) {
        text = vacillon::support::french_text(vacillon::MAX_TEXT_LENGTH, separator);
    } else if (std::strcmp(size, "default") != 0) {
        char* end = nullptr;
        const unsigned long long code_points = std::strtoull(size, &end, 10);
        if (end == size || *end != '\0') {
            std::fprintf(stderr, "usage: %s [--one-paragraph] [CODE_POINTS | largest | default]\n",
                         argv[0]);
            return 2;
        }
        text = vacillon::support::french_text(code_points, separator);
    }
    gtk_init();
    return vacillon::measure(text);
}
