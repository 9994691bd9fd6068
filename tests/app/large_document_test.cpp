// SPDX-License-Identifier: GPL-3.0-or-later
// Long texts in a real window: the drawing follows the scrollers, and the
// original-text panel hands a long text to a text view.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "documents/utf8.hpp"
#include "support/window_harness.hpp"

namespace vacillon {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using support::click;
using support::open_accepted_window;
using support::run_until;

// The widget as it shows now, rendered by its window's renderer: a part of
// the drawing area that no draw has painted since it came into view stays
// white.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // 4 bytes a pixel, blue first

    explicit Picture(Gtk::Widget& widget) : width(widget.get_width()), height(widget.get_height())
    {
        GdkPaintable* paintable = gtk_widget_paintable_new(widget.gobj());
        GtkSnapshot* snapshot = gtk_snapshot_new();
        gdk_paintable_snapshot(paintable, snapshot, width, height);
        GskRenderNode* node = gtk_snapshot_free_to_node(snapshot);
        g_object_unref(paintable);
        pixels.assign(static_cast<std::size_t>(width) * height * 4, 0xFF);
        if (!node)
            return;
        GskRenderer* renderer = gtk_native_get_renderer(gtk_widget_get_native(widget.gobj()));
        graphene_rect_t bounds;
        graphene_rect_init(&bounds, 0.0f, 0.0f, float(width), float(height));
        GdkTexture* texture = gsk_renderer_render_texture(renderer, node, &bounds);
        gdk_texture_download(texture, pixels.data(), static_cast<gsize>(width) * 4);
        g_object_unref(texture);
        gsk_render_node_unref(node);
    }

    // Pixels in the glyph colour's range, away from the edges where the
    // scroll indicators show.
    long inked() const
    {
        constexpr int margin = 24;
        long count = 0;
        for (int y = margin; y < height - margin; ++y)
            for (int x = margin; x < width - margin; ++x) {
                const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
                count += p[2] < 128 && p[1] < 128;
            }
        return count;
    }
};

struct Scroll {
    const char* name;
    std::u32string text;
    bool vertical;
};

std::u32string many_lines()
{
    std::u32string text;
    for (int i = 0; i < 400; ++i)
        text += U"Les vaches mangent l'herbe fraîche du pré.\n";
    return text;
}

std::u32string long_words()
{
    std::u32string text;
    for (int i = 0; i < 12; ++i)
        text += std::u32string(600, U'm') + U"\n";
    return text;
}

TEST(LargeDocument, ScrollingPaintsTheNewlyVisibleText)
{
    const Scroll scrolls[] = {
        {"down a long text", many_lines(), true},
        {"along long words", long_words(), false},
    };
    Config config;
    auto app = open_accepted_window(config);
    int draws = 0;
    app->drawing_area->set_draw_func(
        [&](const Cairo::RefPtr<Cairo::Context>& cr, int width, int height) {
            ++draws;
            app->on_draw(cr, width, height);
        });
    for (const Scroll& s : scrolls) {
        SCOPED_TRACE(s.name);
        app->load_text(s.text);
        // Without ticks, only the scroll itself can ask for a redraw.
        app->_stop_timer();
        const int loaded = draws;
        ASSERT_TRUE(run_until([&] { return draws > loaded; }));
        ASSERT_GT(Picture(*app->scrolled_top).inked(), 1000) << "the top left shows no text";

        auto adjustment = s.vertical ? app->scrolled_top->get_vadjustment()
                                     : app->scrolled_top->get_hadjustment();
        ASSERT_GT(adjustment->get_upper() - adjustment->get_page_size(),
                  3.0 * adjustment->get_page_size());
        const int before = draws;
        adjustment->set_value((adjustment->get_upper() - adjustment->get_page_size()) / 2.0);
        EXPECT_TRUE(run_until([&] { return draws > before; })) << "no redraw after the scroll";
        EXPECT_GT(Picture(*app->scrolled_top).inked(), 1000) << "the new viewport is blank";
        adjustment->set_value(0.0);
    }
}

