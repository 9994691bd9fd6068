// SPDX-License-Identifier: GPL-3.0-or-later
// Written by hand: libzip reads the table of members whole as it opens an
// archive, and offers no look at the end records before.

#include "documents/zip_directory.hpp"

#include <algorithm>
#include <string_view>

namespace vacillon {

namespace {

constexpr std::string_view END_SIGNATURE = "PK\5\6";
constexpr std::string_view LOCATOR_SIGNATURE = "PK\6\7";
constexpr std::string_view ZIP64_END_SIGNATURE = "PK\6\6";
constexpr std::size_t END_BYTES = 22;
constexpr std::size_t LOCATOR_BYTES = 20;
constexpr std::size_t ZIP64_END_BYTES = 56;
// The end record with the longest comment, and a ZIP64 locator before it.
constexpr std::size_t TAIL_BYTES = END_BYTES + 0xFFFF + LOCATOR_BYTES;

// The little-endian number of `width` bytes at `at`.
std::uint64_t number(std::string_view bytes, std::size_t at, std::size_t width)
{
    std::uint64_t value = 0;
    for (std::size_t i = width; i-- > 0;) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

struct Table {
    std::uint64_t members;
    std::uint64_t bytes;
    std::uint64_t start;
};

// The table that the ZIP64 end record at `record` describes, if it is one.
bool read_zip64_record(const ReadAt& read_at, std::uint64_t record, Table& table)
{
    const std::string bytes = read_at(record, ZIP64_END_BYTES);
    if (bytes.size() < ZIP64_END_BYTES || !bytes.starts_with(ZIP64_END_SIGNATURE)) {
        return false;
    }
    table.members = number(bytes, 32, 8);
    table.bytes = number(bytes, 40, 8);
    table.start = number(bytes, 48, 8);
    return true;
}

}  // namespace

DirectoryClaim largest_directory_claim(std::uint64_t size, const ReadAt& read_at)
{
    const std::size_t tail_bytes =
        static_cast<std::size_t>(std::min<std::uint64_t>(size, TAIL_BYTES));
    const std::uint64_t tail_start = size - tail_bytes;
    const std::string tail = read_at(tail_start, tail_bytes);
    const std::string_view view = tail;
    DirectoryClaim claim;
    for (std::size_t at = view.find(END_SIGNATURE);
         at != std::string_view::npos && at + END_BYTES <= view.size();
         at = view.find(END_SIGNATURE, at + 1)) {
        Table table{number(view, at + 10, 2), number(view, at + 12, 4), number(view, at + 16, 4)};
        if (at >= LOCATOR_BYTES && view.substr(at - LOCATOR_BYTES).starts_with(LOCATOR_SIGNATURE) &&
            !read_zip64_record(read_at, number(view, at - LOCATOR_BYTES + 8, 8), table)) {
            continue;
        }
        // A table that would reach past the end record is turned down unread.
        const std::uint64_t end = table.start + table.bytes;
        if (end < table.start || end > tail_start + at) {
            continue;
        }
        claim.members = std::max(claim.members, table.members);
        claim.bytes = std::max(claim.bytes, table.bytes);
    }
    return claim;
}

}  // namespace vacillon
