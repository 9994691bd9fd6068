#pragma once
// The application object: unique under its identifier, one controller per
// main window.

#include "languages/config.hpp"

namespace vacillon {

// The maker's web site, linked from the logo.
inline constexpr const char* ORMANE_URL = "https://ormane.fr/";

// Creates the application object and runs it with the command line;
// gives its exit status.
int run_application(int argc, char** argv, Config& config);

}  // namespace vacillon
