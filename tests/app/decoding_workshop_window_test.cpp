// SPDX-License-Identifier: GPL-3.0-or-later
// The decoding workshop in a window, against a clock the test moves by
// hand: a text too short and the sample offered in its place, the study of
// the key, four rounds, the result, and Escape giving the window back its
// text and state.

#include <algorithm>
#include <cctype>

#include <gtest/gtest.h>

#include "languages/sample_texts.hpp"
#include "render/coded_passage.hpp"
#include "support/clocked_window.hpp"
#include "support/files.hpp"
#include "support/ink.hpp"
#include "support/window_harness.hpp"
#include "text/graphemes.hpp"
#include "text/utf8.hpp"

namespace vacillon {
namespace {

using namespace std::chrono_literals;
using support::ControllerProbe;
using support::open_accepted_window;
using support::run_until;

std::u32string sample(Readers readers)
{
    const std::string_view utf8 = sample_text("fr", readers);
    return *decode_strict_utf8(utf8, utf8.size());
}

class DecodingWorkshopWindow : public support::ClockedWindow {};

TEST_F(DecodingWorkshopWindow, OnTheBuiltInSentenceItNamesTheMinimumAndOffersTheSample)
{
    const ControllerProbe& a = probe();
    const std::u32string built_in = a.display.original_text;
    a.window->activate_action("win.decoding-workshop");
    ASSERT_TRUE(a.workshop && a.workshop->panel.is_open());
    const auto parts = a.workshop_parts();
    EXPECT_TRUE(parts.view.get_visible());
    EXPECT_FALSE(a.scrolled_top->get_visible());
    EXPECT_NE(parts.label_step.get_text().raw().find("au moins 4 phrases"), std::string::npos)
        << parts.label_step.get_text();
    EXPECT_FALSE(parts.btn_start.get_sensitive());
    // No timed reading takes the drawing from the workshop.
    a.window->activate_action("win.timed-reading");
    EXPECT_FALSE(a.timed_reading.reading());
    // Nor does the drawing's menu open over the drawing it hides.
    a.window->activate_action("win.show-menu");
    EXPECT_FALSE(a.context_menu->get_visible());
    ASSERT_TRUE(parts.btn_sample.get_visible());
    EXPECT_EQ(a.display.original_text, built_in);

    support::click(parts.btn_sample);
    EXPECT_EQ(a.display.original_text, sample(Readers::adults));
    EXPECT_TRUE(parts.btn_start.get_sensitive());
    EXPECT_FALSE(parts.btn_sample.get_visible());
    // Behind the workshop, the new text waits at rest.
    EXPECT_FALSE(a.timer_id.connected());
    EXPECT_FALSE(a.scrolled_top->get_visible());
}

TEST_F(DecodingWorkshopWindow, StudyFourRoundsAndTheResultThenEscapeGivesTheWindowBack)
{
    const ControllerProbe& a = probe();
    a.load_text(sample(Readers::ages_8_to_10));
    const std::u32string text = a.display.original_text;
    ASSERT_TRUE(a.timer_id.connected());
    a.window->activate_action("win.decoding-workshop");
    const auto parts = a.workshop_parts();
    // No tick while the workshop runs: it shows decoding alone.
    EXPECT_FALSE(a.timer_id.connected());
    EXPECT_FALSE(a.btn_terminer->get_sensitive());
    ASSERT_TRUE(parts.btn_start.get_sensitive());
    EXPECT_EQ(parts.drop_level.get_selected(), 0u);  // "Débutant"

    support::click(parts.btn_start);
    ASSERT_TRUE(parts.flow);
    EXPECT_EQ(parts.flow->step(), WorkshopStep::study);
    EXPECT_EQ(parts.key.coded.size(), 6u);
    EXPECT_TRUE(parts.btn_learnt.get_visible());
    EXPECT_NE(parts.label_step.get_text().raw().find("60\u00a0s"), std::string::npos)
        << parts.label_step.get_text();
    // The countdown runs down on the window's clock, then the first round
    // comes by itself.
    clock.advance(30s);
    EXPECT_TRUE(run_until(
        [&] { return parts.label_step.get_text().raw().find("30\u00a0s") != std::string::npos; }));
    clock.advance(30s);
    ASSERT_TRUE(run_until([&] { return parts.flow->step() == WorkshopStep::round_1; }));

    const std::chrono::seconds reading[] = {20s, 16s, 12s, 4s};
    for (std::size_t round = 0; round < 4; ++round) {
        SCOPED_TRACE(round + 1);
        ASSERT_TRUE(parts.btn_done.get_visible());
        ASSERT_TRUE(run_until([&] { return parts.flow->timing(); }));
        clock.advance(reading[round]);
        support::click(parts.btn_done);
    }
    ASSERT_EQ(parts.flow->step(), WorkshopStep::result);
    const std::string result = parts.label_step.get_text();
    for (const char* expected :
         {"Manche 1\u00a0: 20,0\u00a0s", "Manche 2\u00a0: 16,0\u00a0s",
          "Manche 3\u00a0: 12,0\u00a0s", "Manche 4\u00a0: 4,0\u00a0s",
          "fois le temps de la lecture en clair", "Qu'est-ce qui vous a aidé dans la manche 3"})
        EXPECT_NE(result.find(expected), std::string::npos) << expected << "\n" << result;
    EXPECT_TRUE(parts.btn_close.get_visible());

    // Escape, wherever the focus is, gives back the text and its ticks.
    ASSERT_TRUE(support::press_keys("Escape", [&] { return !a.workshop->panel.is_open(); }));
    EXPECT_TRUE(a.scrolled_top->get_visible());
    EXPECT_EQ(parts.view.get_parent(), nullptr);
    EXPECT_EQ(a.display.original_text, text);
    EXPECT_TRUE(a.timer_id.connected());
    EXPECT_TRUE(a.btn_terminer->get_sensitive());
}

// A frozen window stays frozen, its original text shown again.
TEST_F(DecodingWorkshopWindow, EscapeAtAnyStepKeepsAFrozenWindowFrozen)
{
    const ControllerProbe& a = probe();
    a.load_text(sample(Readers::adults));
    a.window->activate_action("win.toggle-running");
    ASSERT_TRUE(a.display.finished);
    a.window->activate_action("win.decoding-workshop");
    support::click(a.workshop_parts().btn_start);
    EXPECT_FALSE(a.scrolled_bottom->get_visible());
    ASSERT_TRUE(support::press_keys("Escape", [&] { return !a.workshop->panel.is_open(); }));
    EXPECT_TRUE(a.display.finished);
    EXPECT_FALSE(a.timer_id.connected());
    EXPECT_TRUE(a.scrolled_bottom->get_visible());
}

std::size_t ascii_letters(const std::string& text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c); }));
}

