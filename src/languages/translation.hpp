#pragma once
// The process-wide translation of the interface's French messages.

#include <string>

namespace vacillon {

// The message in the display language, or the message itself when no
// catalogue of the installed chain holds it.
std::string _(const std::string& message);

}  // namespace vacillon
