// SPDX-License-Identifier: GPL-3.0-or-later
#include "distortion/tick.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <mutex>

#include "text/letters.hpp"

namespace vacillon {

namespace {

// From this chance on, testing every cell costs less than drawing a gap
// for each success; where letters move too, from a lower one, as their
// streams' successes are so many more cells to fetch.
constexpr double TEST_EACH_CELL_FROM = 0.125;
constexpr double TEST_EACH_CELL_WITH_LETTERS_FROM = 0.05;

// How far ahead a pass over a list of scattered cells asks for them.
constexpr std::size_t PREFETCH_AHEAD = 16;

double spacing_offset(double u)
{
    return SPACING_OFFSET_MIN + (SPACING_OFFSET_MAX - SPACING_OFFSET_MIN) * u;
}

// Tests on 32-bit halves of a draw: a half below the threshold succeeds,
// and a half scaled into [0, 1) is a uniform value.
std::uint64_t threshold_32(double chance)
{
    return static_cast<std::uint64_t>(chance * 0x1.0p32);
}
std::uint64_t low_half(std::uint64_t bits)
{
    return bits & 0xFFFFFFFFu;
}
std::uint64_t high_half(std::uint64_t bits)
{
    return bits >> 32;
}
double unit_32(std::uint64_t half)
{
    return static_cast<double>(half) * 0x1.0p-32;
}

// The chances of a tick's tests as thresholds on 32-bit halves.
struct Thresholds {
    std::uint64_t space_hidden, shift, mirror_h, mirror_v, swap, jump, erase;
};
template <class Chances>
Thresholds thresholds_of(const Chances& chances)
{
    return {threshold_32(chances.space_hidden), threshold_32(chances.shift),
            threshold_32(chances.mirror_h),     threshold_32(chances.mirror_v),
            threshold_32(chances.swap),         threshold_32(chances.jump),
            threshold_32(chances.erase)};
}

// The offset of a shifted cell drawn from a 32-bit half, or 0.0 with all
// its bits cleared, without a branch.
double spacing_offset_if(bool shifted, std::uint64_t half)
{
    const double offset = spacing_offset(unit_32(half));
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(offset) &
                                 (std::uint64_t{0} - shifted));
}

// Out of line: few of the calls below need it, and inlined it would crowd
// the loops that call them.
[[gnu::noinline]] void make_room(std::vector<CharCell*>& list)
{
    list.resize(2 * list.size() + 64);
}

// Writes the cell at place `listed` of the list, making room as needed,
// and moves past it when `keep`: no branch on `keep`, which cannot be
// foreseen. The list is cut to `listed` when done. Always inlined: with
// several passes listing cells, the compiler called it out of line, once
// for each success.
[[gnu::always_inline]] inline void list_when(std::vector<CharCell*>& list, std::size_t& listed,
                                             CharCell& cell, bool keep)
{
    if (listed == list.size()) [[unlikely]] {
        make_room(list);
    }
    list[listed] = &cell;
    listed += keep;
}

bool at_rest(const CharCell& cell)
{
    return !cell.mirror_h && !cell.mirror_v && cell.spacing_offset == 0.0 && !cell.space_hidden;
}

void put_at_rest(CharCell& cell)
{
    cell.mirror_h = false;
    cell.mirror_v = false;
    cell.spacing_offset = 0.0;
    cell.space_hidden = false;
}

bool letter_in_place(const CharCell& cell)
{
    return cell.swap == 0 && cell.jump == 0 && cell.erased == ERASED_NONE;
}

void put_letter_in_place(CharCell& cell)
{
    cell.swap = 0;
    cell.jump = 0;
    cell.erased = ERASED_NONE;
    cell.erased_steps = 0;
}

// A letter's jump and erased band, or none, from a 32-bit half, without a
// branch: its top byte the jump, read as signed (uniform over [-128, 128)),
// the next two bits the band, the eight after them its share.
void move_letter(CharCell& cell, bool jumps, bool erased, std::uint64_t half)
{
    cell.jump = jumps ? static_cast<std::int8_t>(half >> 24) : std::int8_t{0};
    cell.erased = erased ? static_cast<std::uint8_t>(ERASED_TOP + ((half >> 22) & 3))
                         : std::uint8_t{ERASED_NONE};
    cell.erased_steps = erased ? static_cast<std::uint8_t>(half >> 14) : std::uint8_t{0};
}

}  // namespace

