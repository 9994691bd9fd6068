// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bounds on what reading one document may cost, and the failures that report
// a document beyond them.

#include <cstddef>
#include <cstdint>

#include "documents/read_error.hpp"

namespace vacillon {

// A plain text is held whole. An archive is not: its members are read from
// the file, so only its table of members and "content.xml" are bounded.
inline constexpr std::size_t MAX_FILE_BYTES = std::size_t{64} << 20;
// The archive reader holds every member's entry of the table, some 300 bytes
// beside the bytes of its name and extra fields. A document with many
// pictures has a few hundred members.
inline constexpr std::uint64_t MAX_ARCHIVE_MEMBERS = 100'000;
// The table's own bytes, names and extra fields included.
inline constexpr std::uint64_t MAX_DIRECTORY_BYTES = std::uint64_t{16} << 20;
// The names and extra fields of the members' local headers, which the reader
// keeps as it checks them against the table: an extra field of 64 KiB costs
// it some 500 KiB, and every member may have one.
inline constexpr std::uint64_t MAX_HEADER_BYTES = std::uint64_t{16} << 20;
// "content.xml" is held whole, and its element tree costs up to ~18 bytes a byte.
inline constexpr std::size_t MAX_CONTENT_BYTES = std::size_t{32} << 20;
// A count of a few bytes must not turn into a screenful of nothing but spaces.
inline constexpr long long MAX_SPACE_RUN = 100'000;
// The walk calls itself once a level, so this bounds its use of the stack.
inline constexpr std::size_t MAX_DEPTH = 1'000;
// Each distinct element or attribute name costs the parser and the tree some
// 300 bytes beyond the bytes that spell it: names made anew for every element
// would take a whole "content.xml" to more than 1 GiB. A text uses a few hundred.
inline constexpr std::size_t MAX_NAMES = 10'000;
// A tick's cost grows with the text: at 2.5 million code points (a book of
// about 1,250 pages) a tick and the draw after it take under a tenth of the
// tick's interval at the slider's start value; much past it the window lags.
inline constexpr std::size_t MAX_TEXT_LENGTH = 2'500'000;
// Spaces come from counts, not from bytes of the file: their sum needs its own bound,
// and half the text is already a page of nothing but blanks.
inline constexpr std::size_t MAX_SPACES_TOTAL = MAX_TEXT_LENGTH / 2;
// Entities may grow the document this many times at most (past the parser's
// own threshold), since an attribute value is expanded whole inside the parser.
inline constexpr float MAX_ENTITY_AMPLIFICATION = 4.0f;

ReadError file_too_large();
ReadError too_many_members();
ReadError directory_too_large();
ReadError headers_too_large();
ReadError content_too_large();
ReadError space_run_too_long();
ReadError too_many_spaces();
ReadError nested_too_deeply();
ReadError too_many_names();
ReadError text_too_long();
ReadError entities_too_large();

}  // namespace vacillon
