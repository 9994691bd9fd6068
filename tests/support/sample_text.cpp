// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/sample_text.hpp"

#include "distortion/wrapping.hpp"

namespace vacillon::support {

namespace {

const std::u32string PARAGRAPH =
    U"Dans le champ les vaches mangent l'herbe fraîche pendant que les moutons les "
    U"regardent. Cette scène est reposante et pittoresque à la fois. Au loin, le clocher "
    U"du village sonne midi ; les enfants rentrent de l'école en courant, et la boulangère "
    U"salue les passants devant sa vitrine où dorent les croissants.";

}  // namespace

std::u32string french_text(std::size_t code_points, char32_t separator)
{
    std::u32string text;
    text.reserve(code_points + PARAGRAPH.size() + 1);
    while (text.size() < code_points) {
        text += PARAGRAPH;
        text += separator;
    }
    text.resize(code_points);
    return text;
}

std::vector<Line> french_grid(std::size_t code_points)
{
    return build_model_from_text(french_text(code_points)).lines;
}

std::size_t count_cells(const std::vector<Line>& lines)
{
    std::size_t cells = 0;
    for (const Line& line : lines)
        cells += line.size();
    return cells;
}

}  // namespace vacillon::support
