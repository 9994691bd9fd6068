// SPDX-License-Identifier: GPL-3.0-or-later
// read_text_file on a ".odt" file of any bytes: a ZIP archive or not, sound or
// damaged. Every failure must be a ReadError with a text.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "documents/document_reader.hpp"
#include "scratch_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = vacillon::fuzzing::write_scratch_file("input.odt", data, size);
    try {
        vacillon::read_text_file(path);
    } catch (const vacillon::ReadError& failure) {
        // The text is all the user is shown.
        if (std::string(failure.what()).empty()) {
            std::abort();
        }
    }
    return 0;
}
