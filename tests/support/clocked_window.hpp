// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window whose notice is accepted, on a monotonic clock that only the
// test moves: for what the window times, such as a reading or a workshop.

#include <chrono>
#include <cstdint>
#include <optional>

#include <gtest/gtest.h>

#include "support/window_harness.hpp"

namespace vacillon::support {

// In microseconds, as the controller's clock counts.
struct FakeClock {
    std::int64_t now = 1'000'000'000;
    void advance(std::chrono::microseconds by) { now += by.count(); }
};

class ClockedWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.emplace(open_accepted_window(config));
        (*app)->monotonic_clock = [this] { return clock.now; };
    }
    const ControllerProbe& probe() const { return *app->operator->(); }

    Config config;
    FakeClock clock;
    std::optional<DrivenWindow> app;
};

}  // namespace vacillon::support
