// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "window_harness.hpp"

namespace vacillon {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using testing::click;
using testing::find_dialog;
using testing::label_texts;
using testing::open_accepted_window;
using testing::open_window;
using testing::run_until;

const char* const ODT_MESSAGE =
    "Impossible de lire content.xml dans le fichier ODT (fichier corrompu ou format inattendu).";

class OpenDocument : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("vacillon-open-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string write(const std::string& name, const std::string& bytes)
    {
        const fs::path path = folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    fs::path folder;
};

// What a failed read must leave exactly as it was.
struct DisplayState {
    std::u32string text;
    std::vector<std::pair<char32_t, bool>> cells;  // character, mirrored
    bool finished;
    bool ticking;
    bool panel_visible;
    std::string run_label;

    explicit DisplayState(const VacillonApp& app)
        : text(app.original_text),
          finished(app.finished),
          ticking(app.timer_id.connected()),
          panel_visible(app.scrolled_bottom->get_visible()),
          run_label(app.btn_terminer->get_label())
    {
        for (const Line& line : app.lines)
            for (const CharCell& cell : line)
                cells.emplace_back(cell.ch, cell.mirror_h);
    }
    bool operator==(const DisplayState&) const = default;
};

// The alert over `app`, closed once its texts have been read.
std::string take_alert(VacillonApp& app)
{
    EXPECT_TRUE(run_until([&] { return find_dialog(app) != nullptr; }));
    Gtk::Window* alert = find_dialog(app);
    if (!alert)
        return {};
    std::string texts = label_texts(*alert);
    alert->close();
    run_until([&] { return find_dialog(app) == nullptr; });
    return texts;
}

TEST_F(OpenDocument, AFailedReadShowsTheAlertAndChangesNothing)
{
    Config config;
    auto app = open_accepted_window(config);
    const std::string fake = write("lettre.odt", "du texte, pas une archive");
    for (bool frozen : {false, true}) {
        SCOPED_TRACE(frozen ? "frozen" : "running");
        if (frozen)
            click(*app->btn_terminer);
        const DisplayState before(*app);
        app->load_chosen_file(fake);
        EXPECT_EQ(DisplayState(*app), before);
        const std::string alert = take_alert(*app);
        EXPECT_NE(alert.find("Erreur de lecture"), std::string::npos) << alert;
        EXPECT_NE(alert.find(ODT_MESSAGE), std::string::npos) << alert;
        EXPECT_EQ(DisplayState(*app), before);
    }
}

TEST_F(OpenDocument, AMissingFileNamesTheSystemError)
{
    Config config;
    auto app = open_accepted_window(config);
    const std::string gone = (folder / "parti.txt").string();
    app->load_chosen_file(gone);
    EXPECT_NE(take_alert(*app).find("[Errno 2] No such file or directory: '" + gone + "'"),
              std::string::npos);
}

TEST_F(OpenDocument, AGoodReadWhileFrozenResumesWithTheNewText)
{
    Config config;
    auto app = open_accepted_window(config);
    click(*app->btn_terminer);
    app->load_chosen_file(write("poème.txt", "Le ciel est bleu\nla mer aussi"));
    EXPECT_EQ(app->original_text, U"Le ciel est bleu\nla mer aussi");
    EXPECT_FALSE(app->finished);
    EXPECT_TRUE(app->timer_id.connected());
    EXPECT_FALSE(app->scrolled_bottom->get_visible());
    EXPECT_EQ(find_dialog(*app), nullptr);
}

TEST_F(OpenDocument, AnEmptyFileLoadsTheEmptyText)
{
    Config config;
    auto app = open_accepted_window(config);
    app->load_chosen_file(write("vide.txt", ""));
    EXPECT_EQ(app->original_text, U"");
    EXPECT_EQ(app->lines.size(), 1u);
    testing::run_for(300ms);
    EXPECT_EQ(find_dialog(*app), nullptr);
}

TEST_F(OpenDocument, TheOpenButtonShowsAFileDialogThatEscapeDismisses)
{
    Config config;
    auto app = open_accepted_window(config);
    const DisplayState before(*app);
    click(*app->btn_open);
    ASSERT_TRUE(run_until([&] { return find_dialog(*app) != nullptr; }));
    EXPECT_EQ(find_dialog(*app)->get_title(), "Choisir un fichier texte");
    ASSERT_EQ(std::system("xdotool key Escape"), 0);
    ASSERT_TRUE(run_until([&] { return find_dialog(*app) == nullptr; }));
    testing::run_for(200ms);
    EXPECT_EQ(app->original_text, before.text);
    EXPECT_TRUE(app->timer_id.connected());
}

// A drop's value, as GTK hands it to the drop target.
struct DroppedFiles {
    Glib::ValueBase value;
    explicit DroppedFiles(const std::vector<std::string>& paths)
    {
        GSList* files = nullptr;
        for (const std::string& path : paths)
            files = g_slist_append(files, g_file_new_for_path(path.c_str()));
        value.init(GDK_TYPE_FILE_LIST);
        g_value_take_boxed(value.gobj(), gdk_file_list_new_from_list(files));
        g_slist_free_full(files, g_object_unref);
    }
};

TEST_F(OpenDocument, DroppingAFileReadsItLikeTheDialog)
{
    Config config;
    auto app = open_accepted_window(config);
    const std::string good = write("notes.txt", "Texte posé");
    const std::string other = write("autre.txt", "Autre texte");

    EXPECT_TRUE(app->on_file_dropped(DroppedFiles({good, other}).value));
    EXPECT_EQ(app->original_text, U"Texte posé");

    // The name decides the reader, whatever its letter case.
    const DisplayState before(*app);
    EXPECT_TRUE(app->on_file_dropped(DroppedFiles({write("notes.ODT", "pas une archive")}).value));
    EXPECT_EQ(DisplayState(*app), before);
    EXPECT_NE(take_alert(*app).find(ODT_MESSAGE), std::string::npos);
}

TEST_F(OpenDocument, ADropBeforeTheDisclaimerIsRefused)
{
    Config config;
    auto app = open_window(config);
    EXPECT_FALSE(app->on_file_dropped(DroppedFiles({write("notes.txt", "Texte")}).value));
    EXPECT_TRUE(app->lines.empty());
    EXPECT_TRUE(app->original_text.empty());
}

}  // namespace
}  // namespace vacillon
