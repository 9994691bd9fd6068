// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One character cell of the text on display, and the grid of lines they make.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vacillon {

// Size effects a letter can carry over several ticks.
enum : std::uint8_t {
    EFFECT_NONE = 0,
    EFFECT_GROW = 1,
    EFFECT_SHRINK = 2,
};

// A plain record: the tick rewrites the distortion fields, the drawing reads
// them. The field order is part of the record's definition; with a one-byte
// effect kind it packs into 32 bytes. An aggregate, so that a cell in any
// state is written with designated initializers: CharCell{.ch = U'a',
// .mirror_h = true}; CharCell{U'a'} is one at rest.
struct CharCell {
    char32_t ch = 0;
    bool mirror_h = false;
    bool mirror_v = false;
    std::uint8_t effect = EFFECT_NONE;
    double phase = 0.0;
    double spacing_offset = 0.0;
    bool space_hidden = false;

    bool operator==(const CharCell&) const = default;
};

using Line = std::vector<CharCell>;

struct LineGrid {
    std::vector<Line> lines;
    std::size_t max_len = 0;  // cells of the longest line
};

}  // namespace vacillon
