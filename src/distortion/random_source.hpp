#pragma once
// The animation's source of randomness.

#include <cstdint>
#include <random>

namespace vacillon {

// Independent uniform doubles in [0, 1), seeded differently on every run.
class UniformSource {
public:
    UniformSource() : engine(std::random_device{}()) {}

    // The top 53 bits of one draw, scaled: never 1.0, unlike some
    // std::uniform_real_distribution implementations can return.
    double operator()() { return static_cast<double>(engine() >> 11) * 0x1.0p-53; }

private:
    std::mt19937_64 engine;
};

}  // namespace vacillon
