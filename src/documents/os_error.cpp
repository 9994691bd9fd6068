// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/os_error.hpp"

#include <cstring>
#include <format>

#include "languages/display_name.hpp"
#include "languages/translation.hpp"

namespace vacillon {

ReadError os_error(int error_number)
{
    return ReadError(std::format("[Errno {}] {}", error_number, std::strerror(error_number)));
}

ReadError os_error(int error_number, const std::string& path)
{
    return ReadError(std::format("[Errno {}] {}: '{}'", error_number, std::strerror(error_number),
                                 display_name(path)));
}

ReadError out_of_memory()
{
    return ReadError(_("Mémoire insuffisante pour lire ce document."));
}

}  // namespace vacillon
