// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the drawing as a PNG picture from a real window, and what it
// shares with saving the animation: the dialog and the failures.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "languages/translation.hpp"
#include "render/picture.hpp"
#include "support/files.hpp"
#include "support/ink.hpp"
#include "support/same_picture.hpp"
#include "support/window_harness.hpp"

namespace vacillon {
namespace {

namespace fs = std::filesystem;
using support::expect_same_picture;
using support::find_dialog;
using support::label_texts;
using support::open_accepted_window;
using support::render;
using support::run_until;

class PictureSave : public ::testing::Test {
protected:
    void TearDown() override { installer_traduction(Config{"fr"}); }

    support::DrivenWindow frozen_window(const std::u32string& text)
    {
        auto app = open_accepted_window(config);
        support::show_disturbed_and_frozen(*app, text);
        return app;
    }

    Config config;
    support::TempFolder folder;
};

TEST_F(PictureSave, TheSavedPngEqualsAFullDrawOfTheCells)
{
    auto app = frozen_window(DEFAULT_TEXT + U"\n\n" + DEFAULT_TEXT);
    const auto width = static_cast<int>(app->drawing_area->get_content_width());
    const auto height = static_cast<int>(app->drawing_area->get_content_height());
    // At 100% whatever the zoom.
    for (int percent : {100, 200, 50}) {
        SCOPED_TRACE(percent);
        app->set_zoom(percent);
        const std::string path = folder / "vacillon.png";
        const VisibleRect region = app->picture_region();
        app->save_picture(path, app->picture_cells(region), app->display.tick_state.clock(),
                          region);
        ASSERT_TRUE(fs::exists(path));
        expect_same_picture(Cairo::ImageSurface::create_from_png(path),
                            render(app->display.lines, width, height, std::nullopt, 0, 0,
                                   app->display.tick_state.clock()));
    }
}

// At 100% whatever the zoom: the part in view, measured back in 100% units.
TEST_F(PictureSave, TooLongATextSavesTheVisiblePart)
{
    // Three lines a paragraph: past 731 lines the drawing is too high.
    std::u32string text;
    for (int i = 0; i < 250; ++i)
        text += DEFAULT_TEXT + U"\n";
    auto app = frozen_window(text);
    auto h = app->scrolled_top->get_hadjustment();
    auto v = app->scrolled_top->get_vadjustment();
    for (int percent : {100, 50, 200}) {
        SCOPED_TRACE(percent);
        const double z = percent / 100.0;
        app->set_zoom(percent);
        ASSERT_TRUE(run_until([&] { return v->get_upper() > PICTURE_SIDE_MAX * z; }));
        // Whole pixels of the view at each zoom.
        v->set_value(12344.0 * z);
        // Sideways only where the lines are wider than the view.
        h->set_value(16.0 * z);
        const int left = h->get_value() > 0.0 ? 16 : 0;
        const std::string path = folder / "partie.png";
        // The cells the action takes: those of the visible part alone.
        const VisibleRect region = app->picture_region();
        // The view of the moment: the panel may still be growing under it.
        const double view_width = app->drawing_area->get_width() / z;
        const double view_height = app->drawing_area->get_height() / z;
        app->save_picture(path, app->picture_cells(region), app->display.tick_state.clock(),
                          region);
        const auto saved = Cairo::ImageSurface::create_from_png(path);
        EXPECT_NEAR(saved->get_width(), view_width, 1.0);
        EXPECT_NEAR(saved->get_height(), view_height, 1.0);
        expect_same_picture(
            saved, render(app->display.lines, saved->get_width(), saved->get_height(), std::nullopt,
                          left, 12344, app->display.tick_state.clock()));
    }
    // Sideways at least once.
    EXPECT_GT(h->get_value(), 0.0);
}

// The picture and the animation alike.
TEST_F(PictureSave, AFailedWriteSaysWhyInTheInterfaceLanguage)
{
    using Save = void (*)(const support::ControllerProbe&, const std::string&);
    const Save picture = [](const support::ControllerProbe& app, const std::string& path) {
        app.save_picture(path, app.display.lines, app.display.tick_state.clock(),
                         app.picture_region());
    };
    const Save animation = [](const support::ControllerProbe& app, const std::string& path) {
        app.record_animation(path, app.animation_recorder());
    };
    struct Case {
        const char* langue;
        Save save;
        const char* title;
        const char* reason;
    };
    const Case cases[] = {
        {"fr", picture, "Impossible d'enregistrer l'image", "Le dossier choisi n'existe pas."},
        {"en", picture, "Could Not Save the Picture", "The chosen folder does not exist."},
        {"fr", animation, "Impossible d'enregistrer l'animation",
         "Le dossier choisi n'existe pas."},
        {"en", animation, "Could Not Save the Animation", "The chosen folder does not exist."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        installer_traduction(Config{c.langue});
        auto app = frozen_window(DEFAULT_TEXT);
        c.save(*app, folder / "absent/vacillon");
        // The animation's progress goes first.
        ASSERT_TRUE(run_until(
            [&] { return !app->recording.progress_window() && find_dialog(*app) != nullptr; },
            std::chrono::seconds(30)));
        const std::string alert = label_texts(*find_dialog(*app));
        EXPECT_NE(alert.find(c.title), std::string::npos) << alert;
        EXPECT_NE(alert.find(c.reason), std::string::npos) << alert;
        find_dialog(*app)->close();
        run_until([&] { return find_dialog(*app) == nullptr; });
        EXPECT_TRUE(fs::is_empty(folder.path()));
    }
}

TEST_F(PictureSave, TheActionsAskWhereWithANameOfTheirKind)
{
    struct Case {
        const char* action;
        const char* title;
        const char* name;
        const char* filter;
    };
    const Case cases[] = {
        {"win.save-picture", "Enregistrer l'image", "vacillon.png", "Image PNG (*.png)"},
        {"win.save-animation", "Enregistrer l'animation", "vacillon.gif", "Animation GIF (*.gif)"},
    };
    auto app = frozen_window(DEFAULT_TEXT);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        app->window->activate_action(c.action);
        ASSERT_TRUE(run_until([&] { return find_dialog(*app) != nullptr; }));
        Gtk::Window* dialog = find_dialog(*app);
        EXPECT_EQ(dialog->get_title(), c.title);
        // Without a desktop portal the dialog is GTK's own file chooser.
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        auto* chooser = GTK_FILE_CHOOSER(dialog->gobj());
        EXPECT_EQ(gtk_file_chooser_get_action(chooser), GTK_FILE_CHOOSER_ACTION_SAVE);
        char* name = gtk_file_chooser_get_current_name(chooser);
        EXPECT_STREQ(name, c.name);
        g_free(name);
        GtkFileFilter* filter = gtk_file_chooser_get_filter(chooser);
        ASSERT_NE(filter, nullptr);
        EXPECT_STREQ(gtk_file_filter_get_name(filter), c.filter);
        G_GNUC_END_IGNORE_DEPRECATIONS
        dialog->close();
        ASSERT_TRUE(run_until([&] { return find_dialog(*app) == nullptr; }));
        EXPECT_TRUE(fs::is_empty(folder.path()));
    }
}

// The picture is drawn and written in the background, from copies: the
// window may go meanwhile, and the file is still written whole.
TEST_F(PictureSave, AWindowThatGoesWhileItsPictureIsSavedStillSavesItWhole)
{
    const std::string path = folder / "vacillon.png";
    Cairo::RefPtr<Cairo::ImageSurface> expected;
    {
        auto app = frozen_window(DEFAULT_TEXT + U"\n\n" + DEFAULT_TEXT);
        const auto width = static_cast<int>(app->drawing_area->get_content_width());
        const auto height = static_cast<int>(app->drawing_area->get_content_height());
        expected = render(app->display.lines, width, height, std::nullopt, 0, 0,
                          app->display.tick_state.clock());
        const VisibleRect region = app->picture_region();
        app->start_saving_picture(path, app->picture_cells(region), app->display.tick_state.clock(),
                                  region);
        app->window->close();
    }
    ASSERT_TRUE(run_until([&] { return fs::exists(path); }, std::chrono::seconds(20)));
    expect_same_picture(Cairo::ImageSurface::create_from_png(path), expected);
}

// Through the real action, with the text moving: what is saved is what was
// on display when Ctrl+S was pressed, not what the ticks made of it while
// the dialog was open.
TEST_F(PictureSave, TheActionSavesTheCellsOfTheMomentItWasAskedFor)
{
    auto app = open_accepted_window(config);
    app->freq_slider->set_value(100.0);
    app->check_grow->set_active(true);
    ASSERT_TRUE(run_until([&] { return app->display.tick_state.clock() >= 3; }));
    const auto width = static_cast<int>(app->drawing_area->get_content_width());
    const auto height = static_cast<int>(app->drawing_area->get_content_height());

    app->window->activate_action("win.save-picture");
    const std::vector<Line> asked = app->display.lines;
    const std::uint32_t asked_clock = app->display.tick_state.clock();
    ASSERT_TRUE(run_until([&] { return find_dialog(*app) != nullptr; }));
    ASSERT_TRUE(run_until([&] { return app->display.tick_state.clock() >= asked_clock + 3; }));
    ASSERT_FALSE(app->display.lines == asked)
        << "the ticks changed nothing while the dialog was open";

    const std::string path = folder / "choisie.png";
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GtkWidget* dialog = GTK_WIDGET(find_dialog(*app)->gobj());
    const Glib::RefPtr<Gio::File> where = Gio::File::create_for_path(folder.path());
    ASSERT_TRUE(
        gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), where->gobj(), nullptr));
    gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), "choisie.png");
    // The chooser's own button, as the user presses it once the name is in,
    // in whichever language the toolkit speaks.
    GtkWidget* save = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    G_GNUC_END_IGNORE_DEPRECATIONS
    ASSERT_TRUE(GTK_IS_BUTTON(save)) << label_texts(*find_dialog(*app));
    support::click(*Glib::wrap(GTK_BUTTON(save)));
    ASSERT_TRUE(run_until([&] { return fs::exists(path); }, std::chrono::seconds(20)));
    expect_same_picture(Cairo::ImageSurface::create_from_png(path),
                        render(asked, width, height, std::nullopt, 0, 0, asked_clock));
}

}  // namespace
}  // namespace vacillon
