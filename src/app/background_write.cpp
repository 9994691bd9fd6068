// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/background_write.hpp"

#include <thread>

#include <glibmm/main.h>

namespace vacillon {

namespace {

void run_at(int priority, std::function<void()> step)
{
    Glib::MainContext::get_default()->invoke(
        [step = std::move(step)] {
            step();
            return false;
        },
        priority);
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
