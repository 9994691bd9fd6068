// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The peak memory of a piece of work, measured in a child process of its
// own, so that neither the test program nor earlier work counts.

#include <functional>
#include <string>

namespace vacillon::support {

// What one reading may cost at its peak, whatever the input: 1 GiB.
inline constexpr long MEMORY_BUDGET_KIB = 1L << 20;

struct ChildRun {
    std::string result;  // what `work` returned, or why there is nothing
    long peak_kib;       // the child's peak resident size
};

// Runs `work` in a forked child and waits for it.
ChildRun run_in_child(const std::function<std::string()>& work);

}  // namespace vacillon::support
