// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/background_write.hpp"

#include <thread>

#include <glib.h>

namespace vacillon {

namespace {

// A source of the main loop's own, which only the loop's turn runs: the
// context's invoke would run `step` on the calling thread whenever the
// main loop is between two turns.
void run_at(int priority, std::function<void()> step)
{
    using Step = std::function<void()>;
    g_idle_add_full(
        priority,
        [](gpointer held) {
            (*static_cast<Step*>(held))();
            return G_SOURCE_REMOVE;
        },
        new Step(std::move(step)), [](gpointer held) { delete static_cast<Step*>(held); });
}

}  // namespace

void run_in_background(const Glib::RefPtr<Gtk::Application>& app, std::function<Failure()> work,
                       std::function<void(const Failure&)> done)
{
    if (app)
        app->hold();
    std::thread([app, work = std::move(work), done = std::move(done)]() mutable {
        Failure failure = work();
        run_at(Glib::PRIORITY_DEFAULT_IDLE, [app, done = std::move(done), failure] {
            done(failure);
            if (app)
                app->release();
        });
    }).detach();
}

void on_main_loop(std::function<void()> step)
{
    run_at(Glib::PRIORITY_DEFAULT, std::move(step));
}

}  // namespace vacillon
