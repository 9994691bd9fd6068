#pragma once
// The per-user settings file: one language choice kept between runs.

#include <string>

namespace vacillon {

// The one settings record of the process.
struct Config {
    std::string langue = "systeme";  // "systeme", "fr" or a language code
};

}  // namespace vacillon
