// SPDX-License-Identifier: GPL-3.0-or-later
#include "language_test_support.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include <unistd.h>

#include "languages/file_contents.hpp"

namespace vacillon::testing_support {

namespace {

constexpr const char* LOCALE_VARIABLES[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG",
                                            "LC_CTYPE"};

std::string required_variable(const char* name)
{
    const char* value = std::getenv(name);
    if (!value)
        throw std::runtime_error(std::string(name) +
                                 " is not set; run the tests through meson test");
    return value;
}

}  // namespace

TempFolder::TempFolder()
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vacillon-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a scratch folder");
    folder = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

LocaleEnvironment::LocaleEnvironment(const std::vector<std::pair<std::string, std::string>>& values)
{
    for (const char* name : LOCALE_VARIABLES) {
        const char* value = std::getenv(name);
        saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        unsetenv(name);
    }
    for (const auto& [name, value] : values)
        setenv(name.c_str(), value.c_str(), 1);
}

LocaleEnvironment::~LocaleEnvironment()
{
    for (const auto& [name, value] : saved) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
}

StdoutCapture::StdoutCapture()
{
    int ends[2];
    if (pipe(ends) != 0)
        throw std::runtime_error("cannot make a pipe");
    std::cout.flush();
    std::fflush(stdout);
    saved_stdout = dup(STDOUT_FILENO);
    dup2(ends[1], STDOUT_FILENO);
    close(ends[1]);
    read_end = ends[0];
}

StdoutCapture::~StdoutCapture()
{
    finish();
}

std::string StdoutCapture::finish()
{
    if (read_end < 0)
        return caught;
    std::cout.flush();
    std::fflush(stdout);
    // Putting standard output back closes the pipe's last writing end.
    dup2(saved_stdout, STDOUT_FILENO);
    close(saved_stdout);
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(read_end, buffer, sizeof buffer)) > 0)
        caught.append(buffer, static_cast<std::size_t>(got));
    close(read_end);
    read_end = -1;
    return caught;
}

std::string read_bytes(const std::string& path)
{
    std::string error;
    std::optional<std::string> bytes = lire_fichier(path, error);
    if (!bytes)
        throw std::runtime_error(error);
    return *bytes;
}

void write_bytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out.flush())
        throw std::runtime_error("cannot write " + path);
}

std::string build_root()
{
    return required_variable("VACILLON_BUILD_ROOT");
}

std::string source_root()
{
    return required_variable("VACILLON_SOURCE_ROOT");
}

std::string fixture_catalogue(const std::string& name)
{
    return build_root() + "/tests/languages/" + name;
}

void install_catalogue(const std::string& locale_dir, const std::string& code,
                       const std::string& catalogue)
{
    const std::filesystem::path folder = std::filesystem::path(locale_dir) / code / "LC_MESSAGES";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(catalogue, folder / "vacillon.mo",
                               std::filesystem::copy_options::overwrite_existing);
}

}  // namespace vacillon::testing_support
