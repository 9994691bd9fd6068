// SPDX-License-Identifier: GPL-3.0-or-later
#include "distortion/tick.hpp"

#include <cmath>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include <glib.h>
#include <gtest/gtest.h>

#include "distortion/easing.hpp"
#include "distortion/letters.hpp"
#include "distortion/random_source.hpp"

namespace vacillon {
namespace {

// Hands out queued numbers; taking one too many, or leaving some unused,
// fails the test, so the count of numbers a tick takes is checked too.
class ScriptedSource {
public:
    explicit ScriptedSource(std::vector<double> script = {}) : values(script.begin(), script.end())
    {
    }
    ScriptedSource(const ScriptedSource&) = delete;
    ScriptedSource& operator=(const ScriptedSource&) = delete;
    ~ScriptedSource() { EXPECT_EQ(values.size(), 0u) << "scripted numbers left unused"; }

    void queue(std::initializer_list<double> more) { values.insert(values.end(), more); }
    std::size_t left() const { return values.size(); }

    double operator()()
    {
        if (values.empty()) {
            ADD_FAILURE() << "the tick took more numbers than scripted";
            return 0.5;
        }
        const double u = values.front();
        values.pop_front();
        return u;
    }

private:
    std::deque<double> values;
};

void expect_cell(const CharCell& got, const CharCell& want)
{
    EXPECT_EQ(got.ch, want.ch);
    EXPECT_EQ(got.mirror_h, want.mirror_h);
    EXPECT_EQ(got.mirror_v, want.mirror_v);
    EXPECT_EQ(got.effect, want.effect);
    EXPECT_DOUBLE_EQ(got.phase, want.phase);
    EXPECT_DOUBLE_EQ(got.spacing_offset, want.spacing_offset);
    EXPECT_EQ(got.space_hidden, want.space_hidden);
}

constexpr TickParams HALF{0.5, false};
constexpr TickParams HALF_GROWING{0.5, true};
// A number that fails every test made at p = 0.5 or below.
constexpr double NO = 0.7;

struct BranchCase {
    const char* name;
    CharCell before;
    TickParams params;
    std::vector<double> script;
    CharCell after;
};

const BranchCase branch_cases[] = {
    {"space hidden below its chance",
     CharCell{U' '},
     HALF,
     {0.1999},
     CharCell{.ch = U' ', .space_hidden = true}},
    {"space kept at its chance, flags cleared",
     CharCell{.ch = U' ',
              .mirror_h = true,
              .mirror_v = true,
              .spacing_offset = 3.0,
              .space_hidden = true},
     HALF,
     {0.2},
     CharCell{U' '}},
    {"space never hidden at p 0", CharCell{U' '}, {0.0, false}, {0.0}, CharCell{U' '}},
    {"space hidden below 0.01 at p 0.025",
     CharCell{U' '},
     {0.025, false},
     {0.0099},
     CharCell{.ch = U' ', .space_hidden = true}},
    {"space takes no number for effects", CharCell{U' '}, HALF_GROWING, {NO}, CharCell{U' '}},
    {"letter shifted",
     CharCell{U'a'},
     HALF,
     {0.4999, 0.5, NO, NO},
     CharCell{.ch = U'a', .spacing_offset = 1.0}},
    {"letter shifted to the lowest offset",
     CharCell{U'a'},
     HALF,
     {0.0, 0.0, NO, NO},
     CharCell{.ch = U'a', .spacing_offset = -2.0}},
    {"letter shifted near the highest offset",
     CharCell{U'a'},
     HALF,
     {0.0, 0.999999, NO, NO},
     CharCell{.ch = U'a', .spacing_offset = -2.0 + 6.0 * 0.999999}},
    {"letter not shifted at u equal to p",
     CharCell{.ch = U'a', .spacing_offset = 3.0},
     HALF,
     {0.5, NO, NO},
     CharCell{U'a'}},
    {"nothing moves at p 0", CharCell{U'a'}, {0.0, false}, {0.0, 0.0, 0.0}, CharCell{U'a'}},
    {"mirrored left to right",
     CharCell{U'a'},
     HALF,
     {NO, 0.1, NO},
     CharCell{.ch = U'a', .mirror_h = true}},
    {"mirrored upside down",
     CharCell{U'a'},
     HALF,
     {NO, NO, 0.1},
     CharCell{.ch = U'a', .mirror_v = true}},
    {"mirrored both ways",
     CharCell{U'a'},
     HALF,
     {NO, 0.1, 0.1},
     CharCell{.ch = U'a', .mirror_h = true, .mirror_v = true}},
    {"mirrors cleared at u equal to p",
     CharCell{.ch = U'a', .mirror_h = true, .mirror_v = true},
     HALF,
     {NO, 0.5, 0.5},
     CharCell{U'a'}},
    {"digit shifted, never mirrored or resized",
     CharCell{.ch = U'7', .mirror_h = true, .mirror_v = true},
     HALF_GROWING,
     {0.1, 0.25},
     CharCell{.ch = U'7', .spacing_offset = -0.5}},
    {"combining accent never mirrored or resized",
     CharCell{.ch = U'\u0301', .mirror_v = true},
     HALF_GROWING,
     {NO},
     CharCell{U'\u0301'}},
    {"punctuation never mirrored or resized", CharCell{U'.'}, HALF_GROWING, {NO}, CharCell{U'.'}},
    {"no-break space is shifted like a letter, never hidden",
     CharCell{U'\u00A0'},
     HALF_GROWING,
     {0.3, 0.5},
     CharCell{.ch = U'\u00A0', .spacing_offset = 1.0}},
    {"carriage return never mirrored or resized",
     CharCell{U'\r'},
     HALF_GROWING,
     {NO},
     CharCell{U'\r'}},
    {"growth starts",
     CharCell{U'a'},
     HALF_GROWING,
     {NO, NO, NO, 0.0349, 0.4999},
     CharCell{.ch = U'a', .effect = EFFECT_GROW}},
    {"shrinking starts",
     CharCell{U'a'},
     HALF_GROWING,
     {NO, NO, NO, 0.0349, 0.5},
     CharCell{.ch = U'a', .effect = EFFECT_SHRINK}},
    {"no start at u equal to 0.035",
     CharCell{U'a'},
     HALF_GROWING,
     {NO, NO, NO, 0.035},
     CharCell{U'a'}},
    {"growth goes on without a number",
     CharCell{.ch = U'a', .effect = EFFECT_GROW, .phase = 0.5},
     HALF_GROWING,
     {NO, NO, NO},
     CharCell{.ch = U'a', .effect = EFFECT_GROW, .phase = 0.54}},
    {"shrinking goes on without a number",
     CharCell{.ch = U'a', .effect = EFFECT_SHRINK, .phase = 0.2},
     HALF_GROWING,
     {NO, NO, NO},
     CharCell{.ch = U'a', .effect = EFFECT_SHRINK, .phase = 0.24}},
    {"effect ends when its phase reaches exactly 1",
     CharCell{.ch = U'a', .effect = EFFECT_GROW, .phase = 0.96},
     HALF_GROWING,
     {NO, NO, NO},
     CharCell{U'a'}},
    {"growth off cuts an effect",
     CharCell{.ch = U'a', .effect = EFFECT_GROW, .phase = 0.5},
     HALF,
     {NO, NO, NO},
     CharCell{U'a'}},
};

void PrintTo(const BranchCase& c, std::ostream* os)
{
    *os << c.name;
}

class TickBranchTest : public testing::TestWithParam<BranchCase> {};

TEST_P(TickBranchTest, SetsTheCellFromItsNumbers)
{
    const BranchCase& c = GetParam();
    std::vector<Line> lines{{c.before}};
    ScriptedSource source(c.script);
    disturb_cells(lines, c.params, source);
    expect_cell(lines[0][0], c.after);
}

INSTANTIATE_TEST_SUITE_P(Branches, TickBranchTest, testing::ValuesIn(branch_cases),
                         [](const testing::TestParamInfo<BranchCase>& p) {
                             std::string name = p.param.name;
                             for (char& ch : name)
                                 if (!g_ascii_isalnum(ch))
                                     ch = '_';
                             return name;
                         });

TEST(Tick, VisitsEveryLineAndCellInOrder)
{
    std::vector<Line> lines{{CharCell{U'a'}, CharCell{U' '}}, {}, {CharCell{U'1'}}};
    ScriptedSource source({NO, 0.1, NO, 0.1, 0.0, 0.5});
    disturb_cells(lines, HALF, source);
    expect_cell(lines[0][0], CharCell{.ch = U'a', .mirror_h = true});
    expect_cell(lines[0][1], CharCell{.ch = U' ', .space_hidden = true});
    expect_cell(lines[2][0], CharCell{.ch = U'1', .spacing_offset = 1.0});
}

// The tick on which an effect starts is tick 0; p = 0 keeps the other
// fields still, so each tick takes three numbers, or five when one starts.
TEST(Tick, EffectLivesTwentyFiveTicks)
{
    std::vector<Line> lines{{CharCell{U'a'}}};
    CharCell& cell = lines[0][0];
    const TickParams growing{0.0, true};
    ScriptedSource source;

    source.queue({0.0, 0.0, 0.0, 0.0, 0.0});
    disturb_cells(lines, growing, source);
    EXPECT_EQ(cell.effect, EFFECT_GROW);
    EXPECT_EQ(cell.phase, 0.0);

    double expected_phase = 0.0;
    for (int tick = 1; tick <= 24; ++tick) {
        SCOPED_TRACE("tick " + std::to_string(tick));
        source.queue({0.0, 0.0, 0.0});
        disturb_cells(lines, growing, source);
        EXPECT_EQ(source.left(), 0u);
        expected_phase += 0.04;
        EXPECT_EQ(cell.effect, EFFECT_GROW);
        EXPECT_NEAR(cell.phase, 0.04 * tick, 1e-9);
        EXPECT_EQ(cell.phase, expected_phase);
        EXPECT_LT(cell.phase, 1.0);
        // Full size from tick 8 to tick 17, on no other tick.
        EXPECT_EQ(trapezoid_ease(cell.phase) == 1.0, tick >= 8 && tick <= 17);
    }

    // Tick 25 ends the effect and makes no start test: three numbers only.
    source.queue({0.0, 0.0, 0.0});
    disturb_cells(lines, growing, source);
    EXPECT_EQ(source.left(), 0u);
    expect_cell(cell, CharCell{U'a'});

    // Tick 26 is the first that may start a new effect.
    source.queue({0.0, 0.0, 0.0, 0.0, 0.9});
    disturb_cells(lines, growing, source);
    expect_cell(cell, CharCell{.ch = U'a', .effect = EFFECT_SHRINK});
}

TEST(Tick, GrowthOffCutsEveryEffectAndTakesNoNumberForEffects)
{
    std::vector<Line> lines{{
        CharCell{.ch = U'a', .effect = EFFECT_GROW, .phase = 0.0},
        CharCell{.ch = U'b', .effect = EFFECT_GROW, .phase = 0.32},
        CharCell{U' '},
        CharCell{.ch = U'c', .effect = EFFECT_SHRINK, .phase = 0.96},
        CharCell{U'2'},
        CharCell{U'd'},
    }};
    {
        ScriptedSource source({NO, NO, NO, NO, NO, NO, NO, NO, NO, NO, NO, NO, NO, NO});
        disturb_cells(lines, HALF, source);
    }
    for (const CharCell& cell : lines[0])
        expect_cell(cell, CharCell{cell.ch});

    // Switched on again, every letter starts from rest: each takes a start
    // test, none resumes its cut effect.
    ScriptedSource source(
        {NO, NO, NO, 0.9, NO, NO, NO, 0.9, NO, NO, NO, NO, 0.9, NO, NO, NO, NO, 0.9});
    disturb_cells(lines, HALF_GROWING, source);
    for (const CharCell& cell : lines[0])
        expect_cell(cell, CharCell{cell.ch});
}

struct LetterCase {
    char32_t ch;
    GUnicodeType category;
    bool letter;
};

const LetterCase letter_cases[] = {
    {U'A', G_UNICODE_UPPERCASE_LETTER, true},
    {U'\u00C9', G_UNICODE_UPPERCASE_LETTER, true},  // É
    {U'z', G_UNICODE_LOWERCASE_LETTER, true},
    {U'\u00DF', G_UNICODE_LOWERCASE_LETTER, true},  // ß
    {U'\u01C5', G_UNICODE_TITLECASE_LETTER, true},  // ǅ
    {U'\u02B0', G_UNICODE_MODIFIER_LETTER, true},   // ʰ
    {U'\u05D0', G_UNICODE_OTHER_LETTER, true},      // א
    {U'\u4E2D', G_UNICODE_OTHER_LETTER, true},      // 中
    {U'\U00020000', G_UNICODE_OTHER_LETTER, true},  // outside the BMP
    {U'\u2160', G_UNICODE_LETTER_NUMBER, false},    // Ⅰ
    {U'\u0301', G_UNICODE_NON_SPACING_MARK, false},
    {U'\u0903', G_UNICODE_SPACING_MARK, false},
    {U'7', G_UNICODE_DECIMAL_NUMBER, false},
    {U'\u0663', G_UNICODE_DECIMAL_NUMBER, false},
    {U' ', G_UNICODE_SPACE_SEPARATOR, false},
    {U'\u00A0', G_UNICODE_SPACE_SEPARATOR, false},
    {U'.', G_UNICODE_OTHER_PUNCTUATION, false},
    {U'\'', G_UNICODE_OTHER_PUNCTUATION, false},
    {U'\u00AB', G_UNICODE_INITIAL_PUNCTUATION, false},  // «
    {U'-', G_UNICODE_DASH_PUNCTUATION, false},
    {U'\u20AC', G_UNICODE_CURRENCY_SYMBOL, false},  // €
    {U'\r', G_UNICODE_CONTROL, false},
};

TEST(LetterTest, TakesTheFiveLetterCategoriesOnly)
{
    for (const LetterCase& c : letter_cases) {
        SCOPED_TRACE("U+" + std::to_string(static_cast<unsigned long>(c.ch)));
        ASSERT_EQ(g_unichar_type(static_cast<gunichar>(c.ch)), c.category)
            << "the case is mislabelled";
        EXPECT_EQ(is_letter(c.ch), c.letter);
    }
}

// The Latin-1 table must answer as GLib's category lookup does, and every
// other code point must reach that lookup.
TEST(LetterTest, AgreesWithTheCategoryTableEverywhere)
{
    long disagreements = 0;
    for (char32_t c = 0; c <= 0x110010; ++c) {
        const GUnicodeType type = g_unichar_type(static_cast<gunichar>(c));
        const bool letter = type == G_UNICODE_UPPERCASE_LETTER ||
                            type == G_UNICODE_LOWERCASE_LETTER ||
                            type == G_UNICODE_TITLECASE_LETTER ||
                            type == G_UNICODE_MODIFIER_LETTER || type == G_UNICODE_OTHER_LETTER;
        if (is_letter(c) != letter && ++disagreements <= 10)
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned long>(c);
    }
    EXPECT_EQ(disagreements, 0);
}

// Statistics with the real source. Each bound is six standard deviations
// of the measured share, so a correct tick fails one in hundreds of millions.
double bound(double chance, double samples)
{
    return 6.0 * std::sqrt(chance * (1.0 - chance) / samples);
}

struct Counts {
    double letters = 0, upright = 0, mirror_h_only = 0, mirror_v_only = 0, both = 0;
    double spaces = 0, hidden = 0;
    double others = 0, shifted = 0;
    double offset_sum = 0, offset_min = 1e9, offset_max = -1e9;
    double bins[3] = {0, 0, 0};  // [-2, 0), [0, 2), [2, 4)
};

Counts count_ticks(std::vector<Line>& lines, const TickParams& params, int ticks)
{
    UniformSource source;
    Counts n;
    for (int t = 0; t < ticks; ++t) {
        disturb_cells(lines, params, source);
        for (const CharCell& cell : lines[0]) {
            if (cell.ch == U' ') {
                ++n.spaces;
                n.hidden += cell.space_hidden;
                continue;
            }
            ++n.others;
            if (cell.spacing_offset != 0.0) {
                ++n.shifted;
                n.offset_sum += cell.spacing_offset;
                n.offset_min = std::min(n.offset_min, cell.spacing_offset);
                n.offset_max = std::max(n.offset_max, cell.spacing_offset);
                ++n.bins[cell.spacing_offset < 0.0 ? 0 : cell.spacing_offset < 2.0 ? 1 : 2];
            }
            if (!is_letter(cell.ch))
                continue;
            ++n.letters;
            n.upright += !cell.mirror_h && !cell.mirror_v;
            n.mirror_h_only += cell.mirror_h && !cell.mirror_v;
            n.mirror_v_only += !cell.mirror_h && cell.mirror_v;
            n.both += cell.mirror_h && cell.mirror_v;
        }
    }
    return n;
}

// Letters, spaces and digits in equal shares.
std::vector<Line> mixed_line(std::size_t count)
{
    const char32_t pattern[] = {U'a', U' ', U'7', U'É', U' ', U'.'};
    Line line;
    for (std::size_t i = 0; i < count; ++i)
        line.emplace_back(pattern[i % 6]);
    return {line};
}

TEST(TickStatistics, AtTheHighestFrequency)
{
    std::vector<Line> lines = mixed_line(120000);
    const Counts n = count_ticks(lines, HALF_GROWING, 20);

    EXPECT_NEAR(n.upright / n.letters, 0.25, bound(0.25, n.letters));
    EXPECT_NEAR(n.mirror_h_only / n.letters, 0.25, bound(0.25, n.letters));
    EXPECT_NEAR(n.mirror_v_only / n.letters, 0.25, bound(0.25, n.letters));
    EXPECT_NEAR(n.both / n.letters, 0.25, bound(0.25, n.letters));
    EXPECT_NEAR(n.hidden / n.spaces, 0.2, bound(0.2, n.spaces));
    EXPECT_NEAR(n.shifted / n.others, 0.5, bound(0.5, n.others));

    // Uniform over [-2, 4): mean 1, standard deviation sqrt(3).
    EXPECT_NEAR(n.offset_sum / n.shifted, 1.0, 6.0 * std::sqrt(3.0 / n.shifted));
    for (double bin : n.bins)
        EXPECT_NEAR(bin / n.shifted, 1.0 / 3.0, bound(1.0 / 3.0, n.shifted));
    EXPECT_GE(n.offset_min, -2.0);
    EXPECT_LT(n.offset_max, 4.0);
    EXPECT_LT(n.offset_min, -1.99);
    EXPECT_GT(n.offset_max, 3.99);
}

TEST(TickStatistics, AtTheInitialFrequencyASpaceVanishesOnceInAHundred)
{
    std::vector<Line> lines = mixed_line(120000);
    const Counts n = count_ticks(lines, {0.025, false}, 20);
    EXPECT_NEAR(n.hidden / n.spaces, 0.01, bound(0.01, n.spaces));
    EXPECT_NEAR(n.shifted / n.others, 0.025, bound(0.025, n.others));
}

TEST(TickStatistics, AtZeroNothingMovesButGrowthStillStarts)
{
    std::vector<Line> lines = mixed_line(600000);
    const Counts n = count_ticks(lines, {0.0, true}, 1);
    EXPECT_EQ(n.hidden, 0);
    EXPECT_EQ(n.shifted, 0);
    EXPECT_EQ(n.upright, n.letters);

    double started = 0, growing = 0;
    for (const CharCell& cell : lines[0]) {
        started += cell.effect != EFFECT_NONE;
        growing += cell.effect == EFFECT_GROW;
    }
    EXPECT_NEAR(started / n.letters, 0.035, bound(0.035, n.letters));
    EXPECT_NEAR(growing / started, 0.5, bound(0.5, started));
}

TEST(UniformSource, StaysWithinZeroAndOne)
{
    UniformSource source;
    double low = 1.0, high = 0.0, sum = 0.0;
    constexpr int draws = 4000000;
    for (int i = 0; i < draws; ++i) {
        const double u = source();
        low = std::min(low, u);
        high = std::max(high, u);
        sum += u;
    }
    EXPECT_GE(low, 0.0);
    EXPECT_LT(high, 1.0);
    EXPECT_NEAR(sum / draws, 0.5, 6.0 * std::sqrt(1.0 / 12.0 / draws));
}

TEST(UniformSource, TwoSourcesGiveDifferentSequences)
{
    UniformSource first;
    UniformSource second;
    std::vector<double> a, b;
    for (int i = 0; i < 8; ++i) {
        a.push_back(first());
        b.push_back(second());
    }
    EXPECT_NE(a, b);
}

}  // namespace
}  // namespace vacillon
