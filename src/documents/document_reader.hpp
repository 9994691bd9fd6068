// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turning a document file into the one text on display.

#include <string>

#include "documents/read_error.hpp"

namespace vacillon {

// The text of the file at `path`: OpenDocument text when the name ends in
// ".odt" in any letter case, else plain text (UTF-8, or else ISO-8859-1).
// Throws ReadError, whose what() is the text to show the user.
std::u32string read_text_file(const std::string& path);

}  // namespace vacillon
