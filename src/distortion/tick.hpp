// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The animation tick: every TICK_MS the distortion of every cell is drawn anew.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "distortion/look_alikes.hpp"
#include "distortion/random_source.hpp"
#include "distortion/struck_words.hpp"
#include "text/char_cell.hpp"

namespace vacillon {

inline constexpr unsigned int TICK_MS = 160;
inline constexpr double SPACE_HIDE_PROBABILITY = 0.2;
inline constexpr double SPACING_OFFSET_MIN = -2.0;
inline constexpr double SPACING_OFFSET_MAX = 4.0;
inline constexpr double EFFECT_START_PROBABILITY = 0.035;

// The disturbances the presenter lets the tick make. One switched off never
// succeeds; the others keep their chances.
struct EffectSwitches {
    bool mirror_h = true;
    bool mirror_v = true;
    bool spacing = true;
    bool hidden_spaces = true;
    bool swapped_letters = false;
    bool jumping_letters = false;
    bool erased_letters = false;
    // Only the letters of a few words, struck now and then, take the
    // disturbances above; every other cell stays at rest.
    bool some_words_only = false;
    // A struck word may show, for its strike, a real word that looks like it.
    bool confused_words = false;

    bool operator==(const EffectSwitches&) const = default;
};

struct TickParams {
    double mirror_probability;  // p, from 0.0 to 0.5
    bool grow_enabled;
    EffectSwitches effects = {};
    // Where confused words come from; without it, none is confused.
    LookAlikes* look_alikes = nullptr;
};

// What a presenter sets for a text's ticks: the chance of the frequency
// slider, which starts at 5 of 100, the growth of letters and the switches
// of the disturbances. The tick takes them with the look-alikes of the
// moment.
struct DisturbanceSwitches {
    double mirror_probability = 0.025;
    bool grow_enabled = false;
    EffectSwitches effects;

    TickParams with(LookAlikes* look_alikes) const
    {
        return {mirror_probability, grow_enabled, effects, look_alikes};
    }
};

// The number of failures before the next success in a run of independent
// tests of chance q, 0 < q < 1: k or more with chance (1 - q)^k. Drawn as
// whole blocks of BLOCK failures, each one test of chance (1 - q)^BLOCK,
// then a rest below BLOCK from an alias table (chances kept to 32 bits, the
// rest's to 26). Written by hand: std::geometric_distribution takes a
// logarithm for each gap, a third of a tick at low frequencies, and
// std::discrete_distribution searches a table of sums for each value.
class GeometricGaps {
public:
    static constexpr std::size_t BLOCK = 64;

    explicit GeometricGaps(double chance);

    // One gap; gaps of `limit` or more give `limit`.
    std::size_t operator()(UniformSource& uniform, std::size_t limit) const;

private:
    std::uint64_t block_fails;  // below it, a half of a draw fails a block
    std::array<std::uint32_t, BLOCK> keep{};
    std::array<std::uint8_t, BLOCK> alias{};
};

// The distortion of one line grid from tick to tick. As the tests are
// independent, a tick jumps by drawn gaps from one cell where a shift or a
// mirror succeeds to the next (a space's hiding rides on the same gaps) and
// from one effect's start to the next, and puts back at rest only the cells
// it changed; an effect's phase follows from the tick count. Where
// successes are frequent, testing every cell costs less, and it does that,
// in one pass for all the tests a cell takes.
class TickState {
public:
    TickState() = default;
    // Follows `lines` from the state its cells are in, `clock` ticks in:
    // the clock of the state they were copied from, whose effects started
    // by it. The cells must stay where they are: a grid made anew needs a
    // new TickState.
    explicit TickState(std::vector<Line>& lines, std::uint32_t clock = 0);
    // The same for a grid whose every cell is at rest, as a grid is made,
    // without looking at its cells: on the largest text, looking took a
    // tenth of the time a load blocks the window.
    static TickState for_new_grid(std::vector<Line>& lines);

