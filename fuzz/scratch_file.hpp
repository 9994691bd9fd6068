// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The readers take a path, so each fuzz input goes to a file first: one file
// a name in a private folder of the process, overwritten at every input and
// removed with the folder when the process ends.

#include <cstddef>
#include <cstdint>
#include <string>

namespace vacillon::fuzzing {

// The path of `name` in the scratch folder, made on first use.
std::string scratch_path(const std::string& name);

// Writes the bytes to `name` in the scratch folder; returns its path.
std::string write_scratch_file(const std::string& name, const std::uint8_t* data, std::size_t size);

}  // namespace vacillon::fuzzing
