#pragma once
// Bounds on what reading one document may cost, and the failures that report
// a document beyond them.

#include <cstddef>

#include "documents/read_error.hpp"

namespace vacillon {

// A plain text is held whole, and an archive's table of members grows with it.
inline constexpr std::size_t MAX_FILE_BYTES = std::size_t{64} << 20;
// "content.xml" is held whole, and its element tree costs up to ~18 bytes a byte.
inline constexpr std::size_t MAX_CONTENT_BYTES = std::size_t{32} << 20;
// A count of a few bytes must not turn into a screenful of nothing but spaces.
inline constexpr long long MAX_SPACE_RUN = 100'000;
// Spaces come from counts, not from bytes of the file: their sum needs its own bound.
inline constexpr std::size_t MAX_SPACES_TOTAL = 5'000'000;
// The walk calls itself once a level, so this bounds its use of the stack.
inline constexpr std::size_t MAX_DEPTH = 1'000;
// The text costs 4 bytes a code point, and its grid of cells far more on display.
inline constexpr std::size_t MAX_TEXT_LENGTH = 25'000'000;
// Entities may grow the document this many times at most (past the parser's
// own threshold), since an attribute value is expanded whole inside the parser.
inline constexpr float MAX_ENTITY_AMPLIFICATION = 4.0f;

ReadError file_too_large();
ReadError content_too_large();
ReadError space_run_too_long();
ReadError too_many_spaces();
ReadError nested_too_deeply();
ReadError text_too_long();
ReadError entities_too_large();

}  // namespace vacillon
