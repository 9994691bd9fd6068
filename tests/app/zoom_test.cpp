// SPDX-License-Identifier: GPL-3.0-or-later
// Zooming a real window: the picture is the 100% one scaled, the original
// text follows, the reader keeps their place, and nothing is stored.

#include <cmath>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "languages/config.hpp"
#include "support/sample_text.hpp"
#include "support/widget_picture.hpp"
#include "support/window_harness.hpp"

namespace vacillon {
namespace {

using support::open_accepted_window;
using support::Picture;
using support::settle;

// A window showing a long text, disturbed by a few ticks, then frozen.
support::DrivenWindow frozen_window(Config& config)
{
    auto app = open_accepted_window(config);
    support::show_disturbed_and_frozen(*app, support::french_text(20'000));
    settle(*app);
    return app;
}

// The font size of the panel's label, in Pango units.
int panel_font_size(const support::ControllerProbe& app)
{
    int size = 0;
    GSList* attributes =
        pango_attr_list_get_attributes(gtk_label_get_attributes(app.label_original->gobj()));
    for (GSList* item = attributes; item; item = item->next) {
        auto* attribute = static_cast<PangoAttribute*>(item->data);
        if (attribute->klass->type == PANGO_ATTR_SIZE)
            size = reinterpret_cast<PangoAttrInt*>(attribute)->value;
    }
    g_slist_free_full(attributes, reinterpret_cast<GDestroyNotify>(pango_attribute_destroy));
    return size;
}

TEST(Zoom, ThePictureIsTheNormalOneScaled)
{
    Config config;
    auto app = frozen_window(config);
    const auto v = app->scrolled_top->get_vadjustment();
    for (int percent : {200, 50, 125, 400, 100}) {
        SCOPED_TRACE(percent);
        app->set_zoom(percent);
        v->set_value(v->get_upper() / 3.0 + 0.5);
        settle(*app);
        const Picture shown(*app->drawing_area);
        const Picture expected(*app, app->lines, percent / 100.0);
        ASSERT_GT(expected.inked(), 1000) << "the view holds no text to compare";
        // Antialiasing may round a few edge pixels differently.
        EXPECT_LE(shown.differing(expected), shown.width * shown.height / 1000)
            << "pixels that differ from the scaled 100% drawing, of " << shown.width * shown.height;
    }
}

TEST(Zoom, ActionsStepTheZoomAndEverythingScalesWithIt)
{
    Config config;
    auto app = frozen_window(config);
    const double width = app->drawing_area->get_content_width();
    const double height = app->drawing_area->get_content_height();
    const int font = panel_font_size(*app);
    ASSERT_EQ(font, 28 * PANGO_SCALE);
    struct Step {
        const char* action;
        int percent;
    };
    const Step steps[] = {
        {"win.zoom-in", 110},     {"win.zoom-in", 125}, {"win.zoom-out", 110},
        {"win.zoom-normal", 100}, {"win.zoom-out", 90}, {"win.zoom-in", 100},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.action);
        app->window->activate_action(step.action);
        EXPECT_EQ(app->zoom_percent, step.percent);
        const double z = step.percent / 100.0;
        EXPECT_EQ(app->drawing_area->get_content_width(), std::floor(width * z));
        EXPECT_EQ(app->drawing_area->get_content_height(), std::floor(height * z));
        EXPECT_EQ(panel_font_size(*app), static_cast<int>(28 * z * PANGO_SCALE));
        // Wrapping does not change: the same lines, scaled.
        EXPECT_EQ(app->max_len, 60u);
    }
}

TEST(Zoom, TheLineAtTheTopStaysAtTheTop)
{
    Config config;
    auto app = frozen_window(config);
    const auto v = app->scrolled_top->get_vadjustment();
    v->set_value(150.4 * app->line_height);
    for (int percent : {200, 400, 50, 67, 100}) {
        SCOPED_TRACE(percent);
        app->set_zoom(percent);
        const double z = percent / 100.0;
        EXPECT_EQ(std::floor(v->get_value() / (app->line_height * z)), 150);
    }
}

TEST(Zoom, ANewWindowStartsAtNormalSizeAndNothingIsStored)
{
    Config config;
    std::filesystem::remove(CONFIG_FILE());
    auto first = open_accepted_window(config);
    first->window->activate_action("win.zoom-in");
    first->window->activate_action("win.zoom-in");
    ASSERT_EQ(first->zoom_percent, 125);
    auto second = open_accepted_window(config);
    EXPECT_EQ(second->zoom_percent, 100);
    EXPECT_EQ(panel_font_size(*second), 28 * PANGO_SCALE);
    EXPECT_FALSE(std::filesystem::exists(CONFIG_FILE()));
}

}  // namespace
}  // namespace vacillon
