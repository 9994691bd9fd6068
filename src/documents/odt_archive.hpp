// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ZIP side of an OpenDocument file: its member "content.xml", read whole.

#include <string>

namespace vacillon {

// The bytes of the member named exactly "content.xml" (case included, at
// the top of the archive). Throws ReadError: the translated message for a
// damaged or foreign archive or a missing member, the system's failures in
// their own form, the archive reader's description for the rest.
std::string read_content_xml(const std::string& path);

}  // namespace vacillon
