#include "app/application.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include <gtkmm.h>

#include "app/vacillon_app.hpp"
#include "config.h"

namespace vacillon {

namespace {

// The controllers of the open windows; a controller goes with its window.
using Controllers = std::vector<std::unique_ptr<VacillonApp>>;

void on_activate(const Glib::RefPtr<Gtk::Application>& app, Config& config,
                 Controllers& controllers)
{
    controllers.push_back(std::make_unique<VacillonApp>(app, config));
}

void on_window_removed(Gtk::Window* window, Controllers& controllers)
{
    auto it = std::find_if(controllers.begin(), controllers.end(),
                           [window](const auto& c) { return c->window.get() == window; });
    if (it == controllers.end())
        return;
    // The window is still delivering its signal: let it return first.
    std::shared_ptr<VacillonApp> gone(std::move(*it));
    controllers.erase(it);
    gone->_stop_timer();
    Glib::signal_idle().connect_once([gone] {});
}

}  // namespace

int run_application(int argc, char** argv, Config& config)
{
    auto app = Gtk::Application::create(APP_ID);
    Controllers controllers;
    app->signal_activate().connect([&] { on_activate(app, config, controllers); });
    app->signal_window_removed().connect(
        [&](Gtk::Window* window) { on_window_removed(window, controllers); });
    const int status = app->run(argc, argv);
    // Release the controllers whose windows closed last.
    while (Glib::MainContext::get_default()->iteration(false)) {
    }
    controllers.clear();
    return status;
}

}  // namespace vacillon
