// SPDX-License-Identifier: GPL-3.0-or-later
// A file given to the application, on the command line or by the file
// manager: its window reads it once the notice is accepted.

#include <utility>

#include "app/vacillon_app.hpp"
#include "documents/file_kind.hpp"
#include "documents/read_error.hpp"

namespace vacillon {

void VacillonApp::open_once_accepted(Glib::RefPtr<Gio::File> file)
{
    notice.keep_file(std::move(file));
}

void VacillonApp::_open_given_file()
{
    const Glib::RefPtr<Gio::File> file = notice.take_file();
    if (!file)
        return;
    const std::string path = file->get_path();
    if (!path.empty()) {
        load_chosen_file(path);
        return;
    }
    // The readers take local paths only: a file that only a remote location
    // reaches gets the alert of a file that cannot be read.
    _load_or_alert([name = file->get_parse_name()]() -> std::u32string {
        throw ReadError(not_a_local_file(name));
    });
}

}  // namespace vacillon
