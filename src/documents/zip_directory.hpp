// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a ZIP archive's end records claim for its table of members, learnt
// before the archive reader takes the table into memory.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace vacillon {

struct DirectoryClaim {
    std::uint64_t members = 0;
    std::uint64_t bytes = 0;
};

// At most `count` bytes from `offset`, fewer at the end of the file.
using ReadAt = std::function<std::string(std::uint64_t offset, std::size_t count)>;

// The largest count of members and the largest table size claimed by any end
// record (ZIP64 or not) in the last 64 KiB or so of an archive of `size`
// bytes. The archive reader tries every such record whose table lies before
// it, taking that table into memory, so each one counts, not only the last.
DirectoryClaim largest_directory_claim(std::uint64_t size, const ReadAt& read_at);

}  // namespace vacillon