std::string run(const std::string& command)
{
    const std::optional<std::string> output = support::command_output(command);
    EXPECT_TRUE(output) << command;
    return output.value_or("");
}

// The material, as a group without screens gets it: the key card, each
// coded grapheme in letters beside its symbol, then a page of symbols for
// each coded passage.
TEST_F(DecodingWorkshopWindow, TheMaterialPrintsTheKeyCardThenEachCodedPassage)
{
    const ControllerProbe& a = probe();
    a.load_text(sample(Readers::ages_11_to_14));
    a.window->activate_action("win.decoding-workshop");
    const auto parts = a.workshop_parts();
    parts.drop_level.set_selected(1);  // "Intermédiaire"
    support::TempFolder folder;
    const std::string pdf = folder / "material.pdf";
    a.export_workshop_material(pdf);
    const std::string info = run("pdfinfo " + pdf);
    const std::size_t pages = info.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info;
    EXPECT_EQ(std::stoi(info.substr(pages + 6)), 4) << info;

    // The key a start gives from the same seed.
    support::click(parts.btn_start);
    const GraphemeTable& french = *grapheme_table("fr");
    ASSERT_EQ(parts.key.coded.size(), 12u);
    std::string expected;
    for (std::size_t g : parts.key.coded)
        expected += to_utf8(french.graphemes[g]) + "\n";
    std::string card = run("pdftotext -f 1 -l 1 -layout " + pdf + " -");
    std::erase(card, ' ');
    std::erase(card, '\f');
    EXPECT_EQ(card, expected);

    const Passages passages = *cut_in_four(a.display.original_text);
    for (int page = 2; page <= 4; ++page) {
        SCOPED_TRACE(page);
        const std::string png = folder / "page";
        run("pdftoppm -f " + std::to_string(page) + " -l " + std::to_string(page) +
            " -r 72 -png -singlefile " + pdf + " " + png);
        const auto printed = Cairo::ImageSurface::create_from_png(png + ".png");
        EXPECT_GT(support::ink_total(printed, {0, 0, printed->get_width(), printed->get_height()}),
                  500.0);
        // Coded: the page shows under half the letters of its passage.
        const std::string shown = run("pdftotext -f " + std::to_string(page) + " -l " +
                                      std::to_string(page) + " " + pdf + " -");
        EXPECT_LT(ascii_letters(shown), ascii_letters(to_utf8(passages[page - 2])) / 2) << shown;
    }
}