namespace {
// A draw's high half: the top bits a place in the table, the rest a chance.
constexpr int ALIAS_BITS = 26;
constexpr double ALIAS_ONE = 0x1.0p26;
static_assert(std::size_t{1} << (32 - ALIAS_BITS) == GeometricGaps::BLOCK);
}  // namespace

GeometricGaps::GeometricGaps(double chance)
    : block_fails(threshold_32(std::pow(1.0 - chance, static_cast<double>(BLOCK))))
{
    // Vose's alias method: each place keeps its own value with the chance
    // `keep`, else gives its alias's, the weights scaled to a mean of one.
    std::array<double, BLOCK> weight{};
    double total = 0.0;
    for (std::size_t k = 0; k < BLOCK; ++k) {
        weight[k] = std::pow(1.0 - chance, static_cast<double>(k));
        total += weight[k];
    }
    std::vector<std::uint8_t> small, large;
    for (std::size_t k = 0; k < BLOCK; ++k) {
        weight[k] *= static_cast<double>(BLOCK) / total;
        (weight[k] < 1.0 ? small : large).push_back(static_cast<std::uint8_t>(k));
    }
    for (std::size_t k = 0; k < BLOCK; ++k) {
        alias[k] = static_cast<std::uint8_t>(k);
        keep[k] = static_cast<std::uint32_t>(ALIAS_ONE);
    }
    while (!small.empty() && !large.empty()) {
        const std::uint8_t less = small.back();
        small.pop_back();
        const std::uint8_t more = large.back();
        keep[less] = static_cast<std::uint32_t>(weight[less] * ALIAS_ONE);
        alias[less] = more;
        weight[more] -= 1.0 - weight[less];
        if (weight[more] < 1.0) {
            large.pop_back();
            small.push_back(more);
        }
    }
}

std::size_t GeometricGaps::operator()(UniformSource& uniform, std::size_t limit) const
{
    std::size_t blocks = 0;
    std::uint64_t bits = uniform.bits();
    while (low_half(bits) < block_fails) {
        if (++blocks * BLOCK >= limit) {
            return limit;
        }
        bits = uniform.bits();
    }
    // The high half: a place in the table, then the chance to keep it.
    const std::uint64_t high = high_half(bits);
    const std::size_t place = high >> ALIAS_BITS;
    const std::size_t within =
        (high & ((std::uint64_t{1} << ALIAS_BITS) - 1)) < keep[place] ? place : alias[place];
    return std::min(blocks * BLOCK + within, limit);
}

TickState::TickState(std::vector<Line>& lines, std::uint32_t clock) : clock_(clock)
{
    _follow_lines(lines);
    for (Line& line : lines) {
        for (CharCell& cell : line) {
            if (!at_rest(cell)) {
                disturbed.push_back(&cell);
            }
            if (!letter_in_place(cell)) {
                letters_moved.push_back(&cell);
            }
            if (cell.effect != EFFECT_NONE) {
                // Its place in the ring as though it had started that many
                // ticks before the newest place.
                const std::uint32_t age = std::min(clock_ - cell.effect_start, EFFECT_TICKS - 1);
                effect_starts[(effect_starts.size() - age) % effect_starts.size()].push_back(&cell);
            }
        }
    }
}

TickState TickState::for_new_grid(std::vector<Line>& lines)
{
    TickState state;
    state._follow_lines(lines);
    return state;
}

void TickState::_follow_lines(std::vector<Line>& lines)
{
    lines_followed = lines;
    runs.clear();
    std::size_t count = 0;
    for (Line& line : lines) {
        if (!line.empty()) {
            runs.push_back({count, line.data()});
            count += line.size();
        }
    }
    runs.push_back({count, nullptr});
}

