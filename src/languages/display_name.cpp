// SPDX-License-Identifier: GPL-3.0-or-later
#include "languages/display_name.hpp"

#include <memory>

#include <glib.h>

namespace vacillon {

std::string display_name(const std::string& path)
{
    const std::unique_ptr<gchar, decltype(&g_free)> name(g_filename_display_name(path.c_str()),
                                                         &g_free);
    return name.get();
}

}  // namespace vacillon