// What a screen reader is given: the key as a list of "symbol, grapheme"
// entries, a coded passage as what it is, the passage in letters by its
// words; and every step is reached from the keyboard.
TEST_F(DecodingWorkshopWindow, TheKeyIsAListAPassageSaysItIsCodedAndTheKeysDoEveryStep)
{
    const ControllerProbe& a = probe();
    a.load_text(sample(Readers::ages_8_to_10));
    ASSERT_TRUE(run_until([&] { return a.window->is_active(); }));
    a.window->activate_action("win.decoding-workshop");
    const auto parts = a.workshop_parts();
    ASSERT_TRUE(run_until([&] { return parts.btn_start.has_focus(); }));
    ASSERT_TRUE(support::press_keys(
        "space", [&] { return bool(parts.flow) && parts.flow->step() == WorkshopStep::study; }));
    EXPECT_TRUE(parts.btn_learnt.has_focus());

    const GraphemeTable& french = *grapheme_table("fr");
    EXPECT_TRUE(gtk_test_accessible_has_role(GTK_ACCESSIBLE(parts.key_list.gobj()),
                                             GTK_ACCESSIBLE_ROLE_LIST));
    std::size_t entry = 0;
    for (Gtk::Widget* row = parts.key_list.get_first_child(); row;
         row = row->get_next_sibling(), ++entry) {
        ASSERT_LT(entry, parts.key.coded.size());
        EXPECT_TRUE(gtk_test_accessible_has_role(GTK_ACCESSIBLE(row->gobj()),
                                                 GTK_ACCESSIBLE_ROLE_LIST_ITEM));
        const std::string expected = "Symbole " + std::to_string(entry + 1) + ", " +
                                     to_utf8(french.graphemes[parts.key.coded[entry]]);
        char* mismatch = gtk_test_accessible_check_property(
            GTK_ACCESSIBLE(row->gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL, expected.c_str());
        EXPECT_EQ(mismatch, nullptr) << mismatch;
        g_free(mismatch);
    }
    EXPECT_EQ(entry, 6u);

    ASSERT_TRUE(
        support::press_keys("space", [&] { return parts.flow->step() == WorkshopStep::round_1; }));
    EXPECT_TRUE(parts.btn_done.has_focus());
    const std::size_t symbols =
        symbol_count(code_passage(parts.flow->passage(), french, parts.key));
    ASSERT_GT(symbols, 0u);
    const std::string coded = "Passage codé de " + std::to_string(symbols) + " symboles";
    char* mismatch = gtk_test_accessible_check_property(
        GTK_ACCESSIBLE(parts.canvas.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL, coded.c_str());
    EXPECT_EQ(mismatch, nullptr) << mismatch;
    g_free(mismatch);

    for (const WorkshopStep next :
         {WorkshopStep::round_2, WorkshopStep::round_3, WorkshopStep::round_4}) {
        ASSERT_TRUE(support::press_keys("space", [&] { return parts.flow->step() == next; }));
        EXPECT_TRUE(parts.btn_done.has_focus());
    }
    mismatch = gtk_test_accessible_check_property(
        GTK_ACCESSIBLE(parts.canvas.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
        opening_line(parts.flow->passage(), ACCESSIBLE_OPENING_LENGTH).c_str());
    EXPECT_EQ(mismatch, nullptr) << mismatch;
    g_free(mismatch);
    ASSERT_TRUE(
        support::press_keys("space", [&] { return parts.flow->step() == WorkshopStep::result; }));
    EXPECT_TRUE(parts.btn_close.has_focus());
    ASSERT_TRUE(support::press_keys("space", [&] { return !a.workshop->panel.is_open(); }));
    EXPECT_TRUE(a.scrolled_top->get_visible());
}

// The same seed gives the same key from one workshop to the next, until
// "Nouveau code" draws another.
TEST_F(DecodingWorkshopWindow, NewCodeDrawsAnotherKeyAndOnlyIt)
{
    const ControllerProbe& a = probe();
    a.load_text(sample(Readers::adults));
    const auto key_of_a_start = [&](bool new_code) {
        a.window->activate_action("win.decoding-workshop");
        const auto parts = a.workshop_parts();
        parts.drop_level.set_selected(2);  // "Expert": every grapheme has a symbol
        if (new_code)
            support::click(parts.btn_new_code);
        support::click(parts.btn_start);
        const std::vector<std::size_t> symbols = parts.key.symbol_of;
        a.workshop->panel.close();
        return symbols;
    };
    const std::vector<std::size_t> first = key_of_a_start(false);
    EXPECT_EQ(key_of_a_start(false), first);
    const std::vector<std::size_t> drawn = key_of_a_start(true);
    EXPECT_NE(drawn, first);
    EXPECT_EQ(key_of_a_start(false), drawn);
}

// The passage and the key follow the view's zoom, at every step.
TEST_F(DecodingWorkshopWindow, ThePassageAndTheKeyFollowTheZoom)
{
    const ControllerProbe& a = probe();
    a.load_text(sample(Readers::adults));
    a.window->activate_action("win.decoding-workshop");
    const auto parts = a.workshop_parts();
    support::click(parts.btn_start);
    support::click(parts.btn_learnt);
    support::click(parts.btn_done);
    support::click(parts.btn_done);
    ASSERT_EQ(parts.flow->step(), WorkshopStep::round_3);  // the key beside the passage
    const int width = parts.canvas.get_content_width();
    const int height = parts.canvas.get_content_height();
    // The first entry's symbol.
    const auto symbol_height = [&] {
        return dynamic_cast<Gtk::DrawingArea&>(*parts.key_list.get_first_child()->get_first_child())
            .get_content_height();
    };
    const int row = symbol_height();
    a.set_zoom(200);
    EXPECT_NEAR(parts.canvas.get_content_width(), 2 * width - 24, 2);
    EXPECT_NEAR(parts.canvas.get_content_height(), 2 * height - 24, 2);
    EXPECT_NEAR(symbol_height(), 2 * row, 2);
    a.set_zoom(100);
    EXPECT_EQ(parts.canvas.get_content_width(), width);
}

}  // namespace
}  // namespace vacillon