// Calls `visit(cell)` on each cell that passes a test of `chance`, in
// order; the visitor ignores those a test does not apply to, which leaves
// the others tested with that chance each. The cells of a large grid lie
// far apart in memory, so the successes come in batches whose cells are
// fetched all at once before any is visited.
template <class Visit>
void TickState::_for_each_success(double chance, UniformSource& uniform, Visit visit)
{
    if (chance <= 0.0) {
        return;
    }
    const GeometricGaps gaps(chance);
    const std::size_t count = runs.back().first;
    const LineCells* run = runs.data();
    constexpr std::size_t BATCH = 32;
    std::array<CharCell*, BATCH> cells;
    std::size_t next = gaps(uniform, count);
    while (next < count) {
        std::size_t taken = 0;
        for (; taken < BATCH && next < count; ++taken) {
            // Most gaps are shorter than a line: one step without a branch,
            // then a loop for the rest.
            run += run[1].first <= next;
            while (run[1].first <= next) {
                ++run;
            }
            cells[taken] = run->cells + (next - run->first);
            __builtin_prefetch(cells[taken], 1);
            next += 1 + gaps(uniform, count);
        }
        for (std::size_t k = 0; k < taken; ++k) {
            visit(*cells[k]);
        }
    }
}

template <class Visit>
void TickState::_for_each_cell(Visit visit)
{
    for (const LineCells* run = runs.data(); run->cells != nullptr; ++run) {
        const std::size_t end = run[1].first;
        for (CharCell* cell = run->cells; cell != run->cells + (end - run->first); ++cell) {
            visit(*cell);
        }
    }
}

void TickState::disturb_cells(const TickParams& params, UniformSource& uniform)
{
    ++clock_;
    const double p = params.mirror_probability;
    const EffectSwitches& on = params.effects;
    const Chances chances{on.spacing ? p : 0.0,
                          on.mirror_h ? p : 0.0,
                          on.mirror_v ? p : 0.0,
                          on.hidden_spaces ? SPACE_HIDE_PROBABILITY * (p / 0.5) : 0.0,
                          on.swapped_letters ? p / 2.0 : 0.0,
                          on.jumping_letters ? p : 0.0,
                          on.erased_letters ? p : 0.0};
    // The lines are told only when the mode changes, the first one saying
    // what they were told last: telling them on every tick would add a
    // pass over every line.
    if (!lines_followed.empty() &&
        lines_followed.front().letter_runs_keep_width != on.some_words_only) {
        for (Line& line : lines_followed) {
            line.letter_runs_keep_width = on.some_words_only;
        }
    }
    if (on.some_words_only) {
        _disturb_struck_words(params, chances, uniform);
        return;
    }
    if (!substitutions.empty()) {
        _restore_letters(true);
    }
    if (!strikes_.empty()) {
        for (const Strike& strike : strikes_) {
            words[strike.word].struck_until = 0;
        }
        strikes_.clear();
    }
    // Asked once a tick: with the switches as a window starts, the passes
    // over the cells are those of a tick that moves no letter.
    const bool letters_move = chances.swap > 0.0 || chances.jump > 0.0 || chances.erase > 0.0;
    if (p < (letters_move ? TEST_EACH_CELL_WITH_LETTERS_FROM : TEST_EACH_CELL_FROM)) {
        _put_back_at_rest();
        _put_letters_back();
        // At p = 0 no test succeeds, and the chances given that one does
        // would be 0 / 0.
        if (p > 0.0) {
            _test_by_gaps(chances, uniform);
            if (letters_move) {
                _swap_letters(chances.swap, uniform);
                _jump_and_erase_letters(chances, uniform);
            }
        }
    } else if (letters_move) {
        // Every field of every cell is written anew.
        disturbed.clear();
        _test_each_cell<true>(chances, uniform);
    } else {
        disturbed.clear();
        _put_letters_back();
        _test_each_cell<false>(chances, uniform);
    }
    if (params.grow_enabled) {
        _age_effects(uniform, false);
    } else {
        _cut_effects();
    }
}

void TickState::_disturb_struck_words(const TickParams& params, const Chances& chances,
                                      UniformSource& uniform)
{
    _put_back_at_rest();
    _put_letters_back();
    if (!words_indexed) {
        _index_words();
    }
    _restore_letters(!params.effects.confused_words || params.look_alikes == nullptr);
    _end_strikes();
    _start_strikes(params, uniform);
    _disturb_struck_letters(chances, uniform);
    if (params.grow_enabled) {
        _age_effects(uniform, true);
    } else {
        _cut_effects();
    }
}

