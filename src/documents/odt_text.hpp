// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// OpenDocument text: every piece of character data of "content.xml" in
// document order, with a line feed after each paragraph and heading and the
// line breaks, tabs and space runs written out.

#include <string>

namespace vacillon {

// The text of the OpenDocument text at `path`. Throws ReadError.
std::u32string extract_odt_text(const std::string& path);

}  // namespace vacillon
