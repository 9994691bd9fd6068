// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Failures of the operating system, worded as "[Errno N] description", with
// ": 'path'" behind when the failure is about opening that path, and the
// system running out of memory, worded as a sentence.

#include <string>

#include "documents/read_error.hpp"

namespace vacillon {

ReadError os_error(int error_number);
// The path appears as its display name.
ReadError os_error(int error_number, const std::string& path);
ReadError out_of_memory();

}  // namespace vacillon
