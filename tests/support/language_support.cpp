// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/language_support.hpp"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include <unistd.h>

#include "support/files.hpp"

namespace vacillon::support {

namespace {

constexpr const char* LOCALE_VARIABLES[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG",
                                            "LC_CTYPE"};

}  // namespace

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

std::string fixture_catalogue(const std::string& name)
{
    return build_root() + "/tests/languages/" + name;
}

EnglishMessagesLocale::EnglishMessagesLocale()
    : folder(std::make_unique<TempFolder>()), previous(std::setlocale(LC_MESSAGES, nullptr))
{
    constexpr const char* NAME = "en_US.UTF-8";
    std::filesystem::copy("/usr/lib/locale/C.utf8", std::filesystem::path(folder->path()) / NAME,
                          std::filesystem::copy_options::recursive);
    setenv("LOCPATH", folder->path().c_str(), 1);
    setenv("LC_MESSAGES", NAME, 1);
    found = std::setlocale(LC_MESSAGES, NAME) != nullptr;
}

EnglishMessagesLocale::~EnglishMessagesLocale()
{
    unsetenv("LC_MESSAGES");
    unsetenv("LOCPATH");
    std::setlocale(LC_MESSAGES, previous.c_str());
}

void install_catalogue(const std::string& locale_dir, const std::string& code,
                       const std::string& catalogue, std::string_view domain)
{
    const std::filesystem::path folder = std::filesystem::path(locale_dir) / code / "LC_MESSAGES";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(catalogue, folder / (std::string(domain) + ".mo"),
                               std::filesystem::copy_options::overwrite_existing);
}

}  // namespace vacillon::support
