// SPDX-License-Identifier: GPL-3.0-or-later
// Written by hand: libzip takes the table of members and the members' local
// headers into memory as it opens an archive, and offers no look at them
// before.

#include "documents/zip_directory.hpp"

#include <algorithm>
#include <string_view>

namespace vacillon {

namespace {

constexpr std::string_view ENTRY_SIGNATURE = "PK\1\2";
constexpr std::string_view LOCAL_SIGNATURE = "PK\3\4";
constexpr std::string_view END_SIGNATURE = "PK\5\6";
constexpr std::string_view LOCATOR_SIGNATURE = "PK\6\7";
constexpr std::string_view ZIP64_END_SIGNATURE = "PK\6\6";
constexpr std::size_t ENTRY_BYTES = 46;
constexpr std::size_t LOCAL_BYTES = 30;
constexpr std::size_t END_BYTES = 22;
constexpr std::uint64_t FIELD_IN_ZIP64 = 0xFFFFFFFF;
constexpr std::uint64_t ZIP64_FIELD_ID = 1;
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

// Where the local header of the entry at `entry` begins: a ZIP64 archive
// keeps the offset in the entry's extra field, after the sizes it enlarges.
std::uint64_t local_offset(std::string_view entry)
{
    const std::uint64_t offset = number(entry, 42, 4);
    if (offset != FIELD_IN_ZIP64) {
        return offset;
    }
    std::string_view extra = entry.substr(ENTRY_BYTES + number(entry, 28, 2), number(entry, 30, 2));
    while (extra.size() >= 4) {
        const std::uint64_t id = number(extra, 0, 2);
        const std::size_t size = std::min<std::size_t>(number(extra, 2, 2), extra.size() - 4);
        if (id == ZIP64_FIELD_ID) {
            std::size_t at = 4;
            at += number(entry, 24, 4) == FIELD_IN_ZIP64 ? 8 : 0;
            at += number(entry, 20, 4) == FIELD_IN_ZIP64 ? 8 : 0;
            return at + 8 <= 4 + size ? number(extra, at, 8) : offset;
        }
        extra.remove_prefix(4 + size);
    }
    return offset;
}

// Adds without wrapping round: claims come from the file, whatever they are.
std::uint64_t plus(std::uint64_t a, std::uint64_t b)
{
    return b > UINT64_MAX - a ? UINT64_MAX : a + b;
}

struct Walk {
    std::uint64_t members = 0;
    std::uint64_t header_bytes = 0;
};

// Walks the entries of the table as the archive reader does, counting them
// and the name and extra field of each member's local header, which the
// reader takes into memory too as it checks them against the table.
Walk walk_table(const ReadAt& read_at, const Table& table)
{
    const std::string bytes = read_at(table.start, static_cast<std::size_t>(table.bytes));
    std::string_view left = bytes;
    Walk walk;
    while (left.size() >= ENTRY_BYTES && left.starts_with(ENTRY_SIGNATURE)) {
        const std::size_t entry_bytes =
            ENTRY_BYTES + number(left, 28, 2) + number(left, 30, 2) + number(left, 32, 2);
        if (entry_bytes > left.size()) {
            break;
        }
        ++walk.members;
        const std::string local = read_at(local_offset(left.substr(0, entry_bytes)), LOCAL_BYTES);
        if (local.size() == LOCAL_BYTES && local.starts_with(LOCAL_SIGNATURE)) {
            walk.header_bytes += number(local, 26, 2) + number(local, 28, 2);
        }
        left.remove_prefix(entry_bytes);
    }
    return walk;
}

}  // namespace

DirectoryClaim largest_directory_claim(std::uint64_t size, const ReadAt& read_at,
                                       std::uint64_t walked_bytes)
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
        // A table that would reach past the end record, or a record whose
        // comment does not end the file, is turned down unread.
        const std::uint64_t end = table.start + table.bytes;
        if (end < table.start || end > tail_start + at ||
            number(view, at + 20, 2) != view.size() - at - END_BYTES) {
            continue;
        }
        claim.bytes = plus(claim.bytes, table.bytes);
        Walk walk;
        if (claim.bytes <= walked_bytes) {
            walk = walk_table(read_at, table);
        }
        claim.members = plus(claim.members, std::max(table.members, walk.members));
        claim.header_bytes = plus(claim.header_bytes, walk.header_bytes);
    }
    return claim;
}

}  // namespace vacillon
