// SPDX-License-Identifier: GPL-3.0-or-later
// Work in the background holds the application up until it is done, so
// that a save under way as the program quits is written whole, and hands
// its result to the main loop.

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "app/background_write.hpp"
#include "documents/file_write.hpp"
#include "support/files.hpp"

namespace vacillon {
namespace {

using namespace std::chrono_literals;

TEST(BackgroundWrite, RunReturnsOnceTheWriteIsWholeAndDone)
{
    // An application of its own with no window: nothing else keeps it up.
    auto app = Gtk::Application::create("fr.ormane.Vacillon.BackgroundWriteTest",
                                        Gio::Application::Flags::NON_UNIQUE);
    support::TempFolder folder;
    // Shared with the work, which would outlive the test were the
    // application to let go too soon.
    struct Write {
        std::string path;
        std::string bytes = std::string(4 << 20, 'v');
        bool done = false;
    };
    auto write = std::make_shared<Write>(Write{.path = folder / "lent.txt"});
    app->signal_activate().connect([&app, write] {
        run_in_background(
            app,
            [write]() -> Failure {
                std::this_thread::sleep_for(300ms);
                write_file_whole(write->path, write->bytes);
                return std::nullopt;
            },
            [write](const Failure& failure) { write->done = !failure; });
    });
    EXPECT_EQ(app->run(), 0);
    EXPECT_TRUE(write->done);
    EXPECT_TRUE(support::read_bytes(write->path) == write->bytes);
}

// What is done with the result touches the window, so it runs on the main
// loop's thread, and only as the loop turns: never on the work's thread,
// even while the main thread is away from the loop as the work ends.
TEST(BackgroundWrite, TheResultIsTakenOnTheMainLoop)
{
    struct Steps {
        std::atomic<bool> worked = false;
        std::optional<std::thread::id> done_on;
    };
    const auto steps = std::make_shared<Steps>();
    for (const bool progress : {false, true}) {
        SCOPED_TRACE(progress ? "a step on the main loop" : "the result");
        steps->worked = false;
        steps->done_on.reset();
        run_in_background(
            nullptr,
            [steps, progress]() -> Failure {
                if (progress)
                    on_main_loop([steps] { steps->done_on = std::this_thread::get_id(); });
                steps->worked = true;
                return std::nullopt;
            },
            [steps, progress](const Failure&) {
                if (!progress)
                    steps->done_on = std::this_thread::get_id();
            });
        while (!steps->worked)
            std::this_thread::sleep_for(1ms);
        // Away from the loop a while longer: nothing may be done meanwhile.
        std::this_thread::sleep_for(50ms);
        EXPECT_FALSE(steps->done_on);
        const auto give_up = std::chrono::steady_clock::now() + 5s;
        while (!steps->done_on && std::chrono::steady_clock::now() < give_up)
            g_main_context_iteration(nullptr, false);
        ASSERT_TRUE(steps->done_on);
        EXPECT_EQ(*steps->done_on, std::this_thread::get_id());
    }
}

}  // namespace
}  // namespace vacillon
