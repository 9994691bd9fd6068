// SPDX-License-Identifier: GPL-3.0-or-later
// The decoding workshop's result in words: each round's time and speed,
// and each coded round against the one in letters, true whether the
// ratio is below one, one or above, in French and in a translation.

#include "app/workshop_result.hpp"

#include <string>

#include <gtest/gtest.h>

#include "languages/translation.hpp"
#include "support/files.hpp"

namespace vacillon {
namespace {

struct ResultCase {
    const char* langue;
    std::array<RoundTime, WORKSHOP_ROUNDS> times;
    const char* result;
};

class WorkshopResult : public ::testing::TestWithParam<ResultCase> {
protected:
    void TearDown() override { installer_traduction(Config{"fr"}); }
};

TEST_P(WorkshopResult, SaysEachRoundAndEachCodedOneAgainstTheLetters)
{
    installer_traduction(Config{GetParam().langue}, support::build_root() + "/locales");
    EXPECT_EQ(workshop_result(GetParam().times), GetParam().result);
}

// The round in letters read at 10 characters a second; the coded ones at
// 2.5 (four times the time a character), 10 (as long), and 20 (half).
constexpr std::array<RoundTime, WORKSHOP_ROUNDS> TIMES = {
    {{12.0, 2.5}, {3.0, 10.0}, {1.5, 20.0}, {3.0, 10.0}}};

// A reader of 1.5 characters a second, and a coded round read exactly as
// fast as the one in letters: the nouns agree with those numbers as each
// language's plural rule has them, French and Occitan in the singular.
constexpr std::array<RoundTime, WORKSHOP_ROUNDS> SLOW_TIMES = {
    {{20.0, 1.5}, {12.0, 2.5}, {3.0, 10.0}, {3.0, 10.0}}};

INSTANTIATE_TEST_SUITE_P(
    Languages, WorkshopResult,
    ::testing::Values(
        ResultCase{"fr", TIMES,
                   "Manche 1\u00a0: 12,0\u00a0s, 2,5 caractères par seconde.\n"
                   "Manche 2\u00a0: 3,0\u00a0s, 10,0 caractères par seconde.\n"
                   "Manche 3\u00a0: 1,5\u00a0s, 20,0 caractères par seconde.\n"
                   "Manche 4\u00a0: 3,0\u00a0s, 10,0 caractères par seconde.\n"
                   "\nManche 1\u00a0: par caractère, 4,0 fois le temps de la lecture en clair."
                   "\nManche 2\u00a0: par caractère, 1,0 fois le temps de la lecture en clair."
                   "\nManche 3\u00a0: par caractère, 0,5 fois le temps de la lecture en clair."},
        ResultCase{"en", TIMES,
                   "Round 1: 12.0\u00a0s, 2.5 characters per second.\n"
                   "Round 2: 3.0\u00a0s, 10.0 characters per second.\n"
                   "Round 3: 1.5\u00a0s, 20.0 characters per second.\n"
                   "Round 4: 3.0\u00a0s, 10.0 characters per second.\n"
                   "\nRound 1: per character, 4.0 times the time of the plain reading."
                   "\nRound 2: per character, 1.0 times the time of the plain reading."
                   "\nRound 3: per character, 0.5 times the time of the plain reading."},
        ResultCase{"fr", SLOW_TIMES,
                   "Manche 1\u00a0: 20,0\u00a0s, 1,5 caractère par seconde.\n"
                   "Manche 2\u00a0: 12,0\u00a0s, 2,5 caractères par seconde.\n"
                   "Manche 3\u00a0: 3,0\u00a0s, 10,0 caractères par seconde.\n"
                   "Manche 4\u00a0: 3,0\u00a0s, 10,0 caractères par seconde.\n"
                   "\nManche 1\u00a0: par caractère, 6,7 fois le temps de la lecture en clair."
                   "\nManche 2\u00a0: par caractère, 4,0 fois le temps de la lecture en clair."
                   "\nManche 3\u00a0: par caractère, 1,0 fois le temps de la lecture en clair."},
        ResultCase{"oc", SLOW_TIMES,
                   "Partida 1\u00a0: 20,0\u00a0s, 1,5 caractèr per segonda.\n"
                   "Partida 2\u00a0: 12,0\u00a0s, 2,5 caractèrs per segonda.\n"
                   "Partida 3\u00a0: 3,0\u00a0s, 10,0 caractèrs per segonda.\n"
                   "Partida 4\u00a0: 3,0\u00a0s, 10,0 caractèrs per segonda.\n"
                   "\nPartida 1\u00a0: per caractèr, 6,7 còps lo temps de la lectura en clar."
                   "\nPartida 2\u00a0: per caractèr, 4,0 còps lo temps de la lectura en clar."
                   "\nPartida 3\u00a0: per caractèr, 1,0 còp lo temps de la lectura en clar."}),
    [](const ::testing::TestParamInfo<ResultCase>& test) {
        return std::string(test.param.langue) + "_" + std::to_string(test.index);
    });

}  // namespace
}  // namespace vacillon
