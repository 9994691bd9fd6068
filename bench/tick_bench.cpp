// SPDX-License-Identifier: GPL-3.0-or-later
// The animation tick against the bare cost of its random numbers, and the
// draw of what a window's viewport shows, for texts of growing length.

#include <cstddef>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <cairomm/context.h>
#include <cairomm/surface.h>

#include "distortion/drawing.hpp"
#include "distortion/random_source.hpp"
#include "distortion/tick.hpp"
#include "distortion/wrapping.hpp"
#include "support/sample_text.hpp"

namespace vacillon {
namespace {

using support::count_cells;
using support::french_grid;

constexpr TickParams BUSIEST{0.5, true};

// Counts the numbers the tick takes.
struct CountingSource {
    UniformSource& source;
    std::size_t taken = 0;
    double operator()()
    {
        ++taken;
        return source();
    }
};

// Ticks enough for the size effects to reach their steady share.
void warm_up(std::vector<Line>& lines, UniformSource& source)
{
    for (int i = 0; i < 60; ++i)
        disturb_cells(lines, BUSIEST, source);
}

void report_per_cell(benchmark::State& state, std::size_t cells)
{
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * cells));
    state.counters["cells"] = static_cast<double>(cells);
    state.counters["time_per_cell"] = benchmark::Counter(
        static_cast<double>(cells),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Tick(benchmark::State& state)
{
    std::vector<Line> lines = french_grid(static_cast<std::size_t>(state.range(0)));
    UniformSource source;
    warm_up(lines, source);
    for (auto _ : state) {
        disturb_cells(lines, BUSIEST, source);
        benchmark::ClobberMemory();
    }
    report_per_cell(state, count_cells(lines));
}

// What the random numbers alone cost: as many draws as a tick of the same
// grid takes, averaged over a few ticks in steady state.
void BM_BareDraws(benchmark::State& state)
{
    std::vector<Line> lines = french_grid(static_cast<std::size_t>(state.range(0)));
    UniformSource source;
    warm_up(lines, source);
    CountingSource counting{source};
    constexpr int sample_ticks = 8;
    for (int i = 0; i < sample_ticks; ++i)
        disturb_cells(lines, BUSIEST, counting);
    const std::size_t draws = counting.taken / sample_ticks;

    for (auto _ : state) {
        double sum = 0.0;
        for (std::size_t i = 0; i < draws; ++i)
            sum += source();
        benchmark::DoNotOptimize(sum);
    }
    const std::size_t cells = count_cells(lines);
    report_per_cell(state, cells);
    state.counters["numbers_per_cell"] = static_cast<double>(draws) / static_cast<double>(cells);
}

BENCHMARK(BM_Tick)->Arg(10'000)->Arg(100'000)->Arg(1'000'000);
BENCHMARK(BM_BareDraws)->Arg(10'000)->Arg(100'000)->Arg(1'000'000);

// The drawing area's viewport in the default window.
constexpr int VIEW_WIDTH = 1084;
constexpr int VIEW_HEIGHT = 520;

void draw_viewport(benchmark::State& state, std::vector<Line> lines)
{
    UniformSource source;
    for (int i = 0; i < 40; ++i)
        disturb_cells(lines, BUSIEST, source);
    auto surface =
        Cairo::ImageSurface::create(Cairo::Surface::Format::ARGB32, VIEW_WIDTH, VIEW_HEIGHT);
    auto cr = Cairo::Context::create(surface);
    const VisibleRect visible{0.0, 0.0, VIEW_WIDTH, VIEW_HEIGHT};
    for (auto _ : state) {
        draw_cells(cr, lines, TEXT_METRICS, visible);
        surface->flush();
    }
    state.counters["lines"] = static_cast<double>(lines.size());
}

void BM_DrawDefaultText(benchmark::State& state)
{
    draw_viewport(state,
                  build_model_from_text(
                      U"Dans le champ les vaches mangent l'herbe fraîche pendant que les moutons "
                      U"les regardent. Cette scène est reposante et pittoresque à la fois.")
                      .lines);
}

void BM_DrawDocument(benchmark::State& state)
{
    const auto line_count = static_cast<std::size_t>(state.range(0));
    std::vector<Line> lines = french_grid(line_count * 60);
    lines.resize(line_count);
    draw_viewport(state, std::move(lines));
}

BENCHMARK(BM_DrawDefaultText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawDocument)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vacillon