void TickState::_index_words()
{
    words.clear();
    strikes_.clear();
    for (const LineCells* run = runs.data(); run->cells != nullptr; ++run) {
        CharCell* const end = run->cells + (run[1].first - run->first);
        for (CharCell* cell = run->cells; cell != end;) {
            if (!is_letter(cell->ch)) {
                ++cell;
                continue;
            }
            CharCell* const first = cell;
            while (cell != end && is_letter(cell->ch)) {
                ++cell;
            }
            const auto letters = static_cast<std::uint32_t>(cell - first);
            if (letters >= STRUCK_LETTERS_MIN) {
                words.push_back({first, letters});
            }
        }
    }
    words_indexed = true;
}

void TickState::_end_strikes()
{
    std::erase_if(strikes_, [this](const Strike& strike) { return strike.ends <= clock_; });
}

void TickState::_start_strikes(const TickParams& params, UniformSource& uniform)
{
    const double p = params.mirror_probability;
    LookAlikes* const confusing = params.effects.confused_words ? params.look_alikes : nullptr;
    lookups = 0;
    // One stream of gaps at the longest words' chance over every word,
    // each success kept with the share of that chance its length gives; a
    // word struck already is passed over. Words are few beside cells.
    const double chance = strike_chance(STRUCK_LETTERS_FULL, p);
    if (chance <= 0.0 || words.empty()) {
        return;
    }
    const GeometricGaps gaps(chance);
    const std::size_t count = words.size();
    std::array<std::uint64_t, STRUCK_LETTERS_FULL + 1> kept{};
    for (std::uint32_t letters = 0; letters < kept.size(); ++letters) {
        kept[letters] = threshold_32(strike_share(letters));
    }
    // The strikes stay in the order of their words, which is that of their
    // cells in memory: at high rates most words are struck, and their
    // letters are then fetched in one sweep.
    const std::size_t under_way = strikes_.size();
    for (std::size_t next = gaps(uniform, count); next < count;
         next += 1 + gaps(uniform, count - next - 1)) {
        Word& word = words[next];
        const std::uint64_t bits = uniform.bits();
        if (word.struck_until > clock_ ||
            low_half(bits) >= kept[std::min(word.letters, STRUCK_LETTERS_FULL)]) {
            continue;
        }
        // The high half scaled to the strike's length, uniform.
        constexpr std::uint64_t LENGTHS = STRIKE_TICKS_MAX - STRIKE_TICKS_MIN + 1;
        word.struck_until = clock_ + STRIKE_TICKS_MIN +
                            static_cast<std::uint32_t>((high_half(bits) * LENGTHS) >> 32);
        strikes_.push_back({next, clock_, word.struck_until});
        if (confusing != nullptr && word.letters >= CONFUSED_LETTERS_MIN) {
            _confuse(word, *confusing, uniform);
        }
    }
    std::inplace_merge(strikes_.begin(), strikes_.begin() + static_cast<std::ptrdiff_t>(under_way),
                       strikes_.end(),
                       [](const Strike& a, const Strike& b) { return a.word < b.word; });
}

void TickState::_confuse(Word& word, LookAlikes& look_alikes, UniformSource& uniform)
{
    const std::uint64_t bits = uniform.bits();
    if (low_half(bits) >= threshold_32(CONFUSION_CHANCE)) {
        return;
    }
    std::u32string own(word.letters, U'\0');
    for (std::uint32_t k = 0; k < word.letters; ++k) {
        own[k] = word.first[k].ch;
    }
    const std::scoped_lock asking(look_alikes.in_use());
    const std::vector<std::u32string>* found = look_alikes.remembered(own);
    if (found == nullptr) {
        if (lookups == LOOKUPS_PER_TICK) {
            return;
        }
        ++lookups;
        found = &look_alikes.of(own);
    }
    if (found->empty()) {
        return;
    }
    const std::u32string& shown = (*found)[(high_half(bits) * found->size()) >> 32];
    for (std::uint32_t k = 0; k < word.letters; ++k) {
        if (shown[k] != own[k]) {
            substitutions.push_back({word.first + k, own[k], word.struck_until});
            word.first[k].ch = shown[k];
        }
    }
}

