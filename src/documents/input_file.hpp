// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A document file opened for reading, with the checks every reader shares:
// an opening failure names the path, a folder is refused as the system would
// refuse to read it, and nothing beyond MAX_FILE_BYTES is read.

#include <cstddef>
#include <cstdio>
#include <string>

namespace vacillon {

class InputFile {
public:
    // Throws ReadError: the system's failure with the path, or the size bound.
    explicit InputFile(const std::string& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Every byte, read at once.
    std::string read_all();
    // Hands the open file over as a stream the caller must close.
    std::FILE* release_stream();

private:
    int fd_;
    std::size_t size_hint_;
};

}  // namespace vacillon
