// SPDX-License-Identifier: GPL-3.0-or-later
// Some words only: which words are struck, for how long, and that nothing
// outside them moves.

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "distortion/random_source.hpp"
#include "distortion/struck_words.hpp"
#include "distortion/tick.hpp"
#include "support/sample_text.hpp"
#include "text/letters.hpp"

namespace vacillon {
namespace {

// Six standard deviations of a share measured over `samples`.
double bound(double chance, double samples)
{
    return 6.0 * std::sqrt(chance * (1.0 - chance) / samples);
}

constexpr EffectSwitches SOME_WORDS{.some_words_only = true};
constexpr EffectSwitches SOME_WORDS_EVERY_EFFECT{.swapped_letters = true,
                                                 .jumping_letters = true,
                                                 .erased_letters = true,
                                                 .some_words_only = true};

// Words of one to nine letters, an apostrophe, a hyphen, a digit and
// punctuation between them, over several lines.
std::vector<Line> word_lines(std::size_t lines)
{
    return support::repeated_lines(U"a bc déf l'ghij klmno-pqrstu vwxyzab, cdéfghij 4klmnopqrs. tu",
                                   lines);
}

// The letter runs of a grid, by their first cell, with their length.
std::map<const CharCell*, std::uint32_t> letter_runs(std::vector<Line>& lines)
{
    std::map<const CharCell*, std::uint32_t> runs;
    for (Line& line : lines) {
        for (std::size_t i = 0; i < line.size();) {
            std::size_t end = i;
            while (end < line.size() && is_letter(line[end].ch))
                ++end;
            if (end > i)
                runs[&line[i]] = static_cast<std::uint32_t>(end - i);
            i = end + 1;
        }
    }
    return runs;
}

bool at_rest(const CharCell& cell)
{
    return !cell.mirror_h && !cell.mirror_v && cell.spacing_offset == 0.0 && !cell.space_hidden &&
           cell.swap == 0 && cell.jump == 0 && cell.erased == ERASED_NONE;
}

TEST(StrikeShare, NeverBelowThreeLettersAndFourTimesAsOftenFromSeven)
{
    for (const std::uint32_t letters : {0u, 1u, 2u})
        EXPECT_EQ(strike_chance(letters, 0.5), 0.0) << letters;
    for (std::uint32_t letters = 3; letters < 40; ++letters) {
        EXPECT_GT(strike_chance(letters, 0.025), strike_chance(letters - 1, 0.025) * (letters < 8))
            << letters;
        if (letters >= 7) {
            EXPECT_GE(strike_chance(letters, 0.025), 4.0 * strike_chance(3, 0.025)) << letters;
        }
    }
}

// A word not struck starts a strike at the chance its length gives, each
// tick on its own; a strike lasts from 3 to 8 ticks, each as often; words
// of one or two letters are never struck.
TEST(StruckWords, StartAtTheirChanceByLengthAndLastThreeToEightTicks)
{
    for (const double p : {0.025, 0.1, 0.5}) {
        SCOPED_TRACE("p " + std::to_string(p));
        std::vector<Line> lines = word_lines(400);
        const std::map<const CharCell*, std::uint32_t> runs = letter_runs(lines);
        std::map<std::uint32_t, double> words_of_length;
        for (const auto& [first, letters] : runs)
            ++words_of_length[letters];
        TickState tick_state(lines);
        UniformSource source;
        const TickParams params{p, false, SOME_WORDS};
        std::map<std::uint32_t, double> free_ticks, starts;
        std::array<double, 10> lengths{};
        double strikes = 0.0;
        std::map<const CharCell*, std::uint32_t> struck_until;
        for (int tick = 0; tick < 600; ++tick) {
            // The words free at the next tick: not struck, or struck until it.
            std::map<std::uint32_t, double> free = words_of_length;
            for (const auto& [first, until] : struck_until)
                if (until > tick_state.clock() + 1)
                    --free[runs.at(first)];
            tick_state.disturb_cells(params, source);
            for (const auto& [letters, count] : free)
                free_ticks[letters] += count;
            struck_until.clear();
            for (const Strike& strike : tick_state.strikes()) {
                const Word& word = tick_state.struck_word(strike);
                ASSERT_EQ(runs.count(word.first), 1u);
                ASSERT_EQ(runs.at(word.first), word.letters);
                struck_until[word.first] = strike.ends;
                if (strike.started == tick_state.clock()) {
                    ++starts[word.letters];
                    ++strikes;
                    ASSERT_LT(strike.ends - strike.started, lengths.size());
                    ++lengths[strike.ends - strike.started];
                }
            }
        }
        for (const auto& [letters, tested] : free_ticks) {
            const double chance = strike_chance(letters, p);
            EXPECT_NEAR(starts[letters] / tested, chance, bound(chance, tested) + 1e-12)
                << letters << " letters";
        }
        for (std::uint32_t ticks = 0; ticks < lengths.size(); ++ticks) {
            const double share = ticks >= 3 && ticks <= 8 ? 1.0 / 6.0 : 0.0;
            EXPECT_NEAR(lengths[ticks] / strikes, share, bound(share, strikes) + 1e-12)
                << ticks << " ticks";
        }
    }
}

// Whatever the switches, the slider and growth: every cell outside the
// words struck now is at rest, and no effect starts outside them.
TEST(StruckWords, NothingOutsideAStruckWordIsEverDisturbed)
{
    for (const double p : {0.025, 0.5}) {
        std::vector<Line> lines = word_lines(100);
        TickState tick_state(lines);
        UniformSource source;
        std::size_t struck_letters_seen = 0;
        for (int tick = 0; tick < 200; ++tick) {
            tick_state.disturb_cells({p, true, SOME_WORDS_EVERY_EFFECT}, source);
            std::map<const CharCell*, bool> struck;
            for (const Strike& strike : tick_state.strikes()) {
                const Word& word = tick_state.struck_word(strike);
                for (std::uint32_t k = 0; k < word.letters; ++k)
                    struck[word.first + k] = true;
            }
            struck_letters_seen += struck.size();
            for (const Line& line : lines) {
                for (std::size_t i = 0; i < line.size(); ++i) {
                    const CharCell& cell = line[i];
                    if (struck.count(&cell))
                        continue;
                    ASSERT_TRUE(at_rest(cell)) << "tick " << tick << ", column " << i;
                    ASSERT_FALSE(cell.effect != EFFECT_NONE &&
                                 cell.effect_start == tick_state.clock())
                        << "tick " << tick << ", column " << i;
                }
            }
        }
        EXPECT_GT(struck_letters_seen, 0u);
    }
}

struct SwitchCase {
    const char* name;
    EffectSwitches on;
};

class StruckSwitches : public testing::TestWithParam<SwitchCase> {};

// Inside struck words, each disturbance keeps its switch and its chance,
// and growth starts there.
TEST_P(StruckSwitches, RuleInsideStruckWords)
{
    EffectSwitches on = GetParam().on;
    on.some_words_only = true;
    const double p = 0.5;
    std::vector<Line> lines = word_lines(200);
    TickState tick_state(lines);
    UniformSource source;
    double letters = 0, mirrored_h = 0, mirrored_v = 0, shifted = 0, jumped = 0, erased = 0;
    double swapped = 0, hidden = 0, grown = 0;
    for (int tick = 0; tick < 100; ++tick) {
        tick_state.disturb_cells({p, true, on}, source);
        for (const Strike& strike : tick_state.strikes()) {
            const Word& word = tick_state.struck_word(strike);
            for (const CharCell* cell = word.first; cell != word.first + word.letters; ++cell) {
                ++letters;
                mirrored_h += cell->mirror_h;
                mirrored_v += cell->mirror_v;
                shifted += cell->spacing_offset != 0.0;
                jumped += cell->jump != 0;
                erased += cell->erased != ERASED_NONE;
                swapped += cell->swap != 0;
                ASSERT_TRUE(cell + cell->swap >= word.first &&
                            cell + cell->swap < word.first + word.letters);
                if (cell->effect != EFFECT_NONE && cell->effect_start == tick_state.clock())
                    ++grown;
            }
        }
        for (const Line& line : lines)
            for (const CharCell& cell : line)
                hidden += cell.space_hidden;
    }
    const struct {
        const char* what;
        double count;
        double chance;
    } shares[] = {
        {"mirrored left to right", mirrored_h, on.mirror_h ? p : 0.0},
        {"upside down", mirrored_v, on.mirror_v ? p : 0.0},
        {"shifted", shifted, on.spacing ? p : 0.0},
        {"jumped", jumped, on.jumping_letters ? p * 255.0 / 256.0 : 0.0},
        {"erased", erased, on.erased_letters ? p : 0.0},
    };
    for (const auto& share : shares)
        EXPECT_NEAR(share.count / letters, share.chance, bound(share.chance, letters) + 1e-12)
            << share.what;
    if (on.swapped_letters)
        EXPECT_GT(swapped, 0.0);
    else
        EXPECT_EQ(swapped, 0.0);
    // A space belongs to no word: none vanishes.
    EXPECT_EQ(hidden, 0.0);
    EXPECT_GT(grown, 0.0);
}

const SwitchCase switch_cases[] = {
    {"defaults", {}},
    {"no_mirrors", {.mirror_h = false, .mirror_v = false}},
    {"no_spacing", {.spacing = false}},
    {"every_effect", {.swapped_letters = true, .jumping_letters = true, .erased_letters = true}},
    {"new_effects_alone",
     {.mirror_h = false,
      .mirror_v = false,
      .spacing = false,
      .hidden_spaces = false,
      .swapped_letters = true,
      .jumping_letters = true,
      .erased_letters = true}},
};

INSTANTIATE_TEST_SUITE_P(Switches, StruckSwitches, testing::ValuesIn(switch_cases),
                         [](const testing::TestParamInfo<SwitchCase>& named) {
                             return std::string(named.param.name);
                         });

// About one word in twenty of a French text is struck at a time at the
// slider's start value, more with the slider higher.
TEST(StruckWords, AboutOneWordInTwentyAtTheStartValue)
{
    std::vector<Line> lines = support::french_grid(200'000);
    const double words = static_cast<double>(letter_runs(lines).size());
    double previous = 0.0;
    for (const double p : {0.025, 0.1}) {
        TickState tick_state(lines);
        UniformSource source;
        double struck = 0.0;
        constexpr int TICKS = 200;
        for (int tick = 0; tick < 40 + TICKS; ++tick) {
            tick_state.disturb_cells({p, false, SOME_WORDS}, source);
            if (tick >= 40)
                struck += static_cast<double>(tick_state.strikes().size());
        }
        const double share = struck / TICKS / words;
        if (p == 0.025) {
            EXPECT_GT(share, 0.04);
            EXPECT_LT(share, 0.06);
        }
        EXPECT_GT(share, previous);
        previous = share;
    }
}

// Switched off, the next tick puts every struck letter back at rest and
// disturbs every cell again, as a window starts.
TEST(StruckWords, SwitchedOffTheWholeTextTakesTheDisturbancesAgain)
{
    std::vector<Line> lines = word_lines(50);
    TickState tick_state(lines);
    UniformSource source;
    for (int tick = 0; tick < 20; ++tick)
        tick_state.disturb_cells({0.5, false, SOME_WORDS_EVERY_EFFECT}, source);
    ASSERT_FALSE(tick_state.strikes().empty());
    tick_state.disturb_cells({0.0, false, {}}, source);
    EXPECT_TRUE(tick_state.strikes().empty());
    for (const Line& line : lines)
        for (const CharCell& cell : line)
            ASSERT_TRUE(at_rest(cell));
    tick_state.disturb_cells({0.5, false, {}}, source);
    // "a" is a word of one letter, never struck: the whole text moves.
    double moved = 0.0;
    for (const Line& line : lines)
        moved += line[0].mirror_h || line[0].mirror_v;
    EXPECT_GT(moved, 0.0);
}

// The lines say that their letter runs keep their width from the first
// tick that strikes words to the first that disturbs the whole text, and
// a tick state following copies of them tells the copies the same.
TEST(StruckWords, LinesAreToldTheirWordsKeepTheirWidthsWhileWordsAreStruck)
{
    const auto told = [](const std::vector<Line>& lines, bool keep) {
        for (const Line& line : lines)
            if (line.letter_runs_keep_width != keep)
                return false;
        return true;
    };
    std::vector<Line> lines = word_lines(20);
    lines.emplace_back();
    TickState tick_state(lines);
    UniformSource source;
    ASSERT_TRUE(told(lines, false));
    tick_state.disturb_cells({0.5, false, SOME_WORDS}, source);
    EXPECT_TRUE(told(lines, true));
    std::vector<Line> copy = lines;
    copy.front().letter_runs_keep_width = false;
    TickState copy_state(copy, tick_state.clock());
    copy_state.disturb_cells({0.5, false, SOME_WORDS}, source);
    EXPECT_TRUE(told(copy, true));
    tick_state.disturb_cells({0.5, false, {}}, source);
    EXPECT_TRUE(told(lines, false));
}

}  // namespace
}  // namespace vacillon
