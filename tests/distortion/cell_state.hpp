// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Cells in a chosen distortion state, for the tick and drawing tests.

#include <cstdint>

#include "distortion/char_cell.hpp"

namespace vacillon {

// The distortion fields of a cell, all at rest unless given.
struct CellState {
    bool mirror_h = false;
    bool mirror_v = false;
    std::uint8_t effect = EFFECT_NONE;
    double phase = 0.0;
    double spacing_offset = 0.0;
    bool space_hidden = false;
};

inline CharCell make_cell(char32_t ch, const CellState& state = {})
{
    CharCell cell(ch);
    cell.mirror_h = state.mirror_h;
    cell.mirror_v = state.mirror_v;
    cell.effect = state.effect;
    cell.phase = state.phase;
    cell.spacing_offset = state.spacing_offset;
    cell.space_hidden = state.space_hidden;
    return cell;
}

}  // namespace vacillon
