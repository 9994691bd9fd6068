// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The animation tick: every TICK_MS the distortion of every cell is drawn anew.

#include <vector>

#include "distortion/char_cell.hpp"
#include "distortion/letters.hpp"

namespace vacillon {

inline constexpr unsigned int TICK_MS = 160;
inline constexpr double SPACE_HIDE_PROBABILITY = 0.2;
inline constexpr double SPACING_OFFSET_MIN = -2.0;
inline constexpr double SPACING_OFFSET_MAX = 4.0;
inline constexpr double EFFECT_START_PROBABILITY = 0.035;
inline constexpr double EFFECT_PHASE_STEP = 0.04;

struct TickParams {
    double mirror_probability;  // p, from 0.0 to 0.5
    bool grow_enabled;
};

// Disturbs every cell once. `uniform` gives independent doubles in [0, 1);
// each random test takes a fresh one, in a fixed order.
template <class Uniform>
void disturb_cells(std::vector<Line>& lines, const TickParams& params, Uniform& uniform)
{
    const double p = params.mirror_probability;
    const double space_hide_probability = SPACE_HIDE_PROBABILITY * (p / 0.5);
    for (Line& line : lines) {
        for (CharCell& cell : line) {
            if (cell.ch == U' ') {
                cell.space_hidden = uniform() < space_hide_probability;
                cell.mirror_h = false;
                cell.mirror_v = false;
                cell.spacing_offset = 0.0;
                continue;
            }
            cell.spacing_offset =
                uniform() < p
                    ? SPACING_OFFSET_MIN + (SPACING_OFFSET_MAX - SPACING_OFFSET_MIN) * uniform()
                    : 0.0;
            if (!is_letter(cell.ch)) {
                cell.mirror_h = false;
                cell.mirror_v = false;
                continue;
            }
            cell.mirror_h = uniform() < p;
            cell.mirror_v = uniform() < p;
            if (!params.grow_enabled) {
                cell.effect = EFFECT_NONE;
                cell.phase = 0.0;
            } else if (cell.effect == EFFECT_NONE) {
                if (uniform() < EFFECT_START_PROBABILITY) {
                    cell.effect = uniform() < 0.5 ? EFFECT_GROW : EFFECT_SHRINK;
                    cell.phase = 0.0;
                }
            } else {
                // Repeated addition: the 25th step gives 1.0000000000000002.
                cell.phase += EFFECT_PHASE_STEP;
                if (cell.phase >= 1.0) {
                    cell.phase = 0.0;
                    cell.effect = EFFECT_NONE;
                }
            }
        }
    }
}

}  // namespace vacillon
