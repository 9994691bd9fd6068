// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the languages tests share: the locale environment set for one case,
// standard output caught, and the catalogues the build makes for them.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vacillon::support {

class TempFolder;

// Exactly the locale variables given are set while the object lives; the
// five variables come back as they were when it goes.
class LocaleEnvironment {
public:
    explicit LocaleEnvironment(const std::vector<std::pair<std::string, std::string>>& values);
    ~LocaleEnvironment();
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

// Everything written to standard output while the object lives. A pipe
// rather than a file, so that a file size limit set by a test spares it.
class StdoutCapture {
public:
    StdoutCapture();
    ~StdoutCapture();
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    // Stops catching and gives what was written.
    std::string finish();

private:
    int saved_stdout = -1;
    int read_end = -1;
    std::string caught;
};

// The messages' locale set to one that names a language, English, in which
// gettext reads its language list, while the object lives: this system's
// own locale is C.UTF-8, whose data serve under the other name.
class EnglishMessagesLocale {
public:
    EnglishMessagesLocale();
    ~EnglishMessagesLocale();
    EnglishMessagesLocale(const EnglishMessagesLocale&) = delete;
    EnglishMessagesLocale& operator=(const EnglishMessagesLocale&) = delete;

    bool found = false;

private:
    std::unique_ptr<TempFolder> folder;
    std::string previous;
};

// A catalogue compiled for the tests, e.g. "fixture_en.mo".
std::string fixture_catalogue(const std::string& name);

// Puts a copy of `catalogue` at <locale_dir>/<code>/LC_MESSAGES/<domain>.mo,
// the program's own domain unless another is given.
void install_catalogue(const std::string& locale_dir, const std::string& code,
                       const std::string& catalogue, std::string_view domain = "vacillon");

}  // namespace vacillon::support
