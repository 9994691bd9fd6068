// SPDX-License-Identifier: GPL-3.0-or-later
// Texts that are not plain left-to-right Latin in a real window, at rest:
// what the drawing area shows, at the zooms and in full screen, and what
// the frozen panel holds.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/sample_text.hpp"
#include "support/widget_picture.hpp"
#include "support/window_harness.hpp"
#include "text/utf8.hpp"

namespace vacillon {
namespace {

using support::cells_of;
using support::click;
using support::ControllerProbe;
using support::open_accepted_window;
using support::Picture;
using support::settle;

struct ScreenCase {
    const char* name;
    std::u32string text;
    std::vector<std::u32string> drawn;      // left to right
    std::vector<std::u32string> as_stored;  // what it must not look like
    std::u32string panel;
};

const ScreenCase screen_cases[] = {
    {"decomposed accents",
     U"Un e\u0301le\u0300ve",
     {U"Un \u00E9l\u00E8ve"},
     {U"Un e\u0301le\u0300ve"},
     U"Un \u00E9l\u00E8ve"},
    // "The child reads a book in class."
    {"a Hebrew sentence",
     U"\u05D4\u05D9\u05DC\u05D3 \u05E7\u05D5\u05E8\u05D0 \u05E1\u05E4\u05E8.",
     {U".\u05E8\u05E4\u05E1 \u05D0\u05E8\u05D5\u05E7 \u05D3\u05DC\u05D9\u05D4"},
     {U"\u05D4\u05D9\u05DC\u05D3 \u05E7\u05D5\u05E8\u05D0 \u05E1\u05E4\u05E8."},
     U"\u05D4\u05D9\u05DC\u05D3 \u05E7\u05D5\u05E8\u05D0 \u05E1\u05E4\u05E8."},
    // marhaban: meem, reh, hah, beh, alef, joined where they may be.
    {"an Arabic word",
     U"\u0645\u0631\u062D\u0628\u0627",
     {U"\uFE8E\uFE92\uFEA3\uFEAE\uFEE3"},
     {U"\u0645\u0631\u062D\u0628\u0627"},
     U"\u0645\u0631\u062D\u0628\u0627"},
};

std::string panel_text(const ControllerProbe& app)
{
    return app.label_original->get_text();
}

// Shows the text at rest and frozen at each zoom, in a window and in full
// screen: the drawing area shows the cells in the order they are drawn,
// and the panel the composed text in its reading order.
TEST(TextsOnScreen, ShowTheirLettersInTheirOrder)
{
    Config config;
    auto app = open_accepted_window(config);
    app->freq_slider->set_value(0.0);
    for (const bool full_screen : {false, true}) {
        if (full_screen) {
            ASSERT_TRUE(support::full_screen_granted(*app))
                << "full screen needs a window manager: run the window tests through "
                   "tools/headless.sh";
        }
        for (const ScreenCase& c : screen_cases) {
            app->load_text(c.text);
            click(*app->btn_terminer);
            EXPECT_EQ(panel_text(*app), to_utf8(c.panel)) << c.name;
            for (const int percent : {100, 200, 50}) {
                SCOPED_TRACE(testing::Message() << c.name << " at " << percent << "%"
                                                << (full_screen ? ", full screen" : ""));
                app->set_zoom(percent);
                settle(*app);
                const double scale = percent / 100.0;
                const Picture shown(*app->drawing_area);
                const Picture expected(*app, cells_of(c.drawn), scale);
                // Without this the case could not fail.
                ASSERT_GT(Picture(*app, cells_of(c.as_stored), scale).differing(expected), 20);
                EXPECT_EQ(shown.differing(expected), 0);
            }
            app->set_zoom(100);
            click(*app->btn_terminer);
        }
    }
}

}  // namespace
}  // namespace vacillon
