// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Work that would hold the window too long, such as drawing, encoding and
// writing a picture or the frames of an animation, done on a thread of its
// own.

#include <functional>
#include <optional>
#include <string>

#include <gtkmm/application.h>

namespace vacillon {

// What a piece of background work gives back: nothing when it succeeded,
// else the reason it failed, in the display language.
using Failure = std::optional<std::string>;

// Runs `work` on a thread of its own, then `done` with its result on the
// main loop, once the window's pending events are handled: a Cancel asked
// for as the work ends is seen before `done`. `work` must touch nothing of
// a window. Until `done` has run, the application stays up, so that a file
// being written as the last window closes is still written whole.
void run_in_background(const Glib::RefPtr<Gtk::Application>& app, std::function<Failure()> work,
                       std::function<void(const Failure&)> done);

// Runs `step` on the main loop, ahead of the window's idle work: for work in
// the background to show how far it has come.
void on_main_loop(std::function<void()> step);

}  // namespace vacillon
