// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a main window's drawing area shows, and what a full draw of its cells
// would show in its place, as pictures to compare pixel for pixel.

#include <cstdint>
#include <vector>

#include <gtkmm.h>

#include "support/controller_probe.hpp"

namespace vacillon::support {

// A picture of a widget's size, 4 bytes a pixel, blue first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    // The widget as it shows now, rendered by its window's renderer from the
    // node of its last draw: a part that no draw has painted since it came
    // into view stays white.
    explicit Picture(Gtk::Widget& widget);

    // `lines`, every cell drawn and none left out, as the drawing area of
    // `app` would show them at its scroll position, the 100% drawing scaled
    // by `scale`.
    Picture(const ControllerProbe& app, const std::vector<Line>& lines, double scale = 1.0);

    // Pixels in the glyph colour's range, away from the edges where the
    // scroll indicators show.
    long inked() const;

    long differing(const Picture& other) const;
};

// Lets the window run a few frames, so that what a change asked for is laid
// out and drawn; throws when it draws none.
void settle(const ControllerProbe& app);

}  // namespace vacillon::support