void TickState::put_own_letters(const std::vector<Line>& followed, std::vector<Line>& copy) const
{
    if (substitutions.empty()) {
        return;
    }
    for (std::size_t row = 0; row < copy.size(); ++row) {
        if (copy[row].empty()) {
            continue;
        }
        const CharCell* const begin = followed[row].data();
        for (const Substitution& each : substitutions) {
            if (each.cell >= begin && each.cell < begin + followed[row].size()) {
                copy[row][static_cast<std::size_t>(each.cell - begin)].ch = each.own;
            }
        }
    }
}

void TickState::_restore_letters(bool all)
{
    std::erase_if(substitutions, [&](const Substitution& each) {
        const bool ends = all || each.ends <= clock_;
        if (ends) {
            each.cell->ch = each.own;
        }
        return ends;
    });
}

void TickState::_disturb_struck_letters(const Chances& chances, UniformSource& uniform)
{
    // The tests of _test_each_cell, on the letters of struck words alone,
    // every field written and every letter listed to be put back.
    const Thresholds threshold = thresholds_of(chances);
    for (const Strike& strike : strikes_) {
        const Word& word = words[strike.word];
        CharCell* const end = word.first + word.letters;
        bool swaps_left = false;
        for (CharCell* cell = word.first; cell != end; ++cell) {
            const std::uint64_t first = uniform.bits();
            const std::uint64_t second = uniform.bits();
            cell->spacing_offset =
                spacing_offset_if(low_half(first) < threshold.shift, high_half(second));
            cell->mirror_h = high_half(first) < threshold.mirror_h;
            cell->mirror_v = low_half(second) < threshold.mirror_v;
            disturbed.push_back(cell);
            const std::uint64_t third = uniform.bits();
            const std::uint64_t fourth = uniform.bits();
            const bool swaps_right =
                !swaps_left && cell + 1 != end && low_half(third) < threshold.swap;
            cell->swap = static_cast<std::int8_t>(int{swaps_right} - int{swaps_left});
            swaps_left = swaps_right;
            move_letter(*cell, high_half(third) < threshold.jump,
                        low_half(fourth) < threshold.erase, high_half(fourth));
            letters_moved.push_back(cell);
        }
    }
}

void TickState::_put_back_at_rest()
{
    if (all_disturbed) {
        _for_each_cell([](CharCell& cell) { put_at_rest(cell); });
        all_disturbed = false;
    }
    for (std::size_t k = 0; k < disturbed.size(); ++k) {
        if (k + PREFETCH_AHEAD < disturbed.size()) {
            __builtin_prefetch(disturbed[k + PREFETCH_AHEAD], 1);
        }
        put_at_rest(*disturbed[k]);
    }
    disturbed.clear();
}

void TickState::_test_by_gaps(const Chances& chances, UniformSource& uniform)
{
    // The tests of a cell that is not a space, a shift and a mirror each
    // way, as one stream: the cells where one of the three succeeds, with
    // chance `any`, then which ones succeed given that one does. A cell is
    // then fetched once, however many of its tests succeed. A space's one
    // test, of a lower chance, rides on the same stream; alone, it makes
    // the stream.
    const double either_mirror = 1.0 - (1.0 - chances.mirror_h) * (1.0 - chances.mirror_v);
    const double any_of_three = 1.0 - (1.0 - chances.shift) * (1.0 - either_mirror);
    const double any = std::max(any_of_three, chances.space_hidden);
    // With every switch of these four off, nothing can succeed, and the
    // chances given a success would be 0 / 0.
    if (any <= 0.0) {
        return;
    }
    const std::uint64_t space_hidden_given_any = threshold_32(chances.space_hidden / any);
    const std::uint64_t shifted_given_any = threshold_32(chances.shift / any);
    // Without a shift, one of the two mirrors at least.
    const std::uint64_t mirror_h_given_either =
        either_mirror > 0.0 ? threshold_32(chances.mirror_h / either_mirror) : 0;
    // Without a shift or a left-to-right mirror, upside down, if that test
    // can succeed at all.
    const bool mirror_v_given_neither = chances.mirror_v > 0.0;
    const std::uint64_t mirror_h_threshold = threshold_32(chances.mirror_h);
    const std::uint64_t mirror_v_threshold = threshold_32(chances.mirror_v);
    std::size_t listed = disturbed.size();
    _for_each_success(any, uniform, [&](CharCell& cell) {
        // Without a branch, as in a pass over every cell: which of the
        // tests succeed, and on what kind of cell, cannot be foreseen.
        // Every field is written: the cell was at rest.
        const bool space = cell.ch == U' ';
        const bool letter = is_letter(cell.ch);
        const std::uint64_t first = uniform.bits();
        const std::uint64_t second = uniform.bits();
        const bool shift_test = low_half(first) < shifted_given_any;
        const bool mirror_h_test =
            high_half(first) < (shift_test ? mirror_h_threshold : mirror_h_given_either);
        const bool mirror_v_test = (!shift_test & !mirror_h_test & mirror_v_given_neither) |
                                   (low_half(second) < mirror_v_threshold);
        const bool hidden = space & (low_half(first) < space_hidden_given_any);
        const bool shifted = !space & shift_test;
        cell.space_hidden = hidden;
        cell.spacing_offset = spacing_offset_if(shifted, high_half(second));
        cell.mirror_h = letter & mirror_h_test;
        cell.mirror_v = letter & mirror_v_test;
        // A letter here takes one of the three at least, unless they are
        // all switched off: listed all the same, it is put back unchanged.
        list_when(disturbed, listed, cell, hidden | shifted | letter);
    });
    disturbed.resize(listed);
}

