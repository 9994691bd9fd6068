// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lock that a window's notice puts on it: every action held stays
// disabled until the notice is accepted, and a file given to the window
// meanwhile waits for it.

#include <utility>
#include <vector>

#include <giomm.h>

namespace vacillon {

class NoticeLock {
public:
    bool unlocked() const { return unlocked_; }
    // Keeps `action` disabled until unlock.
    void hold(const Glib::RefPtr<Gio::SimpleAction>& action)
    {
        action->set_enabled(unlocked_);
        locked_actions.push_back(action);
    }
    // Enables every action held, and those held from now on.
    void unlock()
    {
        unlocked_ = true;
        for (const auto& action : locked_actions)
            action->set_enabled(true);
    }

    // Cancelled when the window is asked to close, while the notice may
    // still be open over it.
    const Glib::RefPtr<Gio::Cancellable>& cancellable() const { return disclaimer_cancellable; }

    // A file to open once the notice is accepted; taken once.
    void keep_file(Glib::RefPtr<Gio::File> file) { given_file = std::move(file); }
    Glib::RefPtr<Gio::File> take_file() { return std::exchange(given_file, {}); }

private:
    bool unlocked_ = false;
    std::vector<Glib::RefPtr<Gio::SimpleAction>> locked_actions;
    Glib::RefPtr<Gio::Cancellable> disclaimer_cancellable = Gio::Cancellable::create();
    Glib::RefPtr<Gio::File> given_file;
};

}  // namespace vacillon
