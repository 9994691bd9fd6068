// SPDX-License-Identifier: GPL-3.0-or-later
// The timed reading in a window, against a clock the test moves by hand:
// the disturbed half, the plain half, the result and its rounds, the halves
// swapped, and Escape giving the window back its text and state.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/clocked_window.hpp"
#include "support/sample_text.hpp"
#include "support/window_harness.hpp"
#include "text/utf8.hpp"

namespace vacillon {
namespace {

using namespace std::chrono_literals;
using support::ControllerProbe;
using support::open_accepted_window;
using support::run_until;

const std::u32string FIRST_SENTENCE =
    U"Dans le champ les vaches mangent l'herbe fraîche pendant que les moutons les regardent.";
const std::u32string SECOND_SENTENCE = U"Cette scène est reposante et pittoresque à la fois.";

class TimedReadingExercise : public support::ClockedWindow {
protected:
    // Waits for the half on display to be drawn, which starts its clock.
    void wait_for_draw() const
    {
        ASSERT_TRUE(
            run_until([&] { return probe().timed_reading.reading()->started.has_value(); }));
    }
};

TEST_F(TimedReadingExercise, TimesBothHalvesAndGivesTheRatio)
{
    const ControllerProbe& a = probe();
    a.window->activate_action("win.timed-reading");
    ASSERT_TRUE(a.timed_reading.reading());
    // The first sentence, disturbed: ticking, the panel hidden, the run
    // button locked, the keyboard on "J'ai fini".
    EXPECT_EQ(a.display.original_text, FIRST_SENTENCE);
    EXPECT_TRUE(a.timer_id.connected());
    EXPECT_TRUE(a.timed_reading.bar()->get_visible());
    EXPECT_FALSE(a.scrolled_bottom->get_visible());
    EXPECT_FALSE(a.btn_terminer->get_sensitive());
    EXPECT_EQ(a.timed_reading.done_button()->get_label(), "J'ai fini");
    EXPECT_EQ(a.window->get_focus(), a.timed_reading.done_button());
    EXPECT_TRUE(
        gtk_test_accessible_has_relation(GTK_ACCESSIBLE(a.timed_reading.done_button()->gobj()),
                                         GTK_ACCESSIBLE_RELATION_DESCRIBED_BY));

    // The clock starts at the first draw, not at the press of the menu.
    clock.advance(30s);
    wait_for_draw();
    clock.advance(6s);
    support::click(*a.timed_reading.done_button());

    // The second sentence, at rest.
    EXPECT_EQ(a.display.original_text, SECOND_SENTENCE);
    EXPECT_FALSE(a.timer_id.connected());
    EXPECT_EQ(a.display.tick_state.clock(), 0u);
    wait_for_draw();
    clock.advance(2s);
    support::click(*a.timed_reading.done_button());

    // 74 characters but blanks in 6 s against 43 in 2 s: 12.3 and 21.5 a
    // second, each disturbed character taking 21.5 / 12.33 = 1.7 times as
    // long.
    const std::string result = a.timed_reading.step_label()->get_text();
    EXPECT_NE(result.find("6,0\u00a0s"), std::string::npos) << result;
    EXPECT_NE(result.find("2,0\u00a0s"), std::string::npos) << result;
    EXPECT_NE(result.find("12,3 caractères par seconde"), std::string::npos) << result;
    EXPECT_NE(result.find("21,5 caractères par seconde"), std::string::npos) << result;
    EXPECT_NE(result.find("Par caractère, la lecture perturbée a duré 1,7 fois le temps de la "
                          "lecture au repos."),
              std::string::npos)
        << result;
    EXPECT_FALSE(a.timed_reading.done_button()->get_visible());
    EXPECT_TRUE(a.timed_reading.again_button()->get_visible());
    EXPECT_EQ(a.window->get_focus(), a.timed_reading.again_button());
    EXPECT_EQ(a.timed_reading.rounds().size(), 1u);

    // A change of language relabels the result and the rounds.
    a.change_language("en");
    const std::string english = a.timed_reading.step_label()->get_text() + "\n" +
                                a.timed_reading.rounds_label()->get_text();
    const std::string button = a.timed_reading.again_button()->get_label();
    a.change_language("fr");
    EXPECT_NE(english.find("1.7 times as long"), std::string::npos) << english;
    EXPECT_NE(english.find("Round 1: 6.0\u00a0s distorted"), std::string::npos) << english;
    EXPECT_EQ(button, "Start Again");
}

TEST_F(TimedReadingExercise, StartAgainSwapsTheHalvesAndListsTheRounds)
{
    const ControllerProbe& a = probe();
    a.window->activate_action("win.timed-reading");
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        const bool swapped = round % 2 == 0;
        EXPECT_EQ(a.display.original_text, swapped ? SECOND_SENTENCE : FIRST_SENTENCE);
        EXPECT_TRUE(a.timer_id.connected());
        wait_for_draw();
        clock.advance(std::chrono::seconds(round));
        support::click(*a.timed_reading.done_button());
        EXPECT_EQ(a.display.original_text, swapped ? FIRST_SENTENCE : SECOND_SENTENCE);
        wait_for_draw();
        clock.advance(1s);
        support::click(*a.timed_reading.done_button());
        ASSERT_EQ(a.timed_reading.rounds().size(), static_cast<std::size_t>(round));
        support::click(*a.timed_reading.again_button());
    }
    const std::string listed = a.timed_reading.rounds_label()->get_text();
    EXPECT_NE(listed.find("Manche 1\u00a0: 1,0\u00a0s perturbé"), std::string::npos) << listed;
    EXPECT_NE(listed.find("Manche 3\u00a0: 3,0\u00a0s perturbé"), std::string::npos) << listed;
}

// A disturbed half read faster per character than the plain one, at little
// more than a character a second: the result reads truly in every language,
// the ratio below one and the nouns agreeing with their numbers.
TEST_F(TimedReadingExercise, ResultReadsTrulyBelowOneInEveryLanguage)
{
    const ControllerProbe& a = probe();
    a.window->activate_action("win.timed-reading");
    // 74 characters in 60 s and 43 in 40 s: 1.2 and 1.1 a second, each
    // disturbed character taking 0.81 / 0.93 = 0.9 times as long.
    wait_for_draw();
    clock.advance(60s);
    support::click(*a.timed_reading.done_button());
    wait_for_draw();
    clock.advance(40s);
    support::click(*a.timed_reading.done_button());
    struct Case {
        const char* code;
        std::vector<const char*> shown;
    };
    const Case cases[] = {
        {"fr",
         {"1,2 caractère par seconde", "1,1 caractère par seconde",
          "la lecture perturbée a duré 0,9 fois le temps de la lecture au repos",
          "par caractère, 0,9 fois le temps au repos"}},
        {"en",
         {"1.2 characters per second", "Undistorted text: 40.0\u00a0s, 1.1 characters",
          "took 0.9 times as long as the undistorted one", "per character, 0.9 times the"}},
        {"de",
         {"1,2 Zeichen pro Sekunde", "Ungestörter Text: 40,0\u00a0s",
          "dauerte das gestörte Lesen 0,9-mal so lange wie das ungestörte",
          "pro Zeichen 0,9-mal so lange"}},
        {"nl", {"1,2 tekens per seconde", "0,9 keer zo lang als het rustige"}},
        {"lb", {"1,2 Zeechen pro Sekonn", "0,9 Mol esou laang gedauert"}},
        {"es", {"1,2 caracteres por segundo", "duró 0,9 veces el tiempo"}},
        {"it", {"1,2 caratteri al secondo", "è durata 0,9 volte il tempo"}},
        {"oc", {"1,2 caractèr per segonda", "a durat 0,9 còp lo temps", "Partida 1\u00a0:"}},
        {"co", {"1,2 caratteri à a siconda", "hà duratu 0,9 volte u tempu"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        a.change_language(c.code);
        const std::string shown = a.timed_reading.step_label()->get_text() + "\n" +
                                  a.timed_reading.rounds_label()->get_text();
        for (const char* part : c.shown)
            EXPECT_NE(shown.find(part), std::string::npos) << part << "\n" << shown;
        // No language says "more time" of a reading that took less.
        for (const char* more : {"plus de temps", "more time", "mehr Zeit", "più tempo",
                                 "más tiempo", "mai de temps", "meer tijd"})
            EXPECT_EQ(shown.find(more), std::string::npos) << shown;
    }
    a.change_language("fr");
}

// The states a window may be in when the reading starts, which Escape
// gives back.
TEST_F(TimedReadingExercise, EscapeGivesBackTheTextAndItsState)
{
    const ControllerProbe& a = probe();
    ASSERT_TRUE(run_until([&] { return a.window->is_active(); }));
    struct Case {
        const char* name;
        std::u32string text;
        bool frozen;
        // Started while the long text's panel is being filled.
        bool mid_fill;
    };
    const std::u32string sentences = U"Une première phrase assez longue. Puis une seconde phrase.";
    const Case cases[] = {
        {"frozen", sentences, true, false},
        {"running", sentences, false, false},
        {"a long text, frozen, its panel being filled", support::french_text(200'000), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        a.load_text(c.text);
        if (c.mid_fill) {
            a.window->activate_action("win.toggle-running");
            ASSERT_TRUE(
                run_until([&] { return a.original.view()->get_buffer()->get_char_count() > 0; }));
            ASSERT_TRUE(a.original.filling()) << "filled before the reading started";
        } else if (c.frozen) {
            support::show_disturbed_and_frozen(a, a.display.original_text);
        }
        const std::vector<Line> before = a.display.lines;
        const std::uint32_t ticks = a.display.tick_state.clock();
        a.window->activate_action("win.timed-reading");
        wait_for_draw();
        // The fill goes on under the reading, from the text it began with:
        // a few steps, which the sanitizers' slowest unwinder stretches to
        // seconds.
        if (c.mid_fill) {
            ASSERT_TRUE(run_until([&] { return !a.original.filling(); }, 60s));
        }
        ASSERT_TRUE(support::press_keys("Escape", [&] { return !a.timed_reading.reading(); }));
        EXPECT_TRUE(a.display.original_text == c.text);
        EXPECT_FALSE(a.timed_reading.bar()->get_visible());
        EXPECT_TRUE(a.btn_terminer->get_sensitive());
        EXPECT_EQ(a.display.finished, c.frozen);
        EXPECT_EQ(a.scrolled_bottom->get_visible(), c.frozen);
        EXPECT_EQ(a.timer_id.connected(), !c.frozen);
        if (c.frozen) {
            EXPECT_TRUE(a.display.lines == before);
            EXPECT_EQ(a.display.tick_state.clock(), ticks);
            EXPECT_EQ(a.btn_terminer->get_label(), "Démarrer");
        }
        if (c.mid_fill) {
            EXPECT_TRUE(a.original.view()->get_buffer()->get_text(false) == to_utf8(c.text));
        }
    }
}

TEST_F(TimedReadingExercise, ANewTextEndsItAndStays)
{
    const ControllerProbe& a = probe();
    a.window->activate_action("win.timed-reading");
    a.load_text(U"Autre chose.");
    EXPECT_FALSE(a.timed_reading.reading());
    EXPECT_FALSE(a.timed_reading.bar()->get_visible());
    EXPECT_EQ(a.display.original_text, U"Autre chose.");
    EXPECT_TRUE(a.btn_terminer->get_sensitive());
}

// The rounds listed are those of the text on display: a new text starts
// the list again.
TEST_F(TimedReadingExercise, ANewTextStartsTheRoundsAgain)
{
    const ControllerProbe& a = probe();
    const auto read_a_round = [&] {
        a.window->activate_action("win.timed-reading");
        for (int half = 0; half < 2; ++half) {
            wait_for_draw();
            clock.advance(2s);
            support::click(*a.timed_reading.done_button());
        }
    };
    read_a_round();
    ASSERT_EQ(a.timed_reading.rounds().size(), 1u);
    a.load_text(U"Un autre texte. Avec deux phrases.");
    EXPECT_TRUE(a.timed_reading.rounds().empty());
    EXPECT_EQ(a.timed_reading.rounds_label()->get_text(), "");
    read_a_round();
    EXPECT_EQ(a.timed_reading.rounds().size(), 1u);
    const std::string listed = a.timed_reading.rounds_label()->get_text();
    EXPECT_NE(listed.find("Manche 1"), std::string::npos) << listed;
    EXPECT_EQ(listed.find("Manche 2"), std::string::npos) << listed;
}

// A single word cannot be cut between words.
TEST_F(TimedReadingExercise, ATextTooShortIsRefused)
{
    const ControllerProbe& a = probe();
    a.load_text(U"Bonjour");
    a.window->activate_action("win.timed-reading");
    EXPECT_FALSE(a.timed_reading.reading());
    ASSERT_TRUE(run_until([&] { return support::find_dialog(a) != nullptr; }));
    const std::string alert = support::label_texts(*support::find_dialog(a));
    EXPECT_NE(alert.find("trop court"), std::string::npos) << alert;
    support::find_dialog(a)->close();
}

}  // namespace
}  // namespace vacillon
