// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File names as a message shows them.

#include <string>

namespace vacillon {

// GLib's display name of `path`: valid UTF-8 whatever its bytes, which a
// label and a terminal both take, with a replacement character for each
// byte that does not decode in the file-name encoding.
std::string display_name(const std::string& path);

}  // namespace vacillon
