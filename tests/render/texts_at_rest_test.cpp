// SPDX-License-Identifier: GPL-3.0-or-later
// Texts that are not plain left-to-right Latin, drawn at rest as the window
// shows them, against pictures of the cells they must give.

#include <cmath>
#include <string>
#include <vector>

#include <glib.h>
#include <gtest/gtest.h>

#include "render/drawing.hpp"
#include "render/stand_in_faces.hpp"
#include "support/ink.hpp"
#include "support/sample_text.hpp"
#include "text/composition.hpp"
#include "text/wrapping.hpp"

namespace vacillon {
namespace {

using namespace support;

constexpr int WIDTH = 420;
constexpr int HEIGHT = 150;
constexpr PixelRect WHOLE{0, 0, WIDTH, HEIGHT};

// The picture of a text as the window puts it on display.
Cairo::RefPtr<Cairo::ImageSurface> shown(const std::u32string& text)
{
    return render(lay_out_for_display(compose_marks(text)).lines, WIDTH, HEIGHT);
}

struct ReferenceCase {
    const char* name;
    std::u32string text;
    // What the picture must be: these characters drawn left to right from
    // the left edge, one cell each.
    std::vector<std::u32string> drawn;
    // The picture of the text's cells taken as stored, which it must not be.
    std::vector<std::u32string> as_stored;
};

const ReferenceCase reference_cases[] = {
    {"decomposed accents are the composed letters",
     U"Cafe\u0301 e\u0301le\u0300ve ho\u0302tel",
     {U"Caf\u00E9 \u00E9l\u00E8ve h\u00F4tel"},
     {U"Cafe\u0301 e\u0301le\u0300ve ho\u0302tel"}},
    // shalom: shin, lamed, vav, final mem, drawn from the right.
    {"a Hebrew word reads from right to left",
     U"\u05E9\u05DC\u05D5\u05DD",
     {U"\u05DD\u05D5\u05DC\u05E9"},
     {U"\u05E9\u05DC\u05D5\u05DD"}},
    // bayt: beh, yeh, teh, joined: initial beh, medial yeh, final teh.
    {"an Arabic word's letters are joined",
     U"\u0628\u064A\u062A",
     {U"\uFE96\uFEF4\uFE91"},
     {U"\u0628\u064A\u062A"}},
    // salam: the alef joins only the lam before it, so the meem stands alone.
    {"an Arabic letter after an alef stands alone",
     U"\u0633\u0644\u0627\u0645",
     {U"\uFEE1\uFE8E\uFEE0\uFEB3"},
     {U"\u0633\u0644\u0627\u0645"}},
    {"a Hebrew word in a French line keeps its place",
     U"le mot \u05E9\u05DC\u05D5\u05DD ici",
     {U"le mot \u05DD\u05D5\u05DC\u05E9 ici"},
     {U"le mot \u05E9\u05DC\u05D5\u05DD ici"}},
    // A Hebrew paragraph: the Latin word and the number after it read left
    // to right inside it, and the brackets of a Hebrew word turn with it.
    {"Latin, digits and brackets in a Hebrew line",
     U"\u05E9\u05DC\u05D5\u05DD abc 12 (\u05E2\u05D5\u05DC\u05DD)",
     {U"(\u05DD\u05DC\u05D5\u05E2) abc 12 \u05DD\u05D5\u05DC\u05E9"},
     {U"\u05E9\u05DC\u05D5\u05DD abc 12 (\u05E2\u05D5\u05DC\u05DD)"}},
    // A right-to-left paragraph is laid out from the right edge of the
    // text's longest line.
    {"a Hebrew paragraph under a longer French one",
     U"Bonjour mes amis\n\u05E9\u05DC\u05D5\u05DD",
     {U"Bonjour mes amis", U"            \u05DD\u05D5\u05DC\u05E9"},
     {U"Bonjour mes amis", U"\u05E9\u05DC\u05D5\u05DD"}},
};

class ReferenceTest : public testing::TestWithParam<ReferenceCase> {};

TEST_P(ReferenceTest, InkIsThatOfTheCellsDrawnInOrder)
{
    const ReferenceCase& c = GetParam();
    const auto picture = shown(c.text);
    const auto reference = render(cells_of(c.drawn), WIDTH, HEIGHT);
    // Without this the case could not fail: the text as stored looks otherwise.
    ASSERT_GT(
        differing_pixels(render(cells_of(c.as_stored), WIDTH, HEIGHT), WHOLE, reference, 0, 0), 50);
    EXPECT_EQ(differing_pixels(picture, WHOLE, reference, 0, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(TextsAtRest, ReferenceTest, testing::ValuesIn(reference_cases),
                         [](const testing::TestParamInfo<ReferenceCase>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 name += g_ascii_isalnum(*c) ? *c : '_';
                             return name;
                         });

struct WideCase {
    const char* name;
    char32_t wide;
};

// A Chinese and a Japanese character, which need a face of their own (the
// build's packages bring one), and the Yijing's signs, which the faces
// every build has (DejaVu) draw wider than a cell. None is in the text's
// face: each is drawn by one standing in for it.
const WideCase wide_cases[] = {
    {"Chinese", U'\u4E2D'},
    {"Japanese", U'\u3042'},
    {"Yijing hexagram", U'\u4DC0'},
    {"Yijing trigram", U'\u2630'},
};

class WideTest : public testing::TestWithParam<WideCase> {};

// Between two letters, a wide character's ink stays inside its own cell,
// and the letters around it look as they do alone.
TEST_P(WideTest, InkStaysInsideItsCell)
{
    const WideCase& c = GetParam();
    ASSERT_TRUE(g_unichar_iswide(c.wide));
    // Else the box of a missing glyph, narrow enough to fit, is drawn.
    ASSERT_NE(stand_in_face(c.wide, false), nullptr) << "no face has a glyph for it";
    const std::u32string text = {U'a', c.wide, U'b'};
    const auto picture = shown(text);
    const double cell = TEXT_METRICS.char_width;
    const PixelRect wide_cell{static_cast<int>(std::floor(cell)), 0,
                              static_cast<int>(std::ceil(cell)), HEIGHT};
    const auto alone = render(cells_of({std::u32string{U' ', c.wide}}), WIDTH, HEIGHT);
    const PixelRect wide_ink = ink_box(alone, WHOLE);
    EXPECT_GE(wide_ink.x, wide_cell.x);
    EXPECT_LE(wide_ink.x + wide_ink.width, wide_cell.x + wide_cell.width);
    EXPECT_EQ(differing_pixels(picture, wide_cell, alone, wide_cell.x, 0), 0);
    const PixelRect first{0, 0, wide_cell.x, HEIGHT};
    const PixelRect third{static_cast<int>(std::ceil(2 * cell)), 0,
                          static_cast<int>(std::floor(cell)), HEIGHT};
    EXPECT_EQ(differing_pixels(picture, first, render(cells_of({U"a"}), WIDTH, HEIGHT), 0, 0), 0);
    EXPECT_EQ(
        differing_pixels(picture, third, render(cells_of({U"  b"}), WIDTH, HEIGHT), third.x, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(TextsAtRest, WideTest, testing::ValuesIn(wide_cases),
                         [](const testing::TestParamInfo<WideCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 c = g_ascii_isalnum(c) ? c : '_';
                             return name;
                         });

// The tick widens and narrows slots on a line laid out from the right as on
// any other: its right end stays where it is, and the cells to the left of
// a changed slot move, until the line would cross the left edge, where it
// then starts.
TEST(RightToLeftLines, KeepTheirRightEndWhileTheyFit)
{
    const double cell = TEXT_METRICS.char_width;
    struct Case {
        const char* name;
        std::size_t right_edge;
        std::vector<double> offsets;  // of the four cells, left to right
        double start;                 // where the line's first slot begins
    };
    const Case cases[] = {
        {"at rest", 6, {0.0, 0.0, 0.0, 0.0}, 2.0 * cell},
        {"the rightmost slot wider", 6, {0.0, 0.0, 0.0, 4.0}, 2.0 * cell - 4.0},
        {"the leftmost slot narrower", 6, {-2.0, 0.0, 0.0, 0.0}, 2.0 * cell + 2.0},
        {"its own longest line, at rest", 4, {0.0, 0.0, 0.0, 0.0}, 0.0},
        {"wider than its edge", 4, {0.0, 4.0, 0.0, 0.0}, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Line line;
        line.right_edge = c.right_edge;
        std::vector<double> centres;
        double x = c.start;
        for (const double offset : c.offsets) {
            // A vertical bar is narrow: the ink of neighbouring slots stays apart.
            line.push_back(CharCell{.ch = U'|', .spacing_offset = offset});
            centres.push_back(x + (cell + offset) / 2.0);
            x += cell + offset;
        }
        const std::vector<double> drawn = ink_column_centres(render({line}, WIDTH, HEIGHT), WHOLE);
        ASSERT_EQ(drawn.size(), centres.size());
        for (std::size_t i = 0; i < centres.size(); ++i)
            EXPECT_NEAR(drawn[i], centres[i], 1.0) << "glyph " << i;
    }
}

}  // namespace
}  // namespace vacillon
