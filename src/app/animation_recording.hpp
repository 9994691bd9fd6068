// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Saving an animation of the view as a GIF: its frames made from copies on
// a thread of their own while the window goes on, with a progress window
// that cancels it, then the file written in the background.

#include <memory>
#include <string>

#include <gtkmm.h>

#include "app/background_write.hpp"
#include "app/window_alert.hpp"
#include "render/animation.hpp"

namespace vacillon {

class AnimationRecording {
public:
    AnimationRecording(Glib::RefPtr<Gtk::Application> app, WindowAlert say)
        : gtk_app(std::move(app)), alert(std::move(say))
    {
    }
    ~AnimationRecording() { end(); }
    AnimationRecording(const AnimationRecording&) = delete;
    AnimationRecording& operator=(const AnimationRecording&) = delete;

    // One at a time: while one is under way, its progress window comes up
    // and nothing else is recorded.
    bool present_under_way();
    void record(const std::string& path, std::shared_ptr<AnimationRecorder> recorder,
                Gtk::Window& parent);
    // Once the window has gone, a recording under way goes on without it,
    // and its file is written whole.
    void finish_unattended();
    // Cancels a recording under way, unless its file is being written.
    void end();

    // The progress window and its bar, while a recording is under way.
    Gtk::Window* progress_window() const { return animation_progress.get(); }
    Gtk::ProgressBar* progress_bar() const { return progress_animation; }

private:
    // A recording, shared by the window and the thread that makes its frames.
    struct Run;

    void _show_progress(const std::shared_ptr<Run>& shown, int frames);
    void _on_frames_made(const std::shared_ptr<Run>& made, const Failure& failure);
    void _on_written(const std::shared_ptr<Run>& written, const Failure& failure);

    Glib::RefPtr<Gtk::Application> gtk_app;  // held until the file is written
    WindowAlert alert;
    // The recording this window follows: none once it ends, is cancelled
    // or goes on unattended.
    std::shared_ptr<Run> run;
    std::unique_ptr<Gtk::Window> animation_progress;
    Gtk::ProgressBar* progress_animation = nullptr;
    Gtk::Button* btn_cancel_animation = nullptr;
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};

}  // namespace vacillon
