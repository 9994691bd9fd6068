// SPDX-License-Identifier: GPL-3.0-or-later
// Saving an animation of the view from a real window, which goes on as it
// was while the frames are made.

#include <filesystem>
#include <string>

#include <gif_lib.h>
#include <gtest/gtest.h>

#include "app/application.hpp"
#include "render/picture.hpp"
#include "support/files.hpp"
#include "support/gif_frames.hpp"
#include "support/same_picture.hpp"
#include "support/window_harness.hpp"

namespace vacillon {
namespace {

namespace fs = std::filesystem;
using support::DecodedGif;
using support::find_button;
using support::open_accepted_window;
using support::run_until;

class AnimationSave : public ::testing::Test {
protected:
    // Records to `path` and waits until the progress window has gone, its
    // bar having followed the frames to the last.
    static void record(const support::ControllerProbe& app, const std::string& path)
    {
        app.record_animation(path, app.animation_recorder());
        ASSERT_TRUE(app.recording.progress_window());
        EXPECT_TRUE(app.recording.progress_window()->get_visible());
        double shown = 0.0;
        ASSERT_TRUE(run_until(
            [&] {
                if (Gtk::ProgressBar* bar = app.recording.progress_bar())
                    shown = bar->get_fraction();
                return !app.recording.progress_window();
            },
            std::chrono::seconds(60)));
        EXPECT_EQ(shown, 1.0);
    }

