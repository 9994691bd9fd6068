// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plain-text documents: strict UTF-8, or else the whole file as ISO-8859-1.

#include <string>
#include <string_view>

namespace vacillon {

// Every byte of the file, decoded without any change: a byte-order mark,
// carriage returns and control characters stay. Throws ReadError.
std::u32string read_plain_text(const std::string& path);

// The same decoding of bytes held in memory, such as a pasted or dropped
// text. Throws ReadError past the bound on a text's length.
std::u32string decode_plain_text(std::string_view bytes);

}  // namespace vacillon
