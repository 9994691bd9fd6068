// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a source to its end into one string, never holding more than a bound.

#include <algorithm>
#include <cstddef>
#include <string>

#include "documents/read_error.hpp"

namespace vacillon {

// `read_some(into, room)` reads at most `room` bytes and returns how many,
// 0 at the end; it throws ReadError on failure. `size_hint` is the expected
// size, which the source may belie either way. `too_large` makes the failure
// for a source of more than `limit` bytes.
template <typename ReadSome>
std::string read_bounded(std::size_t size_hint, std::size_t limit, ReadSome read_some,
                         ReadError (*too_large)())
{
    constexpr std::size_t MIN_GROWTH = std::size_t{1} << 16;
    // One byte past the hint, so that a source of that size meets its end in
    // the first pass without growing the string.
    std::string bytes(std::min(size_hint, limit) + 1, '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (used > limit) {
                throw too_large();
            }
            bytes.resize(std::min(std::max(used * 2, MIN_GROWTH), limit + 1));
        }
        const std::size_t count = read_some(bytes.data() + used, bytes.size() - used);
        if (count == 0) {
            break;
        }
        used += count;
    }
    bytes.resize(used);
    return bytes;
}

}  // namespace vacillon
