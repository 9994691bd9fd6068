// SPDX-License-Identifier: GPL-3.0-or-later
#include "scratch_file.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace vacillon::fuzzing {

namespace {

// Removes the folder at exit, which is how libFuzzer ends a run that found nothing.
struct ScratchFolder {
    std::filesystem::path path;

    ScratchFolder()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vacillon-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        path = pattern;
    }

    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const std::filesystem::path& scratch_folder()
{
    static const ScratchFolder folder;
    return folder.path;
}

}  // namespace

std::string scratch_path(const std::string& name)
{
    return (scratch_folder() / name).string();
}

std::string write_scratch_file(const std::string& name, const std::uint8_t* data, std::size_t size)
{
    const std::string path = scratch_path(name);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // A failure here is the harness's, not the reader's: stop loudly.
    if (file == nullptr || (size != 0 && std::fwrite(data, 1, size, file) != size) ||
        std::fclose(file) != 0) {
        std::perror(path.c_str());
        std::abort();
    }
    return path;
}

}  // namespace vacillon::fuzzing
