// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one failure of document reading; its text is what the user is shown.

#include <stdexcept>

namespace vacillon {

struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace vacillon
