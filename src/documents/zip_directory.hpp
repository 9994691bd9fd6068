// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a ZIP archive's end records and table of members claim, learnt
// before the archive reader takes them into memory.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace vacillon {

struct DirectoryClaim {
    std::uint64_t members = 0;       // counted by the end records, or found in the tables
    std::uint64_t bytes = 0;         // of the tables
    std::uint64_t header_bytes = 0;  // names and extra fields of the local headers
};

// At most `count` bytes from `offset`, fewer at the end of the file.
using ReadAt = std::function<std::string(std::uint64_t offset, std::size_t count)>;

// What the end records (ZIP64 or not) in the last 64 KiB or so of an archive
// of `size` bytes claim, summed over all of them: the archive reader tries
// every such record whose table lies before it and whose comment ends the
// file, reading each table in turn, so each one counts, not only the last.
// While the tables' bytes so far stay within `walked_bytes`, each table is
// also walked entry by entry: the members found there count when they are
// more than the record says, and so do the names and extra fields of their
// local headers.
DirectoryClaim largest_directory_claim(std::uint64_t size, const ReadAt& read_at,
                                       std::uint64_t walked_bytes);

}  // namespace vacillon
