// SPDX-License-Identifier: GPL-3.0-or-later
// charger_config on a settings file of any bytes: it never fails, and the
// record always holds a language choice that is not empty.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <utf8cpp/utf8.h>

#include "languages/config.hpp"
#include "scratch_file.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The "[config]" lines of damaged files would drown libFuzzer's own.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) {
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = vacillon::fuzzing::write_scratch_file("config.json", data, size);
    const vacillon::Config config = vacillon::charger_config(path);
    if (config.langue.empty() || !utf8::is_valid(config.langue.begin(), config.langue.end())) {
        std::abort();
    }
    return 0;
}
