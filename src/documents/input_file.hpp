// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A document file opened for reading, with the checks every reader shares:
// opening never waits on a pipe or a device, only a regular file is read, and
// an opening failure names the path.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace vacillon {

class InputFile {
public:
    // Throws ReadError: the system's failure with the path, or the refusal of
    // a folder, a named pipe, a socket or a device.
    explicit InputFile(const std::string& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // The size when the file was opened.
    std::uint64_t size() const { return size_; }
    // Every byte, read at once: a file of more than MAX_FILE_BYTES is refused.
    std::string read_all();
    // At most `count` bytes from `offset`, fewer at the end of the file.
    std::string read_at(std::uint64_t offset, std::size_t count);
    // Hands the open file over as a stream the caller must close.
    std::FILE* release_stream();

private:
    int fd_;
    std::uint64_t size_;
};

}  // namespace vacillon