template <bool LETTERS_MOVE>
void TickState::_test_each_cell(const Chances& chances, UniformSource& uniform)
{
    // Two draws a cell, whatever its kind, and every field written without
    // a branch: at these chances, and with spaces at irregular places, any
    // branch would be mispredicted a good part of the time. Where letters
    // move, two more draws a cell, for its pair with the next cell, its
    // jump and its erased band, in the same pass.
    const Thresholds threshold = thresholds_of(chances);
    // A copy of the source that the compiler can keep in registers.
    UniformSource local = uniform;
    for (const LineCells* run = runs.data(); run->cells != nullptr; ++run) {
        CharCell* const end = run->cells + (run[1].first - run->first);
        // Whether the cell swaps with the one before it: never the first
        // of a line, so that no pair spans a line end.
        [[maybe_unused]] bool swaps_left = false;
        for (CharCell* cell = run->cells; cell != end; ++cell) {
            const bool space = cell->ch == U' ';
            const bool letter = is_letter(cell->ch);
            const std::uint64_t first = local.bits();
            const std::uint64_t second = local.bits();
            cell->space_hidden = space & (low_half(first) < threshold.space_hidden);
            cell->spacing_offset =
                spacing_offset_if(!space & (low_half(first) < threshold.shift), high_half(first));
            cell->mirror_h = letter & (low_half(second) < threshold.mirror_h);
            cell->mirror_v = letter & (high_half(second) < threshold.mirror_v);
            if constexpr (LETTERS_MOVE) {
                const std::uint64_t third = local.bits();
                const std::uint64_t fourth = local.bits();
                // The cell and the next on its line are two letters; free
                // unless the cell swaps with the one before already.
                const bool pair = letter && cell + 1 != end && is_letter(cell[1].ch);
                const bool swaps_right = !swaps_left & pair & (low_half(third) < threshold.swap);
                cell->swap = static_cast<std::int8_t>(int{swaps_right} - int{swaps_left});
                swaps_left = swaps_right;
                move_letter(*cell, letter & (high_half(third) < threshold.jump),
                            letter & (low_half(fourth) < threshold.erase), high_half(fourth));
            }
        }
    }
    uniform = local;
    all_disturbed = true;
    if constexpr (LETTERS_MOVE) {
        letters_moved.clear();
        all_letters_moved = true;
    }
}

void TickState::_put_letters_back()
{
    if (all_letters_moved) {
        _for_each_cell([](CharCell& cell) { put_letter_in_place(cell); });
        all_letters_moved = false;
    }
    for (CharCell* cell : letters_moved) {
        put_letter_in_place(*cell);
    }
    letters_moved.clear();
}