    // One tick: every space hidden with chance 0.4 p, every other cell
    // shifted with chance p, every letter mirrored each way with chance p,
    // and, with growth on, every letter at rest starting an effect with
    // chance EFFECT_START_PROBABILITY and every effect under way moving on
    // one phase; with growth off, every effect cut. Where they are switched
    // on, every pair of neighbouring letters not yet swapping, taken from
    // left to right, swaps with chance p / 2, and every letter jumps with
    // chance p and is partly erased with chance p. With only some words
    // disturbed, the cells outside struck words stay at rest and those
    // tests fall on the letters of struck words alone (see struck_words.hpp).
    void disturb_cells(const TickParams& params, UniformSource& uniform);

    // The ticks made so far: what effects' phases are read against.
    std::uint32_t clock() const { return clock_; }

    // The words struck now, while only some words are disturbed.
    const std::vector<Strike>& strikes() const { return strikes_; }
    const Word& struck_word(const Strike& strike) const { return words[strike.word]; }

    // Gives the letters of confused words their own characters back in
    // `copy`, whose lines are those of `followed` at the same places, or
    // empty.
    void put_own_letters(const std::vector<Line>& followed, std::vector<Line>& copy) const;

private:
    // The cells of one line that is not empty, and the place of its first
    // one when the lines are counted as one run of cells.
    struct LineCells {
        std::size_t first;
        CharCell* cells;
    };
    template <class Visit>
    void _for_each_success(double chance, UniformSource& uniform, Visit visit);
    template <class Visit>
    void _for_each_cell(Visit visit);
    void _put_back_at_rest();
    // The chance of each test of the tick, 0.0 for one switched off; a
    // swap's is a pair's.
    struct Chances {
        double shift, mirror_h, mirror_v, space_hidden;
        double swap, jump, erase;
    };
    template <bool LETTERS_MOVE>
    void _test_each_cell(const Chances& chances, UniformSource& uniform);
    void _test_by_gaps(const Chances& chances, UniformSource& uniform);
    void _put_letters_back();
    void _swap_letters(double chance, UniformSource& uniform);
    void _jump_and_erase_letters(const Chances& chances, UniformSource& uniform);
    // With `in_struck_words`, only the letters of struck words may start one.
    void _age_effects(UniformSource& uniform, bool in_struck_words);
    void _cut_effects();
    void _follow_lines(std::vector<Line>& lines);

    // Only some words disturbed: the words indexed once, the strikes that
    // end put away, new ones drawn, and their letters tested.
    void _disturb_struck_words(const TickParams& params, const Chances& chances,
                               UniformSource& uniform);
    void _index_words();
    void _end_strikes();
    void _start_strikes(const TickParams& params, UniformSource& uniform);
    // With chance CONFUSION_CHANCE, shows a look-alike of the word in its
    // cells until the strike ends, if one can be found on this tick.
    void _confuse(Word& word, LookAlikes& look_alikes, UniformSource& uniform);
    void _restore_letters(bool all);
    void _disturb_struck_letters(const Chances& chances, UniformSource& uniform);

    // Every non-empty line, then an end mark holding the number of cells.
    std::vector<LineCells> runs{{0, nullptr}};
    // The lines themselves, told whether their letter runs keep their width.
    std::span<Line> lines_followed;

    // Cells that the last tick moved from rest; after a tick that tested
    // every cell, all of them.
    std::vector<CharCell*> disturbed;
    bool all_disturbed = false;

    // Letters that the last tick swapped, moved up or down or partly
    // erased; after a tick that tested every cell for them, all of them.
    std::vector<CharCell*> letters_moved;
    bool all_letters_moved = false;

    // The letters whose effects started on each of the last ticks, by the
    // tick's place in a ring: one place more than an effect's life, so that
    // the effects that end and those that start never share one.
    std::array<std::vector<CharCell*>, EFFECT_TICKS + 1> effect_starts;
    std::size_t newest_starts = 0;

    std::uint32_t clock_ = 0;

    // Every word a strike may fall on, indexed at the first tick that
    // strikes words, and the strikes under way.
    std::vector<Word> words;
    bool words_indexed = false;
    std::vector<Strike> strikes_;

    // The letters a confused word shows in place of its own, and the tick
    // on which each gets its own back.
    struct Substitution {
        CharCell* cell;
        char32_t own;
        std::uint32_t ends;
    };
    std::vector<Substitution> substitutions;
    // Words looked up in the dictionary on this tick: never so many that
    // the window waits.
    std::size_t lookups = 0;
};

}  // namespace vacillon
