// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdlib>

#include <gtest/gtest.h>
#include <gtkmm.h>

#include "app/resource_folder.hpp"
#include "languages/translation.hpp"
#include "support/files.hpp"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // A home of its own, so that no user's settings are read or written, and
    // a C locale, so that the system languages name no catalogue.
    const vacillon::support::TempFolder home;
    setenv("HOME", home.path().c_str(), 1);
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_CTYPE"})
        unsetenv(name);
    setenv("LANG", "C.UTF-8", 1);
    // The catalogues beside the test program, as main finds the program's.
    vacillon::set_locale_dir(vacillon::catalogue_folder());
    gtk_init();
    return RUN_ALL_TESTS();
}