void TickState::_swap_letters(double chance, UniformSource& uniform)
{
    if (chance <= 0.0) {
        return;
    }
    // Line by line, so that no pair spans a line end; a success on a pair
    // whose left letter already swaps with its own left neighbour, or
    // that is not two letters, is passed over.
    const GeometricGaps gaps(chance);
    for (const LineCells* run = runs.data(); run->cells != nullptr; ++run) {
        CharCell* cells = run->cells;
        const std::size_t pairs = run[1].first - run->first - 1;
        for (std::size_t pair = gaps(uniform, pairs); pair < pairs;
             pair += 1 + gaps(uniform, pairs - pair - 1)) {
            CharCell& left = cells[pair];
            CharCell& right = cells[pair + 1];
            if (left.swap == 0 && is_letter(left.ch) && is_letter(right.ch)) {
                left.swap = 1;
                right.swap = -1;
                letters_moved.push_back(&left);
                letters_moved.push_back(&right);
            }
        }
    }
}

void TickState::_jump_and_erase_letters(const Chances& chances, UniformSource& uniform)
{
    // The jump's and the erasure's tests as one stream, as the shift's and
    // the mirrors' are: the cells where either succeeds, then which ones
    // do, so that each is fetched once.
    const double any = 1.0 - (1.0 - chances.jump) * (1.0 - chances.erase);
    if (any <= 0.0) {
        return;
    }
    const std::uint64_t jump_given_any = threshold_32(chances.jump / any);
    const std::uint64_t erase_threshold = threshold_32(chances.erase);
    // Without a jump, erased, if that test can succeed at all.
    const bool erase_given_no_jump = chances.erase > 0.0;
    std::size_t listed = letters_moved.size();
    _for_each_success(any, uniform, [&](CharCell& cell) {
        const bool letter = is_letter(cell.ch);
        const std::uint64_t first = uniform.bits();
        const std::uint64_t second = uniform.bits();
        const bool jumps = low_half(first) < jump_given_any;
        const bool erased = jumps ? high_half(first) < erase_threshold : erase_given_no_jump;
        move_letter(cell, letter & jumps, letter & erased, high_half(second));
        list_when(letters_moved, listed, cell, letter);
    });
    letters_moved.resize(listed);
}

void TickState::_age_effects(UniformSource& uniform, bool in_struck_words)
{
    newest_starts = (newest_starts + 1) % effect_starts.size();
    // A letter whose effect ends on this tick is still under way while the
    // starts are drawn, so it cannot start again before the next tick.
    std::vector<CharCell*>& starts = effect_starts[newest_starts];
    // Without a branch on whether the effect starts: a letter at rest or
    // not, or no letter, cannot be foreseen.
    static_assert(EFFECT_SHRINK == EFFECT_GROW + 1);
    std::size_t started = starts.size();
    const auto test_start = [&](CharCell& cell) {
        const bool start = (cell.effect == EFFECT_NONE) & is_letter(cell.ch);
        // Either kind with chance one half: the top bit of a draw.
        const auto kind = static_cast<std::uint8_t>(EFFECT_GROW + (uniform.bits() >> 63));
        cell.effect = start ? kind : cell.effect;
        cell.effect_start = start ? clock_ : cell.effect_start;
        list_when(starts, started, cell, start);
    };
    if (in_struck_words) {
        // Only the letters of struck words may start, each tested alone.
        const std::uint64_t start_threshold = threshold_32(EFFECT_START_PROBABILITY);
        for (const Strike& strike : strikes_) {
            const Word& word = words[strike.word];
            for (std::uint32_t k = 0; k < word.letters; ++k) {
                if (low_half(uniform.bits()) < start_threshold) {
                    test_start(word.first[k]);
                }
            }
        }
    } else {
        _for_each_success(EFFECT_START_PROBABILITY, uniform, test_start);
    }
    starts.resize(started);
    // The effects that started EFFECT_TICKS ticks ago reach phase 1.0 now.
    std::vector<CharCell*>& ending = effect_starts[(newest_starts + 1) % effect_starts.size()];
    for (std::size_t k = 0; k < ending.size(); ++k) {
        if (k + PREFETCH_AHEAD < ending.size()) {
            __builtin_prefetch(ending[k + PREFETCH_AHEAD], 1);
        }
        ending[k]->effect = EFFECT_NONE;
    }
    ending.clear();
}

void TickState::_cut_effects()
{
    for (std::vector<CharCell*>& cohort : effect_starts) {
        for (CharCell* cell : cohort) {
            cell->effect = EFFECT_NONE;
        }
        cohort.clear();
    }
}

}  // namespace vacillon
