// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An animation of what a view shows, as a GIF: the cells as they are, then
// after each of the next ticks, computed from a copy of them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "distortion/random_source.hpp"
#include "distortion/tick.hpp"
#include "render/drawing.hpp"
#include "render/gif_encoder.hpp"
#include "text/char_cell.hpp"

namespace vacillon {

// Five seconds: the frame on display, then one a tick, each shown for the
// tick's interval.
inline constexpr int ANIMATION_TICKS = 30;
inline constexpr int ANIMATION_FRAMES = ANIMATION_TICKS + 1;
inline constexpr int ANIMATION_FRAME_DELAY = TICK_MS / 10;  // hundredths of a second

// What a view shows, at its zoom: `view` in scaled units.
struct ViewOf {
    TextMetrics metrics;
    VisibleRect view;
    double scale;
};

// The frames one at a time, so that whoever makes them can stop between
// two and say how far it has come. Its own copies of the cells, their clock and the random
// source go on from where the originals were; the originals are not
// touched.
class AnimationRecorder {
public:
    AnimationRecorder(std::vector<Line> cells, std::uint32_t clock, const TickParams& params,
                      const UniformSource& source, const ViewOf& view);
    AnimationRecorder(const AnimationRecorder&) = delete;
    AnimationRecorder& operator=(const AnimationRecorder&) = delete;

    // Makes the next frame; false once the last one is made.
    bool record_frame();

    int frames_recorded() const { return recorded; }

    // The GIF, once every frame is made. Throws GifError.
    std::string gif_bytes();

private:
    std::vector<Line> cells;
    TickState tick_state;
    TickParams params;
    UniformSource source;
    ViewOf view;
    GifEncoder encoder;
    int recorded = 0;
};

}  // namespace vacillon