// Paragraphs with blanks, markup characters and both line ends, up to
// `size` code points.
std::u32string paragraphs(std::size_t size)
{
    const std::u32string paragraph = U"<b>Le pré</b> & les\tvaches  « mangent »\r\n";
    std::u32string text;
    while (text.size() < size)
        text += paragraph;
    text.resize(size);
    return text;
}

TEST(LargeDocument, TheFrozenPanelTakesALongTextInAReadOnlyView)
{
    struct Case {
        const char* name;
        std::size_t size;
        bool in_view;
    };
    const Case cases[] = {
        {"as long as the label takes", LABEL_TEXT_MAX, false},
        {"one code point longer", LABEL_TEXT_MAX + 1, true},
        {"a hundred times longer", 100 * LABEL_TEXT_MAX, true},
    };
    Config config;
    auto app = open_accepted_window(config);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::u32string text = paragraphs(c.size);
        app->load_text(text);
        click(*app->btn_terminer);
        ASSERT_TRUE(app->scrolled_bottom->get_visible());
        auto buffer = app->view_original->get_buffer();
        if (!c.in_view) {
            EXPECT_EQ(app->scrolled_bottom->get_child(), app->viewport_original.get());
            EXPECT_EQ(app->label_original->get_text(), to_utf8(text));
            EXPECT_EQ(buffer->get_char_count(), 0);
            click(*app->btn_terminer);
            continue;
        }
        EXPECT_EQ(app->scrolled_bottom->get_child(), app->view_original.get());
        EXPECT_EQ(app->label_original->get_text(), "");
        EXPECT_EQ(buffer->get_text(true), to_utf8(text));
        EXPECT_FALSE(app->view_original->get_editable());
        EXPECT_FALSE(app->view_original->get_cursor_visible());
        EXPECT_EQ(app->view_original->get_wrap_mode(), Gtk::WrapMode::WORD);
        // The label's face, over the whole text.
        auto font = buffer->get_tag_table()->lookup("original");
        ASSERT_TRUE(font);
        EXPECT_EQ(font->property_family().get_value(), "Monospace");
        EXPECT_EQ(font->property_size().get_value(), 28 * PANGO_SCALE);
        EXPECT_TRUE(buffer->begin().starts_tag(font));
        EXPECT_TRUE(buffer->end().ends_tag(font));
        // The window goes on while the view lays the text out.
        EXPECT_TRUE(run_until([&] { return app->view_original->get_height() > 0; }));

        // Resuming keeps the text, freezing again does not add it twice.
        click(*app->btn_terminer);
        EXPECT_FALSE(app->scrolled_bottom->get_visible());
        click(*app->btn_terminer);
        EXPECT_EQ(buffer->get_char_count(), static_cast<int>(text.size()));
        click(*app->btn_terminer);
    }

    // A new text empties the view; a short one goes back to the label.
    app->load_text(U"Un pré");
    EXPECT_EQ(app->view_original->get_buffer()->get_char_count(), 0);
    EXPECT_FALSE(app->scrolled_bottom->get_visible());
    click(*app->btn_terminer);
    EXPECT_EQ(app->scrolled_bottom->get_child(), app->viewport_original.get());
    EXPECT_EQ(app->label_original->get_text(), "Un pré");
}

TEST(LargeDocument, APanelShowsANullCharacterAsAReplacement)
{
    // Neither widget can hold U+0000: without a stand-in the label would
    // end at it and the view would show nothing.
    Config config;
    auto app = open_accepted_window(config);
    const std::u32string tail = U"\0la suite"s;
    for (const std::u32string& text : {U"avant" + tail, paragraphs(LABEL_TEXT_MAX) + tail}) {
        app->load_text(text);
        click(*app->btn_terminer);
        const std::string shown =
            app->scrolled_bottom->get_child() == app->view_original.get()
                ? std::string(app->view_original->get_buffer()->get_text(true))
                : std::string(app->label_original->get_text());
        std::u32string expected = text;
        expected[text.size() - tail.size()] = U'\uFFFD';
        EXPECT_EQ(shown, to_utf8(expected));
        click(*app->btn_terminer);
    }
}

}  // namespace
}  // namespace vacillon