    Config config;
    support::TempFolder folder;
};

// The frames are the window's cells after 0 to 30 ticks, computed from
// copies of its cells, its clock and its random source, with its switches
// of the disturbances, at its zoom and scroll; meanwhile the window goes on
// ticking.
TEST_F(AnimationSave, FramesAreTheWindowsCellsAfterEachTickAtItsZoom)
{
    auto app = open_accepted_window(config);
    std::u32string text;
    for (int i = 0; i < 30; ++i)
        text += DEFAULT_TEXT + U"\n";
    app->load_text(text);
    app->freq_slider->set_value(100);
    app->check_grow->set_active(true);
    // The mirrors off and the swaps on, as the presenter may set them.
    for (const char* action :
         {"win.effect-mirror", "win.effect-upside-down", "win.effect-swapped-letters"})
        app->window->activate_action(action);
    const EffectSwitches switches{.mirror_h = false, .mirror_v = false, .swapped_letters = true};
    ASSERT_TRUE(app->effects == switches);
    app->set_zoom(150);
    ASSERT_TRUE(run_until([&] { return app->display.tick_state.clock() >= 3; }));
    app->scrolled_top->get_vadjustment()->set_value(60.0);
    ASSERT_TRUE(run_until([&] { return app->drawing_area->visible_rect().y == 60.0; }));

    // Taken in the same turn of the main loop as the recording starts.
    // The lines that can show in the view, the others left empty.
    const ViewOf view = app->view_of();
    std::vector<Line> cells = app->picture_cells(
        {view.view.x / 1.5, view.view.y / 1.5, view.view.width / 1.5, view.view.height / 1.5});
    const std::vector<Line> first_cells = app->display.lines;
    const std::uint32_t clock = app->display.tick_state.clock();
    UniformSource source = app->random;
    const std::string path = folder / "vacillon.gif";
    record(*app, path);
    EXPECT_GT(app->display.tick_state.clock(), clock) << "the window stopped while it recorded";

    const DecodedGif gif = support::decode_gif(support::read_bytes(path));
    EXPECT_TRUE(gif.loops_for_ever);
    ASSERT_EQ(gif.frames.size(), 31u);
    TickState tick_state(cells, clock);
    for (std::size_t k = 0; k < gif.frames.size(); ++k) {
        SCOPED_TRACE(k);
        if (k > 0)
            tick_state.disturb_cells({0.5, true, switches}, source);
        EXPECT_EQ(gif.frames[k].delay, 16);
        support::expect_same_picture(
            gif.frames[k].shown,
            draw_view_picture(cells, tick_state.clock(), view.metrics, view.view, view.scale));
    }
    // The view at 150%, as the window showed it then.
    ASSERT_FALSE(gif.frames.empty());
    support::expect_same_picture(
        gif.frames[0].shown,
        support::render_zoomed(first_cells, app->drawing_area->get_width(),
                               app->drawing_area->get_height(), 0.0, 60.0, 1.5, clock));
}

TEST_F(AnimationSave, AFrozenWindowsGifAnimatesAndTheWindowStaysFrozen)
{
    auto app = open_accepted_window(config);
    support::show_disturbed_and_frozen(*app, DEFAULT_TEXT + U"\n\n" + DEFAULT_TEXT);
    const std::vector<Line> before = app->display.lines;
    const std::uint32_t clock = app->display.tick_state.clock();
    const std::string path = folder / "figee.gif";
    record(*app, path);
    EXPECT_EQ(app->display.lines, before);
    EXPECT_EQ(app->display.tick_state.clock(), clock);
    EXPECT_TRUE(app->display.finished);
    EXPECT_FALSE(app->timer_id.connected());

    const DecodedGif gif = support::decode_gif(support::read_bytes(path));
    ASSERT_EQ(gif.frames.size(), 31u);
    int moving = 0;
    for (const auto& frame : gif.frames)
        moving += frame.rect.width * frame.rect.height > 1;
    EXPECT_GT(moving, 20) << "the frames do not move";
}

TEST_F(AnimationSave, CancellingLeavesNothingAndTheWindowRuns)
{
    auto app = open_accepted_window(config);
    support::show_disturbed_and_frozen(*app, DEFAULT_TEXT);
    app->record_animation(folder / "vacillon.gif", app->animation_recorder());
    ASSERT_TRUE(app->recording.progress_window());
    Gtk::Button* cancel = find_button(*app->recording.progress_window(), "Annuler");
    ASSERT_NE(cancel, nullptr);
    ASSERT_TRUE(run_until([&] { return app->recording.progress_bar()->get_fraction() > 0.0; }));
    support::click(*cancel);
    EXPECT_FALSE(app->recording.progress_window());
    support::run_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(fs::is_empty(folder.path()));
    // A new request starts afresh.
    record(*app, folder / "encore.gif");
    EXPECT_TRUE(fs::exists(folder / "encore.gif"));
}

TEST_F(AnimationSave, EscapeInTheProgressWindowCancels)
{
    auto app = open_accepted_window(config);
    support::show_disturbed_and_frozen(*app, DEFAULT_TEXT);
    // A source always ready, above the priority of the frames' end and
    // below that of the keys, holds it back: the file cannot be written
    // before the key comes, however fast the frames are made.
    sigc::connection hold_frames =
        Glib::signal_idle().connect([] { return true; }, Glib::PRIORITY_DEFAULT_IDLE - 10);
    app->record_animation(folder / "vacillon.gif", app->animation_recorder());
    ASSERT_TRUE(app->recording.progress_window());
    EXPECT_TRUE(support::activate_through_window_manager(*app->recording.progress_window()));
    EXPECT_TRUE(support::press_keys("Escape", [&] { return !app->recording.progress_window(); }));
    hold_frames.disconnect();
    support::run_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

// Closing the window while its GIF is being made: the frames go on from
// their copies without it, confusing words from the dictionary the window
// had opened, and the file is written whole.
TEST_F(AnimationSave, ClosingTheWindowFinishesTheRecording)
{
    auto gtk_app = support::test_application();
    Controllers controllers(gtk_app, config);
    gtk_app->activate();
    ASSERT_EQ(controllers.of_open_windows().size(), 1u);
    const support::ControllerProbe app(*controllers.of_open_windows().front());
    ASSERT_TRUE(run_until([&] { return support::find_dialog(app) != nullptr; }));
    support::accept_disclaimer(app);
    for (const char* action : {"win.effect-some-words", "win.effect-confused-words"})
        app.window->activate_action(action);
    std::u32string text;
    for (int copy = 0; copy < 8; ++copy)
        text += U"Le bain du nain, la main et le pain. ";
    support::show_disturbed_and_frozen(app, text);
    ASSERT_TRUE(run_until([&] { return app.dictionaries.opened("fr") != nullptr; }));
    const std::string path = folder / "fermee.gif";
    app.record_animation(path, app.animation_recorder());
    ASSERT_TRUE(app.recording.progress_window());
    app.window->activate_action("win.close");
    ASSERT_TRUE(controllers.of_open_windows().empty());
    ASSERT_TRUE(run_until([&] { return fs::exists(path); }, std::chrono::seconds(60)));
    const DecodedGif gif = support::decode_gif(support::read_bytes(path));
    EXPECT_EQ(gif.frames.size(), 31u);
}

}  // namespace
}  // namespace vacillon
