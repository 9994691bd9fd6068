// SPDX-License-Identifier: GPL-3.0-or-later
// Asking for an animation of the view as a GIF: the file chosen, and the
// copies its frames are made from, which the window's recording takes.

#include "app/save_dialog.hpp"
#include "app/vacillon_app.hpp"
#include "documents/chosen_file.hpp"
#include "languages/translation.hpp"

namespace vacillon {

void VacillonApp::on_save_animation_clicked()
{
    // One at a time: a second request shows the one under way.
    if (recording.present_under_way())
        return;
    auto dialog = save_dialog(_("Enregistrer l'animation"), "vacillon.gif",
                              _("Animation GIF (*.gif)"), "image/gif");
    // Like the picture, it starts from the cells as they were when it was
    // asked for.
    auto recorder = _animation_recorder();
    dialog->save(*window, _while_open([this, dialog, recorder](auto& result) {
        if (const auto path = chosen_path([&] { return dialog->save_finish(result); }))
            _record_animation(*path, recorder);
    }));
}

std::shared_ptr<AnimationRecorder> VacillonApp::_animation_recorder() const
{
    // As for the picture, the lines out of view are left empty: a copy of
    // a long text's whole grid would hold the window for a while, and its
    // ticks would cost the frames more.
    const ViewOf view = _view_of();
    const VisibleRect region = unscaled(view.view, view.scale);
    // The copy's ticks know nothing of the words confused now: they show
    // their own letters, and the copy confuses words of its own.
    std::vector<Line> cells = _picture_cells(region);
    display.tick_state.put_own_letters(display.lines, cells);
    // Its frames may still be made once the window has gone: the recorder
    // keeps the dictionary its ticks ask.
    struct Kept {
        std::shared_ptr<LookAlikes> dictionary;
        AnimationRecorder recorder;
    };
    auto kept = std::shared_ptr<Kept>(
        new Kept{dictionaries.current_kept(),
                 {std::move(cells), display.tick_state.clock(), _tick_params(), random, view}});
    return {kept, &kept->recorder};
}

void VacillonApp::_record_animation(const std::string& path,
                                    std::shared_ptr<AnimationRecorder> recorder)
{
    recording.record(path, std::move(recorder), *window);
}

}  // namespace vacillon
