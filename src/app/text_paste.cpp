// SPDX-License-Identifier: GPL-3.0-or-later
// Pasting the clipboard's text in place of the text on display.

#include "app/vacillon_app.hpp"
#include "documents/plain_text.hpp"

namespace vacillon {

void VacillonApp::on_paste()
{
    auto clipboard = window->get_clipboard();
    clipboard->read_text_async([this, alive = std::weak_ptr(lifetime), clipboard](auto& result) {
        if (!alive.expired())
            _on_clipboard_read_finish(clipboard, result);
    });
}

void VacillonApp::_on_clipboard_read_finish(const Glib::RefPtr<Gdk::Clipboard>& clipboard,
                                            const Glib::RefPtr<Gio::AsyncResult>& result)
{
    Glib::ustring text;
    try {
        text = clipboard->read_text_finish(result);
    } catch (const Glib::Error&) {
        // Nothing in the clipboard reads as text.
        return;
    }
    if (!text.empty())
        load_given_text(text.raw());
}

void VacillonApp::load_given_text(const std::string& utf8)
{
    _load_or_alert([&utf8] { return decode_plain_text(utf8); });
}

}  // namespace vacillon
