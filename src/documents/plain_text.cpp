// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/plain_text.hpp"

#include <optional>

#include "documents/input_file.hpp"
#include "documents/reading_limits.hpp"
#include "documents/utf8.hpp"

namespace vacillon {

std::u32string read_plain_text(const std::string& path)
{
    return decode_plain_text(InputFile(path).read_all());
}

std::u32string decode_plain_text(std::string_view bytes)
{
    // The length is checked before the text is made, at four bytes a code point.
    const std::optional<std::size_t> utf8_length = well_formed_utf8_length(bytes);
    if (utf8_length.value_or(bytes.size()) > MAX_TEXT_LENGTH) {
        throw text_too_long();
    }
    return utf8_length ? decode_utf8(bytes, *utf8_length) : decode_latin1(bytes);
}

}  // namespace vacillon
