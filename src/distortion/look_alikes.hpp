// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real words a reader may take a word for: the word with one letter
// replaced by one often confused with it, or with two neighbouring letters
// swapped, that a Hunspell dictionary accepts.

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vacillon {

// Every word one confusable letter (b/d/p/q, m/n, n/u, i/l, f/t, a/o, e/c)
// or one swap of two different neighbouring letters away from `word`,
// each letter keeping its case; each once, `word` itself never.
std::vector<std::u32string> look_alike_candidates(std::u32string_view word);

// A Hunspell dictionary, and the look-alikes it accepts for each word it
// was asked about. Opening one reads the whole dictionary: do it away
// from the window's thread. Its lookups are not safe from two threads at
// once: a window's ticks and a recording's, made on a thread of its own,
// ask the same one, so each holds in_use() while it asks and reads.
class LookAlikes {
public:
    // `stem` is the path of the dictionary without ".aff" and ".dic".
    explicit LookAlikes(const std::string& stem);
    ~LookAlikes();
    LookAlikes(const LookAlikes&) = delete;
    LookAlikes& operator=(const LookAlikes&) = delete;

    // Whether the dictionary accepts `word`.
    bool accepts(std::u32string_view word) const;

    // The candidates of `word` that the dictionary accepts, remembered.
    const std::vector<std::u32string>& of(const std::u32string& word);
    // Those remembered for `word`, or null when it was never asked about.
    const std::vector<std::u32string>* remembered(const std::u32string& word) const;

    std::mutex& in_use() const { return in_use_; }

private:
    struct Handle;
    std::unique_ptr<Handle> handle;
    std::unordered_map<std::u32string, std::vector<std::u32string>> known;
    mutable std::mutex in_use_;
};

}  // namespace vacillon
