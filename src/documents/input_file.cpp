// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/input_file.hpp"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "documents/bounded_read.hpp"
#include "documents/os_error.hpp"
#include "documents/reading_limits.hpp"

namespace vacillon {

InputFile::InputFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
{
    if (fd_ < 0) {
        throw os_error(errno, path);
    }
    // The destructor does not run for a constructor that throws.
    const auto refuse = [this](ReadError error) {
        ::close(fd_);
        return error;
    };
    struct stat status{};
    if (::fstat(fd_, &status) != 0) {
        throw refuse(os_error(errno, path));
    }
    if (S_ISDIR(status.st_mode)) {
        throw refuse(os_error(EISDIR, path));
    }
    if (static_cast<unsigned long long>(status.st_size) > MAX_FILE_BYTES) {
        throw refuse(file_too_large());
    }
    size_hint_ = static_cast<std::size_t>(status.st_size);
}

InputFile::~InputFile()
{
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

std::string InputFile::read_all()
{
    return read_bounded(
        size_hint_, MAX_FILE_BYTES,
        [this](char* into, std::size_t room) {
            for (;;) {
                const ssize_t count = ::read(fd_, into, room);
                if (count >= 0) {
                    return static_cast<std::size_t>(count);
                }
                if (errno != EINTR) {
                    throw os_error(errno);
                }
            }
        },
        file_too_large);
}

std::FILE* InputFile::release_stream()
{
    std::FILE* stream = ::fdopen(fd_, "rb");
    if (stream == nullptr) {
        throw os_error(errno);
    }
    fd_ = -1;
    return stream;
}

}  // namespace vacillon
