// SPDX-License-Identifier: GPL-3.0-or-later
// Saving an animation of the view as a GIF: its frames made on a thread of
// their own, which the progress window follows and can cancel.

#include "app/animation_recording.hpp"

#include <atomic>
#include <exception>
#include <functional>

#include "documents/file_write.hpp"
#include "languages/translation.hpp"
#include "render/animation.hpp"

namespace vacillon {

struct AnimationRecording::Run {
    Run(std::shared_ptr<AnimationRecorder> from, std::string to)
        : recorder(std::move(from)), path(std::move(to))
    {
    }

    // The thread's alone until its frames are made.
    std::shared_ptr<AnimationRecorder> recorder;
    std::string path;
    std::string bytes;  // the GIF, once its frames are made
    // Set on the main loop; the thread stops at the next frame.
    std::atomic<bool> cancelled = false;

    // Makes the frames, then the GIF's bytes, unless cancelled meanwhile;
    // `made` hears how many frames are made after each. Throws what the
    // recorder throws.
    void make(const std::function<void(int)>& made)
    {
        bool more = true;
        while (more && !cancelled) {
            more = recorder->record_frame();
            made(recorder->frames_recorded());
        }
        if (!cancelled)
            bytes = recorder->gif_bytes();
    }
};

namespace {

// Written whole once made, so that a cancelled or failed recording leaves
// nothing behind.
Failure write_animation(const std::string& path, const std::string& bytes)
{
    try {
        write_file_whole(path, bytes);
        return std::nullopt;
    } catch (const WriteError& error) {
        return error.what();
    }
}

}  // namespace

bool AnimationRecording::present_under_way()
{
    if (!animation_progress)
        return false;
    animation_progress->present();
    return true;
}

void AnimationRecording::record(const std::string& path,
                                std::shared_ptr<AnimationRecorder> recorder, Gtk::Window& parent)
{
    if (animation_progress)
        return;
    run = std::make_shared<Run>(std::move(recorder), path);

    animation_progress = std::make_unique<Gtk::Window>();
    animation_progress->set_title(_("Enregistrement de l'animation"));
    animation_progress->set_transient_for(parent);
    animation_progress->set_resizable(false);
    auto* box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 12);
    box->set_margin(18);
    progress_animation = Gtk::make_managed<Gtk::ProgressBar>();
    progress_animation->set_size_request(320, -1);
    gtk_accessible_update_property(GTK_ACCESSIBLE(progress_animation->gobj()),
                                   GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   animation_progress->get_title().c_str(), -1);
    btn_cancel_animation = Gtk::make_managed<Gtk::Button>(_("Annuler"));
    btn_cancel_animation->set_halign(Gtk::Align::END);
    btn_cancel_animation->signal_clicked().connect([this] { end(); });
    box->append(*progress_animation);
    box->append(*btn_cancel_animation);
    animation_progress->set_child(*box);
    animation_progress->signal_close_request().connect(
        [this] {
            if (btn_cancel_animation->get_sensitive())
                end();
            return true;
        },
        false);
    // Escape cancels, as a dialog's cancel button does.
    auto keys = Gtk::ShortcutController::create();
    keys->add_shortcut(Gtk::Shortcut::create(Gtk::KeyvalTrigger::create(GDK_KEY_Escape),
                                             Gtk::NamedAction::create("window.close")));
    animation_progress->add_controller(keys);
    animation_progress->present();

    // Away from the main loop: a frame of a large view takes a while, and
    // the window goes on meanwhile. Each frame made moves the bar.
    auto shown =
        while_alive(lifetime, [this, made = run](int frames) { _show_progress(made, frames); });
    run_in_background(
        gtk_app,
        [made = run, shown]() -> Failure {
            try {
                made->make([&](int frames) { on_main_loop([shown, frames] { shown(frames); }); });
                return std::nullopt;
            } catch (const std::exception& error) {
                return error.what();
            }
        },
        [this, app = gtk_app, made = run, alive = std::weak_ptr(lifetime)](const Failure& failure) {
            if (made->cancelled)
                return;
            if (!alive.expired() && made == run) {
                _on_frames_made(made, failure);
                return;
            }
            // The window has gone, and the user asked for the file: it is
            // written all the same, and the application stays up until it
            // is. No window is left to say why it failed.
            if (!failure)
                run_in_background(
                    app, [made] { return write_animation(made->path, made->bytes); },
                    [](const Failure&) {});
        });
}

void AnimationRecording::_show_progress(const std::shared_ptr<Run>& shown, int frames)
{
    if (shown == run)
        progress_animation->set_fraction(static_cast<double>(frames) / ANIMATION_FRAMES);
}

void AnimationRecording::_on_frames_made(const std::shared_ptr<Run>& made, const Failure& failure)
{
    if (failure) {
        end();
        alert(_("Impossible d'enregistrer l'animation"),
              _("L'image est trop grande pour la mémoire disponible."));
        return;
    }
    // Away from the main loop: the disk may take its time to confirm. Too
    // late to cancel by then.
    btn_cancel_animation->set_sensitive(false);
    run_in_background(
        gtk_app, [made] { return write_animation(made->path, made->bytes); },
        while_alive(lifetime,
                    [this, made](const Failure& written) { _on_written(made, written); }));
}

void AnimationRecording::finish_unattended()
{
    // Let go of, not cancelled: its frames go on from their copies.
    run.reset();
}

void AnimationRecording::_on_written(const std::shared_ptr<Run>& written, const Failure& failure)
{
    if (written != run)
        return;
    end();
    if (failure)
        alert(_("Impossible d'enregistrer l'animation"), *failure);
}

void AnimationRecording::end()
{
    if (run) {
        run->cancelled = true;
        run.reset();
    }
    if (animation_progress) {
        // Destroyed from an idle callback: its own signal may be running.
        auto* going = animation_progress.release();
        going->set_visible(false);
        progress_animation = nullptr;
        btn_cancel_animation = nullptr;
        Glib::signal_idle().connect_once([going] { delete going; });
    }
}

}  // namespace vacillon
